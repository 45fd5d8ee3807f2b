/*
 * Implements a drop-down button that shows a fill style and the popup from which one is chosen.
 * CreatePopup fills the popup from top to bottom with text rows, wells and separators, and the
 * popup's layout cursor places each as it is added. A choice reaches NotifyDropDown, which first
 * stores the new fill in the owning drop-down, running a dialog or the dropper if needed, and then
 * lets the base class send the notification. SetFillStyle itself only redraws, so a cancelled
 * choice returns before the base call and is not announced.
 */
#include "basic-objects/shape/ZANShapeFillDropDown.h"

#include "MJUTIL/MJApp.h"
#include "basic-objects/shape/ZANShapeFillDialogs.h"
#include "basic-objects/shape/ZANShapeFillDraw.h"
#include "basic/MJImage2.h"
#include "controls/MJColourDialog.h"
#include "controls/MJControlDraw.h"
#include "file/MJImageLoad.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSModule.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIApp.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIElementContainer.h"

#include <algorithm>
#include <string>

namespace
{

// Forces full alpha, so palette entries and picked colours, which carry none, become opaque fills.
// The null arguments are the parts this fill does not supply.
ZANShapeFillStyle SolidFill(std::uint32_t colour)
{
    ZANShapeFillStyle fill(false);
    const std::uint32_t opaque = colour | 0xFF000000u;
    fill.Set(ZANShapeFillStyle::KindSolid, &opaque, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

} // namespace

// ZANShapeFillDropDown

ZANShapeFillDropDown::ZANShapeFillDropDown() : m_fill(false)
{
    m_fill.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The button bitmap is duplicated by drawing it into a new one of the same size, so the two
// elements do not share pixels. The bitmap presets are not carried over; they are held by unique
// pointers.
ZANShapeFillDropDown::ZANShapeFillDropDown(const ZANShapeFillDropDown& other)
    : MJUIElementDropDown(other), m_fill(other.m_fill), m_buttonSize(other.m_buttonSize),
      m_fillRect(other.m_fillRect)
{
    if (!other.m_buttonBitmap.IsEmpty())
    {
        m_buttonBitmap = MJBitmap(other.m_buttonSize.cx, other.m_buttonSize.cy);
        MJDC dc(m_buttonBitmap);
        ZANShapeBlitPicture(dc, MJDrawRect(0, 0, m_buttonSize.cx, m_buttonSize.cy),
                            other.m_buttonBitmap);
    }
}

ZANShapeFillDropDown::~ZANShapeFillDropDown() = default;

void ZANShapeFillDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new ZANShapeFillDropDown(*this));
}

// Redraws the element but sends no notification, which lets the dropper use it for previews. An
// equal fill returns early and saves the redraw; without a container the fill is just stored.
void ZANShapeFillDropDown::SetFillStyle(const ZANShapeFillStyle& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    if (MJUIElementContainer* container = GetContainer())
        container->UpdateAppearance(this);
}

void ZANShapeFillDropDown::SetButtonBitmap(const MJDrawSize& size, unsigned bitmapResourceId,
                                           const MJDrawRect& fillRect)
{
    MJBitmap loaded;
    // The application's own module is tried first, then the program module, so a resource in
    // either is found.
    if (MJApp* app = GetMJApp(); app && app->GetHInstance())
        loaded = MJLoadBitmapResource(*app->GetHInstance(), bitmapResourceId);
    if (loaded.IsEmpty())
        loaded = MJLoadBitmapResource(MJOSModule::GetProgramModule(), bitmapResourceId);
    m_buttonBitmap = std::move(loaded);
    // The size is stored as the caller gives it and is not checked against the loaded bitmap.
    // GetCommandBitmap uses the picture just for requests of exactly this size.
    m_buttonSize = size;
    m_fillRect = fillRect;
}

// Returns false and leaves the output untouched for an empty size or when the bitmap cannot be
// created.
bool ZANShapeFillDropDown::GetCommandBitmap(const MJDrawSize& size,
                                            MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    MJAutoPtr2<MJBitmap> made(new MJBitmap(MJDC::CreateCompatibleBitmap(size.cx, size.cy)));
    if (made->IsEmpty())
        return false;
    {
        // The inner scope ends the device context before the bitmap is handed out, so it is no
        // longer selected there.
        MJDC dc(*made);
        MJDrawRect area(0, 0, size.cx, size.cy);
        // With a matching button picture the fill goes into the picture's fill rectangle;
        // otherwise the fill covers the whole button.
        if (!m_buttonBitmap.IsEmpty() && m_buttonSize == size)
        {
            MJBitmap remapped;
            MJControlDraw::RemapSystemColours(m_buttonBitmap, remapped);
            // If remapping gives nothing, the picture is drawn in its original colours.
            ZANShapeBlitPicture(dc, area, remapped.IsEmpty() ? m_buttonBitmap : remapped);
            area = m_fillRect;
        }
        PaintFill(dc, area, m_fill, 3);
    }
    bitmap = made;
    return true;
}

void ZANShapeFillDropDown::PaintFill(MJDC& dc, const MJDrawRect& rect,
                                     const ZANShapeFillStyle& fill, int square)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    ZANShapeBlitPicture(dc, rect, ZANShapeFillPicture(rect.Width(), rect.Height(), fill, square));
}

