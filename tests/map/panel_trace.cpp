#include "panel_trace.h"

#include "platform/text_trace.h"

namespace {

std::vector<TracedText> recorded;

void record(const pal::TextTrace& t) {
  recorded.push_back(
      {t.row, t.col, t.mode,
       std::string(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length))});
}

}  // namespace

PanelTrace::PanelTrace() {
  recorded.clear();
  pal::set_text_trace_listener(record);
}
PanelTrace::~PanelTrace() { pal::set_text_trace_listener(nullptr); }
void PanelTrace::clear() { recorded.clear(); }
const std::vector<TracedText>& PanelTrace::texts() const { return recorded; }

std::string PanelTrace::at(int row, int col) const {
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
    if (it->row == row && it->col == col) return it->text;
  return "(none)";
}

bool PanelTrace::drew(const std::string& text) const {
  for (const TracedText& t : recorded)
    if (t.text == text) return true;
  return false;
}
