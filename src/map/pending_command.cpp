#include "map/pending_command.h"

#include "map/command_strip.h"
#include "platform/service.h"

bool command_pending() {
  pal::service(pal::ServiceWait::poll);
  return command_strip.cmd_ok != 0;
}
