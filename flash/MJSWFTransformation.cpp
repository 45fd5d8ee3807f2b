#include "flash/MJSWFTransformation.h"

#include "flash/MJSWFRounding.h"

#include <cmath>
#include <cstddef>

namespace MJFlash
{

void MJSWFTransformation::SetTranslate(double tx, double ty)
{
    *this = MJSWFTransformation(1.0, 0.0, 0.0, 1.0, tx, ty);
}

void MJSWFTransformation::SetScale(double sx, double sy)
{
    *this = MJSWFTransformation(sx, 0.0, 0.0, sy, 0.0, 0.0);
}

void MJSWFTransformation::SetRotate(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *this = MJSWFTransformation(c, s, -s, c, 0.0, 0.0);
}

void MJSWFTransformation::AppendTransform(const MJSWFTransformation& then)
{
    const MJSWFTransformation& t = then;
    const MJSWFTransformation s = *this;
    m_a = t.m_a * s.m_a + t.m_b * s.m_c;
    m_b = t.m_a * s.m_b + t.m_b * s.m_d;
    m_c = t.m_c * s.m_a + t.m_d * s.m_c;
    m_d = t.m_c * s.m_b + t.m_d * s.m_d;
    m_tx = t.m_a * s.m_tx + t.m_b * s.m_ty + t.m_tx;
    m_ty = t.m_c * s.m_tx + t.m_d * s.m_ty + t.m_ty;
}

// Each pair is written at the first field's place, and the two skews follow
// the two scales.
static_assert(offsetof(MJSWFEncodedMatrix, rotate_skew0) ==
              offsetof(MJSWFEncodedMatrix, scale_x) + 8);
static_assert(offsetof(MJSWFEncodedMatrix, scale_y) == offsetof(MJSWFEncodedMatrix, scale_x) + 4);
static_assert(offsetof(MJSWFEncodedMatrix, rotate_skew1) ==
              offsetof(MJSWFEncodedMatrix, rotate_skew0) + 4);
static_assert(offsetof(MJSWFEncodedMatrix, translate_y) ==
              offsetof(MJSWFEncodedMatrix, translate_x) + 4);

MJSWFEncodedMatrix MJSWFTransformation::Encode() const
{
    // The fields two by two in the order the encoding holds them: scale x and
    // y (a, d), the skews (c, b), the translation.
    using Rounding = MJSWFRounding<MJSWFBitWriter::kMin31, MJSWFBitWriter::kMax31>;
    constexpr double kFixed = 65536.0;
    MJSWFEncodedMatrix m;
#if defined(__SSE2__)
    // Each value read alone and the answer written in two stores, sixteen
    // bytes and eight: a caller that has just written the fields one by one,
    // or reads the answer sixteen bytes at a time, takes them straight from
    // its stores instead of waiting for them to reach the cache.
    const __m128d fixed = _mm_set1_pd(kFixed);
    const __m128i scales =
        Rounding::Rounded(_mm_mul_pd(_mm_loadh_pd(_mm_load_sd(&m_a), &m_d), fixed));
    const __m128i skews =
        Rounding::Rounded(_mm_mul_pd(_mm_loadh_pd(_mm_load_sd(&m_c), &m_b), fixed));
    const __m128i translation = Rounding::Rounded(_mm_loadh_pd(_mm_load_sd(&m_tx), &m_ty));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m.scale_x), _mm_unpacklo_epi64(scales, skews));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&m.translate_x), translation);
#else
    Rounding::Pair(m_a * kFixed, m_d * kFixed, &m.scale_x);
    Rounding::Pair(m_c * kFixed, m_b * kFixed, &m.rotate_skew0);
    Rounding::Pair(m_tx, m_ty, &m.translate_x);
#endif
    return m;
}

} // namespace MJFlash
