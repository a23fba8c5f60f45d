// The airspace cache: loading by ident and by scan, eviction (drawn first in a frame),
// detail removal, overloads and damaged files; the label of two lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "map/airspace.h"
#include "map/declutter.h"
#include "map/gfx/gfx.h"
#include "map/map_files.h"
#include "map/map_view.h"
#include "platform/profile.h"
#include "platform/text_trace.h"

namespace {

class Airspace : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = SettingsRecord{};
    settings.aspect_ratio = 0.83;
    settings.declutter = declutter_bit::SUA;
    set_scale(30);
  }
  void TearDown() override {
    sua_buffers(-1, -1);
    release_held_files();
  }
  void write_files(const std::vector<SuaHeader>& headers, const std::vector<SuaElement>& elements) {
    hold_file(db_files.sua, dir_ / "sua.db", record_bytes(headers));
    hold_file(db_files.ele, dir_ / "ele.db", record_bytes(elements));
  }
  // n airspaces A0001, A0002, ... of `each` elements, alternately upper and lower case.
  void write_many(int n, int each) {
    std::vector<SuaHeader> headers;
    std::vector<SuaElement> elements;
    for (int k = 0; k < n; ++k) {
      char ident[16];
      std::snprintf(ident, sizeof ident, "A%04d", k + 1);
      headers.push_back(sua_header(ident, static_cast<std::uint16_t>(elements.size() + 1),
                                   static_cast<std::uint16_t>(each)));
      for (int e = 0; e < each; ++e) elements.push_back(sua_element(e % 2 ? 'l' : 'L'));
    }
    write_files(headers, elements);
  }
  static std::string ident_at(int k) { return std::string(sua_cache.sua_headers[k].ident, 5); }
  static void expect_tiled() {
    int first = 0;
    for (int k = 0; k < sua_cache.sua_count; ++k) {
      EXPECT_EQ(sua_cache.sua_headers[k].first_element, first) << "header " << k;
      first += sua_cache.sua_headers[k].element_count;
    }
    EXPECT_EQ(sua_cache.sua_used, first);
  }
  TempDir dir_;
};

TEST_F(Airspace, ByIdentLoadsOnceAndThe51stDropsTheFirst) {
  write_many(60, 4);
  sua_buffers(50, 350);
  for (int k = 1; k <= 50; ++k) {
    char ident[16];
    std::snprintf(ident, sizeof ident, "A%04d", k);
    sua_load(ident, nullptr);
    sua_load(ident, nullptr);  // cached: nothing is read or added
  }
  EXPECT_EQ(sua_cache.sua_count, 50);
  EXPECT_EQ(sua_cache.sua_used, 200);
  sua_load("A0051", nullptr);
  EXPECT_EQ(sua_cache.sua_count, 50);
  EXPECT_EQ(ident_at(0), "A0051");
  EXPECT_EQ(ident_at(49), "A0002");
  expect_tiled();
  sua_load("NOPE ", nullptr);
  EXPECT_EQ(ident_at(0), "A0051") << "an ident sua.db lacks adds nothing";
}

std::vector<std::string> traced;
void record_trace(const pal::TextTrace& t) {
  traced.push_back(std::string(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length)) + " " +
                   std::to_string(t.row) + " " + std::to_string(t.col));
}

// How often each of the airspaces A0001 to A00nn (labelled with their idents) was drawn.
std::vector<int> times_drawn(int n) {
  std::vector<int> times(static_cast<std::size_t>(n));
  for (const std::string& t : traced) {
    const int k = std::atoi(t.substr(1, 4).c_str()) - 1;
    if (t[0] == 'A' && k >= 0 && k < n) ++times[static_cast<std::size_t>(k)];
  }
  return times;
}

