/*
 * Splits the laid-out flow of a text object into blocks of letters, words or lines, and moves
 * these blocks frame by frame. Drawing and publishing share one path: BuildBlocks makes the
 * blocks, AnimateBlocks sets their state for a frame, and then they are either drawn on the stage
 * or placed in a movie frame. Movie objects are made only when a publish context is given. The
 * effect owns the blocks and added objects; the working lists hold plain pointers that are valid
 * until ClearBlocks. A drawing clears its blocks at once, a publish keeps them until
 * PublishComplete.
 */
#include "basic-effects/effects/ZANTextEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionEffect.h"
#include "basic/MJImage2.h"
#include "basic/MJReport.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANObjectTextSource.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFFontGlyphSource.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFText.h"
#include "flash/MJSWFTextPieces.h"
#include "geometry/MJColourTransformation.h"
#include "platform/draw/MJFont.h"
#include "platform/os/MJOSText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace
{
// How far from its scratch picture, in pixels, a clipping corner is taken.
constexpr double ms_far = 1 << 24;

// White space as the C library's isspace takes it in the "C" locale; bytes
// of multi-byte characters are never white space.
bool IsWhiteSpace(std::uint32_t code)
{
    return code == ' ' || (code >= '\t' && code <= '\r');
}

// The characters of a text as code points with the offset of their first
// byte; offsets has one entry more, the text's length.
std::u32string Decode(const MJString& text, std::vector<int>& offsets)
{
    const std::string_view view(static_cast<const char*>(text), text.GetLength());
    std::u32string characters = MJDrawDecodeUtf8(view, &offsets);
    // Whatever the decoder adds past the last character is dropped before the length is appended.
    // Character i then takes the bytes from offsets[i] up to offsets[i + 1]: a one-byte and a
    // two-byte character give 0, 1, 3.
    offsets.resize(characters.size());
    offsets.push_back(static_cast<int>(view.size()));
    return characters;
}

// An empty rectangle is not treated specially: one at the origin would stretch the result to
// there. AddBlockText therefore takes the first item's rectangles as they are.
MJDrawRect Unite(const MJDrawRect& a, const MJDrawRect& b)
{
    return MJDrawRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
}

// Without placements the result is a default transformation, so callers need no test of their own.
MJGeometry::MJTransformation2D FirstPlacementTransformation(const ZANEffectBase& effect)
{
    if (effect.GetTotalPlacements() == 0)
        return MJGeometry::MJTransformation2D();
    return effect.GetPlacement(0)->GetTransformation2D();
}

} // namespace

ZANTextEffect::ZANTextEffect() = default;

// The factory returns null, so this entry describes the type but cannot make an effect of it.
const ZANEffectInfo& ZANTextEffect::GetAbstractTypeInfo()
{
    // Large icon 0 with no cell: the editor core's own icon.
    static const ZANEffectInfo info(
        {0x126095E0, 0x2D18, 0x4667, {0xB4, 0x68, 0xEC, 0x94, 0x72, 0x4A, 0x5C, 0xFD}},
        []() -> ZANEffect* { return nullptr; }, "Text/Test", false, true, 0, 0, -1,
        &ZANGetBasicEffectsModule());
    return info;
}

ZANTextEffect::~ZANTextEffect()
{
    ClearBlocks();
}

// Null when there is no instance or its object is not a text source. The result is a plain pointer
// and the local references end on return, so it is good only as long as something else holds the
// object.
const ZANObjectTextSource* ZANTextEffect::GetTextSource() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return nullptr;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    return dynamic_cast<const ZANObjectTextSource*>(object.Get());
}

// A text source that has no flow is refused as well, since there would be nothing to divide into
// blocks.
bool ZANTextEffect::CanApplyTo(MJAutoInterface2<ZANObject> object) const
{
    const auto* source = dynamic_cast<const ZANObjectTextSource*>(object.Get());
    return source != nullptr && source->GetTextSourceFlow() != nullptr;
}

int ZANTextEffect::GetBlockDivision() const
{
    return DivideLetters;
}

// The block enters three lists: one owns it, the other two point to it. The owner holds it by
// unique_ptr, so the pointers stay right when that list grows.
ZANTextEffectBlock* ZANTextEffect::CreateBlock(int depth)
{
    auto block = std::make_unique<ZANTextEffectBlock>();
    block->m_depth = depth;
    // Depth 0 marks a block that is not to be seen; DrawBlocks passes it over unless something
    // sets m_show later.
    if (depth == 0)
        block->m_show = false;
    ZANTextEffectBlock* made = block.get();
    m_ownedBlocks.push_back(std::move(block));
    m_effectObjects.push_back(made);
    m_blocks.push_back(made);
    return made;
}

