// Where an installed program finds its data and keeps its memory card: the installed
// data directory beside the program (C:\CRV\ unless another is named), and a card folder
// of its own under the XDG data home, seeded on first run from the installed database.
#pragma once
#include <span>
#include <string>

namespace pal {

// The installed data directory: `relative_to_program` (for example "../share/corvane")
// from the folder of the running program, so that a tree unpacked anywhere finds its
// own data.
std::string installed_data_dir(const std::string& relative_to_program);

// $XDG_DATA_HOME/corvane/card, else ~/.local/share/corvane/card; empty when neither
// XDG_DATA_HOME (absolute) nor HOME is set.
std::string default_card_folder();

// Makes the card folder `card` when it is missing and, when it holds none of
// `card_files` (a first run), copies those that the program directory holds into it,
// each whole or not at all. A card that still holds what an earlier installed database
// seeded it with gets the installed one again (a new version of the package); a card
// whose database files the pilot changed is left alone. False with `error` set when the
// folder cannot be made or a file not copied.
bool prepare_card_folder(const std::string& card, std::span<const char* const> card_files, std::string& error);

// Where the memory card is, the rule of every command that reads it: `dir_option` (--dir)
// when given; else, for an installed program (its installed data directory exists), its
// own card folder; else empty: a program run from its build tree keeps the current
// directory. False with `error` when an installed program has no folder for it.
bool memory_card_folder(const std::string& dir_option, const std::string& installed_data, std::string& card,
                        std::string& error);

// The memory card of the programs: the folder above, an installed program's own card
// folder prepared as above. False with `error`.
bool choose_memory_card(const std::string& dir_option, const std::string& installed_data,
                        std::span<const char* const> card_files, std::string& card, std::string& error);

// The program directory (C:\CRV\), the rule of every program: `program_dir_option`
// (--program-dir) when given, else $CRV_PROGRAM_DIR when set and not empty, else the
// installed data directory.
std::string choose_program_dir(const std::string& program_dir_option, const std::string& installed_data);

// The file `name` of the folder `dir`, found without regard to case as DOS names are;
// `dir`/`name` when the folder has none.
std::string file_in_folder(const std::string& dir, const std::string& name);

}  // namespace pal
