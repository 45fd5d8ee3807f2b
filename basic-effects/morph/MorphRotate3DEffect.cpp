/*
 * Turns the object's points about an axis in its plane and gives each a 3D position relative to
 * the centre of the bounds, with a normal. PrepareFrame has to come first: it sets the axis ends
 * m_p0 and m_p1, which Get3DPoint and Get3DPoints read without checking, and the frame's turn in
 * m_turn. Both point methods then find a point's foot on the axis and its offset from it, and
 * Turned swings that offset. Frames outside the turn give the flat object.
 */
#include "basic-effects/morph/MorphRotate3DEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphRotate3DEffectControl.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <cmath>

using MJGeometry::MJPoint2D;
using MJGeometry::MJPoint3D;

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
constexpr double ms_radians_per_degree = ms_pi / 180.0;
} // namespace

void MorphRotate3DEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphRotate3DEffect::ms_type.m_name;
    // The callback reads only the record's own field, and Write stores the same single integer; a
    // field added to one needs its counterpart in the other, at the same place.
    MorphReadRecord(file, name, *this,
                    [file, name](MorphRotate3DEffectProperties& read)
                    {
                        file->ReadInt(read.m_angle);
                        ZANStoredSetting::KeepAngle(file, name, "angle", read.m_angle,
                                                    MorphRotate3DEffectProperties().m_angle);
                    });
}

void MorphRotate3DEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this, [&] { file->WriteInt(m_angle); });
}

const ZANBasicEffectTypeRow MorphRotate3DEffect::ms_type = {
    {0xD4427870, 0x0352, 0x492E, {0x9E, 0x05, 0x8E, 0xD0, 0x34, 0x03, 0x8A, 0x74}},
    "3D/Rotate 3D",
    false,
    ZANBasicEffectsBitmapIcons,
    19};

MorphRotate3DEffect::MorphRotate3DEffect() = default;

MorphRotate3DEffect::~MorphRotate3DEffect() = default;

bool MorphRotate3DEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphRotate3DEffectControl::MakeEditControl(this, control);
}

void MorphRotate3DEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    MJDrawRect bounds;
    // The angle is the direction of the turn, so 90 degrees more gives the grid the direction of
    // the axis. Without bounds the holder is left as it came.
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentRectangular(GetProperties().m_grid, bounds, holder,
                                     GetProperties().m_angle + 90, 1);
}

const MorphGridSettings& MorphRotate3DEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphRotate3DEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

bool MorphRotate3DEffect::SortByDepth() const
{
    return false;
}

double MorphRotate3DEffect::GetShadowDepthOffset() const
{
    return 20.0;
}

void MorphRotate3DEffect::PrepareFrame(int frame, int length, const MJDrawRect& bounds)
{
    // The axis lies still from frame to frame.
    if (!m_axisKey.Holds(bounds, GetProperties().m_angle))
    {
        // Holds has already stored the new bounds and angle, so both ends must be set here, or the
        // next frame would keep the old axis. Angle 0 gives a vertical axis, from (c.x, c.y + r)
        // to (c.x, c.y - r); angle 90 a horizontal one.
        const MorphCentre c(bounds);
        const double a = GetProperties().m_angle * ms_radians_per_degree;
        const double r = MorphAxisReach(bounds, a);
        m_p0 = MJPoint2D(c.x - r * std::sin(a), c.y + r * std::cos(a));
        m_p1 = MJPoint2D(c.x + r * std::sin(a), c.y - r * std::cos(a));
    }
    // Worked out at each call, because TurnOf compares frame and length but not the angle, on
    // which the normal depends.
    WorkOutTurn(m_turn, frame, length);
}

