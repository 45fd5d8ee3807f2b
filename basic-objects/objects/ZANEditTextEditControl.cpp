/*
 * Shows an edit text definition as a properties page above a rich-text window, and writes changes
 * made on the page back to the object. Control notifications reach OnPageCommand, which leads to
 * Apply; that builds fresh properties from the controls and stores them inside one command. In the
 * other direction LoadControls fills the controls from the object: on SetObject, when the page is
 * initialised and when ObjectChanged runs. The enclosing control, the page and the text window
 * hold their own references to the same object, so a change of object has to be passed to both
 * parts.
 */
#include "basic-objects/objects/ZANEditTextEditControl.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANEditTextCharacterSettingsDialog.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANEditTextTools.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "text/MJATextEditAction.h"

namespace
{
using Page = ZANEditTextPropertiesControl;
using Properties = ZANEditTextObjectProperties;
// Shared by the labels and group boxes, which the code below never looks up by id.
constexpr unsigned LabelId = 0xFFFF;

// Each option's check box.
struct OptionBox
{
    unsigned id;
    int option;
};
// LoadControls and Apply both walk this table, so a new option needs a row here, a control in the
// template and a case in OnPageCommand. The length limit has no row because it is stored in
// m_maxLength and not as an option bit.
constexpr OptionBox ms_option_boxes[] = {
    {Page::ms_border_id, Properties::OptionBorder},
    {Page::ms_word_wrap_id, Properties::OptionWordWrap},
    {Page::ms_device_fonts_id, Properties::OptionDeviceFonts},
    {Page::ms_html_id, Properties::OptionHTML},
    {Page::ms_multiline_id, Properties::OptionMultiline},
    {Page::ms_password_id, Properties::OptionPassword},
    {Page::ms_read_only_id, Properties::OptionReadOnly},
    {Page::ms_no_selection_id, Properties::OptionNoSelect},
};

void RegisterResources()
{
    // The initialiser of a local static runs once, so later pages reuse the control classes and
    // the template instead of adding them again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        // An auto check box toggles itself before its click is reported. OnHTMLClicked and Apply
        // rely on that: they read the new state from the box.
        constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
        constexpr std::uint32_t Box = Tab | MJWS::Border | MJES::AutoHScroll;
        // Positions and sizes are in dialog units, which scale with the dialog font. The size in
        // pixels is therefore known only once the page exists, and OnCreate measures it there.
        MJDialogResource page{Page::ms_template_id,
                              "Edit Text",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              250,
                              114,
                              "MS Sans Serif",
                              8};
        // Check boxes stand 14 units apart in two columns, appearance at x 14 and behaviour at x
        // 135. The doubled ampersand shows as a single one; a lone one would mark a keyboard
        // mnemonic.
        page.controls = {
            {"Static", "Variable:", LabelId, Shown, 7, 9, 36, 8},
            {"Edit", "", Page::ms_variable_id, Box, 46, 7, 197, 12},
            {"Button", "Appearance", LabelId, Shown | MJBS::GroupBox, 7, 24, 115, 82},
            {"Button", "Border && background", Page::ms_border_id, Check, 14, 36, 104, 10},
            {"Button", "Word wrap", Page::ms_word_wrap_id, Check, 14, 50, 104, 10},
            {"Button", "Device fonts", Page::ms_device_fonts_id, Check, 14, 64, 104, 10},
            {"Button", "HTML Formatting", Page::ms_html_id, Check, 14, 78, 104, 10},
            {"Button", "Character Info...", Page::ms_character_info_id, Tab | MJBS::PushButton, 14,
             90, 70, 13},
            {"Button", "Behaviour", LabelId, Shown | MJBS::GroupBox, 128, 24, 115, 82},
            {"Button", "Multiline", Page::ms_multiline_id, Check, 135, 36, 104, 10},
            {"Button", "Password", Page::ms_password_id, Check, 135, 50, 104, 10},
            {"Button", "Read only", Page::ms_read_only_id, Check, 135, 64, 104, 10},
            {"Button", "No selection", Page::ms_no_selection_id, Check, 135, 78, 104, 10},
            {"Button", "Limit length", Page::ms_limit_length_id, Check, 135, 92, 56, 10},
            {MJIntegerEditBox::ClassName, "", Page::ms_max_length_id, Box, 193, 90, 40, 12},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        return true;
    }();
    (void)registered;
}

// Reads the stored option and not the check box, so during a click it still gives the state before
// the change.
bool HasHTML(const ZANEditTextObject& object)
{
    return (object.GetProperties().m_options & Properties::OptionHTML) != 0;
}
} // namespace

