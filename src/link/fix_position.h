// The position of a fix's texts in degrees, as the navigation update reads them:
// degrees + minutes / 60 + hundredths / 6000, each part read as a number from its digits.
#pragma once

// "N480703": north positive.
double latitude_of_text(const char* lat_text);
// "E0113100": WEST positive, so an "E" longitude is negative.
double longitude_of_text(const char* lon_text);