void MorphRotate3DEffect::WorkOutTurn(Turn& turn, int frame, int length) const
{
    turn.m_frame = frame;
    turn.m_length = length;
    turn.m_kept = true;
    // Without a length, -1 marks that nothing turns and avoids the division by zero. Of 60 frames,
    // frame 15 gives a quarter turn and frame 60 the full one; frame 61 or a negative frame fails
    // the range test below and stays flat.
    const double theta = length > 0 ? static_cast<double>(frame) / length * 2 * ms_pi : -1.0;
    turn.m_turning = theta >= 0 && theta <= 2 * ms_pi;
    if (!turn.m_turning)
        return;
    const double a = GetProperties().m_angle * ms_radians_per_degree;
    turn.m_sin = std::sin(theta);
    turn.m_cos = std::cos(theta);
    // The flat normal (0, 0, 1) tilted by theta along the direction of the turn: at angle 0 and a
    // quarter turn it is (1, 0, 0).
    MJPoint3D normal(turn.m_sin * std::cos(a), turn.m_sin * std::sin(a), turn.m_cos);
    const double n = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (n != 0)
        normal = normal / n;
    turn.m_normal = normal;
}

bool MorphRotate3DEffect::PointsDependOnTriangle() const
{
    return false;
}

const MorphRotate3DEffect::Turn& MorphRotate3DEffect::TurnOf(Turn& asked, int frame,
                                                             int length) const
{
    // The result refers either to m_turn or to the caller's asked, so asked must live as long as
    // the result is used. Another frame is worked out without touching m_turn, but about the axis
    // prepared last.
    if (m_turn.m_kept && m_turn.m_frame == frame && m_turn.m_length == length)
        return m_turn;
    WorkOutTurn(asked, frame, length);
    return asked;
}

[[gnu::always_inline]] inline MJPoint3D MorphRotate3DEffect::Turned(const MorphAxisPlace& place,
                                                                    const MorphCentre& c,
                                                                    const Turn& turn) const
{
    const MJPoint2D& f = place.m_foot;
    const MJPoint2D& d = place.m_offset;
    // The foot stays in place while the offset shrinks with the cosine and the depth grows with
    // the sine. At a quarter turn the point lies over its foot at depth m_sigma; half way the
    // offset is reversed, which mirrors the object.
    return MJPoint3D(f.x + d.x * turn.m_cos - c.x, f.y + d.y * turn.m_cos - c.y,
                     turn.m_sin * place.m_sigma);
}

MJPoint3D MorphRotate3DEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int frame,
                                          int length, const MJDrawRect& bounds, MJPoint3D& normal,
                                          int)
{
    const MorphCentre c(bounds);
    Turn asked;
    const Turn& turn = TurnOf(asked, frame, length);
    if (!turn.m_turning)
    {
        normal = MJPoint3D(0, 0, 1);
        position =
            MJPoint3D(source.x - static_cast<double>(c.x), source.y - static_cast<double>(c.y), 0);
        return position;
    }
    normal = turn.m_normal;
    position = Turned(MorphPlaceAboutAxis(MJPoint2D(source), m_p0, m_p1), c, turn);
    return position;
}

void MorphRotate3DEffect::Get3DPoints(const std::vector<MJDrawPoint>& sources,
                                      const std::vector<int>&, int frame, int length,
                                      const MJDrawRect& bounds, MJPoint3D* positions,
                                      MJPoint3D* normals)
{
    const MorphCentre c(bounds);
    Turn asked;
    const Turn& turn = TurnOf(asked, frame, length);
    if (!turn.m_turning)
    {
        for (size_t p = 0; p < sources.size(); ++p)
        {
            positions[p] = MJPoint3D(sources[p].x - static_cast<double>(c.x),
                                     sources[p].y - static_cast<double>(c.y), 0);
            if (normals != nullptr)
                normals[p] = MJPoint3D(0, 0, 1);
        }
        return;
    }
    // The axis ends are the key, so a moved axis has the places worked out again. The phase is a
    // constant 0 because one turn serves all points; it comes from TurnOf, not from TurnPhases.
    const std::vector<MorphAxisPlace>& places = m_places.Keep(
        sources, {m_p0.x, m_p0.y, m_p1.x, m_p1.y},
        [this](const MJDrawPoint& source)
        { return MorphPlaceAboutAxis(MJPoint2D(source), m_p0, m_p1); },
        [](const MorphAxisPlace&) { return 0.0; });
    for (size_t p = 0; p < sources.size(); ++p)
    {
        positions[p] = Turned(places[p], c, turn);
        if (normals != nullptr)
            normals[p] = turn.m_normal;
    }
}
