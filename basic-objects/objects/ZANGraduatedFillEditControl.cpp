/*
 * Runs the property page of a graduated fill: controls show its gradient, type, angle and size, a
 * preview follows them, and finished changes go back to the object as a command. UpdateFromObject
 * carries the object's properties into the controls, and Apply carries the controls into a copy of
 * the properties. Changes still in progress reach only UpdatePreview, which reads the controls and
 * leaves the object alone. The object keeps sizes in twips while the boxes show whole pixels, so
 * Apply guards the remainder. The first page constructed registers the dialog template and the
 * bitmaps.
 */
#include "basic-objects/objects/ZANGraduatedFillEditControl.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANGraduatedFillPreviewCtrl.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJBitmapRadioButton.h"
#include "controls/MJColourGradientChild.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Page = ZANGraduatedFillEditControl;
using Properties = ZANGraduatedFillObjectProperties;

// For the group box, which the code never looks up; controls that are looked up need an id of
// their own.
constexpr unsigned LabelId = 0xFFFF;
constexpr int TwipsPerPixel = 20;
// The preview's and the dial's places in the page, in dialog units.
constexpr int PreviewX = 160, PreviewY = 7, PreviewWidth = 100, PreviewHeight = 100;
// The dial covers 110 to 146 across and 40 to 76 down, which keeps it above the Size box at 82 and
// left of the preview at 160.
constexpr int AngleX = 110, AngleY = 40, AngleSize = 36;

// Our own pictures of the two kinds of fill, on magenta.
MJBitmap MakeTypePicture(bool radial)
{
    // Each string is one row of 16 pixels, and each letter picks a colour from the table below.
    // Here the bands run from red through white to green; in the round picture they form rings
    // with green in the middle.
    const std::vector<std::string_view> linear = {
        "................", ".kkkkkkkkkkkkkk.", ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.",
        ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.",
        ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.",
        ".kRRRrrrwwwgggk.", ".kRRRrrrwwwgggk.", ".kkkkkkkkkkkkkk.", "................",
    };
    const std::vector<std::string_view> round = {
        "................", ".kkkkkkkkkkkkkk.", ".kRRRRRRRRRRRRk.", ".kRRRrrrrrrRRRk.",
        ".kRRrrwwwwrrRRk.", ".kRrrwwggwwrrRk.", ".kRrwwggggwwrRk.", ".kRrwggggggwrRk.",
        ".kRrwggggggwrRk.", ".kRrwwggggwwrRk.", ".kRrrwwggwwrrRk.", ".kRRrrwwwwrrRRk.",
        ".kRRRrrrrrrRRRk.", ".kRRRRRRRRRRRRk.", ".kkkkkkkkkkkkkk.", "................",
    };
    return MJBitmapFromRows(radial ? round : linear, {{'.', MJRGB(255, 0, 255)},
                                                      {'k', MJRGB(0, 0, 0)},
                                                      {'R', MJRGB(200, 0, 0)},
                                                      {'r', MJRGB(230, 120, 120)},
                                                      {'w', MJRGB(255, 255, 255)},
                                                      {'g', MJRGB(0, 160, 0)}});
}

