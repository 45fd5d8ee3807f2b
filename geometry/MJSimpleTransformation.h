#pragma once
// A 2D transformation as translation, scale, one rotation and one skew angle:
// the form in which effects interpolate between key placements. The x axis
// turns by the rotation; the y axis stands the skew beyond the right angle
// from it. With y pointing down a growing angle turns clockwise. Angles in
// radians except in the Degrees forms.

#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"

#include <cmath>
#include <numbers>

namespace MJGeometry
{

class MJSimpleTransformation
{
public:
    // How TweenWith interpolates the rotation.
    enum TweenRotateMode : int
    {
        // The stored angles as they are, without wrapping.
        TweenRotateDirect = 0,
        // The angle always grows ("Clockwise").
        TweenRotateClockwise = 1,
        // The angle always shrinks ("Anticlockwise").
        TweenRotateAnticlockwise = 2,
        // The smaller turn, a half turn clockwise.
        TweenRotateShortestClockwise = 3,
        // The smaller turn, a half turn anticlockwise.
        TweenRotateShortestAnticlockwise = 4,
    };

    MJSimpleTransformation() = default;

    bool operator==(const MJSimpleTransformation& other) const;
    bool operator!=(const MJSimpleTransformation& other) const { return !(*this == other); }

    const MJPoint2D& GetTranslation() const { return m_translation; }
    void SetTranslation(const MJPoint2D& translation) { m_translation = translation; }
    const MJPoint2D& GetScale() const { return m_scale; }
    void SetScale(const MJPoint2D& scale) { m_scale = scale; }
    double GetRotation() const { return m_rotation; }
    void SetRotation(double rotation) { m_rotation = rotation; }
    double GetRotationDegrees() const;
    void SetRotationDegrees(double degrees);
    double GetSkew() const { return m_skew; }
    void SetSkew(double skew) { m_skew = skew; }
    double GetSkewDegrees() const;
    void SetSkewDegrees(double degrees);

    // Inline: tweens convert for every object in every frame.
    MJTransformation2D ConvertToTransformation2D() const
    {
        const double yAngle = m_rotation + m_skew + std::numbers::pi / 2.0;
        const MJPoint2D xAxis(m_scale.x * std::cos(m_rotation), m_scale.x * std::sin(m_rotation));
        const MJPoint2D yAxis(m_scale.y * std::cos(yAngle), m_scale.y * std::sin(yAngle));
        MJTransformation2D matrix;
        matrix.SetAffineTransformation(xAxis, yAxis, m_translation);
        return matrix;
    }
    // False, changing nothing, for a projective matrix. A mirrored matrix
    // comes back unmirrored: the scales are lengths.
    bool ConvertFromTransformation2D(const MJTransformation2D& matrix);

    // Becomes the transformation at t from this one (t = 0) to other (t = 1);
    // t is not clamped.
    void TweenWith(const MJSimpleTransformation& other, double t, TweenRotateMode mode);
    // Carries the change from b to a over to this transformation: this
    // becomes a * b^-1 * this. When b cannot be inverted nothing changes and
    // the answer is false.
    bool MulDiv(const MJSimpleTransformation& a, const MJSimpleTransformation& b);

private:
    bool IsPureTranslation() const;

    MJPoint2D m_translation;
    MJPoint2D m_scale{1.0, 1.0};
    double m_rotation = 0.0;
    double m_skew = 0.0;
};

} // namespace MJGeometry
