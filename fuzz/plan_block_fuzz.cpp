// The stored plan block on any bytes (CRV.MAP's plan block, a *.FPM file): read back into
// the plan against the sample database, its idents looked up and its airways expanded.
// Every question on screen is answered with Enter. Read both as a plan file (a fix the
// database lacks rejects it) and as the plan CRV.MAP keeps (such a fix is marked).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "answer_host.h"
#include "app/data_files.h"
#include "app/program_state.h"
#include "fuzz_input.h"
#include "plan/flight_plan.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The sample database is C:\CRV\; wp.db is held open as start-up holds it.
  pal::set_program_dir(CRV_FUZZ_DATABASE_DIR);
  db_files.wp = std::fopen(CRV_FUZZ_DATABASE_DIR "/wp.db", "rb");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AnswerHost host({pal::scan::ENTER, '\r', false});
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  for (const MissingFix missing : {MissingFix::reject, MissingFix::mark}) {
    reset_settings_state();
    reset_plan_state();
    set_video_mode(machine().text_mode);
    std::rewind(file);
    load_flight_plan(file, "FUZZ.FPM", missing);
  }
  std::fclose(file);
  return 0;
}
