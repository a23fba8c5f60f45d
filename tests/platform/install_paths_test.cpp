// The card folder of an installed program: where it lies, and its seeding on first run
// from the program directory.
#include "platform/install_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CARD_FILES[] = {"wp.db", "cyc.db", "chkpc.db"};

class CardFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "program");
    pal::set_program_dir((root_ / "program").string());
    write_file(root_ / "program" / "WP.DB", "waypoints");
    write_file(root_ / "program" / "cyc.db", "period");
    write_file(root_ / "program" / "NAME.DB", "names");
  }
  std::string card() const { return (root_ / "home/corvane/card").string(); }
  TempDir root_;
};

TEST_F(CardFolder, AFirstRunMakesTheFolderAndCopiesTheCardFilesThatExist) {
  std::string error;
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  EXPECT_EQ(read_file(fs::path(card()) / "WP.DB"), "waypoints");  // the installed spelling
  EXPECT_EQ(read_file(fs::path(card()) / "cyc.db"), "period");
  EXPECT_FALSE(fs::exists(fs::path(card()) / "chkpc.db"));  // not installed: not made
  EXPECT_FALSE(fs::exists(fs::path(card()) / "NAME.DB"));   // stays in the program directory
  EXPECT_FALSE(fs::exists(fs::path(card()) / "WP.DB.partial"));
}

TEST_F(CardFolder, ACardThatHoldsAnyOfItsFilesIsThePilotsAndLeftAlone) {
  fs::create_directories(card());
  write_file(fs::path(card()) / "Cyc.Db", "the pilot's own");
  std::string error;
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  EXPECT_EQ(read_file(fs::path(card()) / "Cyc.Db"), "the pilot's own");
  EXPECT_FALSE(fs::exists(fs::path(card()) / "WP.DB"));
  // Settings alone do not make a card: a folder with CRV.MAP but no database is seeded.
  fs::remove(fs::path(card()) / "Cyc.Db");
  write_file(fs::path(card()) / "CRV.MAP", "settings");
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  EXPECT_EQ(read_file(fs::path(card()) / "WP.DB"), "waypoints");
  EXPECT_EQ(read_file(fs::path(card()) / "CRV.MAP"), "settings");
}

TEST_F(CardFolder, ANewInstalledDatabaseReplacesTheSeedButNeverThePilotsOwn) {
  std::string error;
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  write_file(fs::path(card()) / "CRV.MAP", "settings");
  // A new version of the package: the card still holds the old seed, so it follows.
  write_file(root_ / "program" / "WP.DB", "new waypoints");
  write_file(root_ / "program" / "cyc.db", "new period");
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  EXPECT_EQ(read_file(fs::path(card()) / "WP.DB"), "new waypoints");
  EXPECT_EQ(read_file(fs::path(card()) / "cyc.db"), "new period");
  EXPECT_EQ(read_file(fs::path(card()) / "CRV.MAP"), "settings");
  // Once the pilot has put a database of their own on the card, it stays.
  write_file(fs::path(card()) / "WP.DB", "the pilot's waypoints");
  write_file(root_ / "program" / "WP.DB", "newer still");
  ASSERT_TRUE(pal::prepare_card_folder(card(), CARD_FILES, error)) << error;
  EXPECT_EQ(read_file(fs::path(card()) / "WP.DB"), "the pilot's waypoints");
  EXPECT_EQ(read_file(fs::path(card()) / "cyc.db"), "new period");
}

TEST_F(CardFolder, AFolderThatCannotBeMadeIsTold) {
  write_file(root_ / "home", "a file in the way");
  std::string error;
  EXPECT_FALSE(pal::prepare_card_folder(card(), CARD_FILES, error));
  EXPECT_NE(error.find("cannot make the memory card folder " + card()), std::string::npos) << error;
}

TEST(CardFolderPlace, XdgDataHomeElseTheHomeFolder) {
  const char* saved_xdg = std::getenv("XDG_DATA_HOME");
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/pilot", 1);
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(pal::default_card_folder(), "/data/corvane/card");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(pal::default_card_folder(), "/home/pilot/.local/share/corvane/card");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(pal::default_card_folder(), "/home/pilot/.local/share/corvane/card");
  if (saved_xdg) ::setenv("XDG_DATA_HOME", saved_xdg, 1);
  ::setenv("HOME", saved_home.c_str(), 1);
}

TEST(ProgramDir, TheOptionElseTheEnvironmentElseTheInstalledData) {
  const char* saved = std::getenv("CRV_PROGRAM_DIR");
  const std::string saved_value = saved ? saved : "";
  ::setenv("CRV_PROGRAM_DIR", "/env/crv", 1);
  EXPECT_EQ(pal::choose_program_dir("/option/crv", "/installed"), "/option/crv");
  EXPECT_EQ(pal::choose_program_dir("", "/installed"), "/env/crv");
  ::setenv("CRV_PROGRAM_DIR", "", 1);  // set but empty: as if unset
  EXPECT_EQ(pal::choose_program_dir("", "/installed"), "/installed");
  ::unsetenv("CRV_PROGRAM_DIR");
  EXPECT_EQ(pal::choose_program_dir("", "/installed"), "/installed");
  if (saved) ::setenv("CRV_PROGRAM_DIR", saved_value.c_str(), 1);
}

}  // namespace

namespace {

// The one rule of where the card is, which the programs and crvlog share: --dir, else the
// card folder when installed, else the current directory (an empty answer).
TEST(CardFolderPlace, DirElseTheInstalledCardElseTheCurrentDirectory) {
  const TempDir installed;
  const char* saved_xdg = std::getenv("XDG_DATA_HOME");
  ::setenv("XDG_DATA_HOME", "/data", 1);
  struct Case {
    std::string dir_option, installed_data, card;
  } cases[] = {
      {"/cards/one", installed.path().string(), "/cards/one"},
      {"", installed.path().string(), "/data/corvane/card"},
      {"", (installed / "missing").string(), ""},
  };
  for (const Case& c : cases) {
    std::string card = "unset", error;
    EXPECT_TRUE(pal::memory_card_folder(c.dir_option, c.installed_data, card, error)) << error;
    EXPECT_EQ(card, c.card) << c.dir_option << " " << c.installed_data;
  }
  if (saved_xdg) ::setenv("XDG_DATA_HOME", saved_xdg, 1);
  else ::unsetenv("XDG_DATA_HOME");
}

TEST(CardFolderPlace, FilesOfAFolderAreFoundWhateverTheirCase) {
  const TempDir dir;
  write_file(dir / "logbook.map", "");
  EXPECT_EQ(pal::file_in_folder(dir.path().string(), "LOGBOOK.MAP"), (dir / "logbook.map").string());
  EXPECT_EQ(pal::file_in_folder(dir.path().string(), "CRV.MAP"), (dir / "CRV.MAP").string());
}

}  // namespace