// Takes over the object and queues it behind the blocks and objects added so far, so it is placed
// in the movie along with them. A null object adds nothing and gives null.
ZANEffectBaseObject* ZANTextEffect::AddEffectObject(std::unique_ptr<ZANEffectBaseObject> object)
{
    if (!object)
        return nullptr;
    ZANEffectBaseObject* added = object.get();
    m_ownedObjects.push_back(std::move(object));
    m_effectObjects.push_back(added);
    return added;
}

// The effect owns the mask and the block only points to it. A null mask takes the block's mask
// away, but a former one stays in the lists until ClearBlocks.
ZANEffectBaseObject* ZANTextEffect::SetBlockMask(ZANTextEffectBlock& block,
                                                 std::unique_ptr<ZANEffectBaseObject> mask)
{
    block.m_mask = AddEffectObject(std::move(mask));
    return block.m_mask;
}

// The plain pointers go first, the masks' included, so that nothing points to an object already
// destroyed. The objects follow and then the blocks, each list from its newest entry back.
void ZANTextEffect::ClearBlocks()
{
    m_blocks.clear();
    m_effectObjects.clear();
    for (const std::unique_ptr<ZANTextEffectBlock>& block : m_ownedBlocks)
        block->m_mask = nullptr;
    while (!m_ownedObjects.empty())
        m_ownedObjects.pop_back();
    while (!m_ownedBlocks.empty())
        m_ownedBlocks.pop_back();
}

// Earlier blocks are discarded, then the flow is walked line by line and, within a line, flow
// block by flow block. A null context lays the blocks out without making movie objects, which is
// enough for the stage. includeSpaces matters only when dividing into letters.
void ZANTextEffect::BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                                MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    ClearBlocks();
    // Kept for WriteBlockRecords, which asks it for glyph sources while the movie objects are
    // made.
    m_buildSource = GetTextSource();
    m_pageRect = flow.GetPageRect();

    int depth = 1;
    // Blocks lie directly above the instance: at instance depth 4 the first is 5, the next 6.
    // Without publish information counting starts at 1, because CreateBlock would hide a block at
    // 0.
    if (MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance())
        if (const ZANObjectInstancePublishInfo* info = instance->GetPublishInfo())
            depth = info->GetInstanceDepth() + 1;

    const int division = GetBlockDivision();
    if (flow.GetTotalLines() > 0)
    {
        MJATextFormattedFlow::Accessor accessor(&flow);
        ZANTextEffectBlock* current = nullptr;
        // A null current means that the next piece starts a new block. The block is made only once
        // there is text for it, so empty pieces use up no depth.
        auto add = [&](int first, int count)
        {
            if (count <= 0)
                return;
            if (current == nullptr)
                current = CreateBlock(depth++);
            AddBlockText(*current, accessor, first, count, context, buffer);
        };
        do
        {
            do
            {
                // In a do-while loop, continue goes on to the condition, so the accessor still
                // moves past a flow block that has no item style.
                if (!accessor.GetItemStyle())
                    continue;
                std::vector<int> offsets;
                // Dividing needs whole characters, while AddBlockText counts in bytes; the offsets
                // lead from one to the other.
                const std::u32string characters = Decode(accessor.GetBlockText(), offsets);
                const int total = static_cast<int>(characters.size());
                switch (division)
                {
                case DivideLetters:
                    for (int i = 0; i < total; ++i)
                    {
                        if (IsWhiteSpace(characters[i]) && !includeSpaces)
                            continue;
                        current = nullptr;
                        add(offsets[i], offsets[i + 1] - offsets[i]);
                    }
                    current = nullptr;
                    break;
                case DivideWords:
                    // With "ab cd" the first word ends at the space and closes its block. "cd"
                    // reaches the end of the flow block and leaves current set, so an "ef" at the
                    // start of the next flow block joins it as "cdef".
                    for (int i = 0; i < total;)
                    {
                        if (IsWhiteSpace(characters[i]))
                        {
                            current = nullptr;
                            ++i;
                            continue;
                        }
                        int end = i;
                        while (end < total && !IsWhiteSpace(characters[end]))
                            ++end;
                        add(offsets[i], offsets[end] - offsets[i]);
                        // A word that reaches the end of the flow block goes on
                        // in the next one, also on the next line.
                        if (end < total)
                            current = nullptr;
                        i = end;
                    }
                    break;
                // A line takes the whole text of each of its flow blocks, spaces included, and
                // current stays set until the line ends.
                case DivideLines:
                    add(0, offsets[total]);
                    break;
                default:
                    break;
                }
            } while (accessor.GotoNextBlock());
            // Lines alone are closed here. A word may go on into the next line, and letters have
            // closed their blocks already.
            if (division == DivideLines)
                current = nullptr;
        } while (accessor.GotoNextLine());
    }

    // Runs after the whole walk because a block's rectangles, which its movie object is measured
    // from, are final only when its last item has joined.
    if (context != nullptr)
        for (ZANTextEffectBlock* block : m_blocks)
            MakeBlockText(*block, *context, buffer);
}

