// The cache of special use airspace loaded for the map.
#pragma once

// Empties the cache (no headers, no elements used), so that airspace is loaded again at
// the current scale.
void empty_airspace_cache();
