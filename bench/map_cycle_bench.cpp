// One whole map cycle (DEMO, no wait for a fix) on the densest view of the sample
// database: Boston at 30 nm with every layer on, the plan KBOS-PVD-BDL, airspace on; the
// same at 5, 100 and 500 nm; the cold cycle with both caches emptied first; and the
// floor: the primitive calls of the 30 nm frame recorded once and replayed, without
// projection, cache or file work.
//
// CRV_BENCH_MAP_DB=DIR flies over another database (a real region built by crvdb), with
// the plan CRV_BENCH_PLAN=A,B,C (default KBOS,PVD,BDL): the aircraft starts at its first
// entry. Each cycle's positioned reads of the files are counted (`reads`, a cycle).
//
// The primitives are recorded by wrapping them at link time (-Wl,--wrap, see
// CMakeLists.txt): every call from the map's code goes through the __wrap_ functions
// below, which append to the record while recording and otherwise pass straight on.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/program_state.h"
#include "app/settings.h"
#include "db/map_cells.h"
#include "db/waypoint_lookup.h"
#include "map/airspace.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/info_panel.h"
#include "map/map_data.h"
#include "map/map_frame_layout.h"
#include "map/map_mode.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/serial/nmea_output.h"
#include "platform/video.h"

// The primitives' real definitions, reached past the wrappers.
extern "C" {
void __real__Z11gfx_presentv();
void __real__Z16gfx_present_rectssss(std::int16_t, std::int16_t, std::int16_t, std::int16_t);
void __real__Z14gfx_clear_rectssss(std::int16_t, std::int16_t, std::int16_t, std::int16_t);
void __real__Z12gfx_set_clipRK10ClipWindow(const ClipWindow&);
void __real__Z15gfx_draw_bitmapRK6Bitmapsss(const Bitmap&, std::int16_t, std::int16_t, std::int16_t);
void __real__Z13gfx_draw_textPKcssss(const char*, std::int16_t, std::int16_t, std::int16_t, std::int16_t);
void __real__Z18gfx_draw_text_widePKcssss(const char*, std::int16_t, std::int16_t, std::int16_t, std::int16_t);
void __real__Z8gfx_linesssss(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t);
void __real__Z7gfx_arcsssddd(std::int16_t, std::int16_t, std::int16_t, double, double, double);
}

namespace {

enum class Op : std::uint8_t { present, present_rect, clear_rect, set_clip, bitmap, text, text_wide, line, arc };

struct Call {
  Op op;
  std::int16_t a, b, c, d, e;
  double x, y, z;
  const Bitmap* bitmap;
  std::string text;
};

bool recording = false;
std::vector<Call> recorded;

// The call is made (its text copied) only while recording, so that the wrappers cost the
// timed cycles next to nothing.
template <typename MakeCall>
void record(MakeCall make_call) {
  if (recording) recorded.push_back(make_call());
}

void replay(const std::vector<Call>& calls) {
  for (const Call& k : calls) {
    switch (k.op) {
      case Op::present: __real__Z11gfx_presentv(); break;
      case Op::present_rect: __real__Z16gfx_present_rectssss(k.a, k.b, k.c, k.d); break;
      case Op::clear_rect: __real__Z14gfx_clear_rectssss(k.a, k.b, k.c, k.d); break;
      case Op::set_clip: __real__Z12gfx_set_clipRK10ClipWindow(ClipWindow{k.a, k.b, k.c, k.d}); break;
      case Op::bitmap: __real__Z15gfx_draw_bitmapRK6Bitmapsss(*k.bitmap, k.a, k.b, k.c); break;
      case Op::text: __real__Z13gfx_draw_textPKcssss(k.text.c_str(), k.a, k.b, k.c, k.d); break;
      case Op::text_wide: __real__Z18gfx_draw_text_widePKcssss(k.text.c_str(), k.a, k.b, k.c, k.d); break;
      case Op::line: __real__Z8gfx_linesssss(k.a, k.b, k.c, k.d, k.e); break;
      case Op::arc: __real__Z7gfx_arcsssddd(k.a, k.b, k.c, k.x, k.y, k.z); break;
    }
  }
}

std::string text_of(const char* text, std::int16_t max_chars) {
  return std::string(text, strnlen(text, max_chars < 0 ? 0 : static_cast<std::size_t>(max_chars)));
}

}  // namespace

