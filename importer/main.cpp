// crvdb: builds the aeronautical database from public data files, and checks one.
#include <cstdio>

#include "cli.h"

int main(int argc, char** argv) { return crvdb::crvdb_main(argc, argv, stdout, stderr); }
