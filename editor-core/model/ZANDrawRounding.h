#pragma once
// Every conversion of a drawn coordinate to a device's int goes through one
// helper: towards zero, held within the int range (NaN gives 0), so that a
// box far off, an angle close to a side or a value read from a file cannot
// overflow. Rounding to the nearest is ZANTransitionTrunc(std::floor(v + 0.5)).

int ZANTransitionTrunc(double value);
