/*
 * Makes new edit text fields on the stage and restyles existing ones while they are edited. The
 * creator builds a field, gives it the default styles, measures a line of them and derives the
 * automatic sizing and the page rectangle from that, before it goes on to in-place editing. The
 * in-place tool sends style changes to its base class through ZANEditTextStyling::Apply, which
 * decides how much text they cover. Both tools answer the toolbar's underline and full
 * justification updates themselves and hand other notifications to a base class.
 */
#include "basic-objects/objects/ZANEditTextTools.h"

#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/IZANViews.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIElement.h"

namespace
{
using Creator = ZANEditTextCreatorTool;
const MJOSGUID& FormatSource = MJATextUIElementSource::ms_guid;
} // namespace

// True means the element's state is settled and the caller must stop there; on false the caller
// passes the notification to its base class.
bool ZANEditTextStyling::UpdateFormatElement(MJUIEventNotification* notification, bool html,
                                             MJATextFormatEditController& controller)
{
    if (notification == nullptr || notification->GetElement() == nullptr ||
        notification->GetType() != MJUIEventNotification::EventUpdate)
        return false;
    MJUIElement* element = notification->GetElement();
    if (MJUIEventMapMatches(FormatSource, MJATextUIElementSource::UnderlineId,
                            MJUIEventNotification::EventUpdate, *notification))
    {
        if (html)
            controller.OnUnderlineUpdate(element);
        else
            element->Enable(false);
        return true;
    }
    if (MJUIEventMapMatches(FormatSource, MJATextUIElementSource::FullJustifyId,
                            MJUIEventNotification::EventUpdate, *notification))
    {
        // Unlike underline, this does not depend on html.
        element->Enable(false);
        return true;
    }
    return false;
}

// ZANEditTextCreatorTool

const MJUIEventMapEntry<Creator> Creator::ms_event_map[] = {
    {FormatSource, MJATextUIElementSource::UnderlineId, MJUIEventNotification::EventUpdate,
     &Creator::OnUnderlineUpdate},
    {FormatSource, MJATextUIElementSource::FullJustifyId, MJUIEventNotification::EventUpdate,
     &Creator::OnFullJustificationUpdate},
};
// The header declares the array without a bound, so its size is known only after the definition
// above.
const int Creator::ms_event_map_total = static_cast<int>(std::size(ms_event_map));

ZANEditTextCreatorTool::ZANEditTextCreatorTool(IZANFrameView* frameView)
    : ZANObjectCreatorTool(frameView, true)
{
    // The new field itself shows the dragged area.
    m_drawDragRect = false;
}

ZANEditTextCreatorTool::~ZANEditTextCreatorTool()
{
    m_editText.Free();
}

bool ZANEditTextCreatorTool::ProcessUINotification(MJUIEventNotification* notification)
{
    // An update matched here goes no further, so the style controller cannot set those two buttons
    // again.
    if (MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification))
        return true;
    return ZANTextCurrentStyleController::ProcessUINotification(notification);
}

// Needs no look at the options: a new field starts with the default ones, 1 + 2 + 16 = 19, which
// do not include OptionHTML (8).
void ZANEditTextCreatorTool::OnUnderlineUpdate(MJUIElement* element)
{
    element->Enable(false);
}

void ZANEditTextCreatorTool::OnFullJustificationUpdate(MJUIElement* element)
{
    element->Enable(false);
}

void ZANEditTextCreatorTool::InitialiseCommand()
{
    GetCommand()->SetDescription("Create Edit Text");
}

MJString ZANEditTextCreatorTool::GetToolName() const
{
    return MJString("Edit Text Tool");
}

void ZANEditTextCreatorTool::CreateObject(bool clicked, const MJDrawSize& size)
{
    m_editText = MJAutoInterface2<ZANEditTextObject>(new ZANEditTextObject);
    m_object.Assign(m_editText.Get());

    NameNewObject(*m_editText);

    // The styles come first because the line height below is measured from the styled text.
    ZANTextCreatorTool::ApplyDefaultStyles(*m_editText, true);
    MJATextFormattedFlow& flow = m_editText->GetTextFlow();
    // In twips: a text height of 14 gives (14 + 2) * 20 = 320. It is read before ReplaceSelection
    // changes the text.
    const int lineHeight = (flow.GetTextHeight() + 2) * 20;
    flow.ReplaceSelection("");

    MJAutoPtr2<ZANEditTextObjectProperties> properties(
        new ZANEditTextObjectProperties(m_editText->GetProperties()));
    properties->SetAutoWidth(clicked);
    // With a line of 320, a drag 300 high still follows its text, while one 900 high keeps its own
    // height.
    properties->SetAutoHeight(clicked || size.cy <= lineHeight);
    m_editText->SetProperties(properties, nullptr);

    const MJDrawSize twips =
        clicked ? MJDrawSize(200, lineHeight) : MJDrawSize(size.cx, std::max(size.cy, lineHeight));
    // Twips become whole pixels, 20 to each, rounded down after 2 is taken off: a click's width of
    // 200 gives 9, and a line of 320 gives 15.
    m_editText->SetPageRect(MJDrawRect(0, 0, (twips.cx - 2) / 20, (twips.cy - 2) / 20), nullptr);
    m_editText->UpdateSize(nullptr);
}

void ZANEditTextCreatorTool::CreationFinished()
{
    EditNewObjectInPlace();
}

// ZANEditTextEditInPlaceTool

ZANEditTextEditInPlaceTool::ZANEditTextEditInPlaceTool(ZANEditTextObject* object,
                                                       MJAutoInterface2<ZANObjectInstance> instance,
                                                       ZANObjectEditInPlaceController* controller)
    : ZANTextEditInPlaceToolBase(object, instance, controller)
{
    m_editText.Assign(object);
}

ZANEditTextEditInPlaceTool::~ZANEditTextEditInPlaceTool()
{
    m_editText.Free();
}

// Read from the object at each call, so a change of the option counts from the next style change
// or toolbar update.
bool ZANEditTextEditInPlaceTool::IsHTML() const
{
    return (m_editText->GetProperties().m_options & ZANEditTextObjectProperties::OptionHTML) != 0;
}

void ZANEditTextEditInPlaceTool::ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style)
{
    if (GetText() == nullptr)
        return;
    // The base class is named in full because a plain call would enter this override again without
    // end. In a plain field with characters 3 to 5 selected, the base sees the whole text
    // selected, and 3 to 5 is selected again afterwards.
    ZANEditTextStyling::Apply(*GetText(), IsHTML(),
                              [&] { ZANTextEditInPlaceToolBase::ChangetItemStyle(style); });
    // Comes after Apply, which restores the selection as its last step.
    UpdateCaret();
}

void ZANEditTextEditInPlaceTool::ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style)
{
    if (GetText() == nullptr)
        return;
    ZANEditTextStyling::Apply(*GetText(), IsHTML(),
                              [&] { ZANTextEditInPlaceToolBase::ChangeParagraphStyle(style); });
    UpdateCaret();
}

bool ZANEditTextEditInPlaceTool::ProcessUINotification(MJUIEventNotification* notification)
{
    if (ZANEditTextStyling::UpdateFormatElement(notification, IsHTML(), *this))
        return true;
    return ZANTextEditInPlaceToolBase::ProcessUINotification(notification);
}
