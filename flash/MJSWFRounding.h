#pragma once
// MJSWFBitWriter::RoundSaturate for two values at once, with the same
// answers: halves away from zero, beyond a bound the bound, NaN 0. Encoding
// the matrices of a publish rounds six values for every placement.

#include "flash/MJSWFBitWriter.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MJFlash
{

template <int32_t Low, int32_t High> struct MJSWFRounding
{
    // NaN gives 0, which is within the bounds.
    static_assert(Low < 0 && High > 0);

#if defined(__SSE2__)
    // The two values of v rounded, in the low two lanes of the answer.
    [[gnu::always_inline]] static inline __m128i Rounded(__m128d v)
    {
        v = _mm_and_pd(v, _mm_cmpord_pd(v, v));
        v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(Low)), _mm_set1_pd(High));
        // Within the bounds the whole part fits 32 bits and, back as a double,
        // is exact; so are the fraction and the sum with the step.
        const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
        const __m128d fraction = _mm_sub_pd(v, whole);
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d up = _mm_and_pd(_mm_cmpge_pd(fraction, _mm_set1_pd(0.5)), one);
        const __m128d down = _mm_and_pd(_mm_cmple_pd(fraction, _mm_set1_pd(-0.5)), one);
        return _mm_cvttpd_epi32(_mm_add_pd(whole, _mm_sub_pd(up, down)));
    }
#endif

    // Writes x and y rounded into out[0] and out[1].
    [[gnu::always_inline]] static inline void Pair(double x, double y, int32_t* out)
    {
#if defined(__SSE2__)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), Rounded(_mm_set_pd(y, x)));
#else
        out[0] = MJSWFBitWriter::RoundSaturate(x, Low, High);
        out[1] = MJSWFBitWriter::RoundSaturate(y, Low, High);
#endif
    }
};

} // namespace MJFlash
