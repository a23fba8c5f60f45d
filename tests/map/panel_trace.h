// Records the texts drawn into the frame, so the panel's values can be read back.
#pragma once
#include <string>
#include <vector>

struct TracedText {
  int row;
  int col;
  int mode;
  std::string text;
};

// Starts recording (and forgets what was recorded); stops when the recorder goes.
class PanelTrace {
 public:
  PanelTrace();
  ~PanelTrace();
  PanelTrace(const PanelTrace&) = delete;
  PanelTrace& operator=(const PanelTrace&) = delete;
  void clear();
  const std::vector<TracedText>& texts() const;
  // The last text drawn at (row, col); "(none)" when nothing was.
  std::string at(int row, int col) const;
  bool drew(const std::string& text) const;
};