void RegisterResources()
{
    // A static local is initialised once, so later pages skip the lambda and nothing is registered
    // twice.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        MJBitmapRadioButton::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Number = Tab | MJWS::Border;
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        MJDialogResource page{Page::ms_template_id,
                              "Graduated Fill",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              270,
                              150,
                              "MS Sans Serif",
                              8};
        // The gradient entry has style 0 and so stays hidden: it only marks the place that the
        // real gradient control takes in OnInitPage. The Group style on "Linear" and again on
        // "Size" bounds the radio group, so checking one of the two kinds clears the other.
        page.controls = {
            {"Static", "Colour Gradient", Page::ms_gradient_id, 0, 7, 7, 146, 26},
            {MJBitmapRadioButton::ClassName, "Linear", Page::ms_linear_id,
             Radio | MJWS::Group | MJWS::TabStop, 7, 40, 22, 20},
            {MJBitmapRadioButton::ClassName, "Radial", Page::ms_radial_id, Radio, 33, 40, 22, 20},
            {"Button", "Size", LabelId, Shown | MJBS::GroupBox | MJWS::Group, 7, 82, 146, 48},
            {"Static", "Fill Width:", Page::ms_width_label_id, Shown, 14, 96, 60, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_width_id, Number, 76, 94, 40, 12},
            {"Static", "Fill Height:", Page::ms_height_label_id, Shown, 14, 112, 60, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_height_id, Number, 76, 110, 40, 12},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        MJAddBitmapResource(ZANGetBasicObjectsModule(), Page::ms_linear_bitmap_id,
                            MakeTypePicture(false));
        MJAddBitmapResource(ZANGetBasicObjectsModule(), Page::ms_radial_bitmap_id,
                            MakeTypePicture(true));
        return true;
    }();
    (void)registered;
}

// The fallback covers a missing dialog, a missing control and a control of another class, since
// dynamic_cast gives null for the last two.
int BoxValue(MJWnd* dialog, unsigned id, int fallback)
{
    auto* box = dialog ? dynamic_cast<MJIntegerEditBox*>(dialog->GetDlgItem(id)) : nullptr;
    return box != nullptr ? box->GetValue() : fallback;
}

// The fill's stops as the gradient control holds them: the first ones (in
// ratio order) when there are more than it has room for.
MJColourGradient ToGradient(const Properties& p)
{
    // Stops past MaxStops are left out of the control only; the object keeps them until the
    // gradient itself is edited.
    const int count = std::min(static_cast<int>(p.m_stops.size()), MJColourGradient::MaxStops);
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> ratios;
    for (int i = 0; i < count; ++i)
    {
        colours.push_back(p.m_stops[static_cast<std::size_t>(i)].colour);
        // Clamped before the cast, which would otherwise wrap: a ratio of 300 would become 44
        // instead of 255.
        ratios.push_back(static_cast<std::uint8_t>(
            std::clamp(p.m_stops[static_cast<std::size_t>(i)].ratio, 0, 255)));
    }
    MJColourGradient gradient;
    gradient.Set(count, colours.data(), ratios.data());
    return gradient;
}
} // namespace

ZANGraduatedFillEditControl::ZANGraduatedFillEditControl() : ZANObjectPropertyPage(ms_template_id)
{
    // The template must be registered before a page window can be built from it.
    RegisterResources();
}

ZANGraduatedFillEditControl::~ZANGraduatedFillEditControl()
{
    // Done in the destructor's body because the child controls are members and are destroyed only
    // after it, so they still exist while the window goes.
    DestroyPage();
}

void ZANGraduatedFillEditControl::SetObject(ZANGraduatedFillObject* object)
{
    m_object.Assign(object);
    // Without a window the object is only remembered, and OnInitPage fills the controls later. A
    // null object leaves the controls as they are.
    if (HasWindow())
        UpdateFromObject();
}

// The hints are not examined: any update refills the whole page from the object.
void ZANGraduatedFillEditControl::Update(const MJEditor::MJUpdateHintList&)
{
    if (m_object && HasWindow())
        UpdateFromObject();
}

