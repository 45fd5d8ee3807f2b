/*
 * Runs the lines of a text as one row from right to left across the text's page. BuildBlocks lays
 * the row out, storing the line offsets, the strip width and the largest ascent, and when
 * publishing adds one page-sized mask beneath the lines. AnimateBlocks only moves and shows or
 * hides the lines for a given frame, working from those stored values, so a build has to come
 * before it. The settings amount to an empty folder in the project file.
 */
#include "basic-effects/effects/ZANTextMarqueeEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextMarqueeEffectControl.h"
#include "basic-effects/effects/ZANTransitionEffect.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFShape.h"

#include <algorithm>
#include <memory>

void ZANTextMarqueeEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
    }
}

void ZANTextMarqueeEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
}

ZANTextMarqueeEffect::ZANTextMarqueeEffect() = default;

ZANTextMarqueeEffect::~ZANTextMarqueeEffect()
{
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextMarqueeEffect::ms_type = {
    {0x8464E84D, 0xB7A2, 0x46A6, {0xA1, 0x96, 0xC6, 0xF6, 0x93, 0x8B, 0x2B, 0x19}},
    "Text/Marquee",
    false,
    ZANBasicEffectsBitmapTextIcons,
    3};

bool ZANTextMarqueeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextMarqueeEffectControl::MakeEditControl(this, control);
}

void ZANTextMarqueeEffect::GetExtraPublishDepthLevels(ZANPublishContext& context, int& below,
                                                      int& above)
{
    ZANTextEffect::GetExtraPublishDepthLevels(context, below, above);
    // BuildBlocks gives the first line's depth to the mask and moves the lines up by one, so the
    // topmost line needs this extra level.
    ++above;
}

int ZANTextMarqueeEffect::GetBlockDivision() const
{
    return DivideLines;
}

void ZANTextMarqueeEffect::BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                                       MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    ZANTextEffect::BuildBlocks(context, flow, buffer, includeSpaces);
    const std::vector<ZANTextEffectBlock*>& blocks = GetBlocks();
    const MJDrawRect& page = GetPageRect();
    m_lineOffsets.assign(blocks.size(), 0);
    m_stripWidth = 0;
    m_maxAscent = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        ZANTextEffectBlock& block = *blocks[i];
        // A line starts where the lines before it end: widths 300 and 200 give offsets 0 and 300
        // and a strip width of 500.
        m_lineOffsets[i] = m_stripWidth;
        m_stripWidth += block.m_layoutRect.right - block.m_layoutRect.left;
        m_maxAscent = std::max(m_maxAscent, block.m_ascent);
        block.m_drawMode = 1;
        block.m_clipRect = page;
    }
    // Without lines there is nothing to mask, and a mask would fall outside
    // the instance's depths.
    if (context == nullptr || blocks.empty())
        return;
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    shape->SetSolidFill(0, 255);
    // SWF shapes are measured in twips, 20 to a layout unit.
    shape->Rectangle(MJRect(page.left * 20, page.top * 20, page.right * 20, page.bottom * 20));
    auto mask = std::make_unique<ZANEffectBaseObject>();
    mask->m_swfObject = shape;
    mask->m_show = true;
    mask->m_depth = blocks.front()->m_depth;
    // With three lines at depths 5 to 7 the mask takes 5 and clips up to 8; the loop at the end
    // then moves the lines to 6 to 8. This counts on the lines having consecutive depths.
    mask->m_clipDepth = mask->m_depth + static_cast<int>(blocks.size());
    if (GetTotalPlacements() > 0)
        ConvertTransformation(GetPlacement(0)->GetTransformation2D(), mask->m_transformation);
    AddEffectObject(std::move(mask));
    for (ZANTextEffectBlock* block : blocks)
        ++block->m_depth;
}

void ZANTextMarqueeEffect::AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame,
                                         int length)
{
    const MJDrawRect& page = GetPageRect();
    // A one-frame Marquee shows its first frame.
    const double progress = length > 1 ? static_cast<double>(frame) / (length - 1) : 0.0;
    // The travel is the strip width plus the page width. For a page from 0 to 400 and a strip of
    // 500, the row starts at 400, is at -50 halfway and ends at -500, with its right end on the
    // page's left edge.
    const int position = ZANTransitionTrunc(
        page.right - progress * (static_cast<double>(m_stripWidth) + page.right - page.left));
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        ZANTextEffectBlock& block = *blocks[i];
        const int offset = i < m_lineOffsets.size() ? m_lineOffsets[i] : 0;
        const int x = offset - block.m_layoutRect.left + position;
        // Shifts the line's top to the difference in ascent, so that baselines meet: ascents of 30
        // and 20 put the tops at 0 and 10.
        const int y = m_maxAscent - block.m_ascent - block.m_layoutRect.top;
        block.m_blockTransformation.SetTranslate(x, y);
        UpdateBlockTransformation(block);
        // Both comparisons are strict, so a line that merely touches a page edge is hidden, as the
        // first line is at frame 0.
        block.m_show =
            block.m_layoutRect.left + x < page.right && block.m_layoutRect.right + x > page.left;
    }
}
