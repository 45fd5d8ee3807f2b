/*
 * Moves a round lens along a path and shifts the points of the object's grid that lie under it.
 * PrepareFrame turns the frame number into a time, the time into a place on the path and that into
 * m_centre, in twips. MapPoint measures each point from m_centre, so a frame has to be prepared
 * before its points are mapped. The properties keep the path in fractions of the object's bounds;
 * reading them replaces damaged parts with defaults, and writing uses the same order of values as
 * reading.
 */
#include "basic-effects/morph/MorphLensEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphLensEffectControl.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <cmath>

using MJGeometry::MJAnimationPath2D;
using MJGeometry::MJPoint2D;

namespace
{
// A path of straight segments or cubics through the nodes, from its first
// node at time 0 to its last at time 1.
std::unique_ptr<MJAnimationPath2D>
NodePath(std::initializer_list<std::pair<MJAnimationPath2D::NodeType, MJPoint2D>> nodes)
{
    // Needs at least one node, since the last key frame is put on node i - 1.
    auto path = std::make_unique<MJAnimationPath2D>();
    int i = 0;
    for (const auto& [type, point] : nodes)
        path->InsertNode(i++, type, point);
    path->InsertKeyFrame(0, 0, 0.0);
    // The loop has left the number of nodes in i: after the two nodes of a straight path it is 2,
    // and the end of the path is node 1.
    path->InsertKeyFrame(1, i - 1, 1.0);
    return path;
}

// Arcs about the middle of the square through the points in turn.
std::unique_ptr<MJAnimationPath2D> ArcPath(std::initializer_list<MJPoint2D> points, bool clockwise)
{
    auto path = std::make_unique<MJAnimationPath2D>();
    const MJPoint2D centre(0.5, 0.5);
    const MJPoint2D* previous = nullptr;
    for (const MJPoint2D& point : points)
    {
        // The first point only gives the start, so five points make four arcs. The pointer stays
        // valid from one turn to the next because it points into the caller's list, not at a copy.
        if (previous != nullptr)
            path->AddArc(*previous, point, centre, clockwise);
        previous = &point;
    }
    path->InsertKeyFrame(0, 0, 0.0);
    // AddArc decides how many nodes an arc takes, so the index of the last one is asked of the
    // path and not counted from the points.
    path->InsertKeyFrame(1, path->GetTotalNodes() - 1, 1.0);
    return path;
}
} // namespace

