/*
 * Throws the triangles of an object through space as rigid pieces. BuildTriangles has to run
 * first: it fills m_pieces with one entry per triangle, in triangle order, holding the centroid
 * and the amounts drawn for it. PrepareFrame then turns the frame number into a progress value and
 * gives each piece its matrix and normal, and Get3DPoint applies these to one corner at a time.
 * Get3DPoint ignores its own frame arguments, so it answers for whichever frame was prepared last.
 */
#include "basic-effects/morph/MorphExplodeEffect.h"

#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphExplodeEffectControl.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJRandomGenerator.h"

#include <algorithm>
#include <cmath>

using MJGeometry::MJPoint3D;
using P = MorphExplodeEffectProperties;

namespace
{
// Pi / 10 radians, which is 18 degrees. It scales the swirl and spin settings: without randomness,
// 20 gives 2 * pi, one full turn over the whole flight, and 100 gives five turns.
constexpr double ms_tenth_turn = 0.3141592653589793;
constexpr double ms_turn = 6.283185307179586;
} // namespace

void MorphExplodeEffectProperties::Read(ZANStructuredFile* file)
{
    const char* name = MorphExplodeEffect::ms_type.m_name;
    MorphReadRecord(
        file, name, *this,
        [file, name](MorphExplodeEffectProperties& read)
        {
            // These calls pass no field names, so the order has to match Write exactly. m_flags
            // gets no range check below, because Progress and BuildTriangles have a branch for
            // whatever value its masked bits hold.
            file->ReadUInt(read.m_flags);
            file->ReadInt(read.m_overlap);
            file->ReadInt(read.m_randomSeed);
            file->ReadInt(read.m_spread);
            file->ReadInt(read.m_swirl);
            file->ReadInt(read.m_spin);
            file->ReadInt(read.m_randomness);
            using ZANStoredSetting::KeepInRange;
            // A default-constructed record supplies the fallbacks, so the defaults are stated
            // once, in the member initialisers.
            const MorphExplodeEffectProperties d;
            KeepInRange(file, name, "overlap", read.m_overlap, 0, 100, d.m_overlap);
            // The lower limit of 1 keeps the seed positive, so the cast to std::uint32_t in
            // BuildTriangles does not wrap.
            KeepInRange(file, name, "random seed", read.m_randomSeed, 1, 1000000, d.m_randomSeed);
            KeepInRange(file, name, "spread", read.m_spread, 0, 100, d.m_spread);
            KeepInRange(file, name, "swirl", read.m_swirl, -100, 100, d.m_swirl);
            KeepInRange(file, name, "spin", read.m_spin, -100, 100, d.m_spin);
            KeepInRange(file, name, "randomness", read.m_randomness, 0, 100, d.m_randomness);
        });
}

void MorphExplodeEffectProperties::Write(ZANStructuredFile* file) const
{
    MorphWriteRecord(file, *this,
                     [&]
                     {
                         file->WriteUInt(m_flags);
                         file->WriteInt(m_overlap);
                         file->WriteInt(m_randomSeed);
                         file->WriteInt(m_spread);
                         file->WriteInt(m_swirl);
                         file->WriteInt(m_spin);
                         file->WriteInt(m_randomness);
                     });
}

const ZANBasicEffectTypeRow MorphExplodeEffect::ms_type = {
    {0x7C4D7A50, 0x132C, 0x4CEF, {0x85, 0x95, 0x8E, 0xE6, 0x80, 0xAB, 0xF9, 0xAB}},
    "3D/Explode",
    false,
    ZANBasicEffectsBitmapIcons,
    1};

MorphExplodeEffect::MorphExplodeEffect() = default;

MorphExplodeEffect::~MorphExplodeEffect() = default;

bool MorphExplodeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphExplodeEffectControl::MakeEditControl(this, control);
}

void MorphExplodeEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    MJDrawRect bounds;
    // Without bounds there is nothing to divide, and holder stays as the caller passed it.
    if (MorphObjectBounds(*this, bounds))
        CreateIntelligentTriangular(GetProperties().m_grid, bounds, holder, 1);
}

const MorphGridSettings& MorphExplodeEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphExplodeEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

