// The check lists of CHKLIST.MAP: titles, stepping through items, the start-time
// question, and files that are not what the format expects.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/check_lists_file.h"
#include "tools/logbook_test_support.h"
#include "tools/tool_screens.h"

namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  std::vector<std::string> lines;
  char line[CHECK_LINE_ROOM];
  while (read_check_line(file, line)) lines.emplace_back(line);
  std::fclose(file);
  return lines;
}

TEST(CheckListLines, AreCutAtTheirEndsAndAtTheBuffer) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string long_line(500, 'X');
  const Case cases[] = {
      {"CR LF", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"lone LF", "ONE\nTWO\n", {"ONE", "TWO"}},
      {"no line end at the end", "ONE\r\nTWO", {"ONE", "TWO"}},
      {"no line ends at all", "ONE", {"ONE"}},
      {"empty lines", "\n\r\n", {"", ""}},
      {"empty file", "", {}},
      {"text after a CR is cut", "ONE\rTWO\nTHREE", {"ONE", "THREE"}},
      {"500 characters: 41 kept, the rest skipped", long_line + "\nNEXT", {std::string(41, 'X'), "NEXT"}},
      {"a long line that holds a #", std::string(45, 'Y') + "#B=NOT A HEADER\n", {std::string(41, 'Y')}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.what;
}

class CheckLists : public MemoryCard {
 protected:
  void write_lists(const std::string& bytes) { write_file(card_ / "CHKLIST.MAP", bytes); }
  bool check_lists_screen(const std::string& keys) { return run(check_lists, keys); }
  std::string engine_start() { return read_file(card_ / "CRV.MAP").substr(4, 4); }
};

TEST_F(CheckLists, AMissingFileIsTold) {
  host.snap_after(0);
  EXPECT_TRUE(check_lists_screen("{Enter}"));
  EXPECT_EQ(host.snap_row(4).substr(7, 22), "Can't open CHKLIST.MAP");
}

TEST_F(CheckLists, MenuShowsTheTwelveSlots) {
  write_lists("lines before the first header\r\n#C=BEFORE START\r\nSEAT BELTS\r\nFUEL ON\r\n"
              "#C=SECOND C\r\n#H=RUN-UP\r\nMAGS\r\n");
  host.snap_after(0);
  ASSERT_TRUE(check_lists_screen("{Esc}"));
  EXPECT_EQ(host.snap_row(0).substr(14, 11), "CHECK LISTS");
  EXPECT_EQ(host.snap_row(4).substr(0, 20), "C: BEFORE START    \xB3");
  EXPECT_EQ(host.snap_row(2).substr(0, 4), "A:  ");
  EXPECT_EQ(host.snap_row(3).substr(20, 12), "H: RUN-UP   ");
  EXPECT_EQ(host.snap_row(7).substr(20, 4), "L:  ");
  EXPECT_EQ(host.snap_row(1)[19], '\xC2');
  for (int row = 2; row <= 7; ++row) EXPECT_EQ(host.snap_row(row)[19], '\xB3') << row;
}

TEST_F(CheckLists, StepsThroughTheItemsAndRecordsTheStartTime) {
  write_lists("#C=BEFORE START\r\nSEAT BELTS\r\nFUEL ON\r\n");
  settings.takeoff_state = 3;
  std::snprintf(settings.auto_takeoff_time, 5, "0930");
  std::snprintf(settings.auto_landing_time, 5, "1010");
  set_setting(settings_offset::AUTO_TAKEOFF, "09301010");
  // c, item 1, Right: item 2, Right: DONE, Left: item 2 again, Esc: the question, y.
  host.snap_after(1);
  ASSERT_TRUE(check_lists_screen("c{Right}{Right}{Left}{Esc}y{Esc}"));
  EXPECT_EQ(host.snap_row(0).substr(1, 15), "C: BEFORE START");
  EXPECT_EQ(host.snap_row(0).substr(27, 13), "Item  1 of  2");
  EXPECT_EQ(host.snap_row(4).substr(15, 10), "SEAT BELTS");  // (40 - 10) / 2
  EXPECT_EQ(engine_start(), "1200");
  EXPECT_EQ(settings.takeoff_state, 0);
  EXPECT_EQ(settings.landing_state, 0);
  EXPECT_STREQ(settings.auto_takeoff_time, "");
  EXPECT_STREQ(settings.auto_landing_time, "");
  // Reset in CRV.MAP too, so that the next start does not bring them back.
  EXPECT_EQ(read_file(card_ / "CRV.MAP").substr(28, 8), "        ");
}

TEST_F(CheckLists, ItemScreensDoneAndTheQuestion) {
  write_lists("#A=Before start\nONE\nTWO\n#B=TAXI\nBRAKES\n");
  struct Case {
    const char* keys;
    std::size_t key_count;
    int row;
    int col;
    const char* text;
  };
  const Case cases[] = {
      {"a{Up}", 2, 0, 27, "Item  1 of  2"},            // up on the first stays there
      {"a{Right}", 2, 0, 27, "Item  2 of  2"},
      {"a ", 2, 0, 27, "Item  2 of  2"},               // the blank steps on too
      {"aP", 2, 0, 27, "Item  2 of  2"},               // P is the down arrow's code
      {"a{Right}{Right}", 3, 4, 18, "DONE"},
      {"a{Right}{Right}{Left}", 4, 0, 27, "Item  2 of  2"},
      {"a{Right}K", 3, 0, 27, "Item  1 of  2"},        // K is the left arrow's code
      {"az", 2, 0, 27, "Item  1 of  2"},               // other keys show the item again
      {"a{Esc}", 2, 4, 11, "RECORD START TIME?"},      // small letters: START all the same
      {"a{Esc}", 2, 10, 1, "LAND TIMES WILL ALSO BE RESET"},
      {"b{Esc}", 2, 0, 14, "CHECK LISTS"},             // no START: back to the menu
      {"d", 1, 0, 14, "CHECK LISTS"},                  // no such list: the menu again
  };
  for (const Case& c : cases) {
    host.snap_after(c.key_count);
    check_lists_screen(std::string(c.keys) + "{Esc}n{Esc}{Esc}");
    EXPECT_EQ(host.snap_row(c.row).substr(static_cast<std::size_t>(c.col), std::string(c.text).size()), c.text)
        << c.keys << "\n" << host.snap();
  }
  EXPECT_EQ(engine_start(), "    ") << "only Y records the time";
}

TEST_F(CheckLists, ThirtyNineItemsWorkAndFortyAreTooMany) {
  auto list_of = [](int items) {
    std::string bytes = "#A=LONG LIST\r\n";
    for (int i = 1; i <= items; ++i) bytes += "ITEM " + std::to_string(i) + "\r\n";
    return bytes;
  };
  write_lists(list_of(39));
  host.snap_after(1);
  ASSERT_TRUE(check_lists_screen("a{Esc}{Esc}"));
  EXPECT_EQ(host.snap_row(0).substr(27, 13), "Item  1 of 39");

  write_lists(list_of(40));
  host.snap_after(1);
  ASSERT_TRUE(check_lists_screen("a{Enter}"));
  EXPECT_EQ(host.snap_row(0).substr(0, 13), "List too big.");
}

TEST_F(CheckLists, FilesThatAreNotWhatTheFormatExpects) {
  const std::string long_item(500, 'W');
  struct Case {
    const char* what;
    std::string bytes;
    std::string keys;
    std::size_t key_count;
    int row;
    int col;
    std::string text;
  };
  const Case cases[] = {
      {"a line of 500 characters shows its first 40", "#A=X\r\n" + long_item + "\r\nNEXT\r\n", "a", 1, 4, 0,
       std::string(40, 'W')},
      {"and is one item", "#A=X\r\n" + long_item + "\r\nNEXT\r\n", "a", 1, 0, 27, "Item  1 of  2"},
      {"a long title is cut before the bar", "#A=" + std::string(60, 'T') + "\n", "", 0, 2, 0,
       "A: " + std::string(16, 'T') + "\xB3"},
      {"no line ends: a header alone", "#A=TAXI", "", 0, 2, 0, "A: TAXI"},
      {"a list without items is done at once", "#A=TAXI", "a", 1, 4, 18, "DONE"},
      {"only headers", "#A=ONE\r\n#B=TWO\r\n", "b", 1, 4, 18, "DONE"},
      {"a header line ends the list", "#A=ONE\nFIRST\n#comment\nSECOND\n", "a", 1, 0, 27, "Item  1 of  1"},
      {"the first of two headers counts", "#A=FIRST\nONE\n#A=SECOND\nTWO\nTHREE\n", "a", 1, 0, 27,
       "Item  1 of  1"},
      {"a thirteenth header is not shown", "#L=LAST\nONE\n#M=THIRTEENTH\nTWO\n", "l", 1, 0, 27, "Item  1 of  1"},
      {"binary bytes", std::string("#A=B\0IN\n\xFF\xFE\x01\n\x1A", 14), "a", 1, 0, 27, "Item  1 of  2"},
      {"a zero byte ends the title", std::string("#A=B\0IN\n", 8), "", 0, 2, 0, "A: B "},
  };
  for (const Case& c : cases) {
    write_lists(c.bytes);
    host.snap_after(c.key_count);
    check_lists_screen(c.keys + "{Esc}{Esc}{Esc}");
    EXPECT_EQ(host.snap_row(c.row).substr(static_cast<std::size_t>(c.col), c.text.size()), c.text)
        << c.what << "\n" << host.snap();
  }
}

}  // namespace
