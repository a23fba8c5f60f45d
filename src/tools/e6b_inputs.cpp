#include "tools/e6b_inputs.h"

#include <initializer_list>

char e6b_temp_text[4];
char e6b_alt_text[4];
char e6b_altset_text[5];
char e6b_cas_text[4];
char e6b_heading_text[4];
char e6b_course_text[4];
char e6b_gs_text[4];
char enroute_text[5];
char fuel_rate_text[4];
double pressure_altitude;

void clear_e6b_inputs() {
  for (char* text : {e6b_temp_text, e6b_alt_text, e6b_altset_text, e6b_cas_text,
                     e6b_heading_text, e6b_course_text, e6b_gs_text, enroute_text,
                     fuel_rate_text})
    text[0] = '\0';
  pressure_altitude = 0;
}
