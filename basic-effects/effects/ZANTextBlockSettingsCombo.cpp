/*
 * Builds in code the face picture and the popup dialog of the block settings field, and carries
 * values between the popup's controls and the settings the field holds. Both resources must be in
 * the module before the constructor loads the face or a popup is created, so both of those places
 * register them first. The popup fills its controls from the combo when it opens; after that, a
 * command from a radio button, the check or the factor box reads all the controls back and hands
 * the combo a complete set, which the combo stores before it notifies.
 */
#include "basic-effects/effects/ZANTextBlockSettingsCombo.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJDialogComboPopup.h"
#include "controls/MJDialogHelper.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <utility>

namespace
{
using Combo = ZANTextBlockSettingsCombo;
// Shared by the two group boxes, which are never looked up by id, so it need not be unique.
constexpr unsigned LabelId = 0xFFFF;
constexpr int FaceWidth = 24;
constexpr int FaceHeight = 16;

// The work sits in the initialiser of a static local, so it runs at the first call only and later
// calls cost nothing. That lets the constructor and CreatePopup both call it without adding the
// resources twice.
void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        MJOSModule& module = ZANGetBasicEffectsModule();
        // The face: three blocks of text in a row, the middle one raised.
        MJBitmap face(FaceWidth, FaceHeight);
        face.Fill(MJRGB(192, 192, 192));
        // Each block is 5 pixels wide and 6 high, at a pitch of 7. They start at x = 2, 9 and 16,
        // so the last ends at column 20 of 24; the middle one covers rows 3 to 8, the others rows
        // 6 to 11.
        for (int block = 0; block < 3; ++block)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 5; ++x)
                    face.SetPixel(2 + block * 7 + x, (block == 1 ? 3 : 6) + y, MJRGB(0, 0, 0));
        MJAddBitmapResource(module, Combo::ms_face_bitmap_id, std::move(face));

        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        MJDialogResource popup;
        popup.id = Combo::ms_popup_template_id;
        popup.style = MJWS::Popup | MJWS::Border | MJDS::SetFont;
        popup.exStyle = MJWSEx::Topmost | MJWSEx::ToolWindow;
        popup.cx = 150;
        popup.cy = 98;
        popup.fontFace = "MS Sans Serif";
        popup.pointSize = 8;
        // The Group style on the first radio button of each set, and on the control that follows
        // the set, bounds the buttons that switch each other off. Without it on the "Divide into"
        // box and on the alternate check, picking a division could clear the order. A control
        // added between the radio buttons must not carry it.
        popup.controls = {
            {"Button", "Order", LabelId, Group, 4, 2, 68, 52},
            {"Button", "Forward", Combo::ms_order_ids[0], Radio | MJWS::Group | MJWS::TabStop, 10,
             13, 56, 10},
            {"Button", "Backward", Combo::ms_order_ids[1], Radio, 10, 26, 56, 10},
            {"Button", "Random", Combo::ms_order_ids[2], Radio, 10, 39, 56, 10},
            {"Button", "Divide into", LabelId, Group | MJWS::Group, 78, 2, 68, 52},
            {"Button", "Letters", Combo::ms_division_ids[0], Radio | MJWS::Group | MJWS::TabStop,
             84, 13, 56, 10},
            {"Button", "Words", Combo::ms_division_ids[1], Radio, 84, 26, 56, 10},
            {"Button", "Lines", Combo::ms_division_ids[2], Radio, 84, 39, 56, 10},
            {"Button", "Show alternate text together", Combo::ms_alternate_id,
             MJWS::Visible | MJWS::Group | MJWS::TabStop | MJBS::AutoCheckBox, 4, 60, 142, 10},
            {"Static", "Factor", Combo::ms_factor_label_id, MJWS::Visible, 16, 78, 24, 8},
            {MJIntegerEditBox::ClassName, "", Combo::ms_factor_id,
             MJWS::Visible | MJWS::TabStop | MJWS::Border, 44, 76, 40, 14},
        };
        MJAddDialogResource(module, popup);
        return true;
    }();
    (void)registered;
}
} // namespace

