/*
 * Keeps one placement in two forms: parameters, whose meaning depends on the style, and the matrix
 * built from them. Changes to the parameters end by bringing the matrix up to date, normally by
 * scaling two unit axis directions. The two direction angles are the common ground between styles:
 * a style change reads them in the old style and writes them in the new one. A matrix is first
 * read in the simple style and then converted the same way. The edit and align functions work on
 * the numbers of the current style, so the same edit can turn one axis in one style and both in
 * another.
 */
#include "geometry/MJSuperTransformation.h"

#include "geometry/MJAffineAxes.h"

#include <cmath>
#include <numbers>

namespace MJGeometry
{

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
// Axes this close to a right angle make a plain rotation in the SWF style.
constexpr double kRightAngleTolerance = 0.0001;
} // namespace

MJSuperTransformation::MJSuperTransformation(Style style) : m_style(KnownStyle(style)) {}

// The single skew angle goes into the x part, the only part the simple style reads.
MJSuperTransformation::MJSuperTransformation(const MJSimpleTransformation& simple)
    : m_style(StyleSimple), m_translation(simple.GetTranslation()), m_scale(simple.GetScale()),
      m_isRotation(true), m_rotation(simple.GetRotation()), m_skew(simple.GetSkew(), 0.0)
{
    UpdateTransformation2D();
}

MJSuperTransformation::MJSuperTransformation(const MJFlashTransformation& flash)
    : m_style(StyleFlash), m_translation(flash.GetTranslation()), m_scale(flash.GetScale()),
      m_isRotation(flash.IsRotation()), m_rotation(flash.GetRotation()), m_skew(flash.GetSkew())
{
    UpdateTransformation2D();
}

MJSuperTransformation::MJSuperTransformation(const MJVeskTransformation& vesk)
    : m_style(StyleVesk), m_translation(vesk.GetTranslation()), m_scale(vesk.GetScale()),
      m_isRotation(true), m_rotation(vesk.GetRotation()), m_skew(vesk.GetSkew())
{
    UpdateTransformation2D();
}

MJSuperTransformation::MJSuperTransformation(const MJTransformation2D& matrix, Style style)
    : m_style(KnownStyle(style))
{
    // A failed read leaves the default parameters in place, which is why the style is already set
    // in the initialiser.
    ConvertFromTransformation2D(matrix, style);
}

bool MJSuperTransformation::operator==(const MJSuperTransformation& other) const
{
    // The flag and both skew parts count even where the style does not read them, so two objects
    // with the same mapping can be unequal. The matrix itself is not compared.
    return m_style == other.m_style && m_translation == other.m_translation &&
           m_scale == other.m_scale && m_isRotation == other.m_isRotation &&
           m_rotation == other.m_rotation && m_skew == other.m_skew;
}

MJSuperTransformation::Style MJSuperTransformation::KnownStyle(Style style)
{
    if (style == StyleFlash || style == StyleVesk || style == StyleSimple)
        return style;
    return StyleSimple;
}

void MJSuperTransformation::SetStyle(Style style)
{
    style = KnownStyle(style);
    // Going on with the same style could still change the numbers: Vesk with rotation 10, kx 5 and
    // ky 20 degrees would come back as rotation 15, kx 0 and ky 15.
    if (style == m_style)
        return;
    double ax = 0.0;
    double ay = 0.0;
    // The angles must be read before m_style changes, because the style decides how the numbers
    // are understood.
    GetDirectionAngles(ax, ay);
    m_style = style;
    SetDirectionAngles(ax, ay);
}

void MJSuperTransformation::ForceSetStyle(Style style)
{
    m_style = KnownStyle(style);
}

void MJSuperTransformation::SetTranslation(const MJPoint2D& translation)
{
    m_translation = translation;
    UpdateTransformation2D();
}

void MJSuperTransformation::SetScale(const MJPoint2D& scale)
{
    m_scale = scale;
    UpdateTransformation2D();
}

void MJSuperTransformation::SetIsRotation(bool isRotation)
{
    m_isRotation = isRotation;
    UpdateTransformation2D();
}

