/*
 * Keeps a text flow and the draw buffer that measures and draws it, and holds the page rectangle
 * in step with the text. Resizing and loading both end in UpdateSize, which fits the page as the
 * two automatic-size flags ask. With a command, page changes become undoable actions; without one
 * they act on the flow at once. The flow points at the buffer without owning it, which fixes the
 * order in which they are made, attached and freed. Pages are in pixels, while the stage's sizes
 * and bounds are in twips.
 */
#include "basic-objects/objects/ZANTextObjectBase.h"

#include "basic/MJEditActionTemplates.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "text/MJATextRTF.h"
#include "text/MJATextStyle.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{

// Project files keep RTF font sizes in twentieths of a point.
constexpr int ms_rtf_size_scaling = 10;

} // namespace

// ZANTextObjectBaseProperties

void ZANTextObjectBaseProperties::ReadBase(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        bool width = true;
        bool height = true;
        file->ReadBool(width);
        file->ReadBool(height);
        m_autoWidth = width;
        m_autoHeight = height;
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        m_autoWidth = m_autoHeight = true;
    }
}

void ZANTextObjectBaseProperties::WriteBase(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    // Width before height, the order in which ReadBase takes them back.
    file->WriteBool(m_autoWidth);
    file->WriteBool(m_autoHeight);
}

// ZANTextObjectBase

ZANTextObjectBase::ZANTextObjectBase()
{
    // The page is not fitted in this constructor: UpdateSize needs GetTextBaseProperties, which is
    // pure virtual and has no override to reach while the base is being built.
    Initialise();
    // An empty text whose caret holds the insertion style.
    m_flow->ReplaceSelection(" ");
    // The space is there to be selected, so that the style has a character to land on before the
    // text is emptied again.
    m_flow->SetSelection(0, 1);
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    // Sizes are in tenths of a point, so this is 28 points.
    style->SetFontSize(280);
    m_flow->SetItemStyle(style);
    m_flow->ReplaceSelection("");
}

ZANTextObjectBase::ZANTextObjectBase(const ZANTextObjectBase& source, ZANPointerMap& map)
    : ZANObjectBase(source, map)
{
    Initialise();
    // Only the text part is assigned, so the layout part stays attached to this copy's own buffer.
    // The page belongs to the layout part and is therefore copied separately.
    static_cast<MJATextFlow&>(*m_flow) = static_cast<const MJATextFlow&>(*source.m_flow);
    m_flow->SetPageRect(source.m_flow->GetPageRect());
}

ZANTextObjectBase::~ZANTextObjectBase()
{
    // The flow goes first because it points at the buffer; the members' own order of destruction
    // would free the buffer before it.
    m_flow.reset();
    m_drawBuffer.reset();
}

void ZANTextObjectBase::Initialise()
{
    m_drawBuffer = std::make_unique<ZANTextDTypeDrawBuffer>();
    m_flow = std::make_unique<MJATextFormattedFlow>();
    m_flow->SetTextDrawInfo(m_drawBuffer.get());
}

MJDrawRect ZANTextObjectBase::GetBoundingRectTwips()
{
    const MJDrawRect& page = m_flow->GetPageRect();
    return MJDrawRect(page.left * 20, page.top * 20, page.right * 20, page.bottom * 20);
}

unsigned ZANTextObjectBase::GetObjectTransformModes() const
{
    // With both flags on this is 0x300F, with both off 0x000F: the Flag bits say that a switch is
    // offered, the On bits how it stands.
    const ZANTextObjectBaseProperties& properties = GetTextBaseProperties();
    return ModeWidth + ModeAutoWidthFlag + ModeHeight + ModeAutoHeightFlag +
           (properties.GetAutoWidth() ? ModeAutoWidthOn : 0u) +
           (properties.GetAutoHeight() ? ModeAutoHeightOn : 0u);
}

bool ZANTextObjectBase::HitTest(MJAutoInterface2<ZANObjectInstance> instance,
                                const ZANDrawInfo& info, const MJDrawPoint& point) const
{
    return ZANObjectBase::HitTest(instance, info, point);
}

void ZANTextObjectBase::SetPageRect(const MJDrawRect& rect, MJEditor::MJCommand* command)
{
    // The recorded action also ends here, through SetEditActionSet with no command, so carrying it
    // out records nothing further.
    if (command == nullptr)
    {
        m_flow->SetPageRect(rect);
        return;
    }
    MJAutoInterface2<ZANTextObjectBase> self;
    self.Assign(this);
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSetEditAction<MJAutoInterface2<ZANTextObjectBase>, MJDrawRect>(self, rect));
    // ResizeObject fits the page straight after this call, so the action has to take effect when
    // inserted, not when the command is finished.
    command->InsertDo(action);
    MJAutoInterface2<ZANObject> object;
    object.Assign(this);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANObjectUpdateHint(object, ZANObjectUpdateHint::ObjectChanged, 0));
    command->AddHint(hint);
}

