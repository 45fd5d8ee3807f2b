/*
 * Paints text blocks in a solid colour taken from a gradient at the block's own progress t. The
 * properties hold the gradient on top of the common block settings, and Read and Write must keep
 * the same field order. AnimateBlock turns t into a gradient position and replaces the block's
 * colour transformation; while publishing it skips blocks whose position has not changed.
 */
#include "basic-effects/effects/ZANTextRainbowEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextRainbowEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFColour.h"

#include <cstdint>
#include <iterator>

namespace
{
// The top byte is the alpha, so all seven stops are opaque.
constexpr std::uint32_t ms_default_colours[] = {0xFF000000u, 0xFF0000FFu, 0xFF00FFFFu, 0xFF00FF00u,
                                                0xFFFFFF00u, 0xFFFF0000u, 0xFF000000u};
// Positions from 0 to 255, paired by index with the colours above. The stop count is taken from
// the colour array, so both arrays must stay equally long.
constexpr std::uint8_t ms_default_ratios[] = {0, 42, 84, 128, 170, 212, 255};
} // namespace

ZANTextRainbowEffectProperties::ZANTextRainbowEffectProperties()
{
    m_overlap = 80;
    m_gradient.Set(static_cast<int>(std::size(ms_default_colours)), ms_default_colours,
                   ms_default_ratios);
}

void ZANTextRainbowEffectProperties::Read(ZANStructuredFile* file)
{
    // A failure halfway would leave some fields from the file and some old ones, so the handler
    // resets the whole record.
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, ZANTextRainbowEffect::ms_type.m_name);
        file->ReadInt(m_reserved);
        int count = 0;
        file->ReadInt(count);
        // Checked before the loop, because count indexes two arrays of MaxStops entries. The throw
        // ends in the handler below, like any failed read.
        if (count < 0 || count > MJColourGradient::MaxStops)
            throw ZANStructuredFile::ReadFailedException();
        std::uint32_t colours[MJColourGradient::MaxStops] = {};
        std::uint8_t ratios[MJColourGradient::MaxStops] = {};
        for (int i = 0; i < count; ++i)
        {
            int colour = 0;
            file->ReadInt(colour);
            colours[i] = static_cast<std::uint32_t>(colour);
            char ratio = 0;
            file->ReadData(&ratio, 1);
            // The cast restores ratios above 127 where char is signed: 212 is held as -44 and
            // becomes 212 again.
            ratios[i] = static_cast<std::uint8_t>(ratio);
        }
        m_gradient.Set(count, colours, ratios);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextRainbowEffectProperties();
    }
}

void ZANTextRainbowEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBlockProperties(file);
    // Written back as it was read, which also keeps the stop count at the place where Read expects
    // it.
    file->WriteInt(m_reserved);
    const int count = m_gradient.GetCount();
    file->WriteInt(count);
    for (int i = 0; i < count; ++i)
    {
        file->WriteInt(static_cast<int>(m_gradient.GetColour(i)));
        const char ratio = static_cast<char>(m_gradient.GetRatio(i));
        file->WriteData(&ratio, 1);
    }
}

ZANTextRainbowEffect::ZANTextRainbowEffect() = default;

ZANTextRainbowEffect::~ZANTextRainbowEffect()
{
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextRainbowEffect::ms_type = {
    {0xA7598159, 0x1C4E, 0x402A, {0x80, 0xFF, 0x05, 0x0E, 0x78, 0x85, 0x5B, 0x43}},
    "Text/Rainbow",
    false,
    ZANBasicEffectsBitmapTextIcons,
    5};

bool ZANTextRainbowEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextRainbowEffectControl::MakeEditControl(this, control);
}

ZANTextBlockEffectProperties& ZANTextRainbowEffect::GetBlockProperties()
{
    return GetPropertiesInPlace();
}

const ZANTextBlockEffectProperties& ZANTextRainbowEffect::GetBlockProperties() const
{
    return GetProperties();
}

ZANTextBlockEffect::BlockMotion ZANTextRainbowEffect::GetBlockMotion() const
{
    return BlockMotion::Never;
}

void ZANTextRainbowEffect::AnimateBlock(ZANTextEffectBlock& block, double t, int)
{
    // Truncation makes t 0.5 position 127, and 255 is reached only when t is 1.
    const int position = static_cast<int>(t * 255.0);
    // A block keeps its colour while its position on the gradient stays:
    // while a movie is published the gradient cannot change, and the block
    // holds the position it was last given (plus one) as its own value.
    if (IsPublishingFrames())
    {
        if (block.m_userValue == position + 1)
            return;
        // The added one keeps 0 out of the stored values, so a block still holding 0 is not
        // mistaken for one already painted at position 0.
        block.m_userValue = position + 1;
    }
    const std::uint32_t colour = GetProperties().m_gradient.GetColourAtRatio(position);
    const MJFlash::MJSWFColour solid(colour, static_cast<std::uint8_t>(colour >> 24));
    block.m_colourTransformation = MJFlash::MJSWFColourTransformation();
    // Black and white map to the same colour, so everything between them does too and the text's
    // own colours vanish.
    block.m_colourTransformation.SetBlackWhiteMap(solid, solid);
}