// Makes new paths at each call and hands them to the caller. Points are fractions of the bounds,
// with y growing downwards: (0, 0) is the top left corner and (1, 1) the bottom right.
std::vector<std::unique_ptr<MJAnimationPath2D>> MorphLensPresetPaths()
{
    using N = MJAnimationPath2D;
    constexpr auto L = N::NodeLine, C = N::NodeCubic, C1 = N::NodeCubicControl1,
                   C2 = N::NodeCubicControl2, E = N::NodeBreak;
    std::vector<std::unique_ptr<MJAnimationPath2D>> paths;
    const auto straight = [&](MJPoint2D from, MJPoint2D to) {
        paths.push_back(NodePath({{L, from}, {E, to}}));
    };
    // Four pairs, each a line and its reverse: across, down and along the two diagonals.
    straight({0, 0.5}, {1, 0.5});
    straight({1, 0.5}, {0, 0.5});
    straight({0.5, 0}, {0.5, 1});
    straight({0.5, 1}, {0.5, 0});
    straight({0, 0}, {1, 1});
    straight({1, 1}, {0, 0});
    straight({1, 0}, {0, 1});
    straight({0, 1}, {1, 0});
    // A circle of radius 0.3 in quarters, from the top round to the top again, clockwise and then
    // the other way. Its first and last points are equal, so PrepareFrame takes it as closed and
    // does not widen the bounds.
    paths.push_back(ArcPath({{0.5, 0.2}, {0.8, 0.5}, {0.5, 0.8}, {0.2, 0.5}, {0.5, 0.2}}, true));
    paths.push_back(ArcPath({{0.5, 0.2}, {0.2, 0.5}, {0.5, 0.8}, {0.8, 0.5}, {0.5, 0.2}}, false));
    // A square with sides of 0.6, also closed, run in both directions by this path and the next.
    paths.push_back(NodePath(
        {{L, {0.2, 0.2}}, {L, {0.8, 0.2}}, {L, {0.8, 0.8}}, {L, {0.2, 0.8}}, {E, {0.2, 0.2}}}));
    paths.push_back(NodePath(
        {{L, {0.2, 0.2}}, {L, {0.2, 0.8}}, {L, {0.8, 0.8}}, {L, {0.8, 0.2}}, {E, {0.2, 0.2}}}));
    // An eight lying on its side: two straight strokes cross in the middle and two cubics join
    // them on each side. A node's type tells what kind of segment leaves it, so each cubic node is
    // followed by its two control points and then by the node where the segment ends.
    paths.push_back(NodePath({{L, {0.4, 0.2}},
                              {C, {0.6, 0.8}},
                              {C1, {0.7, 1.1}},
                              {C2, {0.9, 0.8}},
                              {C, {0.9, 0.5}},
                              {C1, {0.9, 0.2}},
                              {C2, {0.7, -0.1}},
                              {L, {0.6, 0.2}},
                              {C, {0.4, 0.8}},
                              {C1, {0.3, 1.1}},
                              {C2, {0.1, 0.8}},
                              {C, {0.1, 0.5}},
                              {C1, {0.1, 0.2}},
                              {C2, {0.3, -0.1}},
                              {L, {0.4, 0.2}}}));
    paths.push_back(NodePath({{L, {0, 0.35}}, {L, {0.8, 0.45}}, {L, {0.2, 0.55}}, {L, {1, 0.65}}}));
    // An arch from the bottom left corner to the bottom right, with its top at y = 0.2.
    paths.push_back(NodePath({{C, {0, 1}},
                              {C1, {0.05, 0.5}},
                              {C2, {0.25, 0.2}},
                              {C, {0.5, 0.2}},
                              {C1, {0.75, 0.2}},
                              {C2, {0.95, 0.5}},
                              {L, {1, 1}}}));
    paths.push_back(NodePath({{L, {0, 0.5}}, {L, {0.25, 0.2}}, {L, {0.75, 0.8}}, {L, {1, 0.5}}}));
    return paths;
}

// Builds the same nodes and key frames as the first preset, so a new record's path equals an entry
// of the panel's list.
MorphLensEffectProperties::MorphLensEffectProperties()
{
    m_path.InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(0, 0.5));
    m_path.InsertNode(1, MJAnimationPath2D::NodeBreak, MJPoint2D(1, 0.5));
    m_path.InsertKeyFrame(0, 0, 0.0);
    m_path.InsertKeyFrame(1, 1, 1.0);
}

namespace
{
// The presets run within a tenth of the bounds around them, from time 0 to
// time 1. A path with a value that is not a number or lies far beyond them,
// with times that go back, or whose first key frame is not at time 0 (the
// lens would be carried back along the first segment at any speed), is
// damaged.
constexpr double ms_farthest_path_point = 100.0;

bool PathIsSound(const MJAnimationPath2D& path)
{
    for (int i = 0; i < path.GetTotalNodes(); ++i)
    {
        const MJPoint2D& p = path.GetNode(i).point;
        // Written as a negated "within" test because a comparison with a value that is not a
        // number is false: such a value fails here, while a test for "greater than" would let it
        // through.
        if (!(std::fabs(p.x) <= ms_farthest_path_point && std::fabs(p.y) <= ms_farthest_path_point))
            return false;
    }
    double previous = 0.0;
    for (int i = 0; i < path.GetTotalKeyFrames(); ++i)
    {
        const double time = path.GetKeyFrame(i).time;
        // Equal times may follow each other: 0, 0.5, 0.5, 1 passes, and 0, 0.5, 0.4 does not. The
        // last time may be less than 1.
        if (!(time >= previous && time <= 1.0) || (i == 0 && time != 0.0))
            return false;
        previous = time;
    }
    return true;
}

// The path's folder into result; false, with result untouched, when the path
// is not sound. ReadFailedException when it cannot be read.
bool ReadPath(ZANStructuredFile* file, MJAnimationPath2D& result)
{
    ZANStructuredFolder pathFolder(*file, 0);
    MJAnimationPath2D path;
    // The layout is the one Write produces: a count and then type, x and y of each node, followed
    // by a count and then node and time of each key frame.
    int nodes = 0;
    file->ReadInt(nodes);
    for (int i = 0; i < nodes; ++i)
    {
        int type = 0;
        MJPoint2D point;
        file->ReadInt(type);
        file->ReadDouble(point.x);
        file->ReadDouble(point.y);
        path.InsertNode(i, static_cast<MJAnimationPath2D::NodeType>(type), point);
    }
    int keyFrames = 0;
    file->ReadInt(keyFrames);
    for (int i = 0; i < keyFrames; ++i)
    {
        int node = 0;
        double time = 0;
        file->ReadInt(node);
        file->ReadDouble(time);
        path.InsertKeyFrame(i, node, time);
    }
    if (!PathIsSound(path))
        return false;
    result = path;
    return true;
}
} // namespace

void MorphLensEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphLensEffect::ms_type.m_name;
    const MorphLensEffectProperties defaults;
    // Already holds the default path from its constructor, which stays in place when the path is
    // not read or is refused.
    MorphLensEffectProperties read;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(read.m_radius);
        file->ReadInt(read.m_power);
        // The panel sets the radius in whole pixels from 1 to 1000.
        ZANStoredSetting::KeepInRange(file, name, "radius", read.m_radius, 20, 20000,
                                      defaults.m_radius);
        ZANStoredSetting::KeepInRange(file, name, "power", read.m_power, -100, 100,
                                      defaults.m_power);
        // The result can be ignored: on failure the grid has its defaults and the report its line,
        // and reading goes on with the end mode.
        read.m_grid.ReadGridSettings(file, name, defaults.m_grid);
        bool complete = true;
        try
        {
            file->ReadInt(read.m_endMode);
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
            // A record from before the end mode ends here.
            read.m_endMode = 0;
            complete = false;
        }
        // An unsound path costs only the path. A path that cannot be read throws past the inner
        // handler to the outer one, and then the whole record falls back to its defaults.
        if (complete && !ReadPath(file, read.m_path))
            ZANStoredSetting::ReportReplaced(file, name, "path");
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Drops the values read before the failure too, so that the record does not mix them with
        // defaults.
        read = defaults;
        MorphReportRecordLost(file, name);
    }
    *this = read;
}

void MorphLensEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_radius);
    file->WriteInt(m_power);
    m_grid.WriteGridSettings(file);
    file->WriteInt(m_endMode);
    // Opened inside the record's folder, as ReadPath expects. Being declared later, it is also
    // destroyed first, so the two folders close in the right order.
    ZANStructuredFolder pathFolder(*file, 0);
    file->WriteInt(m_path.GetTotalNodes());
    for (int i = 0; i < m_path.GetTotalNodes(); ++i)
    {
        const MJAnimationPath2D::Node& node = m_path.GetNode(i);
        file->WriteInt(static_cast<int>(node.type));
        file->WriteDouble(node.point.x);
        file->WriteDouble(node.point.y);
    }
    file->WriteInt(m_path.GetTotalKeyFrames());
    for (int i = 0; i < m_path.GetTotalKeyFrames(); ++i)
    {
        file->WriteInt(m_path.GetKeyFrame(i).node);
        file->WriteDouble(m_path.GetKeyFrame(i).time);
    }
}

const ZANBasicEffectTypeRow MorphLensEffect::ms_type = {
    {0x472DA9E5, 0x31EC, 0x4CBB, {0x80, 0x6E, 0x45, 0x2D, 0x14, 0x01, 0xB7, 0xC4}},
    "Morph/Lens",
    false,
    ZANBasicEffectsBitmapIcons,
    9};