// Turns the folder's readable pictures into tiled fills. Loading is just a test of whether the
// file is a picture: the preset keeps the path, and the pixels are fetched again when the fill is
// drawn.
void ZANShapeFillDropDown::ScanBitmapPresets(const MJString& folder)
{
    // Set before the listing, so a missing or empty folder also counts as scanned and is not
    // searched each time the popup opens.
    m_presetsScanned = true;
    m_bitmapPresets.clear();
    // In name order, as the folder listing gives them.
    std::vector<MJOSFolderEntry> entries;
    MJOSFile::ListFolder(static_cast<const char*>(folder), "*.*", entries);
    ZANTransformation identity;
    identity.SetIdentity();
    for (const MJOSFolderEntry& entry : entries)
    {
        // The limit counts accepted presets, so files that fail to load do not use up places.
        if (static_cast<int>(m_bitmapPresets.size()) >= ms_max_bitmap_presets)
            break;
        const std::string path = MJOSPath::Join(static_cast<const char*>(folder), entry.m_name);
        MJImageLoad loader;
        if (!loader.LoadImage(path.c_str()))
            continue;
        MJResourceIdentifier bitmap;
        bitmap.SetExternal(path.c_str());
        auto preset = std::make_unique<ZANShapeFillStyle>(false);
        preset->Set(ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled, nullptr,
                    nullptr, &bitmap, &identity, nullptr);
        m_bitmapPresets.push_back(std::move(preset));
    }
}

void ZANShapeFillDropDown::CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup)
{
    // The folder is read when a popup is first needed, not when the element is built. Pictures
    // added to it later do not appear in this element's list unless it is scanned again.
    if (!m_presetsScanned)
        ScanBitmapPresets(
            MJOSPath::Join(static_cast<const char*>(MJUIApp::GetAppDirectory()), "Bitmap Presets")
                .c_str());
    // The auto pointer takes the popup at once; the plain pointer serves for the calls below.
    // Their order is the layout, since each places its entry after the one before.
    auto* made = new ZANShapeFillDropDownPopup(this);
    popup.Reset(made);
    using Popup = ZANShapeFillDropDownPopup;
    ZANShapeFillStyle none(false);
    none.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    // This row carries a fill and the same id as the wells, so choosing it takes the same path as
    // choosing a well.
    made->AddText("None", Popup::IdFill, &none);
    made->AddSeparator();
    for (int i = 0; i < Popup::ms_palette_total; ++i)
        made->AddWell(SolidFill(Popup::ms_palette[i]), false);
    made->AddText("Solid Colour...", Popup::IdSolidColour);
    made->AddText("Colour Picker", Popup::IdColourPicker);
    made->AddSeparator();
    for (const ZANShapeFillStyle& preset : Popup::GradientPresets())
        made->AddWell(preset, true);
    made->AddText("Gradient...", Popup::IdGradient);
    made->AddSeparator();
    // AddWell copies the fill, so the popup does not depend on the preset list afterwards.
    for (const auto& preset : m_bitmapPresets)
        made->AddWell(*preset, true);
    made->AddText("Bitmap...", Popup::IdBitmap);
    made->AddSeparator();
    made->AddText("Copy Selection", Popup::IdCopySelection);
}

// ZANShapeFillDropDownPopup

