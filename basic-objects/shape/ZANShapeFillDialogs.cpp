/*
 * Edits a gradient or bitmap fill, held in m_fill, through a common base and two dialogs.
 * ControlsFromFill puts m_fill into the controls; FillFromControls builds it anew from them and
 * refreshes the preview. Changing a control ends in the second, while opening the dialog and
 * choosing a custom fill run both in that order. The custom fills are copied from the options'
 * presets in the constructor and written back when the window is destroyed. Several methods test
 * for a window first, so that they also work before the controls exist.
 */
#include "basic-objects/shape/ZANShapeFillDialogs.h"

#include <cstdint>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/shape/ZANShapeFillDraw.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic/MJResourceIdentifier.h"
#include "controls/MJColourGradient.h"
#include "controls/MJOpenFileDialog.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialogService.h"
#include "ui/MJUIApp.h"

namespace
{
constexpr unsigned LabelId = 0xFFFF;
constexpr std::uint32_t Shown = MJWS::Visible;
constexpr std::uint32_t Push = MJWS::Visible | MJWS::TabStop | MJBS::PushButton;
constexpr std::uint32_t DialogStyle =
    MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont | MJDS::Center;

// The custom fills grid: 24-pixel wells, seven across, three down.
constexpr int kWellSide = 24;
constexpr int kWellsAcross = 7;

using Base = ZANShapeFillDialog;
using Graduated = ZANShapeFillGraduatedDialog;
using Bitmap = ZANShapeFillBitmapDialog;

// Called from the base initialiser's comma expression, because the template has to be registered
// before MJDialogWnd is given its id.
void RegisterTemplates()
{
    // The static makes this run once, however many dialogs are made. Controls with texts such as
    // "Fill Preview Goes Here" only mark a place: OnInitDialog puts the real control there under
    // the same id.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJDialogResource gradient{Graduated::TemplateId,
                                  "Colour Gradient Fill",
                                  DialogStyle,
                                  0,
                                  0,
                                  272,
                                  233,
                                  "MS Sans Serif",
                                  8};
        gradient.controls = {
            {"Static", "Graduated fill control goes here", Graduated::IdGradient, Shown, 7, 7, 258,
             81},
            {"Static", "Fill Preview Goes Here", Base::IdPreview, Shown, 158, 92, 107, 88},
            {"Static", "Angle", Graduated::IdAngle, Shown, 37, 93, 72, 32},
            {"Static", "Custom Fills", Base::IdCustomLabel, Shown, 7, 144, 38, 8},
            {"Static", "Custom fills control", Base::IdCustomFills, Shown, 7, 152, 141, 55},
            {"Button", "Add Custom", Base::IdAddCustom, Push, 7, 212, 50, 14},
            {"Button", "OK", MJDialog::IdOK, MJWS::Visible | MJWS::TabStop | MJBS::DefPushButton,
             159, 212, 50, 14},
            {"Button", "Cancel", MJDialog::IdCancel, Push, 215, 212, 50, 14},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), gradient);

        MJDialogResource bitmap{
            Bitmap::TemplateId, "Bitmap Fill", DialogStyle, 0, 0, 272, 199, "MS Sans Serif", 8};
        // Stretch starts a group and Tile does not, which makes the two automatic radio buttons
        // exclude each other.
        bitmap.controls = {
            {"Static", "Bitmap Filename:", LabelId, Shown, 7, 7, 54, 8},
            {"Static", "", Bitmap::IdFileName, Shown, 7, 16, 204, 14},
            {"Button", "Browse...", Bitmap::IdBrowse, Push, 215, 16, 50, 14},
            {"Button", "Mode", LabelId, Shown | MJBS::GroupBox, 7, 36, 144, 46},
            {"Button", "Stretch", Bitmap::IdStretch,
             MJWS::Visible | MJWS::TabStop | MJWS::Group | MJBS::AutoRadioButton, 14, 50, 39, 10},
            {"Button", "Tile", Bitmap::IdTile, MJWS::Visible | MJBS::AutoRadioButton, 14, 64, 27,
             10},
            {"Static", "Custom Fills", Base::IdCustomLabel, Shown, 7, 108, 38, 8},
            {"Static", "Custom fills control", Base::IdCustomFills, Shown, 7, 116, 141, 55},
            {"Static", "Fill Preview Goes Here", Base::IdPreview, Shown, 158, 56, 107, 88},
            {"Button", "Add Custom", Base::IdAddCustom, Push, 7, 178, 50, 14},
            {"Button", "OK", MJDialog::IdOK, MJWS::Visible | MJWS::TabStop | MJBS::DefPushButton,
             159, 178, 50, 14},
            {"Button", "Cancel", MJDialog::IdCancel, Push, 215, 178, 50, 14},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), bitmap);
        return true;
    }();
    (void)registered;
}

