// Whatever the timing of the bytes (one by one at the line speed, or a second's sentences
// in one burst as a pseudo-terminal or a TCP stream hands them over; called at any byte
// of the stream), every fix the receiver sends is read once, whole and in order, and a
// GLL is paired with the VTG sent after it.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "link/link_fixture.h"

namespace {

std::string rmc_at(int second, const char* latitude = "4807.038") {
  char body[96];
  std::snprintf(body, sizeof body, "GPRMC,1200%02d,A,%s,N,01131.000,E,022.4,084.4,230394,003.1,W", second, latitude);
  return nmea(body);
}

// Second n of a GPS-2 receiver: its latitude minutes and its true track both say n.
std::string gll_vtg_at(int second) {
  char gll[64], vtg[64];
  std::snprintf(gll, sizeof gll, "GPGLL,49%02d.45,N,12311.12,W,2254%02d,A,A", second, second);
  std::snprintf(vtg, sizeof vtg, "GPVTG,%03d.7,T,%03d.7,M,005.5,N,010.2,K,A", second, second);
  return nmea(gll) + nmea(vtg);
}

class SentenceTiming : public LinkTest {
 protected:
  // Fixes read one after another from `stream` (played once on a live line), the first
  // call `lead_ms` into it; the port hooked by the caller as map mode does it, or started
  // by the reader for each call.
  std::vector<NavFix> fixes_of(char interface, const std::string& stream, std::size_t burst, int count,
                               std::int64_t lead_ms, bool hooked = true) {
    settings.nav_interface = interface;
    serial_configure();
    StreamSource& source = use_stream(stream, false);
    source.live = true;
    source.burst = burst;
    serial_start();
    for (std::int64_t t = host.now_ms(); host.now_ms() < t + lead_ms;) pal::service();
    if (!hooked) serial_stop();
    std::vector<NavFix> fixes;
    NavFix fix{};
    for (int i = 0; i < count; ++i) {
      host.arm(8000);
      get_nav_fix(fix);
      host.disarm();
      if (abort_request) break;
      fixes.push_back(fix);
      EXPECT_EQ(serial_active, hooked ? 1 : 0);
    }
    if (serial_active) serial_stop();
    return fixes;
  }
};

// A repeated time stamp is read past to the next one, which is the fix, at every
// alignment of the call with the bytes.
TEST_F(SentenceTiming, FixAfterARepeatedTimeStampIsRead) {
  const std::string stream = rmc_at(0) + rmc_at(0, "4807.100") + rmc_at(1, "4807.200") + rmc_at(2, "4807.300");
  for (const bool hooked : {true, false}) {
    for (std::int64_t lead_ms = 0; lead_ms < 12 * 11; lead_ms += 11) {
      const std::vector<NavFix> fixes = fixes_of('1', stream, 1, 2, lead_ms, hooked);
      ASSERT_EQ(fixes.size(), 2u) << "lead " << lead_ms << "\n" << screen_text();
      EXPECT_EQ(fixes[0].fix_time, 43200) << lead_ms;
      EXPECT_EQ(fixes[1].fix_time, 43201) << "hooked " << hooked << " lead " << lead_ms;
      EXPECT_STREQ(fixes[1].lat_text, "N480720") << lead_ms;
    }
  }
}

// Sentences back to back, byte by byte or each in a burst, at twelve alignments with the
// ring, for long enough to go round it: none is lost, also the one whose tag lies across
// the ring's end. (Two that came together before the reader looked are one fix: the
// newer one.)
TEST_F(SentenceTiming, BackToBackSentencesAreEachAFix) {
  std::string sentences;
  for (int second = 0; second < 20; ++second) sentences += rmc_at(second);
  for (const std::size_t burst : {std::size_t{1}, rmc_at(0).size()}) {
    for (std::size_t pad = 0; pad < 12 * 6; pad += 6) {
      const std::vector<NavFix> fixes = fixes_of('1', std::string(pad, '\n') + sentences, burst, 18, 0);
      ASSERT_EQ(fixes.size(), 18u) << "burst " << burst << " pad " << pad << "\n" << screen_text();
      for (std::size_t i = 1; i < fixes.size(); ++i)
        EXPECT_EQ(fixes[i].fix_time, fixes[i - 1].fix_time + 1) << "burst " << burst << " pad " << pad;
    }
  }
}

// Each GLL with its own VTG: in bursts of one second as over a pty or TCP, and byte by
// byte; with the port hooked by the caller, and started by the reader itself.
TEST_F(SentenceTiming, GllIsPairedWithItsOwnVtg) {
  std::string stream;
  for (int second = 10; second < 40; ++second) stream += gll_vtg_at(second);
  const std::size_t second_bytes = gll_vtg_at(10).size();
  for (const std::size_t burst : {std::size_t{1}, second_bytes}) {
    for (std::int64_t lead_ms = 0; lead_ms < 12 * 40; lead_ms += 40) {
      for (const bool hooked : {true, false}) {
        const std::vector<NavFix> fixes = fixes_of('2', stream, burst, 5, lead_ms, hooked);
        ASSERT_EQ(fixes.size(), 5u) << "burst " << burst << " lead " << lead_ms << "\n" << screen_text();
        for (const NavFix& fix : fixes) {
          EXPECT_EQ(std::string(fix.lat_text).substr(3, 2), std::string(fix.track_text).substr(1, 2))
              << "burst " << burst << " lead " << lead_ms << " hooked " << hooked << ": " << fix.lat_text
              << " with track " << fix.track_text;
          EXPECT_STREQ(fix.magvar_text, "000E");
        }
        // Hooked throughout, no second is left out.
        for (std::size_t i = 1; hooked && i < fixes.size(); ++i)
          EXPECT_EQ(std::atoi(fixes[i].track_text), std::atoi(fixes[i - 1].track_text) + 1);
      }
    }
  }
}

}  // namespace
