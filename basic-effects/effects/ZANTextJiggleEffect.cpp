/*
 * Shakes the blocks of a text by two sine waves per block. BuildBlocks lets the base class make
 * the blocks, then draws a frequency and a phase for each wave from a generator seeded by the
 * properties. AnimateBlock evaluates the waves at the block's progress and turns them into one
 * matrix that moves, stretches and rotates the block about its centre, as the flags ask. The two
 * are linked by position: entry i of m_parameters belongs to block i, so the parameters have to be
 * rebuilt whenever the blocks are. The properties' Read and Write store the settings, with range
 * checks on loading.
 */
#include "basic-effects/effects/ZANTextJiggleEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextJiggleEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <cmath>

namespace
{
using P = ZANTextJiggleEffectProperties;
constexpr double ms_two_pi = 6.283185307179586;
// Turns a size into an angle: the largest size, 100, gives 1.5708 radians, a quarter turn to
// either side.
constexpr double ms_pi_over_200 = 0.015707963267948967;

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANTextJiggleEffect::ms_type.m_name;
    const P defaults;
    // One unknown bit discards the whole set, not just that bit: 0x22, stretching plus an unknown
    // 0x20, becomes the default 0x01, moving only.
    if ((p.m_flags &
         ~(P::ms_moving | P::ms_stretching | P::ms_rotating | P::ms_loop | P::ms_end_at_rest)) != 0)
    {
        ZANStoredSetting::ReportReplaced(file, record, "jiggle text by");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "size", p.m_size, 0, 100, defaults.m_size);
    ZANStoredSetting::KeepInRange(file, record, "speed", p.m_speed, 0, 100, defaults.m_speed);
}
} // namespace

void ZANTextJiggleEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        // The fields carry no names, so they must be read in the order in which Write puts them:
        // the common part, flags, size, speed.
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, ZANTextJiggleEffect::ms_type.m_name);
        file->ReadInt(m_flags);
        file->ReadInt(m_size);
        file->ReadInt(m_speed);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextJiggleEffectProperties();
        // The assignment above has also reset the common part read so far, so no half-read mixture
        // remains and there is nothing left to check.
        return;
    }
    KeepInRanges(file, *this);
}

void ZANTextJiggleEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBlockProperties(file);
    file->WriteInt(m_flags);
    file->WriteInt(m_size);
    file->WriteInt(m_speed);
}

ZANTextJiggleEffect::ZANTextJiggleEffect() = default;

ZANTextJiggleEffect::~ZANTextJiggleEffect()
{
    // Called here while this class's own part of the object still exists, before the base
    // destructors run.
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextJiggleEffect::ms_type = {
    {0x7034B12E, 0x97A3, 0x4415, {0xA3, 0xF1, 0x58, 0x7D, 0xD8, 0xDC, 0x6E, 0xB1}},
    "Text/Jiggle",
    false,
    ZANBasicEffectsBitmapTextIcons,
    2};

bool ZANTextJiggleEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextJiggleEffectControl::MakeEditControl(this, control);
}

ZANTextBlockEffectProperties& ZANTextJiggleEffect::GetBlockProperties()
{
    return GetPropertiesInPlace();
}

const ZANTextBlockEffectProperties& ZANTextJiggleEffect::GetBlockProperties() const
{
    return GetProperties();
}

