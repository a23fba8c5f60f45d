// Loading airspace into the cache: newest first, the oldest dropped when either array is
// full. A header that promises more elements than ele.db holds keeps those it has.
#include <cstring>
#include <new>
#include <vector>

#include "app/data_files.h"
#include "map/airspace.h"
#include "map/held_file.h"
#include "map/map_view.h"
#include "map/pending_command.h"
#include "ui/screen.h"

SuaCache sua_cache{};

namespace {

constexpr int SCAN_BLOCK_RECORDS = 20;
long ele_file_count = 0;  // records of ele.db

bool is_detail(const SuaElement& e) { return static_cast<std::int8_t>(e.kind) >= 'a'; }

// Drops the oldest headers until n more elements and one more header fit; in a frame
// being drawn, each is drawn before it goes unless the frame's scan loads it again.
void make_room(std::uint16_t n) {
  SuaCache& c = sua_cache;
  while (c.sua_element_cap - c.sua_used < n || c.sua_count == c.sua_header_cap) {
    if (c.sua_count == 0) fatal_error("SUA BUFFER OVERLOAD");
    const SuaHeader& oldest = c.sua_headers[c.sua_count - 1];
    if (c.frame.reloaded_copies > 0)
      --c.frame.reloaded_copies;
    else
      draw_sua_before_drop(oldest);
    c.sua_used = static_cast<std::uint16_t>(c.sua_used - oldest.element_count);
    --c.sua_count;
  }
}

// The elements ele.db holds of the header (its first_element is 1-based).
std::uint16_t elements_in_file(const SuaHeader& header) {
  const long first = static_cast<long>(header.first_element) - 1;
  if (first < 0 || first >= ele_file_count) return 0;
  const long held = ele_file_count - first;
  return static_cast<std::uint16_t>(held < header.element_count ? held : header.element_count);
}

// Removes `count` elements at `at` from the new header's elements (slots 0 to n - 1),
// moving everything behind them up.
void remove_new_elements(int at, int count, std::uint16_t& n) {
  SuaCache& c = sua_cache;
  const int in_use = c.sua_used + n;
  std::memmove(&c.sua_elements[at], &c.sua_elements[at + count],
               static_cast<std::size_t>(in_use - at - count) * sizeof(SuaElement));
  n = static_cast<std::uint16_t>(n - count);
}

// Reads the new header's n elements into slots 0 to n - 1 (the older ones moved behind
// them); returns how many came.
std::uint16_t read_new_elements(const SuaHeader& header, std::uint16_t n) {
  SuaCache& c = sua_cache;
  static std::vector<std::uint8_t> bytes;
  bytes.resize(static_cast<std::size_t>(n) * SuaElement::SIZE);
  const auto got = static_cast<std::uint16_t>(read_records(
      db_files.ele, static_cast<long>(header.first_element) - 1, n, SuaElement::SIZE, bytes.data()));
  std::memmove(&c.sua_elements[got], &c.sua_elements[0], c.sua_used * sizeof(SuaElement));
  for (std::uint16_t k = 0; k < got; ++k) decode_record(&bytes[k * SuaElement::SIZE], c.sua_elements[k]);
  return got;
}

}  // namespace

void sua_buffers(int header_cap, int element_cap) {
  SuaCache& c = sua_cache;
  delete[] c.sua_headers;
  delete[] c.sua_elements;
  c = SuaCache{};
  if (header_cap == -1 && element_cap == -1) return;
  look_at_held_files();
  const long file_count = record_count(db_files.sua, SuaHeader::SIZE);
  c.sua_file_count = static_cast<std::uint16_t>(file_count > 0xFFFF ? 0xFFFF : file_count);
  ele_file_count = record_count(db_files.ele, SuaElement::SIZE);
  c.sua_elements = new (std::nothrow) SuaElement[static_cast<std::size_t>(element_cap)];
  if (!c.sua_elements) fatal_error("SUA ELEMENT BUFFER: OUT OF MEMORY");
  c.sua_headers = new (std::nothrow) SuaHeader[static_cast<std::size_t>(header_cap)];
  if (!c.sua_headers) fatal_error("SUA HEADER BUFFER: OUT OF MEMORY");
  c.sua_header_cap = static_cast<std::uint16_t>(header_cap);
  c.sua_element_cap = static_cast<std::uint16_t>(element_cap);
  map_view.tca_border_only = 0;
}

