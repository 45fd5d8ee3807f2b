/*
 * Connects an image object's properties, the page's controls and a preview picture. A user's
 * change arrives through OnPageCommand or OnPageScroll and leads to Apply, which builds a full set
 * of properties from the controls and runs a command if they differ from the object's. Each
 * refresh goes in a fixed order: CheckBuiltInTransparency, then UpdateFromObject, then
 * UpdatePreview, because the later steps use the flag set by the first and the controls filled by
 * the second. The preview is made from the controls rather than the object, so a slider being
 * dragged shows its effect before anything is applied.
 */
#include "basic-objects/objects/ZANImageEditControl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "controls/MJColourSelector.h"
#include "controls/MJImagePreviewControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "controls/MJOpenFileDialog.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/MJFlashImageResource.h"
#include "editor-core/base/MJReferenceImage.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/model/ZANFile.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"

namespace
{
using Page = ZANImageEditControl;
using Properties = ZANImageObjectProperties;

constexpr unsigned LabelId = 0xFFFF;
// The preview's place in the page, in dialog units.
constexpr int PreviewX = 196, PreviewY = 7, PreviewWidth = 100, PreviewHeight = 100;
// Pixels per twip of the width and height boxes.
constexpr int TwipsPerPixel = 20;

void RegisterResources()
{
    // The lambda runs when the first page is constructed; the static keeps later pages from adding
    // the template again.
    static const bool registered = []
    {
        // The template below names its controls by window class, so the classes have to be
        // registered before a page is made from it.
        MJRegisterControlClasses();
        MJColourSelector::RegisterControlClass();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
        constexpr std::uint32_t Combo = Tab | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Number = Tab | MJWS::Border;
        MJDialogResource page{Page::ms_template_id,
                              "Image",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              300,
                              190,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Image Filename:", LabelId, Shown, 7, 9, 60, 8},
            {"Edit", "", Page::ms_file_name_id, Number | MJES::AutoHScroll, 7, 19, 130, 12},
            {"Button", "Browse...", Page::ms_browse_id, Tab, 141, 18, 50, 14},
            {"Button", "Use the image at original size", Page::ms_original_size_id, Check, 7, 36,
             180, 10},
            {"Button", "Positioning", Page::ms_positioning_group_id, Shown | MJBS::GroupBox, 7, 49,
             184, 78},
            {"Static", "&Sizing options: ", Page::ms_sizing_label_id, Shown, 14, 62, 70, 8},
            {"ComboBox", "", Page::ms_sizing_id, Combo, 86, 60, 98, 80},
            {"Static", "&Positioning options: ", Page::ms_positioning_label_id, Shown, 14, 80, 70,
             8},
            {"ComboBox", "", Page::ms_positioning_id, Combo, 86, 78, 98, 120},
            {"Static", "Image Width:", Page::ms_width_label_id, Shown, 14, 98, 70, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_width_id, Number, 86, 96, 40, 12},
            {"Static", "Image Height:", Page::ms_height_label_id, Shown, 14, 112, 70, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_height_id, Number, 86, 110, 40, 12},
            {"Button", "Use &transparent colour", Page::ms_use_transparent_id, Check, 7, 133, 180,
             10},
            {"Button", "&Automatically pick the transparent colour", Page::ms_auto_transparent_id,
             Check, 7, 146, 180, 10},
            {MJColourSelector::ClassName, "Colour control", Page::ms_colour_id, Tab, 196, 145, 40,
             12},
            {"Static", "T&olerance:", Page::ms_tolerance_label_id, Shown, 7, 164, 40, 8},
            {"TrackBar", "", Page::ms_tolerance_id, Tab | MJTBS::NoTicks, 50, 161, 141, 16},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), page);
        return true;
    }();
    (void)registered;
}

