// The setup screens: what each stores in CRV.MAP, byte for byte, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings.h"
#include "app/setup_screens.h"
#include "link/serial.h"
#include "nav/nav_state.h"
#include "platform/profile.h"
#include "platform/uart.h"
#include "support/program_run.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

class SetupScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir = std::filesystem::current_path();
    std::filesystem::current_path(card.path());
    write_file(card / "CRV.MAP", std::string(398, ' '));
    std::FILE* file = open_settings_file();
    load_settings(file);
    std::fclose(file);
    set_video_mode(machine().text_mode);
  }
  void TearDown() override { std::filesystem::current_path(old_dir); }

  std::string stored(long offset, std::size_t width) const {
    return read_file(card / "CRV.MAP").substr(static_cast<std::size_t>(offset), width);
  }
  bool file_untouched() const { return read_file(card / "CRV.MAP") == std::string(398, ' '); }
  void run(void (*screen)(), const std::string& keys) {
    host.type(keys);
    screen();
    EXPECT_EQ(host.keys_left(), 0u) << "keys left over";
  }

  TempDir card;
  std::filesystem::path old_dir;
  TestHost host;
};

TEST_F(SetupScreens, NavInterfaceIsStoredAndProgrammedAtOnce) {
  settings.nav_interface = '5';
  serial_configure();
  nav_state.history[0].lat = 48.0;
  nav_state.history_next = 3;
  nav_state.history_last_time = 100;
  run(choose_nav_interface, "2");
  EXPECT_EQ(settings.nav_interface, '2');
  EXPECT_EQ(stored(settings_offset::NAV_INTERFACE, 1), "2");
  const pal::LineSettings line = pal::uart_line_settings();
  EXPECT_EQ(line.bits_per_second, 4800);
  EXPECT_EQ(line.data_bits, 8);
  EXPECT_EQ(line.stop_bits, 1);
  EXPECT_EQ(line.parity, pal::Parity::none);
  EXPECT_EQ(nav_state.history[0].lat, 0.0);
  EXPECT_EQ(nav_state.history_next, 0);
  EXPECT_EQ(nav_state.history_last_time, 0);
}

TEST_F(SetupScreens, NavInterfaceEscChangesNothing) {
  settings.nav_interface = ' ';
  run(choose_nav_interface, "5{Esc}");  // APOLLO is not offered
  EXPECT_EQ(settings.nav_interface, ' ');
  EXPECT_TRUE(file_untouched());
  EXPECT_EQ(screen_row(6).substr(11, 18), "4. NMEA 0183 LOR-2");
}

TEST_F(SetupScreens, RangeCircleOfSevenIsBlankAndSeven) {
  run(airplane_symbol_screen, "7{Enter}15{Enter}");
  EXPECT_EQ(stored(settings_offset::RANGE_CIRCLE, 4), " 715");
  EXPECT_STREQ(settings.range_circle_text, "7");
}

TEST_F(SetupScreens, AirplaneSymbolEscWritesNothing) {
  run(airplane_symbol_screen, "7{Enter}15{Esc}");
  EXPECT_TRUE(file_untouched());
  EXPECT_STREQ(settings.range_circle_text, "7") << "a committed field stays changed in memory";
}

TEST_F(SetupScreens, CdiAnswerIsStoredInUpperCase) {
  run(cdi_screen, "y{Enter}45{Enter}");
  EXPECT_EQ(settings.auto_sequence, 'Y');
  EXPECT_EQ(stored(settings_offset::AUTO_SEQUENCE, 4), "Y 45");
}

TEST_F(SetupScreens, DeclutterDefaultsKeepTheBitsWithoutAField) {
  settings.declutter = 0xFFFF;
  std::string keys;
  for (int i = 0; i < 12; ++i) keys += "n{Enter}";
  run(declutter_screen, keys);
  EXPECT_EQ(settings.declutter, 0xE004);
  EXPECT_EQ(stored(settings_offset::DECLUTTER, 2), std::string("\x04\xE0", 2));

  settings.declutter = 0x0000;
  keys.clear();
  for (int i = 0; i < 12; ++i) keys += "y{Enter}";
  run(declutter_screen, keys);
  EXPECT_EQ(settings.declutter, 0x1FFB);
  EXPECT_EQ(stored(settings_offset::DECLUTTER, 2), std::string("\xFB\x1F", 2));
}

