#!/usr/bin/env python3
"""Writes a receiver capture for bench/frontend_cpu.py: RMC and GGA (GPS-1's sentences)
for SECONDS seconds, each fix's group padded with GSV lines (and a line of blanks) to
480 / RATE bytes, so that a replay at 4800 bit/s (480 bytes a second) brings RATE fixes a
second (RATE may be a fraction: 0.5 is a fix every two seconds). The aircraft flies
north-east from 42 21 N 071 03 W (Boston, the sample database) at 120 kt.

Usage: frontend_capture.py RATE SECONDS > capture.nmea
"""
import functools
import operator
import sys

LINE_BYTES_PER_SECOND = 480


def sentence(body):
    checksum = functools.reduce(operator.xor, body.encode(), 0)
    return "$%s*%02X\r\n" % (body, checksum)


def main():
    rate, seconds = float(sys.argv[1]), int(sys.argv[2])
    group_bytes = int(LINE_BYTES_PER_SECOND / rate)
    out = []
    for fix in range(int(seconds * rate)):
        t = fix / rate
        lat = 21.0 + t * 2.0 / 60.0 * 0.7
        lon = 3.0 - t * 2.0 / 60.0 * 0.7 / 0.74
        hh, rest = divmod(12 * 3600 + t, 3600)
        mm, ss = divmod(rest, 60)
        stamp = "%02d%02d%06.3f" % (hh, mm, ss)
        group = sentence("GPRMC,%s,A,42%07.4f,N,071%07.4f,W,120.0,45.0,150625,,," % (stamp, lat, lon))
        group += sentence("GPGGA,%s,42%07.4f,N,071%07.4f,W,1,09,0.9,545.4,M,-33.0,M,,0000" % (stamp, lat, lon))
        # Satellites in view pad the group to its share of the line's second.
        while len(group) + 72 <= group_bytes:
            group += sentence("GPGSV,3,1,11,02,10,000,20,05,15,037,21,08,20,074,22,11,25,111,23")
        group += " " * (group_bytes - len(group) - 2) + "\r\n" if group_bytes - len(group) >= 2 else ""
        out.append(group)
    sys.stdout.write("".join(out))


main()
