/*
 * Moves each point of the object about the centre of its bounds. MapPoint takes the source's
 * distance and angle from the centre, changes them by style, speed and frame, and turns them back
 * into whole coordinates. It keeps nothing between calls, so frames can be asked for in any order.
 */
#include "basic-effects/morph/MorphSpiralEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphSpiralEffectControl.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <cmath>

using P = MorphSpiralEffectProperties;

namespace
{
constexpr double ms_pi = 3.14159265358979323846;

// Towards zero, as a whole number.
double Truncate(double value)
{
    return std::trunc(value);
}
} // namespace

void MorphSpiralEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphSpiralEffect::ms_type.m_name;
    MorphReadRecord(file, name, *this,
                    [file, name](MorphSpiralEffectProperties& read)
                    {
                        file->ReadInt(read.m_style);
                        file->ReadInt(read.m_speed);
                        // Only the speed is checked; an unknown style is kept and takes the
                        // default branch in MapPoint.
                        ZANStoredSetting::KeepInRange(file, name, "speed", read.m_speed, 0, 100,
                                                      MorphSpiralEffectProperties().m_speed);
                    });
}

void MorphSpiralEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this,
                     [&]
                     {
                         file->WriteInt(m_style);
                         file->WriteInt(m_speed);
                     });
}

const ZANBasicEffectTypeRow MorphSpiralEffect::ms_type = {
    {0x7F2CF3E5, 0x37DA, 0x4D1A, {0xB7, 0xD7, 0x7F, 0xAA, 0xD4, 0x44, 0xF1, 0xCD}},
    "Morph/Spiral",
    false,
    ZANBasicEffectsBitmapIcons,
    11};

MorphSpiralEffect::MorphSpiralEffect() = default;

MorphSpiralEffect::~MorphSpiralEffect() = default;

bool MorphSpiralEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphSpiralEffectControl::MakeEditControl(this, control);
}

void MorphSpiralEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    MJDrawRect bounds;
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentTriangular(GetProperties().m_grid, bounds, holder, 1);
}

const MorphGridSettings& MorphSpiralEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

void MorphSpiralEffect::MapPoint(MJGeometry::MJPoint2D& point, const MJDrawPoint& source, int frame,
                                 int length, const MJDrawRect& bounds, int)
{
    point = MJGeometry::MJPoint2D(source);
    const MorphCentre c(bounds);
    const double w = static_cast<double>(bounds.right) - bounds.left;
    const double h = static_cast<double>(bounds.bottom) - bounds.top;
    // Half the diagonal, so that rho runs from 0 at the centre to 1 at a corner of the bounds.
    const double reach = std::sqrt(w * w + h * h) / 2;
    // An object without extent, or no frames: nothing turns.
    if (reach == 0 || length <= 0)
        return;
    const double dx = static_cast<double>(source.x) - c.x;
    const double dy = static_cast<double>(source.y) - c.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    const double rho = r / reach;
    const int speed = GetProperties().m_speed;
    const int style = GetProperties().m_style;
    // Reaches exactly 1 at the last frame; a single frame would divide by zero and counts as the
    // start.
    const double t = length == 1 ? 0.0 : static_cast<double>(frame) / (length - 1);
    double turned = angle;
    double radius = r;
    switch (style)
    {
    case P::ms_screw_up:
    case P::ms_unscrew_up:
    {
        // Outer points start later: a corner waits until s0 is 0.05, yet all points reach s = 1
        // together. For a corner at s0 = 0.525 and speed 20, s is 0.5, the angle grows by an
        // eighth of a turn and the radius halves. Unscrewing runs the same path backwards.
        const double s0 = style == P::ms_unscrew_up ? 1 - t : t;
        if (s0 < 0.05 * rho)
            return;
        const double s = (s0 - 0.05 * rho) / (1 - 0.05 * rho);
        turned = angle + 2 * ms_pi * 0.05 * speed * (1 - 0.75 * rho) * s;
        radius = r * (1 - s);
        break;
    }
    case P::ms_spin_in:
    case P::ms_spin_out:
    {
        // All points share one angle and one scale, so the object keeps its shape while it shrinks
        // to the centre; speed 20 makes one full turn.
        const double u = style == P::ms_spin_out ? 1 - t : t;
        turned = angle + 2 * ms_pi * 0.05 * speed * u;
        radius = r * (1 - u);
        break;
    }
    default:
        // A swing out and back at constant radius, strongest near the centre and zero at the
        // corners. It divides by length, not length - 1, so the frame after the last would match
        // frame 0.
        turned = angle + 0.03 * speed * (1 - rho) *
                             std::sin(2 * ms_pi * static_cast<double>(frame) / length);
        break;
    }
    point = MJGeometry::MJPoint2D(Truncate(c.x + radius * std::cos(turned)),
                                  Truncate(c.y + radius * std::sin(turned)));
}