TEST_F(SetupScreens, DeclutterFieldsShowTheirBits) {
  settings.declutter = 0x07E3;
  run(declutter_screen, "{Esc}");
  EXPECT_EQ(screen_row(3).substr(17, 11), "Airport [Y]");
  EXPECT_EQ(screen_row(7).substr(21, 7), "NDB [N]");
  EXPECT_EQ(screen_row(12).substr(13, 15), "Target Only [N]");
  EXPECT_EQ(screen_row(14).substr(20, 8), "Menu [Y]");
  EXPECT_TRUE(file_untouched());
}

TEST_F(SetupScreens, ScaleOptionsAccepted) {
  run(scale_options_screen, "y{Enter}5{Enter}10{Enter}60{Enter}40{Enter}70{Enter}");
  EXPECT_EQ(stored(settings_offset::AUTO_SCALE, 12), "1 10 60  570");
  EXPECT_EQ(stored(settings_offset::TCA_BORDER_SCALE, 2), "40");
  EXPECT_EQ(settings.auto_scale, 1);
  EXPECT_EQ(settings.vicinity_scale, 5);
  EXPECT_EQ(settings.cruise_after, 10);
  EXPECT_EQ(settings.cruise_scale, 60);
  EXPECT_EQ(settings.target_only_scale_saved, 70);
}

TEST_F(SetupScreens, ScaleOptionsRefused) {
  for (const char* keys : {"{Enter}4{Enter}10{Enter}60{Enter}{Enter}{Enter}{Enter}",
                           "{Enter}20{Enter}10{Enter}501{Enter}{Enter}{Enter}{Enter}",
                           "{Enter}20{Enter}10{Enter}15{Enter}{Enter}{Enter}{Enter}",
                           "{Enter}5{Enter}4{Enter}60{Enter}{Enter}{Enter}{Enter}"}) {
    run(scale_options_screen, keys);
    EXPECT_EQ(screen_row(7).substr(10, 25), "Invalid Auto Scale Option") << keys;
    EXPECT_TRUE(file_untouched()) << keys;
    EXPECT_EQ(settings.vicinity_scale, 20) << keys;
  }
}

struct AspectCase {
  const char* typed;
  bool accepted;
  const char* stored;
};

TEST_F(SetupScreens, AspectRatioLimits) {
  const AspectCase cases[] = {{"0.2", true, "0.200"}, {"2.0", true, "2.000"}, {"0.19", false, nullptr},
                              {"2.01", false, nullptr}};
  for (const AspectCase& c : cases) {
    write_file(card / "CRV.MAP", std::string(398, ' '));
    settings.aspect_ratio = 0.83;
    run(other_map_options_screen, std::string("n{Enter}N{Enter}y{Enter}") + c.typed + "{Enter}" + (c.accepted ? "" : "{Enter}"));
    EXPECT_EQ(settings.fast_track, 'N') << c.typed;
    EXPECT_EQ(settings.show_declutter_status, 'N');
    EXPECT_EQ(settings.show_refline_status, 'Y');
    if (c.accepted) {
      EXPECT_EQ(stored(settings_offset::FAST_TRACK, 3), "NNY") << c.typed;
      EXPECT_EQ(stored(settings_offset::ASPECT_RATIO, 5), c.stored) << c.typed;
      EXPECT_DOUBLE_EQ(settings.aspect_ratio, std::atof(c.typed));
    } else {
      EXPECT_EQ(screen_row(7).substr(10, 20), "Invalid Aspect Ratio") << c.typed;
      EXPECT_TRUE(file_untouched()) << c.typed;
      EXPECT_EQ(settings.aspect_ratio, 0.83);
    }
  }
}

}  // namespace