ZANTransformation Identity()
{
    ZANTransformation identity;
    identity.SetIdentity();
    return identity;
}

// The ratios 0 and 255 put the two colours at the ends of the range. The result is linear;
// ShapePicture adds the radial flag afterwards where it wants one.
ZANShapeFillStyle TwoStopGradient(std::uint32_t first, std::uint32_t second)
{
    const std::uint32_t colours[] = {first, second};
    const std::uint8_t ratios[] = {0, 255};
    MJColourGradient gradient;
    gradient.Set(2, colours, ratios);
    const ZANTransformation identity = Identity();
    const int parameter = 0;
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindGradient, nullptr, &gradient, nullptr, &identity, &parameter);
    return fill;
}

// A small picture of a gradient for the shape's radio buttons.
MJBitmap ShapePicture(bool radial)
{
    ZANShapeFillStyle fill = TwoStopGradient(0xFFFFFFFFu, 0xFF800000u);
    if (radial)
        fill.m_style |= ZANShapeFillStyle::GradientRadial;
    return ZANShapeFillPicture(16, 16, fill, 4);
}

// A null button, or one without a window, reads as unchecked, and SetChecked skips it, so both can
// be called before the dialog is up.
bool IsChecked(MJWnd* button)
{
    return button != nullptr && button->IsWindow() &&
           (button->SendMessage(MJBM::GetCheck) & MJBST::Checked) != 0;
}

void SetChecked(MJWnd* button, bool checked)
{
    if (button != nullptr && button->IsWindow())
        button->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
}
} // namespace

// ZANShapeFillDialog

ZANShapeFillDialog::ZANShapeFillDialog(unsigned templateId, bool gradientPresets, MJWnd* parent)
    : MJDialogWnd((RegisterTemplates(), ZANGetBasicObjectsModule()), templateId, parent),
      MJDialogHelper(ZANGetBasicObjectsModule()), m_gradientPresets(gradientPresets)
{
    m_customFills.SetWellSize(MJDrawSize(kWellSide, kWellSide));
    m_customFills.SetWellsAcross(kWellsAcross);
    m_customFills.SetTotalWells(ms_total_custom);
    // The wells start as free slots and the presets then overwrite as many as there are: with 5
    // presets, wells 0 to 4 hold them and wells 5 to 20 stay white.
    for (int i = 0; i < ms_total_custom; ++i)
        m_customFills.SetWellFill(i, DefaultFill());
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    const auto& presets =
        gradientPresets ? options->GetGradientPresets() : options->GetBitmapPresets();
    for (int i = 0; i < ms_total_custom && i < static_cast<int>(presets.size()); ++i)
        m_customFills.SetWellFill(i, presets[static_cast<std::size_t>(i)]);
}

ZANShapeFillDialog::~ZANShapeFillDialog()
{
    // A window still up goes here, while its custom fills are there to be
    // stored; one that never came up stores nothing.
    if (IsWindow())
        DestroyWindow();
}

ZANShapeFillStyle ZANShapeFillDialog::DefaultFill()
{
    // AddCustom compares wells with this exact fill, so a white to white gradient stored by the
    // user counts as a free slot. The bitmap dialog also uses it when no file is named.
    return TwoStopGradient(0xFFFFFFFFu, 0xFFFFFFFFu);
}

MJDrawRect ZANShapeFillDialog::TakePlaceholder(unsigned id)
{
    MJWnd* placeholder = GetDlgItem(id);
    if (placeholder == nullptr)
        return MJDrawRect();
    // The rectangle must be read before the placeholder is destroyed, and in client coordinates
    // because the replacement is a child of the dialog. The caller's Create runs after this
    // returns, when the id is free again.
    const MJDrawRect rect = ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    return rect;
}

