// The texts of a GPX 1.1 track file, in the order GPX 1.1 defines its elements: the
// document's start up to the first segment, one point, the break between two segments,
// and the closing tags that end the document after its last point.
#pragma once
#include <cstddef>

#include "tracklog/track_point.h"

// The namespace of the point's extensions (ground speed, true track).
constexpr const char* TRACK_EXTENSIONS_NAMESPACE = "urn:corvane:gpx-track:1";
constexpr const char* GPX_CLOSING = "</trkseg>\n</trk>\n</gpx>\n";
constexpr const char* GPX_SEGMENT_BREAK = "</trkseg>\n<trkseg>\n";

// Each writes at `out` within `size` bytes and returns the length written (0 when it
// does not fit).
// The declaration, <gpx>, <metadata> with the first point's time, <trk> with its name,
// and the first <trkseg>.
std::size_t gpx_start_text(char* out, std::size_t size, const char* creator, const char* name,
                           const TrackPoint& first);
// One <trkpt>.
std::size_t gpx_point_text(char* out, std::size_t size, const TrackPoint& point);
