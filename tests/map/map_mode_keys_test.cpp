// Keys in map mode as the pilot types them, in the running programs: keys typed while a
// command waits for the map loop, Esc behind such a command, and the Enter that the
// fatal-error box takes when a buffer overloads in the middle of a frame.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "app/settings.h"
#include "db/map_cells.h"
#include "map/map_data.h"
#include "map/map_files.h"
#include "map/map_frame_layout.h"
#include "map/map_program.h"
#include "map/panel_layout.h"
#include "support/every_machine.h"
#include "support/terminal_program.h"

namespace {

// The last text drawn at a point of the panel before snap `snap`.
std::string drawn_at(const std::string& transcript, std::size_t snap, PanelPoint at) {
  std::string text = "(none)";
  for (const TracedText& t : traced_before(transcript, snap))
    if (t.row == at.row && t.col == at.col) text = t.text;
  return text;
}

std::string stored_scale(const MapProgram& p) {
  return read_file(p.card / "CRV.MAP").substr(settings_offset::MAP_SCALE, 3);
}

const std::string CAPTURE = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";

class TypedAhead : public EveryMachineTest {};

// Typed without a pause, in DEMO mode and flying a receiver's capture: each command's keys
// reach the strip once the command before has been taken, the radial after CR, the second
// scale after the first, and Esc on the empty strip after them leaves map mode.
TEST_P(TypedAhead, KeysTypedWhileACommandWaitsReachTheStripInOrder) {
  struct Flight {
    const char* mode;
    std::string into_map;
    std::vector<std::string> extra;
  };
  const Flight flights[] = {
      {"DEMO", MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}", {}},
      {"NAV", "on{wait 1}{Esc}{Esc}m{wait 3}", {"--serial", "file:" + CAPTURE}},
  };
  for (const Flight& f : flights) {
    MapProgram p;
    const ProgramRun r =
        p.run(f.into_map + "CRPLN{Enter}270{Enter}S20{Enter}S40{Enter}{Esc}{wait 2}{snap}", GetParam()->program, f.extra);
    ASSERT_FALSE(r.snaps.empty()) << f.mode << r.transcript;
    EXPECT_EQ(drawn_at(r.transcript, 0, panel_layout().obs_course), "270") << f.mode << r.transcript;
    EXPECT_EQ(stored_scale(p), " 40") << f.mode;
    EXPECT_TRUE(r.snaps[0].contains("Op Mode")) << f.mode << r.snaps[0].header;
  }
}

// No receiver data any more and a command waiting for the next fix: Esc ends the wait, the
// command runs, and the Esc then leaves map mode from the empty strip.
TEST_P(TypedAhead, EscBehindACommandWaitingForTheReceiverEndsTheWait) {
  MapProgram p;
  const ProgramRun r =
      p.run("on{wait 1}{Esc}{Esc}m{wait 25}S20{Enter}{Esc}{wait 2}{snap}", GetParam()->program,
            {"--serial", "file:" + CAPTURE});
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  EXPECT_TRUE(r.snaps[0].contains("Op Mode")) << r.snaps[0].header;
  EXPECT_EQ(stored_scale(p), " 20");
}

INSTANTIATE_EVERY_MACHINE(TypedAhead);

}  // namespace