// One airspace more than the cache holds, in one frame: the first one loaded is drawn
// before it drops, by ident and by the scan; the scan's copies from the frame before drop
// without being drawn again.
TEST_F(Airspace, AFrameDrawsEveryAirspaceItLoadsThoughTheCacheDropsSome) {
  std::vector<SuaHeader> headers;
  std::vector<SuaElement> elements;
  for (int k = 0; k < 51; ++k) {
    char ident[16];
    std::snprintf(ident, sizeof ident, "A%04d", k + 1);
    headers.push_back(sua_header(ident, static_cast<std::uint16_t>(k + 1), 1));
    elements.push_back(sua_element('I', ident));
  }
  write_files(headers, elements);
  sua_buffers(50, 350);
  compute_view_box();
  pal::set_text_trace_listener(record_trace);
  auto frame = [](bool scan) {
    traced.clear();
    sua_frame_begin(160, 199, 0.0, 0.0, 0.0);
    if (scan) {
      sua_select();
    } else {
      for (int k = 1; k <= 51; ++k) {
        char ident[16];
        std::snprintf(ident, sizeof ident, "A%04d", k);
        sua_load(ident, nullptr);
      }
    }
    draw_sua(160, 199, 0.0, 0.0, 0.0, 0);
    return times_drawn(51);
  };
  for (const int times : frame(false)) EXPECT_GE(times, 1);
  EXPECT_EQ(sua_cache.sua_count, 50);
  empty_airspace_cache();
  for (const int times : frame(true)) EXPECT_EQ(times, 1);
  for (const int times : frame(true)) EXPECT_EQ(times, 1) << "the frame after";
  // Loading outside a frame draws nothing.
  traced.clear();
  sua_load("A0001", nullptr);
  pal::set_text_trace_listener(nullptr);
  EXPECT_TRUE(traced.empty());
}

TEST_F(Airspace, AViewAcrossThe180thMeridianMeetsAirspaceOnBothSides) {
  // Longitudes west positive: 179.5 W is +179.5, 179.5 E is -179.5 (hundredths in headers).
  SuaHeader west_of_180 = sua_header("WEST ", 1, 1), east_of_180 = sua_header("EAST ", 1, 1);
  for (SuaHeader* h : {&west_of_180, &east_of_180}) {
    h->min_lat = -1800;
    h->max_lat = -1700;
  }
  west_of_180.min_lon = 17900;
  west_of_180.max_lon = 17990;
  east_of_180.min_lon = -17990;
  east_of_180.max_lon = -17900;
  // Views at 179.8 W and 179.8 E reaching 0.5 degree across the meridian, as the view box
  // gives them: past +-180 rather than wrapped.
  struct View {
    double centre_lon;
  };
  for (const View view : {View{179.8}, View{-179.8}}) {
    map_view.view_min_lat = -18 * 36000 + 18000;
    map_view.view_max_lat = -17 * 36000 - 18000;
    map_view.view_min_lon = static_cast<std::int32_t>((view.centre_lon - 0.5) * 36000);
    map_view.view_max_lon = static_cast<std::int32_t>((view.centre_lon + 0.5) * 36000);
    EXPECT_TRUE(sua_overlaps_view(west_of_180)) << view.centre_lon;
    EXPECT_TRUE(sua_overlaps_view(east_of_180)) << view.centre_lon;
  }
  map_view.view_min_lon = 170 * 36000;
  map_view.view_max_lon = 171 * 36000;
  EXPECT_FALSE(sua_overlaps_view(east_of_180)) << "a view far from it meets neither";
  EXPECT_FALSE(sua_overlaps_view(west_of_180));
}

