/*
 * Scatters the blocks of a text around the page centre, or gathers them back, by moving, swirling,
 * spinning, scaling and fading each one. Settings are read from the file and checked there.
 * BuildBlocks then turns them into one set of random parameters per block, and AnimateBlock uses
 * those for every frame, so a block follows one smooth path. The parameters and cached starts are
 * matched to blocks by index, so blocks must be built before they are animated.
 */
#include "basic-effects/effects/ZANTextExplodeEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextExplodeEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
constexpr double ms_tenth_turn = 0.3141592653589793;

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, ZANTextExplodeEffectProperties& p)
{
    using P = ZANTextExplodeEffectProperties;
    const char* record = ZANTextExplodeEffect::ms_type.m_name;
    const P defaults;
    // Outward or inward, one of the four directions and the 3D spin check.
    const unsigned known = P::ms_mode_mask | P::ms_direction_mask | P::ms_spin_3d;
    // One bad part replaces all the flags: a valid 3D spin bit is lost along with an unknown
    // direction.
    if ((p.m_flags & ~known) != 0 || (p.m_flags & P::ms_mode_mask) > P::ms_mode_inward ||
        (p.m_flags & P::ms_direction_mask) > P::ms_direction_off_on)
    {
        ZANStoredSetting::ReportReplaced(file, record, "direction and mode");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "spread", p.m_spread, 0, 100, defaults.m_spread);
    ZANStoredSetting::KeepInRange(file, record, "swirl", p.m_swirl, -100, 100, defaults.m_swirl);
    ZANStoredSetting::KeepInRange(file, record, "spin", p.m_spin, -100, 100, defaults.m_spin);
    ZANStoredSetting::KeepInRange(file, record, "randomness", p.m_randomness, 0, 100,
                                  defaults.m_randomness);
}
} // namespace

// Reads the fields in the order Write puts them. A failed read resets everything, block settings
// included, so no half-read mixture remains; the range check runs only after a complete read.
void ZANTextExplodeEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, ZANTextExplodeEffect::ms_type.m_name);
        file->ReadUInt(m_flags);
        file->ReadInt(m_spread);
        file->ReadInt(m_swirl);
        file->ReadInt(m_spin);
        file->ReadInt(m_randomness);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextExplodeEffectProperties();
        return;
    }
    KeepInRanges(file, *this);
}

void ZANTextExplodeEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBlockProperties(file);
    file->WriteUInt(m_flags);
    file->WriteInt(m_spread);
    file->WriteInt(m_swirl);
    file->WriteInt(m_spin);
    file->WriteInt(m_randomness);
}

ZANTextExplodeEffect::ZANTextExplodeEffect() = default;

ZANTextExplodeEffect::~ZANTextExplodeEffect()
{
    ClearBlocks();
}

// Project files find the type by its GUID, so it must stay the same for saved effects to be
// recognised.
const ZANBasicEffectTypeRow ZANTextExplodeEffect::ms_type = {
    {0x11F2CC56, 0x661A, 0x4B81, {0xB4, 0x59, 0xF3, 0x38, 0x99, 0x36, 0x73, 0xAC}},
    "Text/Explode",
    false,
    ZANBasicEffectsBitmapTextIcons,
    1};

bool ZANTextExplodeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextExplodeEffectControl::MakeEditControl(this, control);
}

ZANTextBlockEffectProperties& ZANTextExplodeEffect::GetBlockProperties()
{
    return GetPropertiesInPlace();
}

const ZANTextBlockEffectProperties& ZANTextExplodeEffect::GetBlockProperties() const
{
    return GetProperties();
}

// The base must build first, since the page rectangle and the number of blocks used below come
// from it.
void ZANTextExplodeEffect::BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                                       MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    ZANTextBlockEffect::BuildBlocks(context, flow, buffer, includeSpaces);
    const ZANTextExplodeEffectProperties& properties = GetProperties();

    // Randomness 50 gives r = 0.5, so a setting varies between 0.5 and 1.5 times its value; at 0
    // both ends meet.
    const double r = properties.m_randomness * 0.01;
    const double lo = 1 - r, hi = 1 + r;
    const double spreadLo = lo * properties.m_spread * 0.01,
                 spreadHi = hi * properties.m_spread * 0.01;
    // Angles are in radians: a swirl of 100 without randomness is 10 pi, five full turns, and a
    // negative one turns the other way.
    const double swirlLo = lo * properties.m_swirl * ms_tenth_turn;
    const double swirlHi = hi * properties.m_swirl * ms_tenth_turn;
    const double spinLo = lo * properties.m_spin * ms_tenth_turn;
    const double spinHi = hi * properties.m_spin * ms_tenth_turn;

    const MJDrawRect& page = GetPageRect();
    // Summed in 64 bits, because two large int edges could overflow before the halving.
    m_centreX = static_cast<int>((static_cast<long long>(page.left) + page.right) / 2);
    m_centreY = static_cast<int>((static_cast<long long>(page.top) + page.bottom) / 2);
    m_reach = 2.0 * std::max(static_cast<double>(page.right) - page.left,
                             static_cast<double>(page.bottom) - page.top);
    const bool inward = (properties.m_flags & ZANTextExplodeEffectProperties::ms_mode_mask) != 0;
    // Positive depth comes towards the eye, which stands at m_reach, and negative depth recedes.
    // Randomness only adds to the depth here; outward, anything above about 11 can carry a block
    // past the eye before its path ends.
    const double depthLo = inward ? -10 * m_reach : 0.9 * m_reach;
    const double depthHi = inward ? -10 * hi * m_reach : 0.9 * hi * m_reach;
    const bool spin3D = (properties.m_flags & ZANTextExplodeEffectProperties::ms_spin_3d) != 0;

    MJGeometry::MJRandomGenerator& random = GetRandomGenerator();
    m_parameters.assign(GetBlocks().size(), ZANTextExplodeBlockParameters());
    // Cached starts depend on the page centre and each block's axis angle, both renewed here, so
    // they must be dropped with them.
    m_starts.assign(GetBlocks().size(), BlockStart());
    for (ZANTextExplodeBlockParameters& p : m_parameters)
    {
        p.SpreadFactor = random.GetRandom(spreadLo, spreadHi);
        p.SwirlAngle = random.GetRandom(swirlLo, swirlHi);
        p.Depth = random.GetRandom(depthLo, depthHi);
        // Drawn whichever spin is used, so the 3D flag does not shift the random values that
        // follow.
        const double spin = random.GetRandom(spinLo, spinHi);
        p.FlatSpin = spin3D ? 0 : spin;
        p.AxisSpin = spin3D ? spin : 0;
        p.AxisAngle = random.GetRandom(0, 2 * ms_pi);
    }
}

