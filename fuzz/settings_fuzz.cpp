// CRV.MAP on any bytes: the start-up read of every setting, as start-up makes it (the
// stored plan is read by plan_block_fuzz). A zone letter that is no zone ends the program
// by design ("Invalid time zone code."), so such letters are made blank first; the zone
// chooser that an empty home zone may open is answered with "Z".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "answer_host.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "app/time_zones.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AnswerHost host(*pal::stroke_for_char('Z'));
  std::vector<std::uint8_t> bytes(data, data + size);
  for (const long offset : {settings_offset::PROGRAM_ZONE, settings_offset::HOME_ZONE}) {
    const auto at = static_cast<std::size_t>(offset);
    if (at < bytes.size() && bytes[at] != ' ' && bytes[at] != 0 && !zone_known(static_cast<char>(bytes[at])))
      bytes[at] = ' ';
  }
  std::FILE* file = fuzz::input_file(bytes.data(), bytes.size());
  if (!file) return 0;
  reset_settings_state();
  load_settings(file);
  std::fclose(file);
  return 0;
}
