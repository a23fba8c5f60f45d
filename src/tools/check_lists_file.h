// CHKLIST.MAP, the pilot's check lists: a text file of up to twelve lists, each a header
// line "#X=TITLE" (X a capital letter A to L) followed by its item lines. A list ends at
// the next line beginning with "#" or at the end of the file. Lines end in CR LF or LF.
//
//   #A=BEFORE START
//   Seat belts      (item 1 of list A)
//   Fuel valve      (item 2)
//   #B=RUN-UP
#pragma once
#include <cstdio>

constexpr const char* CHECK_LIST_FILE = "CHKLIST.MAP";
constexpr int CHECK_LISTS = 12;  // A to L
// A line is read into a buffer with room for 42 characters (41 and a terminator); the
// rest of a longer line is skipped, so that it never spills into the next line.
constexpr int CHECK_LINE_ROOM = 42;
// The item table holds 40 file positions; a list that reaches its 40th item is refused.
constexpr int CHECK_ITEMS_ROOM = 40;

// Reads the next line, cut at its first CR, into `line`. False at the end of the file when
// no character was left to read.
bool read_check_line(std::FILE* file, char (&line)[CHECK_LINE_ROOM]);

// Title slot of list `letter`: "X: " and the title of the first header of that letter,
// or "X: " alone. `slot` has room for CHECK_LINE_ROOM + 3 characters.
constexpr int CHECK_SLOT_ROOM = CHECK_LINE_ROOM + 3;
void check_list_slot(std::FILE* file, char letter, char (&slot)[CHECK_SLOT_ROOM]);

// Positions the file after the first header of list `letter`; false when it has none.
bool find_check_list(std::FILE* file, char letter);

// The file positions of the items from the current position up to the next header or
// the end of the file. Returns the number of items, or -1 when the list reaches
// CHECK_ITEMS_ROOM items ("List too big.").
int collect_check_items(std::FILE* file, long (&positions)[CHECK_ITEMS_ROOM]);