void MJSuperTransformation::SetRotation(double rotation)
{
    m_rotation = rotation;
    UpdateTransformation2D();
}

void MJSuperTransformation::SetSkew(const MJPoint2D& skew)
{
    m_skew = skew;
    UpdateTransformation2D();
}

void MJSuperTransformation::Set(const MJPoint2D& translation, const MJPoint2D& scale,
                                bool isRotation, double rotation, const MJPoint2D& skew)
{
    m_translation = translation;
    m_scale = scale;
    m_isRotation = isRotation;
    m_rotation = rotation;
    m_skew = skew;
    UpdateTransformation2D();
}

void MJSuperTransformation::SetIdentity()
{
    m_translation = MJPoint2D();
    m_scale = MJPoint2D(1.0, 1.0);
    m_isRotation = true;
    m_rotation = 0.0;
    m_skew = MJPoint2D();
    m_transformation.SetIdentity();
}

void MJSuperTransformation::AppendTranslate(const MJPoint2D& offset)
{
    m_translation += offset;
    UpdateTransformation2D();
}

void MJSuperTransformation::AppendTransformation(const MJTransformation2D& matrix)
{
    // The two scaled axes are mapped as vectors and measured again. Lengths are not negative, so a
    // negative scale going in comes out in the angles instead: an unturned frame with a y scale of
    // -1, put through the identity, gets a y scale of 1 and a y axis at -90 degrees.
    MJPoint2D d1, d2;
    GetDirectionVectors(d1, d2);
    const MJPoint2D a = d1 * m_scale.x;
    const MJPoint2D b = d2 * m_scale.y;
    // Subtracting the image of the origin removes the matrix's translation, which must not affect
    // the axes.
    const MJPoint2D origin = matrix.Transform(MJPoint2D());
    const MJPoint2D mappedA = matrix.Transform(a) - origin;
    const MJPoint2D mappedB = matrix.Transform(b) - origin;
    m_scale = MJPoint2D(mappedA.Length(), mappedB.Length());
    SetDirectionAngles(mappedA.Angle(), mappedB.Angle());
    // The matrix was already rebuilt with the old translation when the angles were set, so it has
    // to be rebuilt once more after this.
    m_translation = matrix.Transform(m_translation);
    UpdateTransformation2D();
}

bool MJSuperTransformation::ConvertFromTransformation2D(const MJTransformation2D& matrix,
                                                        Style style)
{
    MJAffineAxes axes;
    if (!axes.Read(matrix))
        return false;
    m_translation = axes.translation;
    m_scale = MJPoint2D(axes.xLength, axes.yLength);
    const MJPoint2D& a = axes.xDirection;
    const MJPoint2D& b = axes.yDirection;
    switch (axes.GetCase())
    {
    case MJAffineAxes::CasePerpendicular:
        m_rotation = std::atan2(a.y, a.x);
        m_skew.x = 0.0;
        // A mirrored frame keeps its mirroring in the sign of the y scale.
        if (a.x * b.y - a.y * b.x < 0.0)
            m_scale.y = -m_scale.y;
        break;
    case MJAffineAxes::CaseSkewed:
        m_rotation = std::atan2(a.y, a.x);
        // A skewed mirrored frame needs no negative scale, because the angle holds the mirroring:
        // axes at 0 and -60 degrees give a skew of -150.
        m_skew.x = std::atan2(b.y, b.x) - m_rotation - kHalfPi;
        break;
    case MJAffineAxes::CaseOnlyXAxis:
        m_rotation = std::atan2(a.y, a.x);
        m_skew.x = 0.0;
        break;
    case MJAffineAxes::CaseOnlyYAxis:
        m_rotation = std::atan2(-b.x, b.y);
        m_skew.x = 0.0;
        break;
    case MJAffineAxes::CaseNoAxes:
        m_rotation = 0.0;
        m_skew.x = 0.0;
        break;
    }
    // The numbers above are in simple form, so the style has to say so before SetStyle converts
    // them. The rebuild in between is needed when the requested style is simple too, since
    // SetStyle then returns at once.
    m_style = StyleSimple;
    UpdateTransformation2D();
    SetStyle(style);
    return true;
}