// Mode bits of the two combo boxes.
const std::vector<MJDialogHelper::TextRow> ms_sizing_rows = {
    {"Fixed", Properties::ModeSizeNatural},
    {"Stretched", Properties::ModeStretch},
    {"Stretched - maintaining aspect", Properties::ModeFit},
    {"Tiled", Properties::ModeTile},
};
// The two low bits of this group give the column (0x10 centre, 0x20 right) and the two high bits
// the row (0x40 centre, 0x80 bottom). Bottom centre is 0x80 | 0x10 = 0x90. All values stay inside
// the 0xF0 mask used when reading and writing the mode.
const std::vector<MJDialogHelper::TextRow> ms_positioning_rows = {
    {"Top left", 0x00},    {"Top centre", 0x10},    {"Top right", 0x20},
    {"Centre left", 0x40}, {"Centre", 0x50},        {"Centre right", 0x60},
    {"Bottom left", 0x80}, {"Bottom centre", 0x90}, {"Bottom right", 0xA0},
};

// A weighted mean of two channels from 0 to 255: 200 over 100 at alpha 51 gives (10200 + 20400) /
// 255 = 120. Alpha 255 returns the channel itself.
std::uint8_t Blend(std::uint32_t channel, std::uint32_t background, std::uint32_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + background * (255 - alpha)) / 255);
}
} // namespace

ZANImageEditControl::ZANImageEditControl() : ZANObjectPropertyPage(ms_template_id)
{
    RegisterResources();
}

ZANImageEditControl::~ZANImageEditControl()
{
    // Called here, while m_preview and the other members still exist; they are destroyed after
    // this body has run.
    DestroyPage();
}

void ZANImageEditControl::SetObject(ZANImageObject* object)
{
    // Without a window the object is just remembered, and OnInitPage fills the controls from it
    // later.
    m_object.Assign(object);
    if (HasWindow())
    {
        CheckBuiltInTransparency();
        UpdateFromObject();
        UpdatePreview();
    }
}

void ZANImageEditControl::Update(const MJEditor::MJUpdateHintList&)
{
    if (!m_object || !HasWindow())
        return;
    // The hints are not looked at: any change may concern this image. UpdatePreview loads the
    // picture again only when one of its inputs differs.
    CheckBuiltInTransparency();
    UpdateFromObject();
    UpdatePreview();
}

void ZANImageEditControl::OnInitPage()
{
    m_updating = true;
    InitialiseCombo(GetControl(ms_sizing_id), ms_sizing_rows);
    InitialiseCombo(GetControl(ms_positioning_id), ms_positioning_rows);
    for (unsigned id : {ms_width_id, ms_height_id})
        if (auto* box = dynamic_cast<MJIntegerEditBox*>(GetControl(id)))
            box->CreateSpinButton(1, 1000);
    // The track bar takes its range in one value, the minimum in the low word and the maximum in
    // the high word, so this means 0 to 255.
    if (MJWnd* slider = GetControl(ms_tolerance_id))
        slider->SendMessage(MJTBM::SetRange, 0, 255 << 16);
    // The rectangle is in dialog units like the template, and MapDialogRect turns it into pixels
    // in place. The preview is created here because it is not among the template's controls.
    MJDrawRect previewRect(PreviewX, PreviewY, PreviewX + PreviewWidth, PreviewY + PreviewHeight);
    GetDialog()->MapDialogRect(previewRect);
    m_preview = std::make_unique<MJImagePreviewControl2>();
    m_preview->Create(previewRect, GetDialog(), ms_preview_id);
    m_updating = false;
    // The object may have been set before the window existed, so the first filling of the controls
    // happens here.
    CheckBuiltInTransparency();
    UpdateFromObject();
    UpdatePreview();
}

void ZANImageEditControl::CheckBuiltInTransparency()
{
    // Cleared first, so that each early return below means no transparency of the picture's own.
    m_builtInTransparency = false;
    IZANEditorHost* host = ZANGetEditorHost();
    if (!m_object || host == nullptr ||
        m_object->GetProperties().GetImageResource().GetFilename().GetLength() == 0)
        return;
    MJAutoInterface2<MJFlashImageResource> resource =
        host->GetResourceManager().GetFlashImageResource(
            m_object->GetProperties().GetImageResource());
    // A picture that yields no resource counts as having no transparency.
    m_builtInTransparency = resource && resource->HasBuiltInTransparency();
    // This ticks the box without touching the object. Apply reads the box like any other, so the
    // next applied change carries ModeTransparent with it.
    if (m_builtInTransparency && HasWindow())
        SetChecked(ms_use_transparent_id, true);
}