// ZANEditTextControl

ZANEditTextControl::ZANEditTextControl() = default;

ZANEditTextControl::~ZANEditTextControl()
{
    m_editText.Free();
}

// The typed reference is kept beside the base's attachment because IsHTML needs the edit text's
// own properties.
void ZANEditTextControl::SetObject(ZANEditTextObject* object)
{
    m_editText.Assign(object);
    AttachTextObject(object);
}

void ZANEditTextControl::Detach()
{
    m_editText.Free();
    AttachTextObject(nullptr);
}

// False as well when no object is attached.
bool ZANEditTextControl::IsHTML() const
{
    return m_editText && HasHTML(*m_editText);
}

void ZANEditTextControl::ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style)
{
    if (GetText() == nullptr)
        return;
    // The lambda makes the actual style change; Apply gets the text and the HTML state to decide
    // what the change covers. ChangeParagraphStyle goes the same way.
    ZANEditTextStyling::Apply(*GetText(), IsHTML(), [&] { ChangeStyleOnly(style); });
    UpdateFromText();
}

void ZANEditTextControl::ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style)
{
    if (GetText() == nullptr)
        return;
    ZANEditTextStyling::Apply(*GetText(), IsHTML(), [&] { ChangeStyleOnly(style); });
    UpdateFromText();
}

// The format elements that depend on the HTML option are handled first; what is not claimed there
// falls through to the general text control.
bool ZANEditTextControl::ProcessUINotification(MJUIEventNotification* notification)
{
    if (ZANEditTextStyling::UpdateFormatElement(notification, IsHTML(), *this))
        return true;
    return ZANTextControl::ProcessUINotification(notification);
}

// ZANEditTextPropertiesControl

const char* const ZANEditTextPropertiesControl::ms_html_question =
    "This edit text contains formatting that will be lost without the HTML formatting option. "
    "Either the style changes during the text, or underline is used.\nDo you wish to continue?";

ZANEditTextPropertiesControl::ZANEditTextPropertiesControl() : ZANObjectPropertyPage(ms_template_id)
{
    RegisterResources();
}

ZANEditTextPropertiesControl::~ZANEditTextPropertiesControl()
{
    // Done in this destructor because, once it has finished, virtual calls such as OnPageCommand
    // no longer reach this class.
    DestroyPage();
}

void ZANEditTextPropertiesControl::SetObject(ZANEditTextObject* object)
{
    // The object may come before or after the page window: without a window LoadControls returns
    // at once, and OnInitPage calls it again.
    m_object.Assign(object);
    LoadControls();
}

void ZANEditTextPropertiesControl::OnInitPage()
{
    if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_max_length_id)))
    {
        // The 10 is what the box shows while the field has no limit, since LoadControls writes to
        // it only when a limit is stored. Ticking the limit for the first time thus starts at 10.
        box->CreateSpinButton(1, 32000);
        box->SetValue(10);
    }
    LoadControls();
}

void ZANEditTextPropertiesControl::LoadControls()
{
    if (!m_object || !HasWindow())
        return;
    const Properties& properties = m_object->GetProperties();
    // The flag covers just the writes to the controls, marking them as coming from the object and
    // not from the user.
    m_updating = true;
    if (MJWnd* variable = GetControl(ms_variable_id))
        variable->SetWindowText(static_cast<const char*>(properties.m_variableName));
    for (const OptionBox& box : ms_option_boxes)
        SetChecked(box.id, (properties.m_options & box.option) != 0);
    // A maximum length of -1 means no limit. The number box then keeps its former value, so
    // ticking the limit again brings that number back.
    SetChecked(ms_limit_length_id, properties.m_maxLength != -1);
    if (properties.m_maxLength != -1)
        if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_max_length_id)))
            box->SetValue(properties.m_maxLength);
    m_updating = false;
    UpdateEnabled();
}

void ZANEditTextPropertiesControl::UpdateEnabled()
{
    if (MJWnd* box = GetControl(ms_max_length_id))
        box->EnableWindow(IsChecked(ms_limit_length_id));
}

