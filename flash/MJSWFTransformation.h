#pragma once
// An affine placement matrix: x' = a·x + b·y + tx and y' = c·x + d·y + ty,
// translation in twips. SetMatrix takes the entries row by row (m00, m01, m10,
// m11, m02, m12), so b is the file's RotateSkew1 and c its RotateSkew0.
// Equality and the identity test look at the values as the file stores them,
// so that float noise never counts as a change.

#include "flash/MJSWFBitWriter.h"

namespace MJFlash
{

class MJSWFTransformation
{
public:
    MJSWFTransformation() = default;
    MJSWFTransformation(double a, double b, double c, double d, double tx, double ty)
        : m_a(a), m_b(b), m_c(c), m_d(d), m_tx(tx), m_ty(ty)
    {
    }

    void SetIdentity() { *this = MJSWFTransformation(); }
    void SetMatrix(double a, double b, double c, double d, double tx, double ty)
    {
        *this = MJSWFTransformation(a, b, c, d, tx, ty);
    }
    // Each of these sets that transformation alone.
    void SetTranslate(double tx, double ty);
    void SetScale(double sx, double sy);
    // Turns by the angle in radians: x' = cos·x + sin·y, y' = −sin·x + cos·y.
    void SetRotate(double angle);
    // This transformation first, then the other.
    void AppendTransform(const MJSWFTransformation& then);

    double GetA() const { return m_a; }
    double GetB() const { return m_b; }
    double GetC() const { return m_c; }
    double GetD() const { return m_d; }
    double GetTX() const { return m_tx; }
    double GetTY() const { return m_ty; }

    MJSWFEncodedMatrix Encode() const;
    bool IsIdentity() const { return Encode() == MJSWFEncodedMatrix(); }
    // The same values encode alike: only differing ones are encoded.
    bool operator==(const MJSWFTransformation& other) const
    {
        return HasSameValues(other) || Encode() == other.Encode();
    }
    bool operator!=(const MJSWFTransformation& other) const { return !(*this == other); }

    // Equal values encode alike (zeros of either sign included); NaNs count
    // as different here. The translation first: it is what changes most
    // often from one placement to the next.
    bool HasSameValues(const MJSWFTransformation& other) const
    {
        return m_tx == other.m_tx && m_ty == other.m_ty && m_a == other.m_a && m_b == other.m_b &&
               m_c == other.m_c && m_d == other.m_d;
    }

private:
    double m_a = 1.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_d = 1.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
};

} // namespace MJFlash
