#pragma once
// number × numerator / denominator with a 64-bit product, rounded to the
// nearest integer (halves away from zero); −1 when the denominator is 0 or the
// result does not fit in 32 bits. Positions, lengths, buffer sizes and waits
// of the sound code are all computed with it, so its rounding is part of their
// results.

#include <cstdint>

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);