bool ZANEditTextPropertiesControl::OnPageCommand(unsigned id, unsigned code)
{
    switch (id)
    {
    case ms_border_id:
    case ms_multiline_id:
    case ms_word_wrap_id:
    case ms_device_fonts_id:
    case ms_password_id:
    case ms_read_only_id:
    case ms_no_selection_id:
    case ms_limit_length_id:
        // Check boxes take effect at the click; other notifications from them are left unhandled.
        if (code != MJBN::Clicked)
            return false;
        Apply();
        return true;
    case ms_html_id:
        if (code != MJBN::Clicked)
            return false;
        OnHTMLClicked();
        return true;
    case ms_variable_id:
    case ms_max_length_id:
        // The two edit boxes are applied when they lose the focus, so typing a name of ten letters
        // makes one change and not ten.
        if (code != MJEN::KillFocus)
            return false;
        Apply();
        return true;
    case ms_character_info_id:
        if (code != MJBN::Clicked || !m_object)
            return false;
        {
            ZANEditTextCharacterSettingsDialog dialog(m_object.Get(), GetDialog());
            dialog.DoModal();
        }
        return true;
    default:
        return false;
    }
}

void ZANEditTextPropertiesControl::OnHTMLClicked()
{
    if (!m_object || !HasWindow())
        return;
    // The box already shows the new state while the object still holds the old one, so both tests
    // together mean the option is being turned off. The question comes up only if the text would
    // lose something.
    if (!IsChecked(ms_html_id) && HasHTML(*m_object) && !IsTextPlain(*m_object) &&
        MJDialogService::MessageBox(GetDialog(), ms_html_question, "Edit Text",
                                    MJMB::OKCancel | MJMB::IconQuestion) != MJID::OK)
    {
        // After a refusal the object is unchanged, so loading from it ticks the box again.
        LoadControls();
        return;
    }
    Apply();
}

void ZANEditTextPropertiesControl::Apply()
{
    if (!m_object || !HasWindow())
        return;
    // A reference of its own keeps the object alive until the command is done, even if m_object is
    // reassigned meanwhile.
    MJAutoInterface2<ZANEditTextObject> object = m_object;
    ApplyAsCommand(*object, "Change Edit Text",
                   [&](MJEditor::MJCommand* command)
                   {
                       MJAutoPtr2<Properties> copy(new Properties(object->GetProperties()));
                       // Has to come before SetProperties: HasHTML looks at the object's stored
                       // options, and after the new ones are in it could no longer tell that HTML
                       // is being turned off. Both changes go into the same command.
                       if (!IsChecked(ms_html_id) && HasHTML(*object))
                           MakeTextPlain(*object, command);
                       if (MJWnd* variable = GetControl(ms_variable_id))
                           copy->m_variableName = variable->GetWindowText().c_str();
                       // The options are rebuilt from zero, so a bit without a row in
                       // ms_option_boxes does not survive an Apply.
                       copy->m_options = 0;
                       for (const OptionBox& box : ms_option_boxes)
                           if (IsChecked(box.id))
                               copy->m_options |= box.option;
                       // Stays at -1, no limit, unless the limit is ticked and the number box is
                       // found.
                       copy->m_maxLength = -1;
                       if (IsChecked(ms_limit_length_id))
                           if (auto* box =
                                   dynamic_cast<MJIntegerEditBox*>(GetControl(ms_max_length_id)))
                               copy->m_maxLength = box->GetValue();
                       object->SetProperties(copy, command);
                   });
    UpdateEnabled();
}

bool ZANEditTextPropertiesControl::IsTextPlain(const ZANEditTextObject& object)
{
    MJATextFlow::Accessor accessor(&object.GetTextFlow());
    const MJAutoInterface2<const MJATextParagraphStyle> firstParagraph =
        accessor.GetParagraphStyle();
    const MJAutoInterface2<const MJATextItemStyle> firstItem = accessor.GetItemStyle();
    do
    {
        const MJAutoInterface2<const MJATextParagraphStyle>& paragraph =
            accessor.GetParagraphStyle();
        if (paragraph && firstParagraph && *paragraph != *firstParagraph)
            return false;
        do
        {
            const MJAutoInterface2<const MJATextItemStyle>& item = accessor.GetItemStyle();
            // In a do loop, continue jumps to the condition, so an item without a style is skipped
            // and the walk still moves on.
            if (!item)
                continue;
            // Underline is tested apart from the comparison: a text underlined from end to end
            // matches its first item throughout, yet is not plain.
            if ((firstItem && *item != *firstItem) || item->GetUnderline())
                return false;
        } while (accessor.GotoNextTextItem());
    } while (accessor.GotoNextParagraph());
    return true;
}