const std::uint32_t ZANShapeFillDropDownPopup::ms_palette[] = {
    0x000000, 0x37393D, 0x4B4C50, 0x5D5E61, 0x6F7072, 0x818183, 0x939495, 0xA7A8A9, 0xC1C1C2,
    0xDEDEDE, 0xFFFFFF, 0x0000FF, 0x003DEB, 0x005CEF, 0x0076F2, 0x0090F6, 0x00ADFA, 0x00CFFD,
    0x00FAFD, 0x00E0B9, 0x2ECA82, 0x3BB945, 0x41AA00, 0x469C00, 0x499000, 0x628F00, 0x798F00,
    0x908F00, 0xA88E00, 0xC38C00, 0xE08900, 0xC97700, 0xB56700, 0xA35600, 0x924500, 0x822F24,
    0x710D34, 0x782440, 0x80304A, 0x873D54, 0x8F475D, 0x9E5E71, 0x965367, 0x9A5D7F, 0x985B8C,
    0x95599A, 0x9258A7, 0x8E56B5, 0x3E30A7, 0x492EA8, 0x532CA9, 0x6135A1, 0x5E30A5, 0x5B29A9,
    0x663C98, 0x63389C, 0x683F94, 0x6B4390, 0x6D4587, 0x6F477E, 0x704775, 0x72496C, 0x754A62,
    0x774B59, 0x714351, 0x6C3A49, 0x673143, 0x62283B, 0x5D2034, 0x57142C, 0x632820, 0x6F3800,
    0x7B4500, 0x865200, 0x915D00, 0x9C6800, 0x8D6900, 0x7D6A00, 0x6E6A00, 0x5E6B00, 0x4D6B00,
    0x3B6C00, 0x397400, 0x367D00, 0x318647, 0x29916A, 0x1A9C87, 0x00A8A7, 0x0095A9, 0x0082A9,
    0x146FA8, 0x0D5CA7, 0x0D49A6, 0x0034A5, 0x425996, 0x376DC0, 0x5886C2, 0x61A4C3, 0x658196,
    0x6B9595, 0x7F9495, 0xBEAD92, 0x928775, 0x6E685D, 0x4A4743, 0x626F71, 0x444B4F, 0x4F6371,
    0xDEBEC9, 0xD3ACAF, 0xDFB9AA, 0xEECAA2, 0xEBD49B, 0xD7D59B, 0xC7D59C, 0xBFDBAB, 0xBFE6C6,
    0xBEF4E8, 0xB8EFFD, 0xAFD9FD, 0xA8C7FC, 0xB7BDFD, 0xD5BFF5};
// Derived from the array, so colours can be added or removed without changing the loop in
// CreatePopup.
const int ZANShapeFillDropDownPopup::ms_palette_total =
    static_cast<int>(sizeof(ms_palette) / sizeof(ms_palette[0]));

// Builds the fills anew on each call and returns them by value.
std::vector<ZANShapeFillStyle> ZANShapeFillDropDownPopup::GradientPresets()
{
    struct Preset
    {
        int style;
        // Must have as many entries as the ratios: just the number of colours is passed on, and
        // both arrays are read by it.
        std::vector<std::uint32_t> colours;
        std::vector<std::uint8_t> ratios;
        // The angle in degrees for linear gradients; drawing turns it into radians. The radial
        // painter does not use it.
        int parameter;
    };
    const Preset presets[] = {
        {0, {0xFF000000u, 0xFFFFFFFFu}, {0, 255}, 0},
        {0, {0xFFFF0000u, 0xFF000000u}, {0, 255}, 45},
        {0,
         {0xFF0000FFu, 0xFF00FFFFu, 0xFF00FF00u, 0xFFFFFF00u, 0xFFFF0000u, 0xFFFF00FFu},
         {0, 51, 102, 153, 204, 255},
         0},
        {0,
         {0xFF0DAF91u, 0xFF2B608Eu, 0xFF1AC8F4u, 0xFF134BE5u, 0xFF8D1717u},
         {0, 128, 131, 140, 255},
         270},
        {ZANShapeFillStyle::GradientRadial, {0xFFFF0000u, 0x00FF0000u}, {0, 255}, 0},
    };
    ZANTransformation identity;
    identity.SetIdentity();
    std::vector<ZANShapeFillStyle> fills;
    for (const Preset& p : presets)
    {
        MJColourGradient gradient;
        gradient.Set(static_cast<int>(p.colours.size()), p.colours.data(), p.ratios.data());
        ZANShapeFillStyle fill(false);
        fill.Set(p.style | ZANShapeFillStyle::KindGradient, nullptr, &gradient, nullptr, &identity,
                 &p.parameter);
        fills.push_back(fill);
    }
    return fills;
}

ZANShapeFillDropDownPopup::ZANShapeFillDropDownPopup(ZANShapeFillDropDown* owner)
    : MJUIElementDropDownPopup(owner), m_fillDropDown(owner)
{
    Added();
}

