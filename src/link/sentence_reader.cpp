// The reader's search and copy: read_sentence and wait_for_byte.
#include <cstring>
#include <string>

#include "link/nav_fix.h"
#include "link/serial.h"
#include "link/waiting_screen.h"
#include "platform/clock.h"
#include "platform/service.h"

namespace {

constexpr std::int64_t BYTE_TIMEOUT_MS = 5000;
constexpr std::int64_t TAG_TIMEOUT_MS = 10000;
constexpr int TAG_MAX = 8;

char found_tag[TAG_MAX + 1] = "";

// The tag may lie across the end of the ring: a sentence that began in its last bytes
// is read like any other.
bool tag_at(int position, const char* tag, int length) {
  // Most positions fail on the tag's "$" (or ETX) already.
  if (tag[0] != '?' && ring[position] != static_cast<std::uint8_t>(tag[0])) return false;
  for (int i = 1; i < length; ++i) {
    const int at = position + i;
    const std::uint8_t b = ring[at < RING_SIZE ? at : at - RING_SIZE];
    if (tag[i] == '?' ? !(b >= 'A' && b <= 'Z') : b != static_cast<std::uint8_t>(tag[i])) return false;
  }
  return true;
}

bool ends_sentence(std::uint8_t b, char terminator) {
  // Sources that end their lines with a line feed alone end sentences with it too.
  return b == static_cast<std::uint8_t>(terminator) || (terminator == '\r' && b == '\n');
}

// A "$" inside an NMEA line is the start of the next sentence: the line ended there
// (cut short, or sent without a line end).
bool next_sentence_begins(std::uint8_t b, char terminator) { return terminator == '\r' && b == '$'; }

}  // namespace

const char* last_tag_found() { return found_tag; }

void wait_for_byte(int position) {
  if (position != ring_head) return;
  std::int64_t since = pal::dos_clock_ms();
  std::string problem_shown;  // what the waiting screen said of the source
  while (position == ring_head && !abort_request) {
    // A host in real time sleeps no later than the time-out.
    pal::service(pal::ServiceWait::other, since + BYTE_TIMEOUT_MS + 1);
    show_source_problem_at_once(1, problem_shown);
    if (pal::dos_clock_ms() - since > BYTE_TIMEOUT_MS) {
      serial_restart();
      show_waiting(1);
      // Counted again from the restart, so that a line that comes back is heard.
      since = pal::dos_clock_ms();
    }
  }
}

int read_sentence(const char* tag, char* out, char terminator, int max) {
  const bool started_here = !serial_active;
  if (started_here) serial_start();
  const int length = static_cast<int>(std::strlen(tag));
  int position = (ring_head - length + RING_SIZE) % RING_SIZE;
  std::int64_t since = pal::dos_clock_ms();
  std::uint8_t misses = 0;
  std::string problem_shown;  // what the waiting screen said of the source

  while (!abort_request && !tag_at(position, tag, length)) {
    if (--position < 0) position = RING_SIZE - 1;
    if (++misses == 0) {
      // Every 256 positions: let bytes come in, and restart a port that stays silent.
      pal::service(pal::ServiceWait::other, since + TAG_TIMEOUT_MS + 1);
      show_source_problem_at_once(2, problem_shown);
      if (pal::dos_clock_ms() - since > TAG_TIMEOUT_MS) {
        serial_restart();
        show_waiting(2);
        since = pal::dos_clock_ms();
      }
    }
  }
  if (abort_request) {
    out[0] = '\0';
    if (started_here) serial_stop();
    return 0;
  }
  for (int i = 0; i < length && i < TAG_MAX; ++i) found_tag[i] = static_cast<char>(ring[(position + i) % RING_SIZE]);
  found_tag[length < TAG_MAX ? length : TAG_MAX] = '\0';

  int at = (position + length - 1) % RING_SIZE;
  int j = 0;
  while (j < max && !abort_request) {
    wait_for_byte(at);
    if (abort_request) break;
    const std::uint8_t b = ring[at];
    if (next_sentence_begins(b, terminator)) {
      // Kept as the copy's last character, so that the caller can tell, and left in the
      // ring as the start of the next sentence.
      out[j++] = static_cast<char>(b);
      break;
    }
    at = (at + 1) % RING_SIZE;
    if (ends_sentence(b, terminator)) break;
    out[j++] = static_cast<char>(b);
  }
  out[j] = '\0';
  if (!abort_request) consume_ring_before(at);
  if (started_here) serial_stop();
  return abort_request ? 0 : 1;
}

void consume_ring_before(int position) {
  // Zeroed from the head round to `position`: everything but what came after.
  const int head = ring_head;
  if (position > head) {
    std::memset(ring + head, 0, static_cast<std::size_t>(position - head));
  } else {
    std::memset(ring + head, 0, static_cast<std::size_t>(RING_SIZE - head));
    std::memset(ring, 0, static_cast<std::size_t>(position));
  }
}
