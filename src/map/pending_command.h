// The check the long steps of a map frame make between two pieces of work: has the pilot
// completed a command meanwhile? Keys typed so far reach the keyboard handler first.
#pragma once

bool command_pending();