ZANShapeFillDropDownPopup::~ZANShapeFillDropDownPopup() = default;

// Does nothing when the cursor is already at the left margin, so consecutive text rows leave no
// gap. After wells it drops to m_nextY, the bottom of the last well.
void ZANShapeFillDropDownPopup::NewLine()
{
    if (m_x != ms_margin)
    {
        m_x = ms_margin;
        m_y = m_nextY;
    }
}

// Called after each addition, so the popup's height follows the content and ends one margin below
// it.
void ZANShapeFillDropDownPopup::Added()
{
    SetPopupSize(MJDrawSize(ms_width, m_nextY + ms_margin));
}

void ZANShapeFillDropDownPopup::AddText(const MJString& text, int id, const ZANShapeFillStyle* fill)
{
    NewLine();
    MJAutoPtr2<Item> item(new FillItem);
    auto* row = static_cast<FillItem*>(item.Get());
    row->flags = ItemHasText | ItemTextVertCentre;
    row->rect = MJDrawRect(m_x, m_y, m_x + 10 * ms_small_well, m_y + ms_text_height);
    row->text = text;
    row->id = id;
    if (fill != nullptr)
        row->fill = *fill;
    // The row pointer was taken before this call hands the item over, and it is still used for the
    // selection below.
    AddItem(item);
    // Marks the entry that equals the owner's present fill, so the popup opens with the current
    // choice selected.
    if (fill != nullptr && m_fillDropDown && *fill == m_fillDropDown->GetFillStyle())
        SetSelectedItem(row, false);
    m_y += ms_text_height;
    m_nextY = m_y;
    Added();
}

// Wells run from left to right and wrap when the next would cross the right margin. The next line
// starts below the last well added, so wells of different sizes must not share a line; CreatePopup
// puts a text row between the small and the large ones.
void ZANShapeFillDropDownPopup::AddWell(const ZANShapeFillStyle& fill, bool large)
{
    const int size = large ? ms_large_well : ms_small_well;
    if (m_x + size > ms_width - ms_margin)
    {
        m_x = ms_margin;
        m_y = m_nextY;
    }
    MJAutoPtr2<Item> item(new FillItem);
    auto* well = static_cast<FillItem*>(item.Get());
    well->flags = ItemCustomDraw;
    well->rect = MJDrawRect(m_x, m_y, m_x + size, m_y + size);
    well->id = IdFill;
    well->fill = fill;
    AddItem(item);
    if (m_fillDropDown && fill == m_fillDropDown->GetFillStyle())
        SetSelectedItem(well, false);
    m_x += size;
    m_nextY = m_y + size;
    Added();
}

void ZANShapeFillDropDownPopup::AddSeparator()
{
    NewLine();
    // Only the position is recorded; the line is not an item and cannot be chosen. Draw paints it.
    m_separators.push_back(m_y);
    m_y += ms_separator_height;
    m_nextY = m_y;
    Added();
}

void ZANShapeFillDropDownPopup::Draw(MJDC& dc)
{
    MJUIElementDropDownPopup::Draw(dc);
    const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    const MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    for (int y : m_separators)
    {
        // Two one-pixel lines make a groove: a separator at 40 gets the shadow in row 41 and the
        // highlight in row 42.
        dc.FillSolidRect(MJDrawRect(ms_margin, y + 1, ms_margin + 140, y + 2), shadow);
        dc.FillSolidRect(MJDrawRect(ms_margin, y + 2, ms_margin + 140, y + 3), light);
    }
}

void ZANShapeFillDropDownPopup::DrawCustomItem(MJDC& dc, Item& item)
{
    // The cast holds because AddWell, which sets the custom-draw flag, creates a FillItem.
    auto& well = static_cast<FillItem&>(item);
    MJDrawRect rect = item.rect;
    DrawItemBorder(dc, item, rect);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    switch (well.fill.GetKind())
    {
    case ZANShapeFillStyle::KindSolid:
        // The alpha byte is masked off, as the drawing call takes a plain colour.
        dc.FillSolidRect(rect, well.fill.m_solid & 0xFFFFFFu);
        break;
    case ZANShapeFillStyle::KindGradient:
    case ZANShapeFillStyle::KindBitmap:
        // The picture is kept in the item, so repainting does not render the gradient or load the
        // bitmap again. It is rebuilt when the space inside the border has another size.
        if (well.picture.IsEmpty() || well.picture.GetWidth() != rect.Width() ||
            well.picture.GetHeight() != rect.Height())
            well.picture = ZANShapeFillPicture(rect.Width(), rect.Height(), well.fill, 3);
        ZANShapeBlitPicture(dc, rect, well.picture);
        break;
    default:
        break;
    }
}