void ZANEditTextPropertiesControl::MakeTextPlain(ZANEditTextObject& object,
                                                 MJEditor::MJCommand* command)
{
    // A text that is already plain adds no actions to the command.
    if (IsTextPlain(object))
        return;
    MJATextFormattedFlow& flow = object.GetTextFlow();
    const int anchor = flow.GetSelectionAnchour();
    const int active = flow.GetSelectionActive();
    const MJATextFlow::IndexType type = flow.GetInsertionType();
    // With the caret at the start, the flow gives the styles of the first paragraph and first
    // character. They are copied into new objects, so clearing the underline does not alter a
    // style the text is using.
    flow.SetSelection(0, 0);
    MJAutoInterface2<MJATextParagraphStyle> paragraph(
        new MJATextParagraphStyle(flow.GetParagraphStyle().Get()));
    MJAutoInterface2<MJATextItemStyle> item(new MJATextItemStyle(flow.GetItemStyle().Get()));
    item->SetUnderline(false);
    // The style changes below apply to the selection, so the whole text has to be selected before
    // they are made.
    flow.SetSelection(0, flow.GetLength());
    if (command != nullptr)
    {
        MJAutoPtr2<MJEditor::MJEditAction> setParagraph(new MJATextEditAction(&flow, paragraph));
        command->InsertDo(setParagraph);
        MJAutoPtr2<MJEditor::MJEditAction> setItem(new MJATextEditAction(&flow, item));
        command->InsertDo(setItem);
    }
    else
    {
        flow.SetParagraphStyle(paragraph);
        flow.SetItemStyle(item);
    }
    // The flow's selection was borrowed for the work above; the user's selection and insertion
    // type are put back on both paths.
    flow.SetSelection(anchor, active);
    flow.SetInsertionType(type);
}

// ZANEditTextEditControl

ZANEditTextEditControl::ZANEditTextEditControl()
    : ZANTextEditControlBase("ZANEditTextEditControl", new ZANEditTextControl)
{
}

ZANEditTextEditControl::~ZANEditTextEditControl()
{
    m_object.Free();
}

void ZANEditTextEditControl::SetObject(ZANEditTextObject* object)
{
    auto& text = static_cast<ZANEditTextControl&>(GetTextControl());
    // Detached while m_object still holds the old object, so the text window lets go before this
    // reference does. The cast above is valid because the constructor passes a ZANEditTextControl
    // to the base.
    if (m_object)
        text.Detach();
    m_object.Assign(object);
    SetTextObject(object);
    text.SetObject(object);
    m_properties.SetObject(object);
}

int ZANEditTextEditControl::OnCreate(MJCreateParams& params)
{
    if (ZANTextEditControlBase::OnCreate(params) == -1)
        return -1;
    if (!m_properties.CreateAtTemplateSize(this))
        return -1;
    // The page is measured at its template size. The height found here stays fixed and divides the
    // page from the text window.
    const MJDrawRect page = m_properties.GetWnd()->GetWindowRect();
    m_pageSize = MJDrawSize(page.Width(), page.Height());
    const MJDrawRect client = GetClientRect();
    // The layout is run by hand because the page height has only now become known.
    OnSize(MJSizeRestored, MJDrawSize(client.Width(), client.Height()));
    return 0;
}

void ZANEditTextEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANTextEditControlBase::OnSize(kind, size);
    // A size message may arrive before the page exists. Later the page follows the client width
    // but keeps its own height.
    if (m_properties.GetWnd() != nullptr)
        m_properties.Move(MJDrawRect(0, 0, size.cx, m_pageSize.cy));
}

MJDrawRect ZANEditTextEditControl::GetTextControlRect(MJDrawSize client) const
{
    // With a page height of 180, a client of 400 by 300 leaves the text the rows 180 to 300. In a
    // client only 100 high, top and bottom are both 180: the rectangle is empty and never
    // inverted.
    return MJDrawRect(0, m_pageSize.cy, client.cx, std::max(m_pageSize.cy, client.cy));
}

void ZANEditTextEditControl::ObjectChanged()
{
    ZANTextEditControlBase::ObjectChanged();
    // Brings the page in line with changes made elsewhere than on it.
    m_properties.LoadControls();
}
