/*
 * Makes a new text object ready for typing. CreateObject sets the growth properties, the page and
 * the default styles in that order and measures last; CreationFinished then opens the object for
 * editing in place. ApplyDefaultStyles leaves a selected space behind, which its caller has to
 * remove.
 */
#include "basic-objects/objects/ZANTextCreatorTool.h"

#include "basic-objects/objects/ZANTextEditInPlaceTool.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/ZANTextOptions.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/IZANViews.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"

ZANTextCreatorTool::ZANTextCreatorTool(IZANFrameView* frameView)
    : ZANObjectCreatorTool(frameView, true)
{
}

ZANTextCreatorTool::~ZANTextCreatorTool()
{
    m_text.Free();
}

void ZANTextCreatorTool::ApplyDefaultStyles(ZANTextObjectBase& object, bool editText)
{
    MJAutoInterface2<ZANTextOptions> options = ZANTextOptions::Get();
    MJAutoInterface2<MJATextItemStyle> item(new MJATextItemStyle(options->GetItemStyle().Get()));
    MJAutoInterface2<MJATextParagraphStyle> paragraph(
        new MJATextParagraphStyle(options->GetParagraphStyle().Get()));
    if (editText)
    {
        // A field keeps one font, size and colour; underline and full
        // justification have no place in it.
        item->SetUnderline(false);
        if (paragraph->GetJustification() == MJATextParagraphStyle::Full)
            paragraph->SetJustification(MJATextParagraphStyle::Left);
    }
    MJATextFormattedFlow& flow = object.GetTextFlow();
    // Styles are applied to a selection, and an empty flow has nothing to select, so a space
    // stands in: it is inserted, selected as 0 to 1 and styled.
    flow.ReplaceSelection(" ");
    flow.SetSelection(0, 1);
    flow.SetItemStyle(item);
    flow.SetParagraphStyle(paragraph);
}

void ZANTextCreatorTool::InitialiseCommand()
{
    GetCommand()->SetDescription("Create Text");
}

MJString ZANTextCreatorTool::GetToolName() const
{
    return MJString("Text Tool");
}

void ZANTextCreatorTool::CreateObject(bool clicked, const MJDrawSize& size)
{
    m_text = MJAutoInterface2<ZANTextObject>(new ZANTextObject);
    m_object.Assign(m_text.Get());

    NameNewObject(*m_text);

    MJAutoPtr2<ZANTextObjectProperties> properties(
        new ZANTextObjectProperties(m_text->GetProperties()));
    properties->SetAutoWidth(clicked);
    properties->SetAutoHeight(true);
    m_text->SetProperties(properties, nullptr);

    // A click has no dragged size and starts from 200 twips each way, a page of 10 by 10. A drag
    // of 3010 twips gives 150, the remainder being cut off.
    const MJDrawSize twips = clicked ? MJDrawSize(200, 200) : size;
    m_text->SetPageRect(MJDrawRect(0, 0, twips.cx / 20, twips.cy / 20), nullptr);

    ApplyDefaultStyles(*m_text, false);
    // This deletes the space that ApplyDefaultStyles left selected. The size is updated only
    // afterwards, so the space does not count in it.
    m_text->GetTextFlow().ReplaceSelection("");
    m_text->UpdateSize(nullptr);
}

void ZANTextCreatorTool::CreationFinished()
{
    EditNewObjectInPlace();
}