extern "C" {
void __wrap__Z11gfx_presentv() {
  record([&] { return Call{Op::present, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, {}}; });
  __real__Z11gfx_presentv();
}
void __wrap__Z16gfx_present_rectssss(std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r) {
  record([&] { return Call{Op::present_rect, t, l, b, r, 0, 0, 0, 0, nullptr, {}}; });
  __real__Z16gfx_present_rectssss(t, l, b, r);
}
void __wrap__Z14gfx_clear_rectssss(std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r) {
  record([&] { return Call{Op::clear_rect, t, l, b, r, 0, 0, 0, 0, nullptr, {}}; });
  __real__Z14gfx_clear_rectssss(t, l, b, r);
}
void __wrap__Z12gfx_set_clipRK10ClipWindow(const ClipWindow& w) {
  record([&] { return Call{Op::set_clip, w.clip_top, w.clip_left, w.clip_bottom, w.clip_right, 0, 0, 0, 0, nullptr, {}}; });
  __real__Z12gfx_set_clipRK10ClipWindow(w);
}
void __wrap__Z15gfx_draw_bitmapRK6Bitmapsss(const Bitmap& bm, std::int16_t row, std::int16_t col, std::int16_t mode) {
  record([&] { return Call{Op::bitmap, row, col, mode, 0, 0, 0, 0, 0, &bm, {}}; });
  __real__Z15gfx_draw_bitmapRK6Bitmapsss(bm, row, col, mode);
}
void __wrap__Z13gfx_draw_textPKcssss(const char* t, std::int16_t n, std::int16_t row, std::int16_t col, std::int16_t mode) {
  record([&] { return Call{Op::text, n, row, col, mode, 0, 0, 0, 0, nullptr, text_of(t, n)}; });
  __real__Z13gfx_draw_textPKcssss(t, n, row, col, mode);
}
void __wrap__Z18gfx_draw_text_widePKcssss(const char* t, std::int16_t n, std::int16_t row, std::int16_t col,
                                          std::int16_t mode) {
  record([&] { return Call{Op::text_wide, n, row, col, mode, 0, 0, 0, 0, nullptr, text_of(t, n)}; });
  __real__Z18gfx_draw_text_widePKcssss(t, n, row, col, mode);
}
void __wrap__Z8gfx_linesssss(std::int16_t r1, std::int16_t c1, std::int16_t r2, std::int16_t c2, std::int16_t mode) {
  record([&] { return Call{Op::line, r1, c1, r2, c2, mode, 0, 0, 0, nullptr, {}}; });
  __real__Z8gfx_linesssss(r1, c1, r2, c2, mode);
}
void __wrap__Z7gfx_arcsssddd(std::int16_t row, std::int16_t col, std::int16_t radius, double s, double e, double up) {
  record([&] { return Call{Op::arc, row, col, radius, 0, 0, s, e, up, nullptr, {}}; });
  __real__Z7gfx_arcsssddd(row, col, radius, s, e, up);
}
}

