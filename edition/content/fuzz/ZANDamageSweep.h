#pragma once
// The damage sweep of the whole-project target: damaged copies of the seed
// projects, each loaded and published in a process of its own, with figures
// of what loaded, what lost more than its damaged record, and the largest
// memory and time a load and publish took.

#include <string>

// Sweeps every "every-type-*.hlx" project in the folder, prints the figures
// and answers the exit status: 0 when every variant loaded without losing
// more than its damaged record, 1 otherwise, 2 when there was nothing to
// sweep. The object, effect and action types are registered already.
int ZANRunDamageSweep(const std::string& folder);
