// The Reports screens of the logbook: totals over a date range by flight category,
// landings and take-offs, aircraft category, a type of aircraft or a remarks keyword.
#pragma once
#include <cstdio>

// Runs the report menu on the open LOGBOOK.MAP holding `count` records; returns on Esc.
void logbook_reports(std::FILE* file, long count);