MorphLensEffect::MorphLensEffect() = default;

MorphLensEffect::~MorphLensEffect() = default;

bool MorphLensEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphLensEffectControl::MakeEditControl(this, control);
}

void MorphLensEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    // An object without bounds leaves holder as the caller passed it.
    MJDrawRect bounds;
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentTriangular(GetProperties().m_grid, bounds, holder, 1);
}

const MorphGridSettings& MorphLensEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

void MorphLensEffect::PrepareFrame(int frame, int length, const MJDrawRect& bounds)
{
    const MorphLensEffectProperties& properties = GetProperties();
    double t = 0;
    // A single frame stays at time 0; the division below would otherwise be by 0.
    if (length > 1)
    {
        // Dividing by length - 1 puts the last frame exactly on the end: of 11 frames, frame 5
        // gives 0.5 and frame 10 gives 1.
        const double u = static_cast<double>(frame) / (length - 1);
        t = u;
        // Out during the first half and back during the second: u = 0.25 and u = 0.75 both give t
        // = 0.5, u = 0.5 gives 1 and u = 1 gives 0.
        if (properties.m_endMode == MorphLensEffectProperties::ms_return_to_beginning)
            t = u < 0.5 ? 2 * u : 2 - 2 * u;
    }
    double left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
    const MJPoint2D end = properties.m_path.GetPosition(1.0);
    const MJPoint2D start = properties.m_path.GetPosition(0.0);
    // The test below compares the squared distance, so ends less than 0.0001 apart in the unit
    // square count as one point and the path as closed.
    const double dx = end.x - start.x, dy = end.y - start.y;
    // An open path starts and ends with the whole lens off the object.
    if (dx * dx + dy * dy >= 1e-8)
    {
        // With bounds from 0 to 2000 and a radius of 400, the default path runs from x = -400 to x
        // = 2400, where the rim of the lens just touches the object's edge.
        left -= properties.m_radius;
        top -= properties.m_radius;
        right += properties.m_radius;
        bottom += properties.m_radius;
    }
    const MJPoint2D p = properties.m_path.GetPosition(t);
    m_centre = MJPoint2D(left + (right - left) * p.x, top + (bottom - top) * p.y);
}

bool MorphLensEffect::PointsDependOnTriangle() const
{
    return false;
}

void MorphLensEffect::MapPoint(MJPoint2D& point, const MJDrawPoint& source, int, int,
                               const MJDrawRect&, int)
{
    // Set first, so that a point the lens does not move keeps its exact source position, without
    // the rounding to pixels below.
    point = MJPoint2D(source);
    const MorphLensEffectProperties& properties = GetProperties();
    const double dx = source.x - m_centre.x;
    const double dy = source.y - m_centre.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double radius = properties.m_radius;
    // A lens of power 0 neither magnifies nor reduces (its formula would
    // divide 0 by 0).
    if (d > radius || d == 0 || properties.m_power == 0)
        return;
    // Power 50 gives 10, power 100 gives 100 and power -50 gives 0.1.
    const double power = std::pow(10.0, properties.m_power * 0.02);
    const double f = std::pow(power, (radius - d) / radius);
    // At the rim f is 1 and s is 1, so the picture joins the part outside without a step. Half way
    // in, with radius 400, d = 200 and power 50, f is about 3.16 and s about 1.52, which moves the
    // point out to about 304; with power -50 it moves in to about 96.
    const double s = (1 - (f - 1) / (power - 1)) * radius / d;
    const auto whole = [](double value) { return static_cast<long long>(value); };
    // The offset is cut to whole twips before the centre is added, and the sum is cut again. An
    // offset of 303.9 and a centre of 1000.5 give 303, then 1303, and 1300 after the step to whole
    // pixels.
    long long x = whole(static_cast<double>(whole(dx * s)) + m_centre.x);
    long long y = whole(static_cast<double>(whole(dy * s)) + m_centre.y);
    // Whole pixels, towards zero.
    x -= x % 20;
    y -= y % 20;
    point = MJPoint2D(static_cast<double>(x), static_cast<double>(y));
}