bool sua_overlaps_view(const SuaHeader& h) {
  // The view box in hundredths of a degree, as the headers' boxes are. Near the 180th
  // meridian the box's longitudes run past +-180, so the header is tried a turn either way.
  constexpr std::int32_t TURN = 360 * 100;
  if (h.min_lat > map_view.view_max_lat / 360 || h.max_lat < map_view.view_min_lat / 360) return false;
  for (const std::int32_t shift : {0, TURN, -TURN})
    if (h.min_lon + shift <= map_view.view_max_lon / 360 && h.max_lon + shift >= map_view.view_min_lon / 360)
      return true;
  return false;
}

void empty_airspace_cache() {
  sua_cache.sua_count = 0;
  sua_cache.sua_used = 0;
}

int sua_find(std::FILE* file, const char* ident, SuaHeader& record) {
  if (!file || sua_cache.sua_file_count == 0) return -1;
  unsigned lo = 0;
  unsigned hi = sua_cache.sua_file_count - 1u;
  while (lo <= hi) {
    const unsigned mid = lo + (hi - lo) / 2;
    std::uint8_t bytes[SuaHeader::SIZE];
    if (read_records(file, static_cast<long>(mid), 1, SuaHeader::SIZE, bytes) != 1) return -1;
    decode_record(bytes, record);
    const int order = std::memcmp(record.ident, ident, 5);
    if (order < 0) {
      lo = mid + 1;
    } else if (order > 0) {
      if (mid == 0) return -1;
      hi = mid - 1;
    } else {
      return static_cast<int>(mid);
    }
  }
  return -1;
}

void sua_load(const char* ident, const SuaHeader* header) {
  SuaCache& c = sua_cache;
  if (!db_files.sua || !c.sua_headers) return;
  SuaHeader record{};
  if (ident) {
    for (std::uint16_t k = 0; k < c.sua_count; ++k)
      if (std::memcmp(c.sua_headers[k].ident, ident, 5) == 0) return;
    if (sua_find(db_files.sua, ident, record) < 0) return;
  } else {
    record = *header;
  }
  std::uint16_t n = elements_in_file(record);
  make_room(n);

  std::memmove(&c.sua_headers[1], &c.sua_headers[0], c.sua_count * sizeof(SuaHeader));
  SuaHeader& added = c.sua_headers[0];
  added = record;
  added.first_element = 0;
  ++c.sua_count;
  if (n > 0) n = read_new_elements(record, n);

  // Outlines only: for the whole-file scan, and at scales of TCA borders alone.
  const bool outlines_only = !ident || map_view.tca_border_only;
  if (outlines_only) {
    for (int k = 0; k < n;) {
      if (is_detail(c.sua_elements[k]))
        remove_new_elements(k, 1, n);
      else
        ++k;
    }
  }
  added.element_count = n;
  for (std::uint16_t k = 1; k < c.sua_count; ++k) {
    // Older headers' elements lie behind the new ones.
    SuaHeader& older = c.sua_headers[k];
    older.first_element = static_cast<std::uint16_t>(k == 1 ? n : c.sua_headers[k - 1].first_element +
                                                                     c.sua_headers[k - 1].element_count);
  }
  if (n == 0 && outlines_only) {
    // Nothing of it is drawn at this scale: it takes no place.
    std::memmove(&c.sua_headers[0], &c.sua_headers[1], (c.sua_count - 1u) * sizeof(SuaHeader));
    --c.sua_count;
  }
  c.sua_used = static_cast<std::uint16_t>(c.sua_used + n);
}

void sua_select() {
  if (!db_files.sua || !sua_cache.sua_headers) return;
  look_at_held_files();  // the scan is a frame of its own: a file changed since is read afresh
  // Every cached airspace in view is in sua.db and is loaded again below.
  sua_cache.frame.reloaded_copies = sua_cache.sua_count;
  std::uint8_t block[SCAN_BLOCK_RECORDS * SuaHeader::SIZE];
  for (long first = 0; first < sua_cache.sua_file_count; first += SCAN_BLOCK_RECORDS) {
    const std::size_t got = read_records(db_files.sua, first, SCAN_BLOCK_RECORDS, SuaHeader::SIZE, block);
    for (std::size_t k = 0; k < got; ++k) {
      if (command_pending()) return;
      SuaHeader record{};
      decode_record(&block[k * SuaHeader::SIZE], record);
      if (sua_overlaps_view(record)) sua_load(nullptr, &record);
    }
    if (got < SCAN_BLOCK_RECORDS) return;
  }
}