// A derived dialog creates its own controls before calling this, since ControlsFromFill writes to
// them. Reading them back then gives m_fill the form the controls produce and shows the first
// preview.
bool ZANShapeFillDialog::OnInitDialog()
{
    m_preview.Create(TakePlaceholder(IdPreview), this, IdPreview);
    m_customFills.Create(TakePlaceholder(IdCustomFills), this, IdCustomFills);
    ControlsFromFill();
    FillFromControls();
    return MJDialogWnd::OnInitDialog();
}

void ZANShapeFillDialog::ShowFill()
{
    if (m_preview.IsWindow())
    {
        m_preview.SetFillStyle(m_fill);
        m_preview.UpdateWindow();
    }
}

bool ZANShapeFillDialog::AddCustom()
{
    // A selected well is overwritten whatever it holds; only without a selection is a free one
    // searched for, lowest index first.
    int slot = m_customFills.GetSelection();
    if (slot < 0)
    {
        const ZANShapeFillStyle free = DefaultFill();
        for (int i = 0; i < m_customFills.GetTotalWells() && slot < 0; ++i)
            if (*m_customFills.GetWellFill(i) == free)
                slot = i;
    }
    if (slot < 0)
    {
        MJDialogService::MessageBox(this, ms_no_slot_text,
                                    static_cast<const char*>(MJUIApp::GetProgramTitle()), MJMB::OK);
        return false;
    }
    m_customFills.SetWellFill(slot, m_fill);
    return true;
}

void ZANShapeFillDialog::TakeCustomFill()
{
    const ZANShapeFillStyle* chosen = m_customFills.GetWellFill(m_customFills.GetSelection());
    // Without a selection the undefined fill does not last, because FillFromControls replaces it:
    // with a gradient in one dialog, and in the other with the white default, as the file name is
    // then empty.
    m_fill = chosen != nullptr ? *chosen : ZANShapeFillStyle(false);
    ControlsFromFill();
    FillFromControls();
}

std::intptr_t ZANShapeFillDialog::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == IdAddCustom && code == MJBN::Clicked)
    {
        AddCustom();
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

std::intptr_t ZANShapeFillDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == IdCustomFills && header.code == MJWellGridControl::NotifyChosen)
    {
        TakeCustomFill();
        return 0;
    }
    return MJDialogWnd::OnNotify(id, header);
}

void ZANShapeFillDialog::OnDestroy()
{
    StoreCustomFills();
    MJDialogWnd::OnDestroy();
}

void ZANShapeFillDialog::StoreCustomFills()
{
    // Saves at most once for a dialog object, even if OnDestroy runs again.
    if (m_stored)
        return;
    m_stored = true;
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    // This is a reference, so that the loop changes the options' own list. That list keeps its
    // length, and wells past its end are not stored.
    auto& presets = m_gradientPresets ? options->GetGradientPresets() : options->GetBitmapPresets();
    for (int i = 0; i < ms_total_custom && i < static_cast<int>(presets.size()); ++i)
        presets[static_cast<std::size_t>(i)] = *m_customFills.GetWellFill(i);
    options->Save();
}

// ZANShapeFillGraduatedDialog

ZANShapeFillGraduatedDialog::ZANShapeFillGraduatedDialog(const ZANShapeFillStyle& fill,
                                                         MJWnd* parent)
    : ZANShapeFillDialog(TemplateId, true, parent)
{
    m_fill = StartFill(fill);
}

ZANShapeFillGraduatedDialog::~ZANShapeFillGraduatedDialog() = default;

ZANShapeFillStyle ZANShapeFillGraduatedDialog::StartFill(const ZANShapeFillStyle& fill)
{
    switch (fill.GetKind())
    {
    case ZANShapeFillStyle::KindSolid:
    {
        // The colour bytes are complemented and the second stop is made opaque: 0xFF102030 is
        // paired with 0xFFEFDFCF.
        const std::uint32_t colour = fill.m_solid;
        const std::uint32_t inverse = 0xFF000000u | (~colour & 0x00FFFFFFu);
        return TwoStopGradient(colour, inverse);
    }
    case ZANShapeFillStyle::KindGradient:
        return fill;
    default:
        return TwoStopGradient(0xFFFF0000u, 0xFF0000FFu);
    }
}