bool MorphExplodeEffect::CanCastShadows() const
{
    return false;
}

void MorphExplodeEffect::BuildTriangles(ZANPublishContext* context)
{
    // The base class goes first: the triangle count and the source corners used below come from
    // the triangles it builds.
    Morph3DEffect::BuildTriangles(context);
    const P& properties = GetProperties();
    const int n = GetNumberOfTriangles();
    // Replacing the whole vector also resets m_fromValid, so PrepareFrame cannot reuse a distance
    // measured from an old centroid. It zeroes the spin components too, of which the loop sets
    // only those for the chosen kind of spin.
    m_pieces.assign(static_cast<size_t>(n), MorphExplodePiece());
    // The fraction by which an amount may stray from its setting. A spread of 20 with a randomness
    // of 10 is drawn from 0.18 to 0.22.
    const double r = properties.m_randomness / 100.0;
    const double spreadLow = properties.m_spread * (1 - r) / 100;
    const double spreadHigh = properties.m_spread * (1 + r) / 100;
    const double swirlLow = properties.m_swirl * (1 - r) * ms_tenth_turn;
    const double swirlHigh = properties.m_swirl * (1 + r) * ms_tenth_turn;
    const double spinLow = properties.m_spin * (1 - r) * ms_tenth_turn;
    const double spinHigh = properties.m_spin * (1 + r) * ms_tenth_turn;
    MJDrawRect bounds;
    MorphObjectBounds(*this, bounds);
    // Twice the longer side of the object, so the depth of the flight grows with its size. The
    // casts come before the subtraction, which is therefore done in double.
    const double reach = 2.0 * std::max(static_cast<double>(bounds.right) - bounds.left,
                                        static_cast<double>(bounds.bottom) - bounds.top);
    double depthLow = reach;
    double depthHigh = (1 + r) * reach;
    // Flying inward carries a piece ten times as far in depth, away from the viewer. With bounds
    // of 4000 by 2000 twips reach is 8000, so at a randomness of 10 the depth lies between 8000
    // and 8800 outward, and between -80000 and -88000 inward.
    if ((properties.m_flags & P::ms_mode_mask) != 0)
    {
        depthLow = -10 * reach;
        depthHigh = -10 * (1 + r) * reach;
    }
    // One generator serves all the pieces in turn, so a piece's amounts depend on the seed, on its
    // index and on how many draws came before it.
    MJGeometry::MJRandomGenerator generator(static_cast<std::uint32_t>(properties.m_randomSeed));
    for (int i = 0; i < n; ++i)
    {
        const MorphFlashTriangle& triangle = *GetTriangle(i);
        MorphExplodePiece& piece = m_pieces[static_cast<size_t>(i)];
        piece.m_centreX = (static_cast<double>(triangle.m_source[0].x) + triangle.m_source[1].x +
                           triangle.m_source[2].x) /
                          3;
        piece.m_centreY = (static_cast<double>(triangle.m_source[0].y) + triangle.m_source[1].y +
                           triangle.m_source[2].y) /
                          3;
        // The order of these draws is part of the result: swapping two of them, or adding one,
        // changes the look of an explosion for the same seed.
        piece.m_spread = generator.GetRandom(spreadLow, spreadHigh);
        piece.m_swirl = generator.GetRandom(swirlLow, swirlHigh);
        piece.m_depth = generator.GetRandom(depthLow, depthHigh);
        const double spin = generator.GetRandom(spinLow, spinHigh);
        if (properties.m_flags & P::ms_spin_3d)
        {
            // The angle picks an axis in the plane, and sine and cosine share the spin out between
            // X and Y. This is an extra draw for each piece, so turning 3D spin on also shifts the
            // amounts of the pieces after the first.
            const double phi = generator.GetRandom(0, ms_turn);
            piece.m_spinX = std::sin(phi) * spin;
            piece.m_spinY = std::cos(phi) * spin;
        }
        else
            piece.m_spinZ = spin;
    }
}