void ZANImageEditControl::UpdateFromObject()
{
    if (!m_object || !HasWindow())
        return;
    const Properties& p = m_object->GetProperties();
    m_updating = true;
    MJString path;
    // The absolute path is asked for only when there is a filename, so an object without a picture
    // shows an empty box.
    if (p.GetImageResource().GetFilename().GetLength() > 0)
        path = m_object->GetFile().GetAbsolutePath(p.GetImageResource());
    if (MJWnd* name = GetControl(ms_file_name_id))
        name->SetWindowText(static_cast<const char*>(path));
    const unsigned mode = p.GetImageMode();
    SetChecked(ms_original_size_id, (mode & Properties::ModeOriginalSize) != 0);
    // The division drops part pixels: 2010 twips are shown as 100. Apply takes this into account
    // so that showing a size does not alter it.
    if (auto* width = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_width_id)))
        width->SetValue(p.GetImageSize().cx / TwipsPerPixel);
    if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
        height->SetValue(p.GetImageSize().cy / TwipsPerPixel);
    SelectComboData(GetControl(ms_sizing_id), static_cast<int>(mode & Properties::ModeSizingMask));
    SelectComboData(GetControl(ms_positioning_id), static_cast<int>(mode & 0xF0u));
    // The box stands ticked for a picture with its own transparency even if the mode bit is clear;
    // UpdateControlStates then disables it.
    SetChecked(ms_use_transparent_id,
               (mode & Properties::ModeTransparent) != 0 || m_builtInTransparency);
    SetChecked(ms_auto_transparent_id, (mode & Properties::ModeAutoTransparent) != 0);
    if (auto* well = dynamic_cast<MJColourSelector*>(GetControl(ms_colour_id)))
        well->SetColour(m_builtInTransparency ? MJGetSysColour(MJSysColour::BtnFace)
                                              : (p.GetTransparentColour() & 0xFFFFFFu));
    // The stored tolerance is limited to the slider's range; the 1 asks the track bar to redraw
    // itself.
    if (MJWnd* slider = GetControl(ms_tolerance_id))
        slider->SendMessage(MJTBM::SetPos, 1, std::clamp(p.GetTransparentTolerance(), 0, 255));
    m_updating = false;
    // Comes last because it works from the ticks and selections just set.
    UpdateControlStates();
}

void ZANImageEditControl::UpdateControlStates()
{
    if (!HasWindow())
        return;
    // The states follow from what the controls show, not from the object, so they also hold when
    // no object is set.
    const bool original = IsChecked(ms_original_size_id);
    int sizing = 0;
    GetSelectedComboData(GetControl(ms_sizing_id), sizing, 0);
    const bool own = !m_builtInTransparency;
    // A picture with its own transparency makes this false, which greys the automatic choice, the
    // colour and the tolerance together.
    const bool transparent = own && IsChecked(ms_use_transparent_id);
    const bool automatic = IsChecked(ms_auto_transparent_id);
    // At original size the box's width, height and sizing have no say, so the whole group is
    // disabled.
    EnableControls(*GetDialog(),
                   {ms_positioning_group_id, ms_width_label_id, ms_width_id, ms_height_label_id,
                    ms_height_id, ms_sizing_label_id, ms_sizing_id},
                   !original);
    // A stretched picture fills its box and leaves nothing to position; the other sizing modes
    // keep the choice open.
    EnableControls(*GetDialog(), {ms_positioning_label_id, ms_positioning_id},
                   !original && sizing != static_cast<int>(Properties::ModeStretch));
    EnableControls(*GetDialog(), {ms_use_transparent_id}, own);
    EnableControls(*GetDialog(), {ms_auto_transparent_id}, transparent);
    // The colour can be chosen only when it is used: transparency is on and the colour is not
    // picked automatically.
    EnableControls(*GetDialog(), {ms_colour_id}, transparent && !automatic);
    EnableControls(*GetDialog(), {ms_tolerance_label_id, ms_tolerance_id}, transparent);
}