void MJSuperTransformation::GetDirectionAngles(double& ax, double& ay) const
{
    // The angles are returned without wrapping, so whole turns survive a change of style. A
    // negative scale is not reflected in them.
    switch (m_style)
    {
    case StyleFlash:
        if (m_isRotation)
        {
            ax = m_rotation;
            ay = m_rotation + kHalfPi;
        }
        else
        {
            ax = m_skew.x;
            ay = m_skew.y + kHalfPi;
        }
        break;
    case StyleVesk:
        ax = m_rotation + m_skew.x;
        ay = m_rotation + m_skew.y + kHalfPi;
        break;
    case StyleSimple:
    default:
        ax = m_rotation;
        ay = m_rotation + m_skew.x + kHalfPi;
        break;
    }
}

void MJSuperTransformation::SetDirectionAngles(double ax, double ay)
{
    // The amount by which the axes exceed a right angle. For axes at 20 and 140 degrees d is 30:
    // Flash stores the skew (20, 50), Vesk rotation 20 with (0, 30), and simple rotation 20 with
    // (30, 0).
    const double d = ay - ax - kHalfPi;
    m_rotation = ax;
    switch (m_style)
    {
    case StyleFlash:
        // Within the tolerance the remaining difference is dropped and the axes become exactly
        // perpendicular. d is not wrapped, so axes a right angle plus a full turn apart are stored
        // as skewed.
        if (std::abs(d) < kRightAngleTolerance)
        {
            m_isRotation = true;
            m_skew = MJPoint2D(ax, ax);
        }
        else
        {
            m_isRotation = false;
            m_skew = MJPoint2D(ax, ay - kHalfPi);
        }
        break;
    case StyleVesk:
        // Many splits between the two skews describe the same axes; this one gives the rotation to
        // the x axis and the whole skew to the y axis.
        m_skew = MJPoint2D(0.0, d);
        break;
    case StyleSimple:
    default:
        m_skew = MJPoint2D(d, 0.0);
        break;
    }
    UpdateTransformation2D();
}

// Answers from the stored numbers, not from the computed angles. The tests are exact, so even a
// tiny skew takes the general way through cos and sin. Vesk with two equal skews other than 0 does
// so as well, although its axes are perpendicular.
bool MJSuperTransformation::IsPerpendicularByConstruction() const
{
    switch (m_style)
    {
    case StyleFlash:
        return m_isRotation;
    case StyleVesk:
        return m_skew.x == 0.0 && m_skew.y == 0.0;
    case StyleSimple:
    default:
        return m_skew.x == 0.0;
    }
}

void MJSuperTransformation::GetDirectionVectors(MJPoint2D& d1, MJPoint2D& d2) const
{
    double ax = 0.0;
    double ay = 0.0;
    GetDirectionAngles(ax, ay);
    d1 = MJPoint2D(std::cos(ax), std::sin(ax));
    // Built from d1 so that an unskewed matrix has exactly perpendicular columns.
    // Subtracted rather than negated: an unturned axis has a y of +0.0, whose
    // negation -0.0 would be stored and make a file saved again after a load
    // differ from the one loaded.
    if (IsPerpendicularByConstruction())
        d2 = MJPoint2D(0.0 - d1.y, d1.x);
    else
        d2 = MJPoint2D(std::cos(ay), std::sin(ay));
}

// Has to run after every change of a parameter, or GetTransformation2D answers with the old
// mapping. The scale multiplies the unit directions, so a negative y scale reverses the y axis.
void MJSuperTransformation::UpdateTransformation2D()
{
    MJPoint2D d1, d2;
    GetDirectionVectors(d1, d2);
    m_transformation.SetAffineTransformation(d1 * m_scale.x, d2 * m_scale.y, m_translation);
}

MJSimpleTransformation MJSuperTransformation::GetSimpleTransformation() const
{
    if (m_style != StyleSimple)
    {
        // The conversion is done on a copy, so this object keeps its style. The copy already has
        // the wanted style, so the call goes only one level deeper.
        MJSuperTransformation simple = *this;
        simple.SetStyle(StyleSimple);
        return simple.GetSimpleTransformation();
    }
    MJSimpleTransformation form;
    form.SetTranslation(m_translation);
    form.SetScale(m_scale);
    form.SetRotation(m_rotation);
    form.SetSkew(m_skew.x);
    return form;
}