void ZANTextObjectBase::UpdateSize(MJEditor::MJCommand* command)
{
    // The width is fitted first, as the height depends on where the text
    // wraps; a command gets the whole change as one page action, so that a
    // text edit stays an edit and one size step.
    const MJDrawRect before = m_flow->GetPageRect();
    FitPageToText();
    const MJDrawRect after = m_flow->GetPageRect();
    if (command == nullptr || after == before)
        return;
    // The fit has already changed the flow, so the old page is put back for the action to start
    // from. A page 100 wide that fits at 130 returns to 100, then one action takes it to 130, and
    // undoing gives 100.
    m_flow->SetPageRect(before);
    SetPageRect(after, command);
}

void ZANTextObjectBase::FitPageToText()
{
    const ZANTextObjectBaseProperties& properties = GetTextBaseProperties();
    if (properties.GetAutoWidth())
    {
        // The widest paragraph as one unwrapped line: the sum of its items'
        // whole widths.
        int widest = ms_minimum_size;
        if (m_flow->GetTotalLines() > 0)
        {
            MJATextFormattedFlow::Accessor line(m_flow.get());
            const MJATextParagraph* paragraph = nullptr;
            const MJATextItem* previous = nullptr;
            // Runs on over the wrapped lines of a paragraph. Items of 60 and 90 pixels on a page
            // 100 wide may break inside the second one: the first line brings the sum to 150, and
            // the next line starts with the same item and adds nothing.
            int running = 0;
            do
            {
                // An item wrapped over several lines counts once.
                if (line.GetLineParagraph() != paragraph)
                {
                    running = 0;
                    previous = nullptr;
                }
                paragraph = line.GetLineParagraph();
                do
                {
                    const MJATextItem* item = line.GetBlockTextItem();
                    if (item && item != previous)
                        running +=
                            m_drawBuffer->GetTextExtent(line.GetBlockFont().Get(), item->GetText())
                                .cx;
                    previous = item;
                } while (line.GotoNextBlock());
                widest = std::max(widest, running);
            } while (line.GotoNextLine());
        }
        MJDrawRect page = m_flow->GetPageRect();
        if (page.Width() != widest)
        {
            // The left edge stays and the right one moves, so the text keeps its place.
            page.right = page.left + widest;
            m_flow->SetPageRect(page);
        }
    }
    if (properties.GetAutoHeight())
    {
        // Asked for only now, after a new width has wrapped the text afresh; a height of 7 still
        // gives a page 10 high.
        const int height = std::max(m_flow->GetTextHeight(), ms_minimum_size);
        MJDrawRect page = m_flow->GetPageRect();
        if (page.Height() != height)
        {
            page.bottom = page.top + height;
            m_flow->SetPageRect(page);
        }
    }
}

void ZANTextObjectBase::ResizeObject(unsigned mode, const MJDrawSize& size,
                                     MJEditor::MJCommand* command)
{
    const ZANTextObjectBaseProperties& properties = GetTextBaseProperties();
    MJDrawRect page = m_flow->GetPageRect();
    bool autoWidth = properties.GetAutoWidth();
    bool autoHeight = properties.GetAutoHeight();
    // An On bit counts only beside its Flag bit: mode 0x0001 leaves auto width as it is, 0x0003
    // turns it off and 0x1003 turns it on.
    if (mode & ModeAutoWidthFlag)
        autoWidth = (mode & ModeAutoWidthOn) != 0;
    if (mode & ModeAutoHeightFlag)
        autoHeight = (mode & ModeAutoHeightOn) != 0;
    // Twips to whole pixels, the remainder dropped: 2019 gives 100.
    if (mode & ModeWidth)
        page.right = page.left + size.cx / 20;
    if (mode & ModeHeight)
        page.bottom = page.top + size.cy / 20;
    if (autoWidth != properties.GetAutoWidth() || autoHeight != properties.GetAutoHeight())
    {
        // The flags are stored before the fit below, which reads them from the properties.
        // Changing a copy made by the concrete type keeps whatever else its record holds.
        MJAutoPtr2<ZANTextObjectBaseProperties> copy;
        properties.CreateCopy(copy);
        copy->SetAutoWidth(autoWidth);
        copy->SetAutoHeight(autoHeight);
        SetTextBaseProperties(copy, command);
    }
    if (page != m_flow->GetPageRect())
        SetPageRect(page, command);
    // Has the last word on an automatic side: a width dragged to 150 pixels becomes 220 again if
    // auto width is on and the text needs 220. With a fixed width, an automatic height follows the
    // new wrapping.
    UpdateSize(command);
}

