#!/usr/bin/env python3
"""Writes the receiver captures of the decoding benchmark: a minute each of what five
kinds of receiver send every second, in their sentence sets and line lengths. Run it by
hand to regenerate them; the benchmark and bench/decode_vs_gpsdecode read the files.

Each capture starts with "#" lines saying what it holds and which nav interface reads it
(gpsdecode and the reader pass them over). Every second has a fix, so that each second's
sentences end in one fix. The aircraft flies north from 42 21.0000 N 071 03.0000 W at
120 kt, turning slowly.
"""
import functools
import math
import operator

SECONDS = 60


def sentence(body, line_end="\r\n"):
    checksum = functools.reduce(operator.xor, body.encode(), 0)
    return "$%s*%02X%s" % (body, checksum, line_end)


def state(second):
    track = (10.0 + second * 1.5) % 360.0
    lat_min = 21.0 + second * 2.0 / 60.0 * math.cos(math.radians(track))
    lon_min = 3.0 - second * 2.0 / 60.0 * math.sin(math.radians(track)) / math.cos(math.radians(42.35))
    return lat_min, lon_min, track


def header(lines):
    return "".join("# %s\n" % line for line in lines)


def gsv(talker, count):
    out = ""
    messages = (count + 3) // 4
    for m in range(messages):
        sats = ""
        for i in range(4 * m, min(4 * m + 4, count)):
            sats += ",%02d,%02d,%03d,%02d" % (i * 3 + 2, 10 + i * 5 % 70, i * 37 % 360, 20 + i % 25)
        out += sentence("%sGSV,%d,%d,%02d%s" % (talker, messages, m + 1, count, sats))
    return out


def ublox():
    out = header(["u-blox M8 default output (GN talker, 1 Hz): RMC VTG GGA GSA GSA GSV GLL.",
                  "Variation and magnetic track empty. Interface 1 (GPS-1)."])
    for s in range(SECONDS):
        lat, lon, trk = state(s)
        t = "1200%02d.00" % s
        p = ("42%08.5f" % lat, "N", "071%08.5f" % lon, "W")
        out += sentence("GNRMC,%s,A,%s,%s,%s,%s,120.004,%.2f,150625,,,A" % ((t,) + p + (trk,)))
        out += sentence("GNVTG,%.2f,T,,M,120.004,N,222.247,K,A" % trk)
        out += sentence("GNGGA,%s,%s,%s,%s,%s,1,12,0.79,545.4,M,-33.0,M,," % ((t,) + p))
        out += sentence("GNGSA,A,3,02,05,08,11,14,17,20,23,,,,,1.32,0.79,1.06")
        out += sentence("GNGSA,A,3,66,67,75,76,,,,,,,,,1.32,0.79,1.06")
        out += gsv("GP", 12) + gsv("GL", 7)
        out += sentence("GNGLL,%s,%s,%s,%s,%s,A,A" % (p + (t,)))
    return out


def sirf():
    out = header(["SiRF Star IV default output (GP talker, 1 Hz): GGA GSA GSV RMC, NMEA 2.2.",
                  "Interface 1 (GPS-1)."])
    for s in range(SECONDS):
        lat, lon, trk = state(s)
        t = "1200%02d.000" % s
        p = ("42%07.4f" % lat, "N", "071%07.4f" % lon, "W")
        out += sentence("GPGGA,%s,%s,%s,%s,%s,1,09,0.9,545.4,M,-33.0,M,,0000" % ((t,) + p))
        out += sentence("GPGSA,A,3,02,05,08,11,14,17,20,23,26,,,,1.6,0.9,1.3")
        out += gsv("GP", 11)
        out += sentence("GPRMC,%s,A,%s,%s,%s,%s,120.0,%.1f,150625,,," % ((t,) + p + (trk,)))
    return out


def garmin():
    out = header(["Garmin handheld output (GP talker, 1 Hz, NMEA 2.3): RMC with variation, GGA,",
                  "GSA, GSV and the proprietary PGRME and PGRMZ. Interface 1 (GPS-1)."])
    for s in range(SECONDS):
        lat, lon, trk = state(s)
        t = "1200%02d" % s
        p = ("42%05.2f" % lat, "N", "071%05.2f" % lon, "W")
        out += sentence("GPRMC,%s,A,%s,%s,%s,%s,120.0,%05.1f,150625,014.6,W,A" % ((t,) + p + (trk,)))
        out += sentence("GPGGA,%s,%s,%s,%s,%s,1,08,1.0,545.4,M,-33.0,M,," % ((t,) + p))
        out += sentence("GPGSA,A,3,02,05,08,11,14,17,20,23,,,,,2.0,1.0,1.7")
        out += gsv("GP", 10)
        out += sentence("PGRME,4.1,M,6.2,M,7.4,M")
        out += sentence("PGRMZ,1789,f,3")
    return out


def rtk():
    out = header(["RTK receiver output (GN talker, 1 Hz): GGA and RMC to the tenth of a millimetre,",
                  "the longest lines a receiver sends (the RMC's \"*\" at column 79), GST and ZDA.",
                  "Interface 1 (GPS-1)."])
    for s in range(SECONDS):
        lat, lon, trk = state(s)
        t = "1200%02d.00" % s
        p = ("42%010.7f" % lat, "N", "071%010.7f" % lon, "W")
        out += sentence("GNGGA,%s,42%09.6f,N,071%09.6f,W,4,24,0.6,545.41,M,-33.01,M,1,0001" % (t, lat, lon))
        out += sentence("GNRMC,%s,A,%s,%s,%s,%s,120.004,%07.3f,150625,,,R,V" % ((t,) + p + (trk,)))
        out += sentence("GNGST,%s,0.012,0.008,0.006,45.0,0.007,0.008,0.015" % t)
        out += sentence("GNZDA,%s,15,06,2025,00,00" % t)
    return out


