// The runway end typed at "RUNWAY: " for a runway or ILS reference line.
#pragma once

// Reads the reference airport's runways (and for kind 'I' the approach of the typed
// runway) into the reference line and sets it, or answers "==NO DATA==".
void choose_runway(const char* typed, char kind);