// Adds a range of bytes of the current flow block as one item. The extents are running widths by
// byte from the block's left edge: with 10, 18, 30, first 1 and count 2, the item spans left + 10
// to left + 30 and its own extents are 8 and 20.
void ZANTextEffect::AddBlockText(ZANTextEffectBlock& block,
                                 const MJATextFormattedFlow::Accessor& accessor, int first,
                                 int count, ZANPublishContext*, MJATextDrawBufferOutput* buffer)
{
    const MJDrawRect& line = accessor.GetLineRect();
    block.m_baseline = line.top + accessor.GetLineMaxAscent();
    block.m_ascent = accessor.GetLineMaxAscent();
    block.m_descent = accessor.GetLineMaxDescent();

    const MJString& text = accessor.GetBlockText();
    const int length = static_cast<int>(text.GetLength());
    // A range outside the text shrinks to what is there, down to an empty item, so nothing beyond
    // the string is read.
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    const MJDrawRect& rect = accessor.GetBlockRect();
    const int* extents = accessor.GetBlockExtents();
    // Index -1 stands for the left edge and gives 0, which is what a piece at the very start
    // needs. Without extents all widths are 0.
    auto extent = [&](int index) { return extents != nullptr && index >= 0 ? extents[index] : 0; };
    const int before = extent(first - 1);

    ZANTextEffectBlockItem item;
    item.m_text = MJString(static_cast<const char*>(text) + first, count);
    item.m_layoutRect = MJDrawRect(rect.left + before, rect.top,
                                   rect.left + extent(first + count - 1), rect.bottom);
    item.m_font = accessor.GetBlockFont();
    item.m_style = accessor.GetItemStyle();
    for (int i = 0; i < count; ++i)
        item.m_extents.push_back(extent(first + i) - before);
    // The layout rectangle stands in when there is no buffer to measure with. With one, the
    // measured bounds are relative to the text's own origin and are shifted to the item's place in
    // the flow.
    item.m_inkRect = item.m_layoutRect;
    if (buffer != nullptr)
    {
        MJDrawRect bounding;
        buffer->GetTextExtent(item.m_font.Get(), item.m_text, bounding);
        item.m_inkRect = bounding.Offset(item.m_layoutRect.left, item.m_layoutRect.top);
    }

    // The item joins the block.
    block.m_text += item.m_text;
    if (block.m_items.empty())
    {
        block.m_layoutRect = item.m_layoutRect;
        block.m_inkRect = item.m_inkRect;
    }
    else
    {
        block.m_layoutRect = Unite(block.m_layoutRect, item.m_layoutRect);
        block.m_inkRect = Unite(block.m_inkRect, item.m_inkRect);
    }
    block.m_items.push_back(std::move(item));
}

void ZANTextEffect::MakeBlockText(ZANTextEffectBlock& block, ZANPublishContext& context,
                                  MJATextDrawBufferOutput* buffer)
{
    // Blocks are new at every build: each gets a text of its own. Underlined
    // text is a sprite of the text and its underlines, and a block whose
    // items reach further than one text's records a sprite of several, as
    // the text object publishes them.
    MJFlash::MJSWFTextPieces text;
    WriteBlockRecords(block, text, context, buffer);
    // The movie object has its origin at the block's layout corner and counts in twips, 20 to the
    // pixel. Ink that starts 2 pixels left of the layout therefore has its left edge at -40.
    const MJDrawRect ink =
        block.m_inkRect.Offset(-block.m_layoutRect.left, -block.m_layoutRect.top);
    block.m_swfObject =
        text.MakeObject(MJRect(ink.left * 20, ink.top * 20, ink.right * 20, ink.bottom * 20));
}

