// The card's side of an exchange: its plans read into a route with the program's own
// reading of a stored plan (the airway stretches rebuilt from AWY.DB), and a route made a
// plan file with the program's own plan building (add_waypoint, the airway insertion)
// and writing (write_plan_file, which replaces a file whole).
#pragma once
#include <string>
#include <vector>

#include "crvplan/card_session.h"
#include "crvplan/route.h"

// The name that stands for the plan stored in CRV.MAP.
constexpr const char* STORED_PLAN_NAME = "CRV.MAP";

// The card's plans: the *.FPM names (without ".FPM"), and CRV.MAP when it is on the card.
std::vector<std::string> card_plan_names();

// Reads the plan `name` (a plan file's name, or CRV.MAP) into `route`; false with `error`
// (the program's messages when the plan is rejected).
bool read_card_plan(CardSession& session, const std::string& name, Route& route, std::string& error);

// The plan's entries in a line for the list: "KTWR TWV -V1- PLN KSML".
std::string plan_summary(const Route& route);

struct ImportOutcome {
  std::vector<std::string> notes;  // what became of each point and airway leg
};

// Writes the route as the plan file NAME.FPM: each point resolved (resolve.h), new user
// waypoints written to USER.DB, each run of airway legs whose fixes AWY.DB has on that
// airway entered as one airway stretch (else direct legs). Refused, with nothing written,
// when the plan would pass its 20 entries, USER.DB cannot take the new waypoints, or a
// file cannot be written (USER.DB then comes back as it was). `replace`: an existing
// NAME.FPM is replaced; else it is refused.
bool import_route(CardSession& session, const Route& route, const std::string& name, bool replace,
                  ImportOutcome& outcome, std::string& error);