void ZANImageEditControl::Apply()
{
    if (!m_object || !HasWindow())
        return;
    // This refers to the object's live properties, so it is used for copying and comparing only
    // before the command replaces them.
    const Properties& now = m_object->GetProperties();
    // Starting from the present properties keeps whatever the page has no control for, including
    // mode bits outside the masks below.
    MJAutoPtr2<Properties> copy(new Properties(now));
    const std::string name =
        GetControl(ms_file_name_id) ? GetControl(ms_file_name_id)->GetWindowText() : std::string();
    copy->GetImageResource().SetExternal(name.c_str());
    unsigned mode = copy->GetImageMode();
    mode = (mode & ~Properties::ModeOriginalSize) |
           (IsChecked(ms_original_size_id) ? Properties::ModeOriginalSize : 0u);
    // A box left at the whole pixels it showed keeps the twips it stood for.
    MJDrawSize size = copy->GetImageSize();
    // With 2010 twips shown as 100, a box still reading 100 leaves 2010 in place, while 101 stores
    // 2020. Multiplying without this test would cut the size to 2000 whenever another control
    // changed.
    if (auto* width = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_width_id)))
        if (width->GetValue() != size.cx / TwipsPerPixel)
            size.cx = width->GetValue() * TwipsPerPixel;
    if (auto* height = dynamic_cast<MJIntegerEditBox*>(GetControl(ms_height_id)))
        if (height->GetValue() != size.cy / TwipsPerPixel)
            size.cy = height->GetValue() * TwipsPerPixel;
    copy->SetImageSize(size);
    // The present bits serve both as the starting value and as the fallback, so a combo box
    // without a selection leaves the mode as it is.
    int sizing = static_cast<int>(mode & Properties::ModeSizingMask);
    GetSelectedComboData(GetControl(ms_sizing_id), sizing, sizing);
    int positioning = static_cast<int>(mode & 0xF0u);
    GetSelectedComboData(GetControl(ms_positioning_id), positioning, positioning);
    // The new bits are masked as well as the old ones, so a row's value cannot spill into other
    // flags. Going from Centre to Bottom centre changes 0x50 to 0x90 and nothing else.
    mode = (mode & ~(Properties::ModeSizingMask | 0xF0u)) |
           (static_cast<unsigned>(sizing) & Properties::ModeSizingMask) |
           (static_cast<unsigned>(positioning) & 0xF0u);
    // Both ticks are read whether or not the boxes are enabled, so the automatic choice is
    // remembered while transparency is off.
    mode = (mode & ~(Properties::ModeTransparent | Properties::ModeAutoTransparent)) |
           (IsChecked(ms_use_transparent_id) ? Properties::ModeTransparent : 0u) |
           (IsChecked(ms_auto_transparent_id) ? Properties::ModeAutoTransparent : 0u);
    copy->SetImageMode(mode);
    // The well shows the desktop's face colour for a picture with its own
    // transparency; that is no colour the user chose.
    if (!m_builtInTransparency)
        if (auto* well = dynamic_cast<MJColourSelector*>(GetControl(ms_colour_id)))
            copy->SetTransparentColour(well->GetColour() & 0xFFFFFFu);
    if (MJWnd* slider = GetControl(ms_tolerance_id))
        copy->SetTransparentTolerance(static_cast<int>(slider->SendMessage(MJTBM::GetPos)));

    // Leaving a box unchanged is no change to undo.
    if (*copy != now)
    {
        // Name, size, mode, colour and tolerance go in together, so one undo takes back all that
        // this call changed.
        ApplyAsCommand(*m_object, "Change Image",
                       [&](MJEditor::MJCommand* command)
                       { m_object->SetProperties(copy, command); });
    }
    // Tested again in case running the command has taken the page's window away; the refresh below
    // needs the controls.
    if (!HasWindow())
        return;
    // A new file can bring or lose its own transparency, so the flag is found out again before the
    // controls are filled. This also runs when nothing changed and puts the stored values back
    // into the boxes.
    CheckBuiltInTransparency();
    UpdateFromObject();
    UpdatePreview();
}