void ZANTextEffect::WriteBlockRecords(ZANTextEffectBlock& block, MJFlash::MJSWFTextPieces& text,
                                      ZANPublishContext& context, MJATextDrawBufferOutput* buffer)
{
    // Every item is placed from the block's own layout origin, which the
    // block's matrix moves to: a word that goes on into the next line keeps
    // its second part on that line.
    const int originX = block.m_layoutRect.left;
    const int originY = block.m_layoutRect.top;

    // Without resources or a text source no glyphs can be made, and the items are passed over; an
    // item whose font cannot be had is left out in the same way.
    MJFlash::MJSWFResourceManager* resources = context.GetMovie().GetResourceManager();
    for (const ZANTextEffectBlockItem& item : block.m_items)
    {
        if (!item.m_style || resources == nullptr || m_buildSource == nullptr)
            continue;
        const MJATextItemStyle& style = *item.m_style;
        int size = style.GetFontSize();
        // Subscript and superscript shrink to six tenths in whole numbers: 240 becomes 144, which
        // SetFont receives as 14 after the division by 10.
        if (style.GetSubscript() || style.GetSuperscript())
            size = size * 6 / 10;
        MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> source = m_buildSource->CreateGlyphSource(
            style.GetFontName(), style.GetBold(), style.GetItalic(), false);
        MJAutoInterface2<MJFlash::MJSWFFont> font = resources->GetFont(source.Get());
        if (!font)
            continue;
        const MJTextMetrics* metrics =
            buffer != nullptr ? buffer->GetFontMetrics(item.m_font.Get()) : nullptr;
        const int x = (item.m_layoutRect.left - originX) * 20;
        // Movie text is placed by its baseline, while the layout rectangle gives the top; the
        // font's ascent lies between them. Without metrics the baseline falls on the top edge.
        const int y = (item.m_layoutRect.top - originY + (metrics ? metrics->ascent : 0)) * 20;
        text.SetLine((item.m_layoutRect.top - originY) * 20,
                     (item.m_layoutRect.bottom - originY) * 20);
        text.SetFont(font.Get(), size / 10, style.GetUnderline(),
                     MJFlash::MJSWFColour(style.GetColour() & 0xFFFFFFu, 255), x, y);

        // A tab adds no glyph but moves the pen, as on the stage; a line feed
        // is nothing. A character the movie's fonts cannot hold (before
        // version 6, one beyond the code page, and one no font has) is left out, and the next one
        // starts where the stage draws it.
        std::vector<int> offsets;
        const std::u32string characters = Decode(item.m_text, offsets);
        int previous = 0;
        int pen = x;
        bool move = false;
        for (std::size_t i = 0; i < characters.size(); ++i)
        {
            if (characters[i] == U'\n')
                continue;
            // Extents are kept by byte, so the right edge of a character is found at its last
            // byte. Where no extent exists the former edge is used again, which gives an advance
            // of 0.
            const int last = offsets[i + 1] - 1;
            const int extent = last >= 0 && last < static_cast<int>(item.m_extents.size())
                                   ? item.m_extents[last]
                                   : previous;
            // Extents of 8 and 15 pixels give advances of 160 and 140 twips, so the glyphs stand
            // where the layout put them whatever the font's own widths are.
            const int advance = (extent - previous) * 20;
            previous = extent;
            // One the font has no glyph for would be an empty glyph.
            if (characters[i] == U'\t' ||
                !MJFlash::MJSWFFont::CanHold(characters[i], context.GetMovie().GetVersion()) ||
                (characters[i] > U' ' && !font->HasGlyph(characters[i])))
            {
                if (characters[i] != U'\t')
                {
                    // Each character left out is named once, up to a few.
                    const std::string character = MJOSText::EncodeUtf8(characters[i]);
                    // In UTF-8 a whole character cannot match in the middle of another, so a plain
                    // search finds repeats. The limit is tested in bytes before adding, so the
                    // list can reach 67 bytes but is never cut within a character.
                    if (m_droppedCharacters.find(character) == std::string::npos &&
                        m_droppedCharacters.size() < 64)
                        m_droppedCharacters += character;
                }
                // The move is only noted here and written before the next glyph, so left-out
                // characters at the end add no record. With "a", tab, "b" and extents 8, 40, 47
                // the pen goes to 160, then 800, and "b" is placed at x + 800.
                move = true;
                pen += advance;
                continue;
            }
            if (move)
                text.MovePosition(pen, y);
            move = false;
            text.AddCharacter(characters[i], advance);
            pen += advance;
        }
    }
}

// For blocks that often stand still: the last result is kept together with its inputs and reused
// while they are unchanged.
void ZANTextEffect::UpdateBlockTransformation(ZANTextEffectBlock& block)
{
    SetBlockTransformation(block, true);
}

// For blocks that move in every frame: composes anew each time and keeps no inputs, so a later
// UpdateBlockTransformation cannot reuse an outdated result.
void ZANTextEffect::ComposeBlockTransformation(ZANTextEffectBlock& block)
{
    SetBlockTransformation(block, false);
}

