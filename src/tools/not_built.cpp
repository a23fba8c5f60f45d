// The tools that are not built yet; each returns at once.
#include "tools/tool_screens.h"

