/*
 * Scales by a ratio in 64 bits, keeping the divisor positive so that the product's sign alone
 * steers the rounding.
 */
#include "platform/audio/MJAudioMulDiv.h"

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    if (divisor < 0)
    {
        product = -product;
        divisor = -divisor;
    }
    int64_t half = divisor / 2;
    // 5 × 1 / −2 becomes −5 / 2, and (−5 − 1) / 2 gives −3.
    int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (result > INT32_MAX || result < -INT32_MAX)
        return -1;
    return static_cast<int32_t>(result);
}