void ZANTextJiggleEffect::BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                                      MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    // Must come first, because the number of blocks it makes decides how many sets of waves are
    // drawn.
    ZANTextBlockEffect::BuildBlocks(context, flow, buffer, includeSpaces);
    const P& properties = GetProperties();
    // The generator reseeds a seed of 0 as 1.
    MJGeometry::MJRandomGenerator random(static_cast<std::uint32_t>(properties.m_seed));
    const bool loop = (properties.m_flags & P::ms_loop) != 0;
    const bool atRest = (properties.m_flags & P::ms_end_at_rest) != 0;
    // Rounds a frequency up to whole turns, so that a wave ends at the value it began with. A
    // frequency of 20 leaves 1.15 over three turns and becomes 25.13, four turns. An exact
    // multiple gains a full turn, so a speed of 0 still gives one turn when looping.
    auto wholeTurns = [](double f) { return ms_two_pi - std::fmod(f, ms_two_pi) + f; };
    m_parameters.assign(GetBlocks().size(), ZANTextJiggleBlockParameters());
    for (ZANTextJiggleBlockParameters& p : m_parameters)
    {
        p.FrequencyX = random.GetRandom(0.8, 1.2) * properties.m_speed;
        p.FrequencyY = random.GetRandom(0.8, 1.2) * properties.m_speed;
        if (loop)
        {
            p.FrequencyX = wholeTurns(p.FrequencyX);
            p.FrequencyY = wholeTurns(p.FrequencyY);
        }
        // The sign is chosen after the rounding, which would shrink a negative frequency: -20
        // would become -12.57 instead of -25.13.
        if (random.GetRandomInt() & 1u)
            p.FrequencyX = -p.FrequencyX;
        if (random.GetRandomInt() & 1u)
            p.FrequencyY = -p.FrequencyY;
        // With the phase set to minus the frequency, the sine's argument is zero at t = 1. This
        // branch draws no random phases, so switching the flag also changes the numbers that the
        // blocks after the first receive.
        if (atRest)
        {
            p.PhaseX = -p.FrequencyX;
            p.PhaseY = -p.FrequencyY;
        }
        else
        {
            p.PhaseX = random.GetRandom() * ms_two_pi;
            p.PhaseY = random.GetRandom() * ms_two_pi;
        }
    }
}

ZANTextBlockEffect::BlockMotion ZANTextJiggleEffect::GetBlockMotion() const
{
    // Looping and ending at rest do not count here: they only shape the waves and move nothing
    // without one of these three flags.
    return (GetProperties().m_flags & (P::ms_moving | P::ms_stretching | P::ms_rotating)) != 0
               ? BlockMotion::Always
               : BlockMotion::Some;
}

void ZANTextJiggleEffect::AnimateBlock(ZANTextEffectBlock& block, double t, int index)
{
    MJGeometry::MJTransformation2D& m = block.m_blockTransformation;
    // A block without a set of waves is left in its place.
    if (index < 0 || index >= static_cast<int>(m_parameters.size()))
    {
        m.SetIdentity();
        return;
    }
    const ZANTextJiggleBlockParameters& p = m_parameters[static_cast<std::size_t>(index)];
    const P& properties = GetProperties();
    // The size is taken in the panel's range: below -50 the stretch would
    // raise a negative number to a fractional power.
    const int size = std::clamp(properties.m_size, 0, 100);
    // The first wave drives the horizontal move, the horizontal stretch and the rotation, which
    // therefore keep in step; the second drives the vertical move and stretch.
    const double s1 = std::sin(t * p.FrequencyX + p.PhaseX);
    const double s2 = std::sin(t * p.FrequencyY + p.PhaseY);
    const MJDrawRect& rect = block.m_layoutRect;
    // The sum is taken in 64 bits, since two large int coordinates could overflow before the
    // halving.
    const int bx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
    const int by = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
    const long long h = static_cast<long long>(rect.bottom) - rect.top;

    double dx = 0, dy = 0;
    if (properties.m_flags & P::ms_moving)
    {
        // The reach grows with the block's height, in both directions alike: a block 200 high at
        // size 10 moves up to 10 units each way, and at size 100 up to half its height.
        const double a = static_cast<double>(h * size) * 0.005;
        dx = s1 * a;
        dy = s2 * a;
    }
    double sx = 1, sy = 1;
    if (properties.m_flags & P::ms_stretching)
    {
        const double k = 1 + 0.02 * size;
        sx = std::pow(k, 2 * s1 - 1);
        sy = std::pow(k, 2 * s2 - 1);
    }
    double turn = 0;
    if (properties.m_flags & P::ms_rotating)
        turn = size * ms_pi_over_200 * s1;

    // A step a setting leaves out is the identity itself: multiplying by it
    // would give back every entry of the matrix as it was (all finite, no
    // negative zero), so it is not taken.
    m.SetTranslate(-bx, -by);
    // Scaling and turning work about the origin, so they stand between the move of the block's
    // centre to the origin and the move back. The scale precedes the turn so that the stretch
    // follows the block's own axes.
    if (properties.m_flags & P::ms_stretching)
        m.AppendScale(sx, sy);
    if (properties.m_flags & P::ms_rotating)
        m.AppendRotate(turn);
    // The wave's displacement is added on the way back, after the scale and the turn, so neither
    // of them alters it.
    m.AppendTranslate(bx + dx, by + dy);
}