// The block's own placement goes before the one held for a publish run, and that before the
// effect's first placement.
void ZANTextEffect::SetBlockTransformation(ZANTextEffectBlock& block, bool keep)
{
    // The test also compares the block's present matrix with the last result, so one overwritten
    // in the meantime is composed again. The publish placement is told only by a flag, not
    // compared: it stays the same for a run, and Publish clears m_composed before each run.
    const auto compose =
        [&block, keep](const MJGeometry::MJTransformation2D& placement, bool publishPlacement)
    {
        // The same inputs give the same matrix: most blocks stand still in
        // most frames (before their start, after their end).
        if (keep && block.m_composed && block.m_composedLeft == block.m_layoutRect.left &&
            block.m_composedTop == block.m_layoutRect.top &&
            block.m_composedWithPublishPlacement == publishPlacement &&
            block.m_composedBlock == block.m_blockTransformation &&
            (publishPlacement || block.m_composedPlacement == placement) &&
            std::memcmp(&block.m_composedResult, &block.m_transformation,
                        sizeof(MJFlash::MJSWFTransformation)) == 0)
            return;

        // From layout units to the block's place, which only a new layout
        // moves.
        if (!block.m_layoutKept || block.m_layoutLeft != block.m_layoutRect.left ||
            block.m_layoutTop != block.m_layoutRect.top)
        {
            block.m_layoutMatrix.SetScale(0.05, 0.05);
            block.m_layoutMatrix.AppendTranslate(block.m_layoutRect.left, block.m_layoutRect.top);
            block.m_layoutKept = true;
            block.m_layoutLeft = block.m_layoutRect.left;
            block.m_layoutTop = block.m_layoutRect.top;
        }
        // The sequence matters. The movie object is in twips, the block transformation works in
        // layout pixels, and the placement is in twips again. With no other movement, a point at
        // twip 40 in a block at left 30 becomes 2, then 32, then 640.
        MJGeometry::MJTransformation2D m = block.m_layoutMatrix;
        m.AppendTransformation(block.m_blockTransformation);
        m.AppendScale(20, 20);
        m.AppendTransformation(placement);
        ConvertTransformation(m, block.m_transformation);

        // A block that moves in every frame would only copy inputs that the
        // next frame does not repeat.
        block.m_composed = keep;
        if (!keep)
            return;
        block.m_composedLeft = block.m_layoutRect.left;
        block.m_composedTop = block.m_layoutRect.top;
        block.m_composedBlock = block.m_blockTransformation;
        block.m_composedWithPublishPlacement = publishPlacement;
        if (!publishPlacement)
            block.m_composedPlacement = placement;
        block.m_composedResult = block.m_transformation;
    };
    // The placement is made only when neither the block nor the publish
    // holds one: a publish asks this for every block in every frame.
    if (block.m_placement)
        compose(*block.m_placement, false);
    else if (m_publishPlacement)
        compose(*m_publishPlacement, true);
    else
        compose(FirstPlacementTransformation(*this), false);
}

// Works without a publish context, so the blocks have no movie objects. They are built, animated,
// drawn and cleared within this call, so nothing of them carries over to the next drawing.
void ZANTextEffect::DrawInstance(const ZANDrawInfo& info) const
{
    const ZANObjectTextSource* source = GetTextSource();
    if (source == nullptr || GetTotalPlacements() == 0)
        return;
    const MJATextFormattedFlow* flow = source->GetTextSourceFlow();
    MJATextDrawBufferOutput* buffer = source->GetTextSourceDrawBuffer();
    if (flow == nullptr || buffer == nullptr)
        return;
    // The blocks are working state of this one drawing.
    auto& self = const_cast<ZANTextEffect&>(*this);
    self.BuildBlocks(nullptr, *flow, buffer, false);
    const int offset = ZANTransitionStageStep(*this, info.m_frame);
    // The length passed on is at least 1, as in Publish, so an effect without a length still
    // counts as one frame.
    self.AnimateBlocks(self.m_blocks, offset, std::max(1, GetEffectLength()));
    self.DrawBlocks(self.m_blocks, info, buffer);
    self.ClearBlocks();
}