MJFlashTransformation MJSuperTransformation::GetFlashTransformation() const
{
    if (m_style != StyleFlash)
    {
        MJSuperTransformation flash = *this;
        flash.SetStyle(StyleFlash);
        return flash.GetFlashTransformation();
    }
    MJFlashTransformation form;
    form.SetTranslation(m_translation);
    form.SetScale(m_scale);
    // The rotation and the skew are both handed over along with the flag that tells which of them
    // counts.
    form.SetIsRotation(m_isRotation);
    form.SetRotation(m_rotation);
    form.SetSkew(m_skew);
    return form;
}

MJVeskTransformation MJSuperTransformation::GetVeskTransformation() const
{
    if (m_style != StyleVesk)
    {
        MJSuperTransformation vesk = *this;
        vesk.SetStyle(StyleVesk);
        return vesk.GetVeskTransformation();
    }
    MJVeskTransformation form;
    form.SetTranslation(m_translation);
    form.SetScale(m_scale);
    form.SetRotation(m_rotation);
    form.SetSkew(m_skew);
    return form;
}

double MJSuperTransformation::NormaliseAngle(double angle)
{
    // fmod keeps the sign of its first argument, so each sign needs its own shift. 3pi/2 gives
    // -pi/2 and -3pi/2 gives pi/2, while pi becomes -pi and -pi becomes pi.
    if (angle >= 0.0)
        return std::fmod(angle + kPi, kTwoPi) - kPi;
    return std::fmod(angle - kPi, kTwoPi) + kPi;
}

void MJSuperTransformation::Normalise()
{
    NormaliseRotation();
    NormaliseSkew();
}

void MJSuperTransformation::NormaliseRotation()
{
    m_rotation = NormaliseAngle(m_rotation);
    UpdateTransformation2D();
}

void MJSuperTransformation::NormaliseSkew()
{
    if (m_style == StyleSimple)
    {
        const double k = NormaliseAngle(m_skew.x);
        // A skew of 120 degrees becomes -60 with the y scale negated: the y axis angle goes from
        // rotation + 210 to rotation + 30, and the negative scale points it back. Exactly a right
        // angle is left alone.
        if (k < -kHalfPi || k > kHalfPi)
        {
            m_skew.x = NormaliseAngle(k + kPi);
            m_scale.y = -m_scale.y;
        }
        else
            m_skew.x = k;
    }
    UpdateTransformation2D();
}

double MJSuperTransformation::GetEditRotation() const
{
    // With the flag clear the mapping does not use m_rotation, so the x axis angle stands in for
    // it.
    if (m_style == StyleFlash && !m_isRotation)
        return m_skew.x;
    return m_rotation;
}

void MJSuperTransformation::SetEditRotation(double value)
{
    if (m_style == StyleFlash && !m_isRotation)
    {
        // Both axes turn together.
        m_skew.y = m_skew.y + value - m_skew.x;
        // Set last, because the y skew needs the old value. With kx 10 and ky 30 degrees, a new
        // value of 25 gives ky 45 and kx 25.
        m_skew.x = value;
    }
    else
        m_rotation = value;
    UpdateTransformation2D();
}

double MJSuperTransformation::GetEditSkewX() const
{
    // In a pure rotation both axes share one angle, so both skew fields show the rotation.
    if (m_style == StyleFlash && m_isRotation)
        return m_rotation;
    return m_skew.x;
}