TEST_F(Airspace, TheScanKeepsOutlinesOnlyAndDropsEmptyAirspace) {
  write_files({sua_header("ALLDT", 1, 2), sua_header("MIXED", 3, 3)},
              {sua_element('c'), sua_element('i', "X"), sua_element('C'), sua_element('a'), sua_element('I', "AB")});
  sua_buffers(50, 350);
  compute_view_box();
  sua_select();
  ASSERT_EQ(sua_cache.sua_count, 1) << "all detail: the airspace is not kept";
  EXPECT_EQ(ident_at(0), "MIXED");
  EXPECT_EQ(sua_cache.sua_headers[0].element_count, 2);
  EXPECT_EQ(sua_cache.sua_elements[0].kind, 'C');
  EXPECT_EQ(sua_cache.sua_elements[1].kind, 'I');
  // By ident the details stay, unless the scale shows TCA borders alone.
  empty_airspace_cache();
  sua_load("MIXED", nullptr);
  EXPECT_EQ(sua_cache.sua_headers[0].element_count, 3);
  map_view.tca_border_only = 1;
  sua_load("ALLDT", nullptr);
  EXPECT_EQ(ident_at(0), "MIXED");
  expect_tiled();
}

TEST_F(Airspace, A351ElementAirspaceIsAnOverloadEvenInAnEmptyCache) {
  write_many(1, 351);
  sua_buffers(50, 350);
  EXPECT_EXIT(run_to_fatal_box([] { sua_load("A0001", nullptr); }), ::testing::ExitedWithCode(1),
              "SUA BUFFER OVERLOAD");
}

TEST_F(Airspace, HeadersPromisingMoreThanEleDbHoldsKeepWhatIsThere) {
  // SHORT promises 9 elements from the 2nd of 4; PAST starts beyond the end; ZERO names
  // element 0, which does not exist.
  write_files({sua_header("PAST ", 10, 3), sua_header("SHORT", 2, 9), sua_header("ZERO ", 0, 2)},
              {sua_element('L'), sua_element('L'), sua_element('C'), sua_element('A')});
  sua_buffers(50, 350);
  sua_load("SHORT", nullptr);
  EXPECT_EQ(sua_cache.sua_headers[0].element_count, 3);
  sua_load("PAST ", nullptr);
  sua_load("ZERO ", nullptr);
  EXPECT_EQ(sua_cache.sua_count, 3);
  EXPECT_EQ(sua_cache.sua_used, 3);
  expect_tiled();
}

TEST_F(Airspace, ALabelWithASlashIsTwoLinesCentred) {
  for (const MachineProfile* profile : {&machine_profile_100, &machine_profile_95}) {
    set_machine(*profile);
    set_scale(30);
    // The label's point is the origin, where the aircraft is.
    SuaHeader h = sua_header("LABEL", 1, 1);
    write_files({h}, {sua_element('I', "  ABC/12    ")});
    sua_buffers(50, 350);
    compute_view_box();
    sua_load("LABEL", nullptr);
    traced.clear();
    pal::set_text_trace_listener(record_trace);
    gfx_set_clip(gfx_map_window());
    draw_sua(map_geometry().aircraft_row, map_geometry().aircraft_col, 0.0, 0.0, 0.0, 0);
    pal::set_text_trace_listener(nullptr);
    // ABC 4 rows above, 12 4 rows below and 4 columns further right (3 and 3 in the
    // 95LX's 6-pixel font).
    if (profile == &machine_profile_100)
      EXPECT_EQ(traced, (std::vector<std::string>{"12 164 195", "ABC 156 191"}));
    else
      EXPECT_EQ(traced, (std::vector<std::string>{"12 113 74", "ABC 107 71"}));
    sua_buffers(-1, -1);
  }
  set_machine(machine_profile_100);
}

TEST_F(Airspace, NothingIsDrawnWithTheSuaLayerOff) {
  write_files({sua_header("LABEL", 1, 1)}, {sua_element('I', "ABC")});
  sua_buffers(50, 350);
  compute_view_box();
  sua_load("LABEL", nullptr);
  settings.declutter = 0;
  traced.clear();
  pal::set_text_trace_listener(record_trace);
  draw_sua(160, 199, 0.0, 0.0, 0.0, 0);
  pal::set_text_trace_listener(nullptr);
  EXPECT_TRUE(traced.empty());
  EXPECT_EQ(sua_cache.sua_count, 1) << "loaded all the same";
}

}  // namespace
