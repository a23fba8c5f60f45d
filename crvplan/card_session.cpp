#include "crvplan/card_session.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

#include "app/data_files.h"
#include "crvplan/resolve.h"
#include "crvplan/text.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/service.h"
#include "platform/text_region.h"
#include "platform/video.h"

namespace {

// More pauses than any plan could bring (a message per point at most): a loop that asks
// for ever is ended.
constexpr int MAX_PAUSES = 500;

std::vector<std::string> messages;
std::optional<std::pair<double, double>> preferred;

std::string screen_message() {
  std::string message;
  for (int row = 0; row < pal::SHOWN_TEXT_ROWS; ++row) {
    std::string text;
    // Runs of blanks (padded idents, the screen's layout) are one blank in a message.
    for (int col = 0; col < pal::SHOWN_TEXT_COLUMNS; ++col) {
      const std::uint8_t ch = pal::video_cell(row, col).ch;
      const char c = ch > 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ';
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    }
    text = trimmed(text);
    if (text.empty() || text == "Press ENTER" || text == "Checking Flight Plan...") continue;
    message += (message.empty() ? "" : "; ") + text;
  }
  return message;
}

// Nobody at the keyboard: time passes at once, every wait for a key gets Enter.
class UnattendedHost : public pal::Host {
 public:
  void pump(bool wants_key) override {
    if (!wants_key || pal::bios_key_waiting()) return;
    if (++pauses_ > MAX_PAUSES) {
      std::cerr << "crvplan: the card's screens ask for more than can be answered: " << screen_message() << "\n";
      std::exit(1);
    }
    const std::string message = screen_message();
    if (!message.empty()) messages.push_back(message);
    pal::key_stroke(pal::KeyStroke{pal::scan::ENTER, '\r', false});
  }
  void idle() override { now_ += pal::SERVICE_TICK_MS; }
  std::int64_t now_ms() override { return now_; }
  void present() override {}
  void shutdown(int) override {}

 private:
  int pauses_ = 0;
  std::int64_t now_ = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
};

std::unique_ptr<UnattendedHost> host;

// The reference of a choice without a preferred position: the entry before the one the
// plan is taking the ident for (the last entry of that ident, which was just opened).
std::optional<std::pair<double, double>> entry_before(const char* ident) {
  const FlightPlan& p = flight_plan;
  for (int k = p.count - 1; k >= 0; --k) {
    if (std::string(p.entries[k].ident, 5) != std::string(ident, 5)) continue;
    const int neighbour = k > 0 ? k - 1 : k + 1;
    if (neighbour >= p.count) return std::nullopt;
    return std::make_pair(p.entries[neighbour].lat, p.entries[neighbour].lon);
  }
  return std::nullopt;
}

int choose_nearest(const char* ident, const std::vector<Waypoint>& matches) {
  const auto reference = preferred ? preferred : entry_before(ident);
  if (!reference) return 1;
  int best = 1;
  double best_nm = 0;
  for (std::size_t k = 0; k < matches.size(); ++k) {
    const double nm = distance_nm(reference->first, reference->second, from_db_units(matches[k].lat),
                                  from_db_units(matches[k].lon));
    if (k == 0 || nm < best_nm) {
      best = static_cast<int>(k + 1);
      best_nm = nm;
    }
  }
  return best;
}

}  // namespace

bool CardSession::open(std::string& error) {
  db_files.wp = pal::dos_fopen("wp.db", "rb");
  if (!db_files.wp) {
    error = "no database on the card: wp.db is missing (build one with crvdb, or give the card with --dir)";
    return false;
  }
  opened_ = true;
  host = std::make_unique<UnattendedHost>();
  pal::set_host(host.get());
  set_ident_chooser(choose_nearest);
  reset_plan_state();
  return true;
}

CardSession::~CardSession() {
  if (!opened_) return;
  set_ident_chooser(nullptr);
  pal::set_host(nullptr);
  host.reset();
  std::fclose(db_files.wp);
  db_files.wp = nullptr;
  messages.clear();
  preferred.reset();
}

std::vector<std::string> CardSession::take_messages() {
  std::vector<std::string> taken;
  taken.swap(messages);
  return taken;
}

void CardSession::prefer_near(std::optional<std::pair<double, double>> lat_lon_west) { preferred = lat_lon_west; }