// Draw mode 0 draws straight into the target. Mode 1 draws the block into a scratch picture of its
// own and copies from there what lies inside the clipping rectangle, which may be turned or
// slanted by the placement.
void ZANTextEffect::DrawBlocks(std::vector<ZANTextEffectBlock*>& blocks, const ZANDrawInfo& info,
                               MJATextDrawBufferOutput* buffer)
{
    if (buffer == nullptr || info.m_drawBuffer == nullptr ||
        info.m_drawBuffer->GetImage() == nullptr)
        return;
    MJImage2* target = info.m_drawBuffer->GetImage();
    buffer->SetDrawImage(target, nullptr);
    buffer->SetDrawOffset(MJDrawPoint(0, 0));

    // Under whatever the caller draws the instance with, as the Hold does.
    const auto onStage = [&](const MJGeometry::MJTransformation2D& placement)
    {
        // Leads from layout pixels to picture pixels: times 20 into twips, through the placement
        // and the caller's transformation, then zoom and origin. At m_zoom 500 the factor is 0.05,
        // so 10 layout pixels become 200 twips and 10 picture pixels again.
        MJGeometry::MJTransformation2D stage = placement;
        if (info.m_transformation)
            stage.AppendTransformation(*info.m_transformation);
        stage.PrependScale(20, 20);
        const double zoom = info.m_zoom * 0.0001;
        stage.AppendScale(zoom, zoom);
        stage.AppendTranslate(info.m_originX, info.m_originY);
        return stage;
    };
    // Worked out once and shared by the blocks that have no placement of their own.
    const MJGeometry::MJTransformation2D first = onStage(FirstPlacementTransformation(*this));

    for (ZANTextEffectBlock* block : blocks)
    {
        if (!block->m_show)
            continue;
        const MJGeometry::MJTransformation2D stage =
            block->m_placement ? onStage(*block->m_placement) : first;
        // The block's own movement comes first, in layout pixels, and the stage is applied to its
        // result.
        MJGeometry::MJTransformation2D m = block->m_blockTransformation;
        m.AppendTransformation(stage);
        if (block->m_drawMode == 0)
        {
            buffer->SetDrawImage(target, nullptr);
            buffer->SetDrawTransformation(m);
            DrawBlock(*block, buffer);
            continue;
        }
        // All four corners are needed, since after a rotation any of them can be the outermost
        // one.
        MJGeometry::MJPoint2D corners[4] = {
            {double(block->m_layoutRect.left), double(block->m_layoutRect.top)},
            {double(block->m_layoutRect.right), double(block->m_layoutRect.top)},
            {double(block->m_layoutRect.right), double(block->m_layoutRect.bottom)},
            {double(block->m_layoutRect.left), double(block->m_layoutRect.bottom)}};
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
        for (MJGeometry::MJPoint2D& corner : corners)
        {
            corner = m.Transform(corner);
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x);
            bottom = std::max(bottom, corner.y);
        }
        if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
            !std::isfinite(bottom))
            continue;
        // Only the part over the picture is drawn: a block placed far off or
        // scaled up by its placement would otherwise need a scratch picture
        // of its whole size.
        const double targetWidth = target->GetWidth();
        // The height of a picture can be negative, so its size is taken without the sign.
        const double targetHeight = std::abs(target->GetHeight());
        // Rounded outwards so that partly covered pixels are kept: 3.7 to 10.2 becomes 3 to 11. A
        // block wholly left of the picture has both sides clamped to 0, and the empty rectangle is
        // passed over.
        const MJDrawRect bounds(
            ZANTransitionTrunc(std::floor(std::clamp(left, 0.0, targetWidth))),
            ZANTransitionTrunc(std::floor(std::clamp(top, 0.0, targetHeight))),
            ZANTransitionTrunc(std::ceil(std::clamp(right, 0.0, targetWidth))),
            ZANTransitionTrunc(std::ceil(std::clamp(bottom, 0.0, targetHeight))));
        MJVEDrawBuffer scratch;
        if (bounds.IsEmpty() || !scratch.Create(bounds.Width(), bounds.Height(), 32, nullptr))
            continue;
        // An alpha of 0 marks the pixels the text does not touch; BlitPolygon leaves the target
        // alone there.
        std::fill_n(scratch.GetBufferPtr(), bounds.Width() * bounds.Height(), 0u);
        buffer->SetDrawImage(scratch.GetImage(), nullptr);
        // Moves the corner of the bounds to pixel 0, 0 of the scratch picture; the offset given to
        // BlitPolygon undoes this.
        MJGeometry::MJTransformation2D inScratch = m;
        inScratch.AppendTranslate(-bounds.left, -bounds.top);
        buffer->SetDrawTransformation(inScratch);
        DrawBlock(*block, buffer);
        if (block->m_drawMode == 1)
        {
            // The clipping corners go through the stage only, not through the block's
            // transformation, so the window stands still while the block moves behind it.
            const MJDrawRect& clip = block->m_clipRect;
            const MJGeometry::MJPoint2D clipCorners[4] = {{double(clip.left), double(clip.top)},
                                                          {double(clip.right), double(clip.top)},
                                                          {double(clip.right), double(clip.bottom)},
                                                          {double(clip.left), double(clip.bottom)}};
            MJDrawPoint polygon[4];
            for (int k = 0; k < 4; ++k)
            {
                // A corner far beyond the scratch picture is held where the
                // polygon walk can neither overflow nor take long.
                const MJGeometry::MJPoint2D p = stage.Transform(clipCorners[k]);
                const double x = std::clamp(p.x, bounds.left - ms_far, bounds.left + ms_far);
                const double y = std::clamp(p.y, bounds.top - ms_far, bounds.top + ms_far);
                polygon[k] = MJDrawPoint(ZANTransitionTrunc(x) - bounds.left,
                                         ZANTransitionTrunc(y) - bounds.top);
            }
            BlitPolygon(*scratch.GetImage(), *target, polygon, 4,
                        MJDrawPoint(bounds.left, bounds.top));
        }
    }
    // The scratch pictures end with their loop pass, so the buffer must not be left pointing to
    // one.
    buffer->SetDrawImage(target, nullptr);
}

