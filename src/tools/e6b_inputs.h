// The inputs of the E6B screens that are kept between uses, so that a screen shows the
// previous inputs again: texts as typed (one more byte for the terminator), empty at
// program start.
#pragma once

extern char e6b_temp_text[4];     // deg C, may start with "-"; read by TAS too
extern char e6b_alt_text[4];      // indicated altitude, hundreds of feet
extern char e6b_altset_text[5];   // altimeter setting, hundredths of inHg
extern char e6b_cas_text[4];      // kt
extern char e6b_heading_text[4];  // gyro heading, degrees magnetic
extern char e6b_course_text[4];   // degrees magnetic
extern char e6b_gs_text[4];       // kt
extern char enroute_text[5];      // hhmm: the Time Estimates result, the Fuel Burn input
extern char fuel_rate_text[4];    // tenths per hour

// Feet: the pressure altitude the Density Altitude screen computed last, which the TAS
// screen after it uses.
extern double pressure_altitude;

// Empties every kept input (program start).
void clear_e6b_inputs();