bool ZANImageEditControl::OnPageCommand(unsigned id, unsigned code)
{
    // Each control has one notification that counts as a finished change; a break leads to the
    // shared Apply below, and other codes are returned as not handled.
    switch (id)
    {
    case ms_browse_id:
        if (code != MJBN::Clicked)
            return false;
        // Browse applies the chosen file itself, so this case returns without going on to the
        // Apply below.
        Browse();
        return true;
    case ms_original_size_id:
    case ms_use_transparent_id:
    case ms_auto_transparent_id:
        if (code != MJBN::Clicked)
            return false;
        break;
    case ms_sizing_id:
    case ms_positioning_id:
        if (code != MJCBN::SelChange)
            return false;
        break;
    // Edit boxes are applied when the focus leaves them, so typing a number or a path does not
    // make an undo step for each key.
    case ms_file_name_id:
    case ms_width_id:
    case ms_height_id:
        if (code != MJEN::KillFocus)
            return false;
        break;
    case ms_colour_id:
        if (code != MJColourSelector::ColourChanged)
            return false;
        break;
    default:
        return false;
    }
    Apply();
    // Apply returns early when no object is set; this call still brings the enabled states into
    // line with a changed tick or selection.
    UpdateControlStates();
    return true;
}

bool ZANImageEditControl::OnPageScroll(MJWindowHandle scrollBar, unsigned code)
{
    MJWnd* slider = GetControl(ms_tolerance_id);
    // Scroll messages name their sender by window handle, so the slider is recognised by comparing
    // handles.
    if (slider == nullptr || slider->GetHandle() != scrollBar)
        return false;
    switch (code)
    {
    // These codes stand for a finished step. A key press is followed by EndTrack, so Apply can run
    // twice; the second run finds equal properties and adds no undo step.
    case MJTBC::LineUp:
    case MJTBC::LineDown:
    case MJTBC::PageUp:
    case MJTBC::PageDown:
    case MJTBC::EndTrack:
        Apply();
        UpdateControlStates();
        break;
    // While the thumb is dragged only the preview follows; the object changes when EndTrack
    // arrives.
    case MJTBC::ThumbTrack:
    case MJTBC::ThumbPosition:
        UpdatePreview();
        break;
    default:
        break;
    }
    return true;
}

void ZANImageEditControl::Browse()
{
    MJWnd* name = GetControl(ms_file_name_id);
    const std::string start = name ? name->GetWindowText() : std::string();
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Image", ZANImageObject::ms_file_filter,
                            start.c_str(), GetDialog());
    // The modal dialog runs its own message loop, during which the page's window may go, so the
    // window is tested again before its controls are used.
    if (dialog.DoModal() != MJID::OK || !HasWindow())
        return;
    if (name != nullptr)
        name->SetWindowText(static_cast<const char*>(dialog.GetPathName()));
    // Setting the text from code brings no KillFocus, so the new name has to be applied here.
    Apply();
    UpdateControlStates();
}

void ZANImageEditControl::UpdatePreview()
{
    if (!HasWindow() || !m_preview)
        return;
    MJWnd* name = GetControl(ms_file_name_id);
    const MJString file(name ? name->GetWindowText().c_str() : "");
    const bool transparent = IsChecked(ms_use_transparent_id);
    const bool automatic = IsChecked(ms_auto_transparent_id);
    // The last used value stands in if the control is not there, so a missing control never counts
    // as a change.
    std::uint32_t colour = m_previewColour;
    if (auto* well = dynamic_cast<MJColourSelector*>(GetControl(ms_colour_id)))
        colour = well->GetColour() & 0xFFFFFFu;
    int tolerance = m_previewTolerance;
    if (MJWnd* slider = GetControl(ms_tolerance_id))
        tolerance = static_cast<int>(slider->SendMessage(MJTBM::GetPos));
    // Slider messages arrive in quick succession, and loading and blending the picture is work for
    // every pixel, so equal inputs end here. m_previewMade lets the first call through even if the
    // inputs equal the members' initial values.
    if (m_previewMade && file == m_previewFile && transparent == m_previewTransparent &&
        automatic == m_previewAutomatic && colour == m_previewColour &&
        tolerance == m_previewTolerance)
        return;
    // Stored before the call because LoadPreview takes its inputs from these members.
    m_previewFile = file;
    m_previewTransparent = transparent;
    m_previewAutomatic = automatic;
    m_previewColour = colour;
    m_previewTolerance = tolerance;
    m_previewMade = true;
    LoadPreview();
}