double MorphExplodeEffect::Progress(unsigned flags, int frame, int length)
{
    // The last frame is length - 1, so that it reaches exactly 1: with a length of 11, frame 5
    // gives 0.5 and frame 10 gives 1. A length of 1 would divide by zero and counts as the start.
    const double t = length > 1 ? static_cast<double>(frame) / (length - 1) : 0.0;
    switch (flags & P::ms_direction_mask)
    {
    case P::ms_direction_off:
        return 1 - t;
    case P::ms_direction_on_off:
        // Out and back within the length: t = 0.25 gives 0.5, t = 0.5 gives 1 and t = 0.75 gives
        // 0.5 again. The next case is its mirror image, whole in the middle.
        return t < 0.5 ? 2 * t : 2 * (1 - t);
    case P::ms_direction_off_on:
        return t < 0.5 ? 1 - 2 * t : 2 * (t - 0.5);
    default:
        return t;
    }
}

// Gives each piece one matrix for the frame, so that its three corners move together and the
// triangle keeps its shape. Positions come out relative to the centre of the bounds, which becomes
// the origin.
void MorphExplodeEffect::PrepareFrame(int frame, int length, const MJDrawRect& bounds)
{
    const double t = Progress(GetProperties().m_flags, frame, length);
    const MorphCentre c(bounds);
    for (MorphExplodePiece& piece : m_pieces)
    {
        // Where the piece lies from the centre is the same in every frame of
        // a publish: worked out again only for another centre.
        if (!piece.m_fromValid || piece.m_fromX != c.x || piece.m_fromY != c.y)
        {
            const double dx = piece.m_centreX - c.x;
            const double dy = piece.m_centreY - c.y;
            piece.m_fromDistance = std::sqrt(dx * dx + dy * dy);
            piece.m_fromAngle = std::atan2(dy, dx);
            piece.m_fromX = c.x;
            piece.m_fromY = c.y;
            piece.m_fromValid = true;
        }
        // At full progress a spread of 0.2 doubles the distance, as 1 + 5 * 0.2 = 2: a piece 500
        // twips out ends at 1000, and is at 750 halfway. A piece centred exactly on the centre has
        // distance 0 and moves only in depth.
        const double distance = piece.m_fromDistance * (1 + 5 * t * piece.m_spread);
        const double beta = piece.m_fromAngle + t * piece.m_swirl;
        MJGeometry::MJTransformation3D& m = piece.m_transformation;
        // The centroid goes to the origin before the turns, so the piece spins about its own
        // middle. Turning after the final translation would swing it round the centre of the
        // object instead. SetTranslate also starts the matrix afresh, dropping the previous
        // frame's.
        m.SetTranslate(-piece.m_centreX, -piece.m_centreY, 0);
        // A piece spins about one axis or about the other two, and not at all
        // at the start: a turn by no angle leaves the matrix as it is.
        if (const double z = t * piece.m_spinZ; z != 0)
            m.AppendRotateZ(z);
        if (const double x = t * piece.m_spinX; x != 0)
            m.AppendRotateX(x);
        if (const double y = t * piece.m_spinY; y != 0)
            m.AppendRotateY(y);
        // Polar coordinates back to x and y. At t = 0 this is the centroid's own offset from the
        // centre, so the pieces join up into the whole object.
        m.AppendTranslate(std::cos(beta) * distance, std::sin(beta) * distance, t * piece.m_depth);
        piece.m_normal = m.TransformedNormal();
    }
}

MJPoint3D MorphExplodeEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int, int,
                                         const MJDrawRect& bounds, MJPoint3D& normal, int triangle)
{
    // An index with no piece gets the point at rest, flat and facing along Z, in the same
    // centre-relative coordinates as the pieces.
    if (triangle < 0 || triangle >= static_cast<int>(m_pieces.size()))
    {
        const MorphCentre c(bounds);
        normal = MJPoint3D(0, 0, 1);
        position = MJPoint3D(source.x - c.x, source.y - c.y, 0);
        return position;
    }
    const MorphExplodePiece& piece = m_pieces[static_cast<size_t>(triangle)];
    // Source corners lie in the plane z = 0; depth comes from the matrix alone.
    position = piece.m_transformation.Transform(MJPoint3D(source.x, source.y, 0));
    normal = piece.m_normal;
    return position;
}
