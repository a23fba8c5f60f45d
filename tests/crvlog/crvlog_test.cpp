// crvlog: the CSV export of a small logbook, the totals of a date range, and the
// command line's answers and exit statuses.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "crvlog/log_cli.h"
#include "tools/logbook_test_support.h"

namespace {

const std::string HEADER =
    "date,from_ident,to_ident,engine_start,takeoff,landing,engine_off,flight_time,air_time,"
    "night_time,imc_time,hood_time,remarks_1,remarks_2,landings,night_landings,takeoffs,"
    "night_takeoffs,approaches,night_approaches,dual,second_pilot,instructor,paid,ifr,simulator,"
    "cross_country,aircraft_type,registration,multi_engine,jet,jet_prop,sea,retractable,"
    "high_performance,complex\r\n";

std::vector<LogRecord> export_fixture() {
  return {
      // Every field set.
      log_record_with({{"date", "19950305"}, {"from_ident", "KSFO "}, {"to_ident", "KOAK"},
                       {"engine_start", "0940"}, {"takeoff", "0950"}, {"landing", "1100"},
                       {"engine_off", "1110"}, {"flight_time", "  1.5"}, {"air_time", "  1.2"},
                       {"night_time", "  0.3"}, {"imc_time", " 10.2"}, {"hood_time", "    1"},
                       {"remarks_1", "CROSSWIND, GUSTY"}, {"remarks_2", "SAID \"GO AROUND\""},
                       {"landings", "3"}, {"night_landings", "1"}, {"takeoffs", "12"},
                       {"night_takeoffs", "1"}, {"approaches", "2"}, {"night_approaches", "0"},
                       {"dual", "X"}, {"ifr", "X"}, {"cross_country", "X"},
                       {"aircraft_type", "C172"}, {"registration", "N123A"},
                       {"retractable", "X"}, {"complex", "X"}}),
      // What a second pilot's new entry leaves empty.
      log_record_with({{"date", "19950306"}, {"second_pilot", "X"}, {"flight_time", "  2.0"},
                       {"aircraft_type", "PA28"}, {"remarks_1", "=1+1"}, {"sea", "X"}}),
  };
}

const std::string FIXTURE_CSV =
    HEADER +
    "1995-03-05,KSFO,KOAK,09:40,09:50,11:00,11:10,1.5,1.2,0.3,10.2,1,\"CROSSWIND, GUSTY\","
    "\"SAID \"\"GO AROUND\"\"\",3,1,12,1,2,0,1,0,0,0,1,0,1,C172,N123A,0,0,0,0,1,0,1\r\n"
    "1995-03-06,,,,,,,2,0,0,0,0,'=1+1,,0,0,0,0,0,0,0,1,0,0,0,0,0,PA28,,0,0,0,1,0,0,0\r\n";

class Crvlog : public MemoryCard {
 protected:
  int crvlog(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = crvlog_main(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  // Runs the program itself in the card directory.
  int program(const std::string& args, const std::string& output = "out.txt") {
    const std::string command = std::string("cd '") + card_.path().string() + "' && '" +
                                CRVLOG_PROGRAM + "' " + args + " > " + output + " 2> err.txt";
    const int status = std::system(command.c_str());
    out_ = read_file(card_ / "out.txt");
    err_ = read_file(card_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out_, err_;
};

TEST_F(Crvlog, ExportsEveryFieldOfEveryRecord) {
  write_logbook(export_fixture());
  EXPECT_EQ(crvlog({}), CRVLOG_DONE);
  EXPECT_EQ(out_, FIXTURE_CSV);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(crvlog({"export"}), CRVLOG_DONE);
  EXPECT_EQ(out_, FIXTURE_CSV);
}

TEST_F(Crvlog, AnEmptyLogbookIsTheHeaderAlone) {
  write_logbook({});
  EXPECT_EQ(crvlog({}), CRVLOG_DONE);
  EXPECT_EQ(out_, HEADER);
}

TEST_F(Crvlog, DamagedRecordsAreExportedWithinTheirFieldsAndTold) {
  LogRecord damaged;
  std::memset(&damaged, 'A', sizeof damaged);
  const LogRecord odd = log_record_with({{"date", "19950231"}, {"engine_start", "2460"},
                                         {"flight_time", "1x5"}, {"landings", "9z"},
                                         {"remarks_1", std::string("CAF\x82\0HIDDEN", 11)}});
  write_logbook({damaged, odd}, "PARTIAL");
  EXPECT_EQ(crvlog({}), CRVLOG_DONE);
  const std::string a30(30, 'A');
  EXPECT_EQ(out_, HEADER + ",AAAAA,AAAAA,,,,,0,0,0,0,0," + a30 + "," + a30 +
                      ",0,0,0,0,0,0,0,0,0,0,0,0,0,AAAAAAAA,AAAAA,0,0,0,0,0,0,0\r\n"
                      ",,,,,,,1,0,0,0,0,CAF\xC3\xA9,,9,0,0,0,0,0,0,0,0,0,0,0,0,,,0,0,0,0,0,0,0\r\n");
  EXPECT_NE(err_.find("partial record of 7 bytes"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 1: date \"AAAAAAAA\" is not a date; left empty"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 1: flight_time \"AAAAA\" counts as 0"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 2: date \"19950231\" is not a date"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 2: engine_start \"2460\" is not a time of day"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 2: flight_time \"1x5\" counts as 1"), std::string::npos) << err_;
  EXPECT_NE(err_.find("record 2: landings \"9z\" counts as 9"), std::string::npos) << err_;
}

TEST_F(Crvlog, TotalsOfADateRange) {
  std::vector<LogRecord> records = export_fixture();
  records.push_back(log_record_with({{"date", "19950307"}, {"flight_time", "  0.7"}, {"simulator", "X"}}));
  records.push_back(log_record_with({{"date", "19950308"}, {"flight_time", "  9.9"}}));
  write_logbook(records);
  EXPECT_EQ(crvlog({"totals", "1995-03-05", "19950307"}), CRVLOG_DONE);
  EXPECT_EQ(out_,
            "Flight Category 1995-03-05 to 1995-03-07, 4 records read\n"
            "      PIC     Copilot Dual\n"
            "Total 0.0     2.0     1.5\n"
            "Night 0.0     0.0     0.3\n"
            "IFR   0.0     0.0     1.5\n"
            "IMC   0.0     0.0     10.2\n"
            "Hood  0.0     0.0     1.0\n"
            "$$$   0.0     0.0     0.0\n"
            "CFI   0.0     0.0     0.0\n"
            "X/C   0.0     0.0     1.5\n"
            "Sim   0.7     0.0     0.0\n");
  // Both ends are in the range; a range after every flight selects none.
  EXPECT_EQ(crvlog({"totals", "19950308", "19950308"}), CRVLOG_DONE);
  EXPECT_NE(out_.find("Total 9.9     0.0     0.0\n"), std::string::npos) << out_;
  EXPECT_EQ(crvlog({"totals", "19960101", "19961231"}), CRVLOG_DONE);
  EXPECT_NE(out_.find("Total 0.0     0.0     0.0\n"), std::string::npos) << out_;
}

TEST_F(Crvlog, CommandLineAnswers) {
  write_logbook(export_fixture());
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* told;  // in the output for status 0, else in the errors
  };
  const Case cases[] = {
      {{"--help"}, CRVLOG_DONE, "Usage: crvlog"},
      {{"-h"}, CRVLOG_DONE, "totals FROM TO"},
      {{"--file", "LOGBOOK.MAP"}, CRVLOG_DONE, "1995-03-06"},
      {{"--file=LOGBOOK.MAP", "totals", "19950101", "19951231"}, CRVLOG_DONE, "2 records read"},
      {{"--file", "missing.map"}, CRVLOG_CANNOT_READ, "cannot open missing.map"},
      {{"--file", "."}, CRVLOG_CANNOT_READ, ". is not a logbook file"},
      {{"--file"}, CRVLOG_USAGE, "option '--file' needs PATH"},
      {{"--frob"}, CRVLOG_USAGE, "unknown option '--frob'"},
      {{"import"}, CRVLOG_USAGE, "unknown command 'import'"},
      {{"export", "x"}, CRVLOG_USAGE, "export takes no arguments"},
      {{"totals", "19950101"}, CRVLOG_USAGE, "totals needs FROM and TO"},
      {{"totals", "1995-02-29", "19951231"}, CRVLOG_USAGE, "FROM is not a date: 1995-02-29"},
      {{"totals", "19950101", "1995-1-31"}, CRVLOG_USAGE, "TO is not a date: 1995-1-31"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(crvlog(c.args), c.status) << shown;
    const std::string& told = c.status == CRVLOG_DONE ? out_ : err_;
    EXPECT_NE(told.find(c.told), std::string::npos) << shown << "\n" << told;
  }
}

// The tracks beside the entries: one named and on the card, one named but gone, an entry
// without a track, and a track no entry names; the folder's name in any case.
TEST_F(Crvlog, ListsTheTracksBesideTheEntries) {
  write_logbook({log_record_with({{"date", "20250615"}, {"from_ident", "EDDM"}, {"to_ident", "EDDN"},
                                  {"remarks_1", "TRACK 20250615-120002.GPX"}}),
                 log_record_with({{"date", "20250616"}, {"remarks_1", "GUSTY"},
                                  {"remarks_2", "TRACK 20250616-090000.GPX"}}),
                 log_record_with({{"date", "20250617"}, {"remarks_1", "TRACKING THE VOR"}})});
  std::filesystem::create_directory(card_ / "tracks");
  write_file(card_ / "tracks" / "20250615-120002.GPX", "");
  write_file(card_ / "tracks" / "20250614-101010.gpx", "");
  write_file(card_ / "tracks" / "20250614-101010.$$$", "");
  EXPECT_EQ(crvlog({"tracks"}), CRVLOG_DONE) << err_;
  EXPECT_EQ(out_,
            "entry  date        from   to     track\n"
            "    1  2025-06-15  EDDM   EDDN   20250615-120002.GPX\n"
            "    2  2025-06-16                20250616-090000.GPX (not in TRACKS)\n"
            "    3  2025-06-17                -\n"
            "tracks without an entry:\n"
            "       20250614-101010.gpx\n");
  EXPECT_EQ(crvlog({"tracks", "more"}), CRVLOG_USAGE);
}

// Installed, the program reads the logbook of the card folder, and the tracks beside it
// there, not those of the current directory.
TEST_F(Crvlog, AnInstalledProgramListsTheTracksOfTheCard) {
  namespace fs = std::filesystem;
  const fs::path bin = card_ / "usr" / "bin", card = card_ / "xdg" / "corvane" / "card";
  fs::create_directories(bin);
  fs::create_directories(card_ / "usr" / "share" / "corvane");
  fs::create_directories(card / "TRACKS");
  fs::copy_file(CRVLOG_PROGRAM, bin / "crvlog");
  write_file(card / "LOGBOOK.MAP",
             record_bytes(log_record_with({{"date", "20250615"}, {"remarks_1", "TRACK 20250615-120002.GPX"}})));
  write_file(card / "TRACKS" / "20250615-120002.GPX", "");
  write_file(card / "TRACKS" / "20250614-101010.GPX", "");
  const std::string command = "cd '" + card_.path().string() + "' && XDG_DATA_HOME='" + (card_ / "xdg").string() +
                              "' '" + (bin / "crvlog").string() + "' tracks > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == CRVLOG_DONE) << read_file(card_ / "err.txt");
  EXPECT_EQ(read_file(card_ / "out.txt"),
            "entry  date        from   to     track\n"
            "    1  2025-06-15                20250615-120002.GPX\n"
            "tracks without an entry:\n"
            "       20250614-101010.GPX\n");
}

TEST_F(Crvlog, TheProgramFindsTheLogbookOfTheCurrentDirectory) {
  // Names on the card are found without regard to case, as the program finds them.
  write_file(card_ / "logbook.map", record_bytes(export_fixture()[0]) + record_bytes(export_fixture()[1]));
  EXPECT_EQ(program(""), CRVLOG_DONE);
  EXPECT_EQ(out_, FIXTURE_CSV);
  EXPECT_EQ(program("--help"), CRVLOG_DONE);
  EXPECT_EQ(program("totals 1995"), CRVLOG_USAGE);
  EXPECT_EQ(program("--file nowhere"), CRVLOG_CANNOT_READ);
  EXPECT_EQ(program("", "/dev/full"), CRVLOG_CANNOT_READ);
  EXPECT_EQ(err_, "crvlog: the output could not be written\n");
}

}  // namespace