void ZANImageEditControl::LoadPreview()
{
    IZANEditorHost* host = ZANGetEditorHost();
    MJAutoInterface2<MJReferenceImage> image;
    if (host != nullptr && m_previewFile.GetLength() > 0)
    {
        MJResourceIdentifier id;
        id.SetExternal(m_previewFile);
        if (MJAutoInterface2<MJFlashImageResource> resource =
                host->GetResourceManager().GetFlashImageResource(id))
            image = resource->GetMJImage();
    }
    // No image gives a width and height of 0 and so reaches the same branch as an empty one. The
    // height may be negative, hence abs.
    const int width = image ? image->GetWidth() : 0;
    const int height = image ? std::abs(image->GetHeight()) : 0;
    if (width <= 0 || height <= 0)
    {
        // A file that cannot be read shows no picture.
        m_preview->SetImage(MJBitmap());
        return;
    }
    // The cache keeps 32-bit pixels; read as colour words (red low, alpha on top).
    auto pixel = [&](int x, int y)
    {
        // Each row is found through GetPtrToPoint, so the loops do not depend on how the rows lie
        // in memory. The lambda uses image without a test, which the return above makes possible.
        return MJRatioGraduatedFill::ColourToPixel(
            reinterpret_cast<const std::uint32_t*>(image->GetPtrToPoint(0, y))[x]);
    };
    // Colour keying is for pictures without transparency of their own; the others are blended by
    // the alpha in their pixels.
    bool keyed = m_previewTransparent && !m_builtInTransparency;
    std::uint32_t low = 0, high = 0;
    if (keyed)
    {
        // The automatic choice takes the top left pixel as the transparent colour, with its alpha
        // byte masked off.
        const std::uint32_t key = m_previewAutomatic ? pixel(0, 0) & 0xFFFFFFu : m_previewColour;
        ZANImageObject::GetToleranceRange(key, m_previewTolerance, low, high);
    }
    const MJColour window = MJGetSysColour(MJSysColour::Window);
    MJBitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t p = pixel(x, y);
            // The alpha has three sources: the pixel's own for built-in transparency, 0 or 255
            // from the colour key, and 255 for a picture shown without transparency.
            std::uint32_t alpha = p >> 24;
            if (keyed)
            {
                // Each channel must lie within its own limits; comparing whole words would not do.
                // With limits 0x101010 and 0x303030, 0x202040 lies between them as a number, but
                // its low byte 0x40 is above 0x30, so the pixel stays opaque.
                bool inside = true;
                for (int shift : {0, 8, 16})
                {
                    const std::uint32_t c = (p >> shift) & 0xFF;
                    inside =
                        inside && c >= ((low >> shift) & 0xFF) && c <= ((high >> shift) & 0xFF);
                }
                alpha = inside ? 0 : 255;
            }
            else if (!m_builtInTransparency)
                alpha = 255;
            // The result is blended onto the window colour, so transparent parts appear as plain
            // background in the preview.
            picture.SetPixel(x, y,
                             MJRGB(Blend(p & 0xFF, window & 0xFF, alpha),
                                   Blend((p >> 8) & 0xFF, (window >> 8) & 0xFF, alpha),
                                   Blend((p >> 16) & 0xFF, (window >> 16) & 0xFF, alpha)));
        }
    m_preview->SetImage(picture);
}