// The caller has to set the picture and the transformation first: items are drawn at their places
// in the flow, and the transformation brings them to the block's. An item without a style is drawn
// in opaque black.
void ZANTextEffect::DrawBlock(ZANTextEffectBlock& block, MJATextDrawBufferOutput* buffer)
{
    MJGeometry::MJColourTransformation colour;
    ConvertColourTransformation(block.m_colourTransformation, colour);
    buffer->SetColourTransformation(colour);
    for (ZANTextEffectBlockItem& item : block.m_items)
    {
        buffer->SetFont(item.m_font.Get());
        buffer->SetTextColour(item.m_style ? item.m_style->GetColour() : 0xFF000000u);
        buffer->DrawTextA(item.m_text, item.m_layoutRect);
    }
}

// Copies the part of a 32-bit picture inside a polygon, row by row, with one span between a left
// and a right side. That takes a convex polygon. The corners are in source pixels, and the offset
// leads from there to the target. Fewer than three corners copy nothing.
void ZANTextEffect::BlitPolygon(const MJImage2& source, MJImage2& target,
                                const MJDrawPoint* corners, int count, const MJDrawPoint& offset)
{
    if (corners == nullptr || count < 3)
        return;
    int top = 0, bottom = 0;
    for (int i = 1; i < count; ++i)
    {
        if (corners[i].y < corners[top].y)
            top = i;
        if (corners[i].y > corners[bottom].y)
            bottom = i;
    }
    // The sign tells which way round the corners run. For 0,0 then 10,0 then 10,10 it is +100, and
    // the right side follows rising indices; a negative value swaps the sides. The product is
    // taken in 64 bits because corners can lie millions of pixels away.
    const long long cross =
        static_cast<long long>(corners[1].x - corners[0].x) * (corners[2].y - corners[1].y) -
        static_cast<long long>(corners[1].y - corners[0].y) * (corners[2].x - corners[1].x);
    // One side walks to the next corners, the other to the previous ones.
    struct Side
    {
        int step;
        int from = 0, to = 0;
        float x = 0, dx = 0;
    };
    Side right{1}, left{-1};
    if (cross < 0)
        std::swap(right.step, left.step);
    // Adding count keeps the index from going negative: from corner 0 with step -1 of 4 it gives
    // 3. The slope is the change of x for each row, so 5 across and 10 down is 0.5. A flat edge
    // gets 0, which avoids a division by zero, and the row loop leaves it at once.
    auto startEdge = [&](Side& side, int from)
    {
        side.from = from;
        side.to = (from + side.step + count) % count;
        const int dy = corners[side.to].y - corners[from].y;
        side.x = static_cast<float>(corners[from].x);
        side.dx = dy > 0 ? static_cast<float>(corners[side.to].x - corners[from].x) / dy : 0.0f;
    };
    startEdge(left, top);
    startEdge(right, top);
    const int sourceWidth = source.GetWidth(), sourceHeight = std::abs(source.GetHeight());
    const int targetWidth = target.GetWidth(), targetHeight = std::abs(target.GetHeight());
    // The row of the lowest corner is not drawn, and rows below the source are not walked.
    const int lastY = std::min(corners[bottom].y, sourceHeight);
    // Limits the edge changes of both sides together, so that corners in an odd arrangement cannot
    // keep the inner loops turning.
    int guard = 2 * count;
    // Rows above the picture are walked without drawing, because x is carried on from row to row.
    // That is why DrawBlocks limits how far away a corner may lie.
    for (int y = corners[top].y; y < lastY; ++y)
    {
        // Past an edge's lower corner the side goes on along the next edge.
        while (y >= corners[left.to].y && left.to != bottom && guard-- > 0)
            startEdge(left, left.to);
        while (y >= corners[right.to].y && right.to != bottom && guard-- > 0)
            startEdge(right, right.to);
        const int ty = y + offset.y;
        if (y >= 0 && ty >= 0 && ty < targetHeight)
        {
            // The span includes x0 but not x1, and is cut to both pictures. With an offset of -3,
            // x starts at 3 or later, so the target column is never negative.
            int x0 = std::max(0, static_cast<int>(left.x));
            int x1 = std::min(sourceWidth, static_cast<int>(right.x));
            x0 = std::max(x0, -offset.x);
            x1 = std::min(x1, targetWidth - offset.x);
            for (int x = x0; x < x1; ++x)
            {
                const auto* s = reinterpret_cast<const std::uint32_t*>(source.GetPtrToPoint(x, y));
                auto* t = reinterpret_cast<std::uint32_t*>(target.GetPtrToPoint(x + offset.x, ty));
                const std::uint32_t a = *s >> 24;
                if (a == 0)
                    continue;
                if (a == 255)
                {
                    *t = *s;
                    continue;
                }
                std::uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                {
                    // Mixes by the source's alpha: at a = 51, a source of 200 over a target of 100
                    // gives (100 * 204 + 200 * 51) / 255 = 120. The result is written opaque.
                    const std::uint32_t sc = (*s >> shift) & 0xFF, tc = (*t >> shift) & 0xFF;
                    out |= ((tc * (255 - a) + sc * a) / 255) << shift;
                }
                *t = out;
            }
        }
        // Stands outside the visibility test, since the sides have to move on in undrawn rows as
        // well.
        left.x += left.dx;
        right.x += right.dx;
    }
}

