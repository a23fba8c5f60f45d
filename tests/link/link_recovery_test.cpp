// The link recovers from everything a line does: dropped after any number of bytes, a
// line error in the middle of a sentence, a source that cannot be opened, silence.
#include <vector>

#include "link/link_fixture.h"

namespace {

const std::string STREAM =
    nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
    nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");

TEST_F(LinkTest, RecoversWhenTheLineDropsAfterAnyNumberOfBytes) {
  settings.nav_interface = '1';
  serial_configure();
  for (std::size_t n = 0; n <= 2 * STREAM.size(); ++n) {
    StreamSource::Counters counters;
    use_stream(STREAM, true, n, &counters);
    host.arm(60000);
    NavFix fix{};
    fix.fix_time = 0;
    get_nav_fix(fix);
    host.disarm();
    ASSERT_FALSE(abort_request) << "no fix after dropping at byte " << n << " opens " << counters.opens
                                << " delivered " << counters.delivered << "\n" << screen_text();
    EXPECT_STREQ(fix.lat_text, "N480703") << n;
    // Up to the RMC's carriage return every byte is needed; the line feed after it is not.
    if (n < STREAM.size() - 1) {
      EXPECT_GE(counters.opens, 2) << "the source was not reopened, n " << n;
    }
  }
}

TEST_F(LinkTest, LineErrorInASentenceLosesOnlyThatSentence) {
  settings.nav_interface = '1';
  serial_configure();
  for (const std::uint8_t error : {pal::uart_reg::LSR_BREAK, pal::uart_reg::LSR_PARITY, pal::uart_reg::LSR_FRAMING,
                                   pal::uart_reg::LSR_OVERRUN}) {
    StreamSource& source = use_stream(STREAM);
    source.error_at = STREAM.size() + 100;  // inside the second RMC
    source.error_bits = error;
    host.arm(30000);
    NavFix fix{};
    get_nav_fix(fix);
    host.disarm();
    ASSERT_FALSE(abort_request);
    EXPECT_STREQ(fix.lat_text, "N480703");
  }
}

TEST_F(LinkTest, BreakEmptiesTheRing) {
  StreamSource& source = use_stream("0123456789", false);
  source.error_at = 5;
  source.error_bits = pal::uart_reg::LSR_BREAK;
  serial_start();
  for (int i = 0; i < 100; ++i) pal::service();
  // The five bytes before the break are gone; the four after it are at the start.
  EXPECT_EQ(ring_head, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ring), 4), "6789");
  EXPECT_EQ(ring[4], 0);
}

TEST_F(LinkTest, SilentPortSaysNoSentence) {
  settings.nav_interface = '1';
  serial_configure();
  host.arm(11000);
  NavFix fix{};
  get_nav_fix(fix);
  EXPECT_TRUE(abort_request);
  EXPECT_EQ(row_text(2), " 2-WAITING FOR NAV");
}

TEST_F(LinkTest, StalledSentenceSaysNoByte) {
  serial_start();
  host.arm(6000);
  wait_for_byte(ring_head);
  EXPECT_TRUE(abort_request);
  EXPECT_EQ(row_text(2), " 1-WAITING FOR NAV");
  EXPECT_EQ(serial_active, 1);
}

// The rows below the waiting message after a wait for a source that cannot be opened.
std::vector<std::string> problem_rows_for(const std::string& spec) {
  settings.nav_interface = '1';
  serial_configure();
  std::string error;
  if (!pal::set_receiver_source(spec, error)) return {error};
  NavFix fix{};
  get_nav_fix(fix);
  std::vector<std::string> rows;
  for (int row = 9; row < 16 && !row_text(row).empty(); ++row) rows.push_back(row_text(row));
  return rows;
}

TEST_F(LinkTest, SourceThatCannotOpenIsSaidInPlainWords) {
  host.arm(11000);
  EXPECT_EQ(problem_rows_for("file:/nonexistent/trip.nmea"),
            (std::vector<std::string>{" file:/nonexistent/trip.nmea: No such", " file or directory"}));
  EXPECT_EQ(row_text(2), " 2-WAITING FOR NAV");
}

// A receiver's name under /dev/serial/by-id is longer than the rows: what is wrong is
// what must show, so the name gives way.
TEST_F(LinkTest, LongDeviceNameKeepsTheReasonInView) {
  host.arm(11000);
  const std::string device =
      "/dev/serial/by-id/usb-u-blox_AG_-_www.u-blox.com_u-blox_7_-_GPS_GNSS_Receiver-if00-port0-behind-"
      "a-hub-of-a-hub-of-a-hub-longer-still";
  const std::vector<std::string> rows = problem_rows_for(device);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 4), " ...");
  const std::string reason = "still: No such file or directory";
  ASSERT_GE(rows[3].size(), reason.size());
  EXPECT_EQ(rows[3].substr(rows[3].size() - reason.size()), reason);
}

TEST_F(LinkTest, EscDuringTheWaitEndsIt) {
  settings.nav_interface = '1';
  serial_configure();
  host.arm(3000);  // stands for the keyboard handler's Esc
  NavFix fix{};
  get_nav_fix(fix);
  EXPECT_TRUE(abort_request);
  EXPECT_EQ(serial_active, 0) << "the reader released the port it started";
}

}  // namespace