namespace
{
// A local static is built on first use, so a runner can be set during start-up whatever the order
// in which globals are initialised.
ZANShapeFillDropDownPopup::DialogRunner& Runner()
{
    static ZANShapeFillDropDownPopup::DialogRunner runner;
    return runner;
}
} // namespace

// The runner is shared by all popups and stays until replaced. An empty one brings back the normal
// modal dialogs.
void ZANShapeFillDropDownPopup::SetDialogRunner(DialogRunner runner)
{
    Runner() = std::move(runner);
}

// Serves the gradient and bitmap dialogs; the colour dialog calls DoModal directly and does not
// pass through the runner.
int ZANShapeFillDropDownPopup::RunDialog(ZANShapeFillDialog& dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.DoModal();
}

// For a selection the owner must hold the new fill before the base class is called, because
// listeners may read it then. Other events, or a popup without an owner, go straight to the base
// class.
void ZANShapeFillDropDownPopup::NotifyDropDown(MJUIEventNotification::EventType type)
{
    if (type != MJUIEventNotification::EventSelect || m_fillDropDown == nullptr)
    {
        MJUIElementDropDownPopup::NotifyDropDown(type);
        return;
    }
    auto* item = static_cast<FillItem*>(GetSelectedItem());
    if (item == nullptr)
    {
        // No selected item means no defined choice, so the owner gets a fill with nothing set.
        m_fillDropDown->SetFillStyle(ZANShapeFillStyle(false));
    }
    else
    {
        switch (item->id)
        {
        case IdFill:
            m_fillDropDown->SetFillStyle(item->fill);
            break;
        case IdSolidColour:
        {
            const ZANShapeFillStyle& current = m_fillDropDown->GetFillStyle();
            // Starts from the current solid colour if the mask says there is one, otherwise from
            // black.
            MJColourDialog dialog((current.m_mask & ZANShapeFillStyle::PartSolid)
                                      ? (current.m_solid & 0xFFFFFFu)
                                      : 0);
            const MJString key = MJUIColourDropDown::GetColourDialogKey();
            // The keys must be set before the loads below, which use them to find the stored
            // values.
            dialog.SetCustomColoursKey(key);
            dialog.SetWindowPositionKey(key);
            dialog.SetWindowStateKey(key);
            dialog.LoadCustomColours();
            dialog.LoadWindowPosition();
            dialog.LoadWindowState();
            if (dialog.DoModal() != MJID::OK)
                return;
            m_fillDropDown->SetFillStyle(SolidFill(dialog.GetColour()));
            break;
        }
        case IdColourPicker:
        {
            // A copy, not a reference: OnDropperMouseMove overwrites the owner's fill while the
            // dropper runs, and cancelling needs the old value.
            const ZANShapeFillStyle saved = m_fillDropDown->GetFillStyle();
            MJColour picked = 0;
            if (!DoDropper(picked))
            {
                // The preview is undone and nobody hears of it.
                m_fillDropDown->SetFillStyle(saved);
                return;
            }
            m_fillDropDown->SetFillStyle(SolidFill(picked));
            break;
        }
        case IdGradient:
        {
            ZANShapeFillGraduatedDialog dialog(m_fillDropDown->GetFillStyle());
            if (RunDialog(dialog) != MJID::OK)
                return;
            m_fillDropDown->SetFillStyle(dialog.GetFillStyle());
            break;
        }
        case IdBitmap:
        {
            ZANShapeFillBitmapDialog dialog(m_fillDropDown->GetFillStyle());
            if (RunDialog(dialog) != MJID::OK)
                return;
            m_fillDropDown->SetFillStyle(dialog.GetFillStyle());
            break;
        }
        case IdCopySelection:
            // The fill stays as it is. The flag tells listeners during the notification that this
            // is a copy request.
            m_fillDropDown->SetCopySelection(true);
            break;
        default:
            return;
        }
    }
    MJUIElementDropDownPopup::NotifyDropDown(type);
    // Cleared after the notification, so a later choice of a fill is not taken for a copy request.
    m_fillDropDown->SetCopySelection(false);
}

// Shows the colour under the dropper on the button as a preview; the choice is announced once the
// dropper has finished with a colour.
void ZANShapeFillDropDownPopup::OnDropperMouseMove(MJColour colour)
{
    if (m_fillDropDown)
        m_fillDropDown->SetFillStyle(SolidFill(colour));
}