// The template supplies the plain controls; the gradient, the dial and the preview are created
// here in code. The object's values go in last, once every control they need is there.
void ZANGraduatedFillEditControl::OnInitPage()
{
    m_updating = true;
    m_gradient = std::make_unique<MJColourGradientChild>();
    m_gradient->CreateOver(GetControl(ms_gradient_id));
    if (auto* linear = dynamic_cast<MJBitmapButton*>(GetControl(ms_linear_id)))
        linear->SetBitmapFromResource(ZANGetBasicObjectsModule(), ms_linear_bitmap_id);
    if (auto* radial = dynamic_cast<MJBitmapButton*>(GetControl(ms_radial_id)))
        radial->SetBitmapFromResource(ZANGetBasicObjectsModule(), ms_radial_bitmap_id);
    for (unsigned id : {ms_width_id, ms_height_id})
        if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetControl(id)))
        {
            // The range is in pixels, so the arrows reach at most 2000 * 20 = 40000 twips.
            box->CreateSpinButton(0, 2000);
            box->SetKillFocusOnSpinEnd(true);
        }
    MJDrawRect angleRect(AngleX, AngleY, AngleX + AngleSize, AngleY + AngleSize);
    // The constants are in dialog units, which depend on the dialog's font, so they must be
    // converted to pixels before the control is created.
    GetDialog()->MapDialogRect(angleRect);
    m_angle = std::make_unique<MJAngleControl2>();
    m_angle->Create(angleRect, GetDialog(), ms_angle_id);
    MJDrawRect previewRect(PreviewX, PreviewY, PreviewX + PreviewWidth, PreviewY + PreviewHeight);
    GetDialog()->MapDialogRect(previewRect);
    m_preview = std::make_unique<ZANGraduatedFillPreviewCtrl>();
    m_preview->Create(previewRect, GetDialog(), ms_preview_id);
    m_updating = false;
    UpdateFromObject();
}

// Linear is the answer whenever the radial button is not known to be checked, also when there is
// no dialog or no button.
int ZANGraduatedFillEditControl::GetFillType() const
{
    MJWnd* radial = GetDialog() ? GetControl(ms_radial_id) : nullptr;
    return radial != nullptr && radial->SendMessage(MJBM::GetCheck) == MJBST::Checked
               ? Properties::Radial
               : Properties::Linear;
}

void ZANGraduatedFillEditControl::UpdateFromObject()
{
    if (!m_object || !HasWindow())
        return;
    const Properties& p = m_object->GetProperties();
    m_updating = true;
    // Kept as the baseline for Apply, which compares the control with what was shown and not with
    // the object's stops. The two can differ when stops were cut or clamped.
    m_shownGradient = ToGradient(p);
    if (m_gradient)
        m_gradient->SetGradient(m_shownGradient);
    const bool radial = p.m_type == Properties::Radial;
    if (MJWnd* button = GetControl(ms_linear_id))
        button->SendMessage(MJBM::SetCheck, radial ? MJBST::Unchecked : MJBST::Checked);
    if (MJWnd* button = GetControl(ms_radial_id))
        button->SendMessage(MJBM::SetCheck, radial ? MJBST::Checked : MJBST::Unchecked);
    if (m_angle)
        m_angle->SetAngle(p.m_angle, true);
    // The division drops any part of a pixel: 250 twips are shown as 12. Apply makes up for this.
    if (auto* width = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_width_id)))
        width->SetValue(p.m_width / TwipsPerPixel);
    if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
        height->SetValue(p.m_height / TwipsPerPixel);
    m_updating = false;
    UpdatePreview();
}

// Draws from the controls and not from the object, so it can show values that have not been
// applied yet.
void ZANGraduatedFillEditControl::UpdatePreview()
{
    if (!HasWindow() || !m_preview)
        return;
    const int type = GetFillType();
    // The angle matters only to a linear fill, so the dial is disabled for a radial one.
    if (m_angle)
        m_angle->EnableWindow(type == Properties::Linear);
    if (m_gradient)
    {
        const MJColourGradient& gradient = m_gradient->GetGradient();
        // The gradient holds its ratios as bytes and the preview takes ints, so they are copied
        // into a wider vector.
        std::vector<int> ratios(gradient.GetRatios(), gradient.GetRatios() + gradient.GetCount());
        m_preview->SetStops(gradient.GetCount(), gradient.GetColours(), ratios.data());
    }
    // These sizes stay in pixels, unlike the object's, and a box that cannot be found counts as 1.
    m_preview->SetFill(BoxValue(GetDialog(), ms_width_id, 1),
                       BoxValue(GetDialog(), ms_height_id, 1), type,
                       m_angle ? m_angle->GetAngle() : 0);
    m_preview->InvalidateRect(nullptr, false);
}