// The popup keeps no settings of its own: it reads them from the combo and writes them back
// through PopupStored. It holds the combo by reference, so the combo has to outlive it.
class ZANTextBlockSettingsComboPopup : public MJDialogComboPopup
{
public:
    explicit ZANTextBlockSettingsComboPopup(ZANTextBlockSettingsCombo& combo)
        : MJDialogComboPopup(&combo, ZANGetBasicEffectsModule(), Combo::ms_popup_template_id),
          m_combo(combo)
    {
    }

protected:
    // Fills the controls before m_initialised is set, so that notifications sent by the filling
    // itself are not taken for choices. The factor's spin range is set before its value, and
    // UpdateEnabled comes after the check is filled because it reads the check back from the
    // control.
    bool OnInitDialog() override
    {
        MJDialogComboPopup::OnInitDialog();
        if (MJIntegerEditBox* box = Factor())
            box->CreateSpinButton(ZANTextBlockSettings::ms_min_factor,
                                  ZANTextBlockSettings::ms_max_factor, false);
        const ZANTextBlockSettings& settings = m_combo.GetSettings();
        const unsigned order = settings.m_flags & ZANTextBlockSettings::OrderMask;
        // An order or division outside the offered three gives -1, which matches no button.
        // Opening the popup then changes nothing, but the first Store turns the missing choice
        // into 0.
        int orderIndex = order <= ZANTextBlockSettings::OrderRandom ? static_cast<int>(order) : -1;
        int division = settings.m_division <= 2 ? static_cast<int>(settings.m_division) : -1;
        int alternate = (settings.m_flags & ZANTextBlockSettings::ms_alternate_flag) ? 1 : 0;
        MJDataExchange exchange(*this, false);
        exchange.Radio(Combo::ms_order_ids[0], orderIndex);
        exchange.Radio(Combo::ms_division_ids[0], division);
        exchange.Check(Combo::ms_alternate_id, alternate);
        if (MJIntegerEditBox* box = Factor())
            box->SetValue(settings.m_factor, true);
        UpdateEnabled();
        m_initialised = true;
        return true;
    }

    // Stores only once the controls are filled, yet passes each command on to the base class,
    // those during the filling too. Automatic radio buttons and checks have already changed when
    // their click arrives, so Store can read the new state straight from the controls.
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        if (m_initialised)
        {
            const bool radio =
                std::find(std::begin(Combo::ms_order_ids), std::end(Combo::ms_order_ids), id) !=
                    std::end(Combo::ms_order_ids) ||
                std::find(std::begin(Combo::ms_division_ids), std::end(Combo::ms_division_ids),
                          id) != std::end(Combo::ms_division_ids);
            if (radio && code == MJBN::Clicked)
                Store(MJDialogCombo::NotifyChosen);
            else if (id == Combo::ms_alternate_id && code == MJBN::Clicked)
            {
                UpdateEnabled();
                Store(MJDialogCombo::NotifyChosen);
            }
            else if (id == Combo::ms_factor_id && code == MJEN::KillFocus)
                Store(MJDialogCombo::NotifyChosen);
            else if (id == Combo::ms_factor_id && code == MJEN::Change)
                Store(MJDialogCombo::NotifyChanging);
        }
        return MJDialogComboPopup::OnCommand(id, code, control);
    }