namespace {

// The cells around KTWR, each of them the same `count` records of map.db.
void write_cells(MapProgram& p, const std::vector<MapRecord>& records) {
  const std::uint16_t ktwr_lat = lat_cell_of(42 * 36000), ktwr_lon = lon_cell_of(71 * 36000);
  std::vector<GeoRecord> cells;
  for (std::uint16_t lat = ktwr_lat - 2; lat <= ktwr_lat + 2; ++lat)
    for (std::uint16_t lon = ktwr_lon - 2; lon <= ktwr_lon + 2; ++lon)
      cells.push_back({cell_key(lat, lon), static_cast<std::uint16_t>(records.size()), 0});
  write_file(p.card / "geo.db", record_bytes(cells));
  write_file(p.card / "map.db", record_bytes(records));
}

// A map cell of one record more than the record buffer holds.
void overload_map_buffer(MapProgram& p) {
  write_cells(p, std::vector<MapRecord>(MAP_RECORD_CAPACITY + 1, map_record(1, "NDB")));
}

// An airspace, met in every cell, of one element more than the airspace cache holds.
void overload_sua_buffer(MapProgram& p) {
  write_cells(p, {map_record(MAP_SUA_REFERENCE, "BIG")});
  const std::uint16_t elements = map_frame_layout().sua_element_cap + 1;
  write_file(p.card / "sua.db", record_bytes(std::vector<SuaHeader>{sua_header("BIG", 1, elements)}));
  write_file(p.card / "ele.db", record_bytes(std::vector<SuaElement>(elements, sua_element('C'))));
}

struct Overload {
  const char* message;
  void (*craft)(MapProgram& p);
};
constexpr Overload OVERLOADS[] = {
    {"MAP BUFFER OVERLOAD", overload_map_buffer},
    {"SUA BUFFER OVERLOAD", overload_sua_buffer},
};

class FatalBoxInMapMode : public EveryMachineTest {};

// Raised while the map's keyboard handler is hooked, the box takes its Enter and the
// program ends with status 1.
TEST_P(FatalBoxInMapMode, TakesItsEnterAndEndsWithStatus1) {
  for (const Overload& o : OVERLOADS) {
    MapProgram p;
    o.craft(p);
    seal_database(p.card.path());
    const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 1}{snap}{Enter}",
                               GetParam()->program);
    ASSERT_EQ(r.snaps.size(), 2u) << o.message << r.transcript;
    EXPECT_EQ(r.snaps[0].at(2, 13, 13), "*** ERROR ***") << o.message << r.transcript;
    EXPECT_TRUE(r.snaps[0].contains(o.message)) << r.transcript;
    EXPECT_EQ(r.last().header.rfind("=== end status=1 ", 0), 0u) << o.message << r.last().header;
    EXPECT_EQ(r.status, 1) << o.message;
  }
}

INSTANTIATE_EVERY_MACHINE(FatalBoxInMapMode);

// The terminal front-end: the box over the map takes Enter, and the terminal is given back
// before the program ends with status 1.
TEST(FatalBoxInMapModeOnATerminal, TheTerminalIsGivenBack) {
  MapProgram p;
  overload_map_buffer(p);
  seal_database(p.card.path());
  std::string settings = first_run_settings();
  settings[settings_offset::NAV_INTERFACE] = '1';
  write_file(p.card / "CRV.MAP", settings);
  const winsize size{30, 90, 0, 0};
  const auto [child, terminal] = start_on_terminal(
      "crvpc", "xterm", {"--frontend", "tty", "--dir", p.card.path().string(), "--program-dir", p.card.path().string()},
      &size);
  ASSERT_GE(child, 0);
  std::string shown;
  // Each screen is waited for before its keys: the title, the plan question, the main
  // menu, the operation modes, the demonstration at KTWR, the main menu again (Esc is
  // typed on its own, so that the terminal does not take it for the start of a key's
  // sequence), map mode; then the box.
  const std::pair<const char*, const char*> screens[] = {
      {"Press ENTER", "\r"}, {"previous flight", "n"}, {"Op Mode (NONE)", "o"}, {"Demo Mode", "d"},
      {"Parameters", "KTWR\r090\r120\r"}, {"Connection", "\x1b"}, {"Flight Plan", "m"}, {"ERROR", "\r"},
  };
  std::size_t from = 0;
  for (const auto& [screen, keys] : screens) {
    EXPECT_TRUE(read_terminal_until(terminal, screen, from, 10000, shown)) << "no " << screen << " in\n" << shown;
    from = shown.size();
    EXPECT_EQ(::write(terminal, keys, std::strlen(keys)), static_cast<ssize_t>(std::strlen(keys)));
  }
  int status = 0;
  pid_t ended = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    read_terminal_until(terminal, "", from, 20, shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a closed terminal answers at once
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ::close(terminal);
  ASSERT_EQ(ended, child) << "the box did not take its Enter";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  const std::size_t box = shown.find("MAP BUFFER OVERLOAD");
  const std::size_t screen_left = shown.rfind("\x1b[?1049l");
  ASSERT_NE(box, std::string::npos);
  ASSERT_NE(screen_left, std::string::npos) << "the alternate screen was not left";
  EXPECT_GT(screen_left, box);
}

}  // namespace
