// The navigation cycle told to the NMEA outputs (--nmea-out): the present position, and
// the active leg with the values the panel shows.
#pragma once

// Writes this cycle's sentences to every output; nothing when there is none. Called by
// the map cycle after the panel, so that a leg the panel has just sequenced is told too.
void write_nmea_report();