def gps2():
    out = header(["GLL and VTG output (GN talker, 1 Hz, lines ended by a line feed alone) with GGA,",
                  "the magnetic track given. Interface 2 (GPS-2)."])
    for s in range(SECONDS):
        lat, lon, trk = state(s)
        t = "1200%02d.00" % s
        p = ("42%08.5f" % lat, "N", "071%08.5f" % lon, "W")
        out += sentence("GNGGA,%s,%s,%s,%s,%s,1,12,0.79,545.4,M,-33.0,M,," % ((t,) + p), "\n")
        out += sentence("GNGLL,%s,%s,%s,%s,%s,A,A" % (p + (t,)), "\n")
        out += sentence("GNVTG,%.1f,T,%.1f,M,120.0,N,222.2,K,A" % (trk, (trk + 14.6) % 360), "\n")
    return out


def damaged(line, second):
    """The faults of a real line, each on its own seconds (the reader's time-outs and
    rejections, not its fast path): a flipped character (bad checksum), a line cut short
    by a dropped byte run (the next sentence follows without a line end), bytes with the
    eighth bit set (a parity error), a burst of noise."""
    if second % 7 == 3:
        return line.replace(",", ";", 1)
    if second % 11 == 5:
        return line[:len(line) // 2]
    if second % 13 == 8:
        return line[:10] + "\xb4\xe1" + line[12:]
    if second % 17 == 12:
        return "\x00\xff~~noise~~" + line
    return line


def ublox_cold_start():
    out = header(["u-blox M8 output (GN talker, 1 Hz) from a cold start: 20 seconds of void RMC",
                  "(status V, no position) and GGA without a fix, then a fix with damaged lines",
                  "(damaged() in make_bench_captures.py) and 5 seconds of lost fix (status V, the",
                  "last position repeated). Interface 1 (GPS-1)."])
    for s in range(SECONDS * 2):
        lat, lon, trk = state(s)
        t = "1200%02d.00" % (s % 60) if s < 60 else "1201%02d.00" % (s % 60)
        p = ("42%08.5f" % lat, "N", "071%08.5f" % lon, "W")
        if s < 20:
            rmc = sentence("GNRMC,%s,V,,,,,,,150625,,,N" % t)
            gga = sentence("GNGGA,%s,,,,,0,00,99.99,,,,,," % t)
        elif 70 <= s < 75:
            rmc = sentence("GNRMC,%s,V,%s,%s,%s,%s,,,150625,,,N" % ((t,) + p))
            gga = sentence("GNGGA,%s,%s,%s,%s,%s,6,04,4.10,545.4,M,-33.0,M,," % ((t,) + p))
        else:
            rmc = sentence("GNRMC,%s,A,%s,%s,%s,%s,120.004,%.2f,150625,,,A" % ((t,) + p + (trk,)))
            gga = sentence("GNGGA,%s,%s,%s,%s,%s,1,12,0.79,545.4,M,-33.0,M,," % ((t,) + p))
        body = sentence("GNVTG,%.2f,T,,M,120.004,N,222.247,K,A" % trk) + gga
        body += sentence("GNGSA,A,3,02,05,08,11,14,17,20,23,,,,,1.32,0.79,1.06") + gsv("GP", 12)
        out += damaged(body, s + 1) + damaged(rmc, s)
    return out


def gll_vtg_lost_fix():
    out = header(["GLL and VTG output (GP talker, 1 Hz, lines ended by CR LF) that loses its fix for",
                  "15 seconds (GLL status V, VTG without a track), with damaged lines (damaged() in",
                  "make_bench_captures.py). Interface 2 (GPS-2)."])
    for s in range(SECONDS * 2):
        lat, lon, trk = state(s)
        t = "1200%02d.00" % (s % 60) if s < 60 else "1201%02d.00" % (s % 60)
        p = ("42%07.4f" % lat, "N", "071%07.4f" % lon, "W")
        lost = 40 <= s < 55
        gll = sentence("GPGLL,%s,%s,%s,%s,%s,%s" % (p + (t, "V" if lost else "A")))
        vtg = sentence("GPVTG,,T,,M,,N,,K,N") if lost else sentence(
            "GPVTG,%.1f,T,%.1f,M,120.0,N,222.2,K,A" % (trk, (trk + 14.6) % 360))
        out += sentence("GPGGA,%s,%s,%s,%s,%s,1,08,1.0,545.4,M,-33.0,M,," % ((t,) + p))
        out += damaged(gll, s) + damaged(vtg, s + 2)
    return out


def write(name, text):
    with open(name, "w", newline="", encoding="latin-1") as f:
        f.write(text)


write("ublox_m8.nmea", ublox())
write("sirf_star4.nmea", sirf())
write("garmin_handheld.nmea", garmin())
write("rtk_receiver.nmea", rtk())
write("gll_vtg_receiver.nmea", gps2())
# Not in the decoding benchmark's mix: captures with void fixes and damaged lines, for
# bench_decode_file.
write("rough/ublox_cold_start.nmea", ublox_cold_start())
write("rough/gll_vtg_lost_fix.nmea", gll_vtg_lost_fix())
