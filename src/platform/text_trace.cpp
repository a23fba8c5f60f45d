#include "platform/text_trace.h"

namespace pal {
namespace {
TextTraceListener current_listener = nullptr;
}

void set_text_trace_listener(TextTraceListener listener) { current_listener = listener; }
bool text_trace_wanted() { return current_listener != nullptr; }
void trace_text(const TextTrace& trace) {
  if (current_listener) current_listener(trace);
}

}  // namespace pal