private:
    MJIntegerEditBox* Factor() const
    {
        return dynamic_cast<MJIntegerEditBox*>(GetDlgItem(Combo::ms_factor_id));
    }
    // Asks the control rather than the combo's settings, which still hold the old state while a
    // click is being handled.
    bool Alternate()
    {
        int alternate = 0;
        MJDataExchange exchange(*this, true);
        exchange.Check(Combo::ms_alternate_id, alternate);
        return alternate != 0;
    }
    // The factor counts only while the groups are on.
    void UpdateEnabled()
    {
        MJDialogHelper::EnableControls(*this, {Combo::ms_factor_label_id, Combo::ms_factor_id},
                                       Alternate());
    }
    // Collects a full set from the controls and passes it on with the notification code. The flags
    // are rebuilt from nothing: Random with the alternate check gives 2 | 0x10 = 0x12, and no
    // other bits survive. Where no button of a set is checked, the index -1 becomes 0, meaning
    // forward or letters.
    void Store(int code)
    {
        int order = -1, division = -1;
        {
            MJDataExchange exchange(*this, true);
            exchange.Radio(Combo::ms_order_ids[0], order);
            exchange.Radio(Combo::ms_division_ids[0], division);
        }
        // Starting from the combo's settings keeps its factor if the edit box cannot be found.
        ZANTextBlockSettings settings = m_combo.GetSettings();
        settings.m_flags = static_cast<unsigned>(order >= 0 && order <= 2 ? order : 0);
        if (Alternate())
            settings.m_flags |= ZANTextBlockSettings::ms_alternate_flag;
        if (MJIntegerEditBox* box = Factor())
            settings.m_factor = box->GetValue();
        settings.m_division = static_cast<unsigned>(division >= 0 && division <= 2 ? division : 0);
        m_combo.PopupStored(settings, code);
    }

    ZANTextBlockSettingsCombo& m_combo;
    bool m_initialised = false;
};

ZANTextBlockSettingsCombo::ZANTextBlockSettingsCombo()
{
    RegisterResources();
    SetFaceImage(MJLoadBitmapResource(ZANGetBasicEffectsModule(), ms_face_bitmap_id));
}

ZANTextBlockSettingsCombo::~ZANTextBlockSettingsCombo() = default;

// The rectangle has to be read before the placeholder is destroyed. The combo takes over the same
// id, so the dialog can go on addressing the field by it.
bool ZANTextBlockSettingsCombo::CreateOverPlaceholder(MJWnd& dialog, unsigned id)
{
    MJWnd* placeholder = dialog.GetDlgItem(id);
    if (placeholder == nullptr)
        return false;
    const MJDrawRect rect = dialog.ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    return Create(rect, &dialog, id);
}

// Sends no notification, so a panel can fill the field without its own change handler running.
// Before the window exists only the value is kept.
void ZANTextBlockSettingsCombo::SetSettings(const ZANTextBlockSettings& settings)
{
    m_settings = settings;
    if (IsWindow())
        Invalidate(false);
}

std::unique_ptr<MJDialogComboPopup> ZANTextBlockSettingsCombo::CreatePopup()
{
    RegisterResources();
    return std::make_unique<ZANTextBlockSettingsComboPopup>(*this);
}

void ZANTextBlockSettingsCombo::PopupOpening()
{
    m_openedWith = m_settings;
}

// Returns whether anything was put back, so that a popup closed with unchanged settings does not
// count as a change.
bool ZANTextBlockSettingsCombo::RestoreValue()
{
    if (m_settings == m_openedWith)
        return false;
    m_settings = m_openedWith;
    return true;
}

void ZANTextBlockSettingsCombo::CalculateRects(const MJDrawRect& client, MJDrawRect& image,
                                               MJDrawRect& button, MJDrawRect& text)
{
    // The base class places the picture and the button first; the text then gets zero width, its
    // left and right edges both at the picture's right.
    MJDialogCombo::CalculateRects(client, image, button, text);
    text = MJDrawRect(image.right, client.top, image.right, client.bottom);
}

// Stores first, so that whoever handles the notification already gets the new settings from
// GetSettings.
void ZANTextBlockSettingsCombo::PopupStored(const ZANTextBlockSettings& settings, int code)
{
    m_settings = settings;
    if (code == NotifyChanging)
        PopupChanging();
    else
        NotifyParent(code);
}