// Takes the text object off its first frame and puts the animated blocks there and in the frames
// that follow. Without an instance, text source, flow, placement, publish information or first
// frame, it returns before changing anything.
void ZANTextEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    const ZANObjectTextSource* source = GetTextSource();
    if (!instance || source == nullptr || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    const MJATextFormattedFlow* flow = source->GetTextSourceFlow();
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (flow == nullptr || info == nullptr)
        return;
    MJATextDrawBufferOutput* buffer = source->GetTextSourceDrawBuffer();
    const int start = GetPlacement(0)->GetFrameIndex();
    MJFlash::MJSWFFrame* first = sequence->GetFrame(start);
    if (first == nullptr)
        return;
    // What earlier effects placed and the object itself go from the first frame before the blocks
    // are placed there; otherwise they would show together with the blocks.
    info->RemovePreviousEffectSWFObjects(first);
    HideObject(context, first, info);
    // Has to be emptied before BuildBlocks, which collects the left-out characters while it writes
    // the glyphs.
    m_droppedCharacters.clear();
    BuildBlocks(&context, *flow, buffer, false);
    if (!m_droppedCharacters.empty() && context.FirstLeftOutReport(instance->GetObjectA().Get()))
        if (MJReport* report = context.GetReport())
            report->ReportWarning(
                "The text \"%s\" holds characters that a movie cannot show (\"%s\"); "
                "they are left out.",
                static_cast<const char*>(instance->GetObjectA()->GetObjectName()),
                m_droppedCharacters.c_str());
    const int length = std::max(1, GetEffectLength());
    const int depth = info->GetInstanceDepth();
    // Held for the whole run, so that composing a block does not fetch the placement again for
    // each block and frame.
    m_publishPlacement = FirstPlacementTransformation(*this);
    // What a block was composed with before the run is not this run's
    // placement.
    for (ZANTextEffectBlock* block : m_blocks)
        block->m_composed = false;
    for (int i = 0; i < length; ++i)
    {
        // If the sequence ends before the effect does, the remaining steps are dropped, but the
        // clean-up after the loop still runs.
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(start + i);
        if (frame == nullptr)
            break;
        AnimateBlocks(m_blocks, i, length);
        PlaceEffectObjects(m_effectObjects, frame, depth - info->GetDepthLevelsBelow(),
                           depth + info->GetDepthLevelsAbove());
    }
    // Given up after the run, so that matrices composed outside a publish follow the effect's
    // current first placement again.
    m_publishPlacement.reset();
}

// Works from the flow alone, so it can be asked before any block exists. BuildBlocks gives each
// block one depth upwards from the instance, so at instance depth 4 three letters take 5, 6 and 7,
// and nothing is needed below.
void ZANTextEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    below = 0;
    above = 0;
    const ZANObjectTextSource* source = GetTextSource();
    if (source == nullptr)
        return;
    if (const MJATextFormattedFlow* flow = source->GetTextSourceFlow())
        above = flow->GetLength();
}

// Goes by the list that the last build filled, so it has to come before PublishComplete; after
// ClearBlocks the list is empty.
void ZANTextEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    RemoveEffectObjects(m_effectObjects, frame);
}

// The blocks outlive Publish itself because RemoveEffectSWFObjects still needs them, and are freed
// here.
void ZANTextEffect::PublishComplete(ZANPublishContext&)
{
    ClearBlocks();
}