void MJSuperTransformation::SetEditSkewX(double value)
{
    switch (m_style)
    {
    case StyleFlash:
        if (m_isRotation)
        {
            const double oldRotation = m_rotation;
            // Compared before m_rotation is overwritten. From a rotation of 30 degrees, a value of
            // 50 clears the flag and gives the skew (50, 30): the x axis turns and the y axis
            // stays.
            m_isRotation = value == m_rotation;
            m_skew = MJPoint2D(value, oldRotation);
            m_rotation = value;
        }
        else
        {
            m_skew.x = value;
            m_rotation = value;
            // Once both skews are equal again this is a plain rotation, and m_rotation already
            // holds the common angle.
            m_isRotation = value == m_skew.y;
        }
        break;
    case StyleVesk:
        m_skew.x = value;
        break;
    case StyleSimple:
    default:
        // The y axis keeps its direction.
        m_rotation = m_rotation - (value - m_skew.x);
        // Has to follow the rotation, which uses the old skew. With rotation 10 and skew 5
        // degrees, a value of 15 gives rotation 0, and the y axis stays at 105.
        m_skew.x = value;
        break;
    }
    UpdateTransformation2D();
}

double MJSuperTransformation::GetEditSkewY() const
{
    switch (m_style)
    {
    case StyleFlash:
        return m_isRotation ? m_rotation : m_skew.y;
    case StyleVesk:
        return m_skew.y;
    case StyleSimple:
    default:
        // The simple style has one skew, shown in both fields; the two setters differ in which
        // axis they hold still.
        return m_skew.x;
    }
}

void MJSuperTransformation::SetEditSkewY(double value)
{
    switch (m_style)
    {
    case StyleFlash:
        if (m_isRotation)
        {
            const double oldRotation = m_rotation;
            m_isRotation = value == m_rotation;
            // The x axis keeps the old rotation as its angle and only the y axis takes the new
            // value.
            m_skew = MJPoint2D(oldRotation, value);
            m_rotation = value;
        }
        else
        {
            m_skew.y = value;
            // Not used by the mapping while the flag is clear, but it must equal the common angle
            // when the next line sets the flag.
            m_rotation = value;
            m_isRotation = value == m_skew.x;
        }
        break;
    case StyleVesk:
        m_skew.y = value;
        break;
    case StyleSimple:
    default:
        // The x axis keeps its direction.
        m_skew.x = value;
        break;
    }
    UpdateTransformation2D();
}

void MJSuperTransformation::AlignRotation(const MJSuperTransformation& dominant)
{
    if (m_style == StyleFlash)
    {
        // Going through the edit value works for each combination of flags: the x axis takes the
        // direction of the dominant one, and this object's own skew is kept.
        SetEditRotation(dominant.GetEditRotation());
        return;
    }
    // The number is copied without conversion, so it means the same only when both objects have
    // the same style.
    m_rotation = dominant.m_rotation;
    UpdateTransformation2D();
}

void MJSuperTransformation::AlignSkew(const MJSuperTransformation& dominant)
{
    if (m_style == StyleFlash)
    {
        if (dominant.m_isRotation)
        {
            if (!m_isRotation)
            {
                m_isRotation = true;
                // The x axis keeps its direction and the y axis goes back to a right angle from
                // it.
                m_rotation = m_skew.x;
            }
        }
        else
        {
            if (m_isRotation)
            {
                // The rotation becomes the x skew first, since the y skew is worked out from it. A
                // rotation of 10 degrees with a dominant skew of (20, 50) ends as (10, 40).
                m_isRotation = false;
                m_skew.x = m_rotation;
            }
            // The angle between the axes is copied; the x axis keeps its
            // direction.
            m_skew.y = dominant.m_skew.y + m_skew.x - dominant.m_skew.x;
        }
    }
    else
        m_skew = dominant.m_skew;
    UpdateTransformation2D();
}

void MJSuperTransformation::AlignHorizontalSkew(const MJSuperTransformation& dominant)
{
    // Uses the setter's rules, so in the simple style the rotation changes as well to hold the y
    // axis still.
    SetEditSkewX(dominant.GetEditSkewX());
}

void MJSuperTransformation::AlignVerticalSkew(const MJSuperTransformation& dominant)
{
    SetEditSkewY(dominant.GetEditSkewY());
}

void MJSuperTransformation::AlignRotationSkew(const MJSuperTransformation& dominant)
{
    // The flag is copied with the numbers because in the Flash style it decides which of them are
    // read. Translation and scale stay this object's own.
    m_isRotation = dominant.m_isRotation;
    m_rotation = dominant.m_rotation;
    m_skew = dominant.m_skew;
    UpdateTransformation2D();
}

} // namespace MJGeometry
