#!/usr/bin/env python3
"""Checks GPX 1.1 track files (each argument one) as a reader of them would: well-formed
for Python's XML parser and for `xmllint --noout`, every element in the order GPX 1.1's
schema defines, every point with a position and a time. Prints one line of JSON about
each track:
{"segments": [points in each segment], "times": [every point's time], "ele": points with
an altitude, "lat": [...], "lon": [...], "speed": [...], "track": [...]}. Exit status 1
with the file and the reason on standard error at the first file that fails a check."""
import json
import subprocess
import sys
import xml.etree.ElementTree as ET

GPX = "{http://www.topografix.com/GPX/1/1}"
CRV = "{urn:corvane:gpx-track:1}"

# The sequences of GPX 1.1 (gpx.xsd) for the elements a track file holds.
SEQUENCES = {
    "gpx": ["metadata", "wpt", "rte", "trk", "extensions"],
    "metadata": ["name", "desc", "author", "copyright", "link", "time", "keywords", "bounds", "extensions"],
    "trk": ["name", "cmt", "desc", "src", "link", "number", "type", "extensions", "trkseg"],
    "trkseg": ["trkpt", "extensions"],
    "trkpt": ["ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link", "sym", "type",
              "fix", "sat", "hdop", "vdop", "pdop", "ageofdgpsdata", "dgpsid", "extensions"],
}


current = ""


def fail(reason):
    sys.stderr.write(f"{current}: {reason}\n")
    sys.exit(1)


def check_order(element):
    name = element.tag[len(GPX):] if element.tag.startswith(GPX) else None
    if name == "extensions" or name is None:
        return
    sequence = SEQUENCES.get(name)
    if sequence is None:
        return
    at = 0
    for child in element:
        if not child.tag.startswith(GPX):
            fail(f"{child.tag} inside {name} is not a GPX element")
        child_name = child.tag[len(GPX):]
        if child_name not in sequence:
            fail(f"{child_name} is not allowed in {name}")
        index = sequence.index(child_name)
        if index < at:
            fail(f"{child_name} comes after {sequence[at]} in {name}")
        at = index
        check_order(child)


def check(path):
    global current
    current = path
    lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    if lint.returncode != 0:
        fail("xmllint: " + lint.stderr.strip())
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        fail(f"not well-formed: {error}")
    if root.tag != GPX + "gpx" or root.get("version") != "1.1":
        fail("the root is not a GPX 1.1 <gpx>")
    check_order(root)
    summary = {"segments": [], "times": [], "ele": 0, "lat": [], "lon": [], "speed": [], "track": []}
    for segment in root.iter(GPX + "trkseg"):
        points = segment.findall(GPX + "trkpt")
        summary["segments"].append(len(points))
        for point in points:
            lat, lon = float(point.get("lat")), float(point.get("lon"))
            if not (-90 <= lat <= 90 and -180 <= lon <= 180):
                fail(f"point out of range: {lat} {lon}")
            time = point.find(GPX + "time")
            if time is None:
                fail("a point without its time")
            summary["times"].append(time.text)
            summary["lat"].append(point.get("lat"))
            summary["lon"].append(point.get("lon"))
            if point.find(GPX + "ele") is not None:
                summary["ele"] += 1
            speed = point.find(f"{GPX}extensions/{CRV}ground_speed_kt")
            track = point.find(f"{GPX}extensions/{CRV}true_track_deg")
            summary["speed"].append(speed.text if speed is not None else None)
            summary["track"].append(track.text if track is not None else None)
    print(json.dumps(summary))


for argument in sys.argv[1:]:
    check(argument)
