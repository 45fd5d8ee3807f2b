#pragma once
// A 2D transformation the way an SWF matrix is usually described: translation,
// scale and either one rotation (isRotation set) or the angles of the two
// axes (kx, the angle of the x axis, and ky, the turn of the y axis). A
// rotation r is the same as the skew pair (r, r). With y pointing down a
// growing angle turns clockwise. Angles in radians except in the Degrees forms.

#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"

namespace MJGeometry
{

class MJFlashTransformation
{
public:
    MJFlashTransformation() = default;

    // Compares the rotation only while isRotation is set, the skew pair only
    // while it is clear.
    bool operator==(const MJFlashTransformation& other) const;
    bool operator!=(const MJFlashTransformation& other) const { return !(*this == other); }

    const MJPoint2D& GetTranslation() const { return m_translation; }
    void SetTranslation(const MJPoint2D& translation) { m_translation = translation; }
    const MJPoint2D& GetScale() const { return m_scale; }
    void SetScale(const MJPoint2D& scale) { m_scale = scale; }
    bool IsRotation() const { return m_isRotation; }
    void SetIsRotation(bool isRotation) { m_isRotation = isRotation; }
    double GetRotation() const { return m_rotation; }
    void SetRotation(double rotation) { m_rotation = rotation; }
    double GetRotationDegrees() const;
    void SetRotationDegrees(double degrees);
    const MJPoint2D& GetSkew() const { return m_skew; }
    void SetSkew(const MJPoint2D& skew) { m_skew = skew; }
    MJPoint2D GetSkewDegrees() const;
    void SetSkewDegrees(const MJPoint2D& degrees);

    MJTransformation2D ConvertToTransformation2D() const;
    // False, changing nothing, for a projective matrix. A mirrored matrix
    // with perpendicular axes comes back unmirrored.
    bool ConvertFromTransformation2D(const MJTransformation2D& matrix);

private:
    MJPoint2D m_translation;
    MJPoint2D m_scale{1.0, 1.0};
    bool m_isRotation = true;
    double m_rotation = 0.0;
    MJPoint2D m_skew;
};

} // namespace MJGeometry