// Maps progress to how far the block is in place: 1 is at rest, 0 fully exploded. For on-off, t =
// 0.25 gives 0.5, t = 0.5 gives 1, and t = 0.75 gives 0.5 again.
double ZANTextExplodeEffect::Visibility(unsigned flags, double t)
{
    switch (flags & ZANTextExplodeEffectProperties::ms_direction_mask)
    {
    case ZANTextExplodeEffectProperties::ms_direction_off:
        return 1 - t;
    case ZANTextExplodeEffectProperties::ms_direction_on_off:
        return t < 0.5 ? 2 * t : 2 * (1 - t);
    case ZANTextExplodeEffectProperties::ms_direction_off_on:
        return t < 0.5 ? 1 - 2 * t : 2 * (t - 0.5);
    default:
        return t;
    }
}

ZANTextBlockEffect::BlockMotion ZANTextExplodeEffect::GetBlockMotion() const
{
    return BlockMotion::Always;
}

void ZANTextExplodeEffect::AnimateBlock(ZANTextEffectBlock& block, double t, int index)
{
    const double v = Visibility(GetProperties().m_flags, t);
    if (v == 0 || index < 0 || index >= static_cast<int>(m_parameters.size()))
    {
        block.m_show = false;
        return;
    }
    const ZANTextExplodeBlockParameters& p = m_parameters[static_cast<std::size_t>(index)];
    const double u = 1 - v;
    const MJDrawRect& rect = block.m_layoutRect;
    const int bx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
    const int by = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
    const double dx = static_cast<double>(bx) - m_centreX;
    const double dy = static_cast<double>(by) - m_centreY;
    BlockStart& start = m_starts[static_cast<std::size_t>(index)];
    // The square root, arctangent and first two matrix steps are worked out once and redone only
    // if the block's centre moves.
    if (!start.made || start.bx != bx || start.by != by)
    {
        start.made = true;
        start.bx = bx;
        start.by = by;
        start.distance = std::sqrt(dx * dx + dy * dy);
        start.bearing = std::atan2(dy, dx);
        start.turned.SetTranslate(-bx, -by);
        start.turned.AppendRotate(p.AxisAngle);
    }
    // With a spread factor of 1, a block 50 pixels from the centre ends 300 away at u = 1, before
    // perspective.
    const double dist = start.distance * (1 + 5 * u * p.SpreadFactor);
    const double theta = start.bearing + u * p.SwirlAngle;
    const double z = u * p.Depth;
    // At or behind the eye (and always on a page of no size) nothing shows.
    if (!(z < m_reach))
    {
        block.m_show = false;
        return;
    }
    block.m_show = true;
    // Perspective scale; the test above keeps the divisor positive. A depth of 0.9 reach gives 10,
    // and -10 reach gives 1/11. The power below makes distance grow more slowly than size: scale
    // 10 moves the block about 5 times as far out.
    const double s = m_reach / (m_reach - z);
    const double rho = std::pow(s, 0.7) * dist;
    // Offset from the laid-out centre. At u = 0 it is zero up to rounding, so the text comes to
    // rest where it was laid out.
    const double ox = rho * std::cos(theta) - dx;
    const double oy = rho * std::sin(theta) - dy;

    MJGeometry::MJTransformation2D& m = block.m_blockTransformation;
    // The order matters: the cached start has centred the block on the origin and turned it by the
    // axis angle, so narrowing x by the cosine looks like a spin about a tilted axis. The next
    // rotation undoes that angle and adds the flat spin, and only then is the block moved out.
    m = start.turned;
    m.AppendScale(s * std::cos(u * p.AxisSpin), s);
    m.AppendRotate(u * p.FlatSpin - p.AxisAngle);
    m.AppendTranslate(bx + ox, by + oy);
    block.m_colourTransformation = MJFlash::MJSWFColourTransformation();
    // Fades by the square, so a block halfway out (u = 0.5) still has 0.75 of its opacity and most
    // of the fading comes near the far end.
    block.m_colourTransformation.SetScale(1, 1, 1, 1 - u * u);
}
