#include <cctype>
#include <cstring>

#include "app/menu_choice.h"
#include "app/time_zones.h"
#include "ui/screen.h"

int menu_choice(const char* keys, MenuClock clock) {
  for (;;) {
    if (clock == MenuClock::shown) show_clock_until_key(0, 16, 1);
    const int key = read_key();
    if (key == 0) {  // an extended key is read whole and ignored
      read_key();
      continue;
    }
    if (key == 27) return 27;
    const int upper = std::toupper(key);
    if (upper != 0 && std::strchr(keys, upper)) return upper;
  }
}