bool ZANShapeFillGraduatedDialog::OnInitDialog()
{
    MJWnd* placeholder = GetDlgItem(IdGradient);
    if (placeholder != nullptr)
    {
        m_gradient.CreateOver(placeholder);
        placeholder->DestroyWindow();
    }
    m_angle.Create(TakePlaceholder(IdAngle), this, IdAngle);
    // These two buttons are not in the template, so their places are written here in dialog units
    // and MapDialogRect turns them into pixels for Create.
    MJDrawRect linear(14, 98, 14 + 15, 98 + 14);
    MJDrawRect radial(13, 125, 13 + 15, 125 + 14);
    MapDialogRect(linear);
    MapDialogRect(radial);
    m_linear.Create(MJWS::Visible | MJWS::TabStop | MJWS::Group, linear, this, IdLinear);
    m_radial.Create(MJWS::Visible, radial, this, IdRadial);
    m_linear.SetBitmap(ShapePicture(false));
    m_radial.SetBitmap(ShapePicture(true));
    // This comes last because it calls ControlsFromFill, which needs the controls made above.
    return ZANShapeFillDialog::OnInitDialog();
}

void ZANShapeFillGraduatedDialog::ControlsFromFill()
{
    if (m_gradient.IsWindow())
        m_gradient.SetGradient(m_fill.m_gradient);
    // A radial fill leaves the angle control as it was, so going back to linear picks up the
    // earlier angle. For a linear fill, parameter 0 is shown as (0 + 90) % 360 = 90, and
    // FillFromControls turns 90 back into (90 + 270) % 360 = 0.
    if ((m_fill.m_style & ZANShapeFillStyle::GradientRadial) != 0)
        m_shape = 1;
    else
    {
        m_shape = 0;
        m_angle.SetAngle(AngleFromParameter(m_fill.m_parameter), m_angle.IsWindow());
    }
    SetChecked(&m_linear, m_shape == 0);
    SetChecked(&m_radial, m_shape == 1);
    EnableAngle();
}

void ZANShapeFillGraduatedDialog::FillFromControls()
{
    // m_shape has to be current first, as it decides both the parameter and the radial flag.
    ReadShape();
    const int parameter = m_shape == 1 ? 0 : ParameterFromAngle(m_angle.GetAngle());
    // Until the gradient control has a window, the gradient already in m_fill is used. The
    // transformation has no control in this dialog and is carried over from the old fill.
    const MJColourGradient gradient =
        m_gradient.IsWindow() ? m_gradient.GetGradient() : m_fill.m_gradient;
    const ZANTransformation transformation = m_fill.m_transformation;
    const int style =
        ZANShapeFillStyle::KindGradient | (m_shape == 1 ? ZANShapeFillStyle::GradientRadial : 0);
    ZANShapeFillStyle fill(false);
    fill.Set(style, nullptr, &gradient, nullptr, &transformation, &parameter);
    m_fill = fill;
    ShowFill();
}

void ZANShapeFillGraduatedDialog::ChooseShape(int shape)
{
    // The choice reaches m_shape only through the buttons, by way of ReadShape in
    // FillFromControls, so the buttons need their windows by now.
    SetChecked(&m_linear, shape == 0);
    SetChecked(&m_radial, shape == 1);
    FillFromControls();
    EnableAngle();
}

void ZANShapeFillGraduatedDialog::ReadShape()
{
    // With neither button made yet, m_shape keeps the value it had.
    if (m_linear.IsWindow() || m_radial.IsWindow())
        m_shape = IsChecked(&m_radial) ? 1 : 0;
}

void ZANShapeFillGraduatedDialog::EnableAngle()
{
    if (m_angle.IsWindow())
        m_angle.EnableWindow(m_shape == 0);
}

std::intptr_t ZANShapeFillGraduatedDialog::OnCommand(unsigned id, unsigned code,
                                                     MJWindowHandle control)
{
    if ((id == IdLinear || id == IdRadial) && code == MJBN::Clicked)
    {
        // The order matters: FillFromControls updates m_shape, and EnableAngle then reads it.
        FillFromControls();
        EnableAngle();
        return 0;
    }
    return ZANShapeFillDialog::OnCommand(id, code, control);
}

std::intptr_t ZANShapeFillGraduatedDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // The changing notices count as well as the changed ones, so the preview can follow a control
    // while it is still being moved.
    if ((id == IdGradient && (header.code == MJColourGradientChild::NotifyChanged ||
                              header.code == MJColourGradientChild::NotifyChanging)) ||
        (id == IdAngle && (header.code == MJAngleControl2::NotifyChanging ||
                           header.code == MJAngleControl2::NotifyChanged)))
    {
        FillFromControls();
        return 0;
    }
    return ZANShapeFillDialog::OnNotify(id, header);
}

// ZANShapeFillBitmapDialog

ZANShapeFillBitmapDialog::ZANShapeFillBitmapDialog(const ZANShapeFillStyle& fill, MJWnd* parent)
    : ZANShapeFillDialog(TemplateId, false, parent)
{
    m_fill = StartFill(fill);
}

ZANShapeFillBitmapDialog::~ZANShapeFillBitmapDialog() = default;

ZANShapeFillStyle ZANShapeFillBitmapDialog::StartFill(const ZANShapeFillStyle& fill)
{
    return fill.GetKind() == ZANShapeFillStyle::KindBitmap ? fill : DefaultFill();
}

bool ZANShapeFillBitmapDialog::OnInitDialog()
{
    m_file.Create(MJWS::Visible | MJWS::TabStop | MJWS::Border | MJES::AutoHScroll,
                  TakePlaceholder(IdFileName), this, IdFileName);
    // The edit is made in code rather than from the template, so it has to be given the dialog's
    // font itself.
    m_file.SetFont(&GetDialogFont());
    return ZANShapeFillDialog::OnInitDialog();
}

void ZANShapeFillBitmapDialog::ControlsFromFill()
{
    // A fill of another kind, such as the white default, shows as an empty name with Stretch
    // checked.
    MJString name;
    bool tiled = false;
    if (m_fill.GetKind() == ZANShapeFillStyle::KindBitmap)
    {
        name = m_fill.m_bitmap.GetFilename();
        tiled = (m_fill.m_style & ZANShapeFillStyle::BitmapTiled) != 0;
    }
    if (m_file.IsWindow())
        m_file.SetFilename(name);
    SetChecked(GetDlgItem(IdStretch), !tiled);
    SetChecked(GetDlgItem(IdTile), tiled);
}

void ZANShapeFillBitmapDialog::FillFromControls()
{
    const MJString name = m_file.IsWindow() ? m_file.GetFilename() : MJString();
    // An empty name yields the default fill whichever radio button is checked, so a choice of Tile
    // enters m_fill only once a file is named.
    if (name.GetLength() == 0)
        m_fill = DefaultFill();
    else
    {
        const bool tiled = IsChecked(GetDlgItem(IdTile));
        MJResourceIdentifier bitmap;
        bitmap.SetExternal(static_cast<const char*>(name));
        const ZANTransformation identity = Identity();
        ZANShapeFillStyle fill(false);
        fill.Set(ZANShapeFillStyle::KindBitmap | (tiled ? ZANShapeFillStyle::BitmapTiled : 0),
                 nullptr, nullptr, &bitmap, &identity, nullptr);
        m_fill = fill;
    }
    ShowFill();
}

void ZANShapeFillBitmapDialog::Browse()
{
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Image", ZANImageObject::ms_file_filter,
                            m_file.GetFilename(), this);
    if (dialog.DoModal() != MJID::OK)
        return;
    // The chosen path goes through the edit, because FillFromControls reads the name from there.
    m_file.SetFilename(dialog.GetPathName());
    FillFromControls();
}

std::intptr_t ZANShapeFillBitmapDialog::OnCommand(unsigned id, unsigned code,
                                                  MJWindowHandle control)
{
    if (id == IdBrowse && code == MJBN::Clicked)
    {
        Browse();
        return 0;
    }
    if ((id == IdStretch || id == IdTile) && code == MJBN::Clicked)
    {
        FillFromControls();
        return 0;
    }
    // A typed name is taken up when the edit loses the focus, not at each key, so half-typed names
    // do not reach the preview.
    if (id == IdFileName && code == MJEN::KillFocus)
    {
        FillFromControls();
        return 0;
    }
    return ZANShapeFillDialog::OnCommand(id, code, control);
}