namespace {

FlightPlanEntry plan_entry(const char* ident) {
  char key[6];
  std::snprintf(key, sizeof key, "%-5.5s", ident);
  Waypoint w;
  for (int mode = FIND_FIRST; find_waypoint(key, w, mode); mode = FIND_NEXT)
    if (w.type == 18 || w.type == 19 || w.type == 32 || w.type == 16) break;
  FlightPlanEntry e{};
  std::memcpy(e.ident, key, 6);
  e.lat = w.lat / 36000.0;
  e.lon = w.lon / 36000.0;
  e.type = w.type;
  e.mag_var = w.mag_var;
  e.wp_index = last_found_index;
  return e;
}

std::vector<std::string> plan_idents() {
  const char* given = std::getenv("CRV_BENCH_PLAN");
  std::string text = given && *given ? given : "KBOS,PVD,BDL";
  std::vector<std::string> idents;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    if (comma > at) idents.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  return idents;
}

// The sample database (or CRV_BENCH_MAP_DB's) held open as at start-up, the settings of
// a pilot who shows every layer, the plan KBOS-PVD-BDL (or CRV_BENCH_PLAN's), the
// demonstration aircraft over its first entry heading south-west.
bool set_up_world() {
  static bool ready = false;
  if (ready) return true;
  const char* given_dir = std::getenv("CRV_BENCH_MAP_DB");
  const std::string dir = given_dir && *given_dir ? given_dir : CRV_SAMPLE_DATABASE_DIR;
  db_files.wp = std::fopen((dir + "/wp.db").c_str(), "rb");
  db_files.geo = std::fopen((dir + "/geo.db").c_str(), "rb");
  db_files.map = std::fopen((dir + "/map.db").c_str(), "rb");
  db_files.sua = std::fopen((dir + "/sua.db").c_str(), "rb");
  db_files.ele = std::fopen((dir + "/ele.db").c_str(), "rb");
  if (!db_files.wp || !db_files.geo || !db_files.map || !db_files.sua || !db_files.ele) return false;
  set_machine(machine_profile_100);
  SettingsRecord& s = settings;
  s.aspect_ratio = 0.83;
  using namespace declutter_bit;
  s.declutter = AIRPORT | AIRPORT_IDENT | NDB | NDB_IDENT | VOR | VOR_IDENT | FLIGHT_PLAN | SUA | MENU | COMPASS;
  std::strcpy(s.tca_border_scale_text, "40");
  std::strcpy(s.range_circle_text, "5");
  std::strcpy(s.clock_bars_text, "20");
  std::strcpy(s.trend_lead_time, "030");
  s.auto_sequence = 'Y';
  s.show_declutter_status = 'Y';
  s.target_only_scale = s.target_only_scale_saved = 70;
  s.cruise_after = 10;
  s.cruise_scale = 60;
  s.vicinity_scale = 20;
  const std::vector<std::string> idents = plan_idents();
  flight_plan.count = static_cast<std::int16_t>(std::min<std::size_t>(idents.size(), 20));
  if (flight_plan.count < 2) return false;
  for (int k = 0; k < flight_plan.count; ++k) flight_plan.entries[k] = plan_entry(idents[static_cast<std::size_t>(k)].c_str());
  compute_legs();
  active_leg.leg_index = 0;
  set_active_leg(1);
  info_waypoint_from_plan();
  op_mode = DEMO;
  NavState& n = nav_state;
  n.lat = flight_plan.entries[0].lat;
  n.lon = flight_plan.entries[0].lon;
  std::strcpy(n.demo_course_text, "225");
  std::strcpy(n.demo_speed_text, "120");
  n.fix_time = -1;
  map_buffers_init(MAP_RECORD_CAPACITY);
  const MapFrameLayout& layout = map_frame_layout();
  sua_buffers(layout.sua_header_cap, layout.sua_element_cap);
  pal::video_set_mode(machine().graphics_mode);
  gfx_set_clip(gfx_full_screen());
  draw_panel_frame();
  ready = true;
  return true;
}

// The records of map.db in the cells of the view box: what the pass walks in a frame.
double records_in_view() {
  double records = 0;
  for (int lat_cell = lat_cell_of(map_view.view_min_lat); lat_cell <= lat_cell_of(map_view.view_max_lat); ++lat_cell)
    for (int lon_cell = lon_cell_of(map_view.view_min_lon); lon_cell <= lon_cell_of(map_view.view_max_lon); ++lon_cell) {
      GeoRecord cell{};
      if (index_search(cell_key(static_cast<std::uint16_t>(lat_cell), static_cast<std::uint16_t>(lon_cell)), cell) >= 0)
        records += cell.count;
    }
  return records;
}

void use_scale(double scale_nm) {
  set_scale(scale_nm);
  empty_map_cache();
  map_cycle();  // warm: the cells and airspace of this view are cached
}

void BM_MapCycle(benchmark::State& state) {
  if (!set_up_world()) return state.SkipWithError("the sample database is not built");
  use_scale(static_cast<double>(state.range(0)));
  const unsigned long reads_before = pal::read_at_calls();
  for (auto _ : state) map_cycle();
  state.counters["reads"] = benchmark::Counter(static_cast<double>(pal::read_at_calls() - reads_before),
                                               benchmark::Counter::kAvgIterations);
  state.counters["cells"] = map_cache.cell_count;
  state.counters["records"] = map_cache.records_used;
  state.counters["in_view"] = records_in_view();
  state.counters["airspace"] = sua_cache.sua_count;
  int placed = 0;
  for (int k = 0; k < flight_plan.count; ++k) placed += flight_plan.entries[k].map_placed;
  state.counters["plan_placed"] = placed;
}
BENCHMARK(BM_MapCycle)->Arg(30)->Arg(60)->Arg(5)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Empty caches each time: every cell and airspace of the view read from the files (which
// stay in the page cache).
void BM_MapCycleCold(benchmark::State& state) {
  if (!set_up_world()) return state.SkipWithError("the sample database is not built");
  use_scale(30);
  for (auto _ : state) {
    empty_map_cache();
    empty_airspace_cache();
    map_cycle();
  }
}
BENCHMARK(BM_MapCycleCold)->Unit(benchmark::kMicrosecond);

// The 30 nm cycle telling an NMEA output that takes nothing: 0, a UDP port on the
// loopback whose socket is never read (its buffer full, sends refused at once); 1, a
// pseudo-terminal nobody reads. The leg is active: RMC, GGA, RMB, APB and XTE a cycle.
void BM_MapCycleNmeaOutput(benchmark::State& state) {
  if (!set_up_world()) return state.SkipWithError("the sample database is not built");
  const int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string spec = state.range(0) == 0 ? "udp:127.0.0.1:" + std::to_string(ntohs(address.sin_port)) : "pty";
  std::string error;
  if (!pal::add_nmea_output(spec, error)) return state.SkipWithError(error.c_str());
  use_scale(30);
  for (int i = 0; i < 10000; ++i) map_cycle();  // until the output takes nothing more
  for (auto _ : state) map_cycle();
  state.counters["dropped"] = static_cast<double>(pal::nmea_output_count(0).dropped);
  pal::clear_nmea_outputs();
  ::close(listener);
}
BENCHMARK(BM_MapCycleNmeaOutput)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The primitive calls of the 30 nm (or 60 nm) frame, replayed.
void BM_PrimitiveFloor(benchmark::State& state) {
  if (!set_up_world()) return state.SkipWithError("the sample database is not built");
  use_scale(static_cast<double>(state.range(0)));
  recorded.clear();
  recording = true;
  map_cycle();
  recording = false;
  const std::vector<Call> calls = recorded;
  for (auto _ : state) replay(calls);
  state.counters["calls"] = static_cast<double>(calls.size());
  state.counters["in_view"] = records_in_view();
}
BENCHMARK(BM_PrimitiveFloor)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
