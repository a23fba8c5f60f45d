// The memory card as crvplan works on it: the program's own plan and database code runs
// on the virtual palmtop with nobody at its keyboard. Each "Press ENTER" pause is
// answered with Enter and what the screen said is kept as a message (the program's own
// words: "TWV REJECTED FROM FLIGHT PLAN", "AIRWAY V9 NOT FOUND"); a choice among several
// facilities of one ident is made without the list: the one nearest to the position the
// caller prefers, else nearest to the plan entry before it.
#pragma once
#include <optional>
#include <string>
#include <vector>

class CardSession {
 public:
  // The current directory is the card; wp.db is opened from it as start-up opens it.
  // False with `error` when wp.db is not there.
  bool open(std::string& error);
  ~CardSession();

  // The screens shown at the pauses since the last call, each its non-blank rows
  // trimmed, blanks run together, and joined with "; " (the "Press ENTER" prompt left out).
  std::vector<std::string> take_messages();

  // The position (degrees, WEST-positive longitude) that the next lookups should be
  // nearest to among facilities of one ident; nullopt: near the plan entry before.
  void prefer_near(std::optional<std::pair<double, double>> lat_lon_west);

 private:
  bool opened_ = false;
};
