#include "flash/MJSWFTransformation.h"

#include <cmath>

namespace MJFlash
{

void MJSWFTransformation::SetMatrix(double a, double b, double c, double d, double tx, double ty)
{
    *this = MJSWFTransformation(a, b, c, d, tx, ty);
}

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

MJSWFEncodedMatrix MJSWFTransformation::Encode() const
{
    const int32_t low = MJSWFBitWriter::kMin31;
    const int32_t high = MJSWFBitWriter::kMax31;
    MJSWFEncodedMatrix m;
    m.scale_x = MJSWFBitWriter::RoundSaturate(m_a * 65536.0, low, high);
    m.rotate_skew1 = MJSWFBitWriter::RoundSaturate(m_b * 65536.0, low, high);
    m.rotate_skew0 = MJSWFBitWriter::RoundSaturate(m_c * 65536.0, low, high);
    m.scale_y = MJSWFBitWriter::RoundSaturate(m_d * 65536.0, low, high);
    m.translate_x = MJSWFBitWriter::RoundSaturate(m_tx, low, high);
    m.translate_y = MJSWFBitWriter::RoundSaturate(m_ty, low, high);
    return m;
}

} // namespace MJFlash