// Builds a full copy of the properties from the controls and sets it in one command, so a single
// step covers whatever differs.
void ZANGraduatedFillEditControl::Apply()
{
    if (!m_object || !HasWindow())
        return;
    const Properties& now = m_object->GetProperties();
    MJAutoPtr2<Properties> copy(new Properties(now));
    // The stops are replaced only if the gradient was edited. A change of angle or size alone
    // therefore keeps the object's own list, including stops the control has no room for.
    if (m_gradient && !(m_gradient->GetGradient() == m_shownGradient))
    {
        const MJColourGradient& gradient = m_gradient->GetGradient();
        copy->m_stops.clear();
        for (int i = 0; i < gradient.GetCount(); ++i)
        {
            copy->m_stops.push_back({gradient.GetColour(i), gradient.GetRatio(i)});
            copy->SortStops();
        }
    }
    copy->m_type = GetFillType();
    if (m_angle)
        copy->m_angle = m_angle->GetAngle();
    // Converting back loses the remainder: 250 twips show as 12 and return as 240. As 240 and 250
    // both make 12 whole pixels, the check below restores 250, while typing 13 gives 260 and
    // stays.
    copy->m_width = BoxValue(GetDialog(), ms_width_id, now.m_width / TwipsPerPixel) * TwipsPerPixel;
    copy->m_height =
        BoxValue(GetDialog(), ms_height_id, now.m_height / TwipsPerPixel) * TwipsPerPixel;
    // Leaving a box unchanged, or the size a box shows in whole pixels, is
    // no change to undo.
    if (copy->m_width / TwipsPerPixel == now.m_width / TwipsPerPixel)
        copy->m_width = now.m_width;
    if (copy->m_height / TwipsPerPixel == now.m_height / TwipsPerPixel)
        copy->m_height = now.m_height;
    // Clicking the kind already chosen, or leaving a box untouched, ends here with an equal copy
    // and makes no command.
    if (*copy != now)
    {
        ApplyAsCommand(*m_object, "Change Graduated Fill",
                       [&](MJEditor::MJCommand* command)
                       { m_object->SetProperties(copy, command); });
    }
    // Runs even when nothing was applied, so the preview and the dial's enabled state match the
    // controls.
    UpdatePreview();
}

bool ZANGraduatedFillEditControl::OnPageCommand(unsigned id, unsigned code)
{
    if ((id == ms_linear_id || id == ms_radial_id) && code == MJBN::Clicked)
    {
        Apply();
        return true;
    }
    // Sent for each edit of the text, so a half-typed number is only previewed: typing 120 passes
    // through 1 and 12, and neither should become a command.
    if ((id == ms_width_id || id == ms_height_id) && code == MJEN::Change)
    {
        UpdatePreview();
        return true;
    }
    // Losing the focus ends the entry, and only then does the size go to the object.
    if ((id == ms_width_id || id == ms_height_id) && code == MJEN::KillFocus)
    {
        Apply();
        return true;
    }
    return false;
}

// Both child controls report in two stages: Changing refreshes the preview during a drag, and
// Changed applies the result. False leaves other notifications unhandled.
bool ZANGraduatedFillEditControl::OnPageNotify(unsigned id, int code)
{
    if (id == ms_gradient_id && code == MJColourGradientChild::NotifyChanged)
        Apply();
    else if (id == ms_gradient_id && code == MJColourGradientChild::NotifyChanging)
        UpdatePreview();
    else if (id == ms_angle_id && code == MJAngleControl2::NotifyChanging)
        UpdatePreview();
    else if (id == ms_angle_id && code == MJAngleControl2::NotifyChanged)
        Apply();
    else
        return false;
    return true;
}
