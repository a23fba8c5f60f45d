// Saved flight plans: files N.FPM in the current directory, each holding one stored plan
// block and nothing else. N is 1 to 8 characters from A-Z, 0-9 and "-".
#pragma once

constexpr const char* PLAN_FILE_PATTERN = "*.FPM";
constexpr int PLAN_NAME_MAX = 8;

// True when the text is 1 to 8 characters, every one of them allowed in a plan name.
bool plan_name_ok(const char* name);

// Writes the current plan into the plan file `dos_name` ("N.FPM", N a plan name), which
// may exist: it is replaced only once the new file is complete. Returns 1 when the file
// holds the plan, 0 when it could not be written (or the name is not a plan file's);
// then any earlier file of that name is as it was.
int write_plan_file(const char* dos_name);