void ZANTextObjectBase::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    ZANObjectBase::ReadObject(file);
    // The flow is laid out once, when its text and page are read: without a
    // draw info every run the RTF reader inserts would lay the whole text out
    // again, at the width of a page not read yet.
    struct LayoutLater
    {
        MJATextFormattedFlow& flow;
        MJATextDrawInfo* info;
        ~LayoutLater()
        {
            // Still set only when an exception ends the reading early; the normal path empties it
            // below.
            if (info != nullptr)
                flow.SetTextDrawInfo(info);
        }
    } later{*m_flow, m_flow->GetTextDrawInfo()};
    m_flow->SetTextDrawInfo(nullptr);
    MJString rtfText;
    file->ReadString(rtfText, MJString());
    if (rtfText.GetLength() == 0)
    {
        if (m_flow->GetLength() > 0)
        {
            // Reached only if the object already held text. The styles are reset while that text
            // is selected, and then it is removed.
            m_flow->SetSelection(0, m_flow->GetLength());
            m_flow->SetItemStyle(
                MJAutoInterface2<const MJATextItemStyle>(new MJATextItemStyle(true)));
            m_flow->SetParagraphStyle(
                MJAutoInterface2<const MJATextParagraphStyle>(new MJATextParagraphStyle(true)));
            m_flow->ReplaceSelection("");
        }
    }
    else
    {
        MJATextRTF rtf;
        // Must match the scaling in WriteObject, or every font size would change on loading.
        rtf.SetFontSizeScaling(ms_rtf_size_scaling);
        rtf.GetBuffer() = rtfText;
        rtf.ReadFlow(m_flow.get());
    }
    GetTextBasePropertiesDirect().Read(file);
    // A record without its page starts at the origin and fits the text.
    MJDrawRect page(0, 0, 0, 0);
    try
    {
        // Nothing reaches the page until all four edges are read and checked, so a broken record
        // leaves it at zero. The limit is 107374182: one more, times 20, is 2147483660, beyond
        // what an int holds.
        int left = 0, top = 0, right = 0, bottom = 0;
        file->ReadInt(left);
        file->ReadInt(top);
        file->ReadInt(right);
        file->ReadInt(bottom);
        // The page is kept in pixels and measured in twips: one beyond what
        // twips can hold is damage, read as a missing page.
        for (const int edge : {left, top, right, bottom})
            if (edge > INT_MAX / 20 || edge < INT_MIN / 20)
                throw ZANStructuredFile::ReadFailedException();
        page = MJDrawRect(left, top, right, bottom);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Without the flags the fit would leave the page with no size at all.
        GetTextBasePropertiesDirect().SetAutoWidth(true);
        GetTextBasePropertiesDirect().SetAutoHeight(true);
    }
    // The page goes in before the draw info returns, so that the one layout is made at the right
    // width. Taking the pointer out of the guard stops it from attaching the buffer a second time.
    m_flow->SetPageRect(page);
    m_flow->SetTextDrawInfo(std::exchange(later.info, nullptr));
    UpdateSize(nullptr);
}

void ZANTextObjectBase::WriteObject(ZANStructuredFile* file)
{
    // The order is the file format: base record, RTF, properties, then the page's edges in pixels.
    // ReadObject takes them back in the same order.
    ZANStructuredFolder folder(*file, 0);
    ZANObjectBase::WriteObject(file);
    MJATextRTF rtf;
    rtf.SetFontSizeScaling(ms_rtf_size_scaling);
    rtf.WriteFlow(m_flow.get());
    file->WriteString(rtf.GetBuffer());
    GetTextBaseProperties().Write(file);
    const MJDrawRect& page = m_flow->GetPageRect();
    file->WriteInt(page.left);
    file->WriteInt(page.top);
    file->WriteInt(page.right);
    file->WriteInt(page.bottom);
}

void ZANTextObjectBase::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                                const ZANDrawInfo& info) const
{
    if (m_flow->GetLength() == 0 || info.m_drawBuffer == nullptr ||
        info.m_drawBuffer->GetImage() == nullptr)
        return;
    // The object's own buffer borrows the target's image, so image, mapping and colours must all
    // be set before the flow draws.
    m_drawBuffer->SetDrawImage(info.m_drawBuffer->GetImage(), nullptr);
    // Pixels to twips, the instance's own mapping, then the view's.
    MJGeometry::MJTransformation2D transformation;
    // With no instance mapping and a zoom of 500, a point 10 pixels in becomes 200 twips, then 200
    // × 0.05 = 10 on the view. The origin is added last and so is not scaled by the zoom.
    transformation.SetScale(20, 20);
    if (info.m_transformation)
        transformation.AppendTransformation(*info.m_transformation);
    const double zoom = info.m_zoom / 10000.0;
    transformation.AppendScale(zoom, zoom);
    transformation.AppendTranslate(info.m_originX, info.m_originY);
    m_drawBuffer->SetDrawTransformation(transformation);
    // Set even when the view brings none, because the buffer is kept between draws and would still
    // hold the previous colours.
    m_drawBuffer->SetColourTransformation(info.m_colourTransformation
                                              ? *info.m_colourTransformation
                                              : MJGeometry::MJColourTransformation());
    m_flow->Draw(m_drawBuffer.get(), MJDrawRect(0, 0, 0, 0), m_drawSelection);
}
