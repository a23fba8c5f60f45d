#!/usr/bin/python3
# Parses NMEA lines (one a line on standard input) with pynmea2, an NMEA library of its
# own, and prints each sentence's fields as it reads them: "TYPE name=value ...", with
# the position in degrees and the moment for RMC and GGA. A line it refuses (a wrong
# checksum, a malformed sentence) is printed as "REFUSED line" and the exit status is 1.
import sys

import pynmea2

status = 0
for line in sys.stdin:
    line = line.rstrip("\r\n")
    if not line:
        continue
    try:
        msg = pynmea2.parse(line, check=True)
    except Exception as e:  # noqa: BLE001 - any refusal is reported
        print("REFUSED", line, e)
        status = 1
        continue
    fields = ["%s=%s" % (field[1], getattr(msg, field[1])) for field in msg.fields[: len(msg.data)]]
    if msg.sentence_type in ("RMC", "GGA"):
        fields.append("latitude=%.6f" % msg.latitude)
        fields.append("longitude=%.6f" % msg.longitude)
    print(msg.talker + msg.sentence_type, " ".join(fields))
sys.exit(status)
