#include "ui/MJUIColourDropDown.h"

#include "MJUTIL/MJApp.h"
#include "controls/MJColourDialog.h"
#include "controls/MJControlDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "ui/MJUIElementContainer.h"

namespace
{
// Red, green and blue as written in hexadecimal.
constexpr MJColour Hex(unsigned rgb)
{
    return MJRGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                 static_cast<int>(rgb & 0xFF));
}

MJString g_registryKey;
MJString g_profileName;
} // namespace

// MJUIColourDropDown

const std::vector<MJColour>& MJUIColourDropDown::GetDefaultColours()
{
    // Eleven to a row, as the popup shows them.
    static const std::vector<MJColour> colours = {
        Hex(0x000000), Hex(0x3D3937), Hex(0x504C4B), Hex(0x615E5D), Hex(0x72706F), Hex(0x838181),
        Hex(0x959493), Hex(0xA9A8A7), Hex(0xC2C1C1), Hex(0xDEDEDE), Hex(0xFFFFFF), Hex(0xFF0000),
        Hex(0xEB3D00), Hex(0xEF5C00), Hex(0xF27600), Hex(0xF69000), Hex(0xFAAD00), Hex(0xFDCF00),
        Hex(0xFDFA00), Hex(0xB9E000), Hex(0x82CA2E), Hex(0x45B93B), Hex(0x00AA41), Hex(0x009C46),
        Hex(0x009049), Hex(0x008F62), Hex(0x008F79), Hex(0x008F90), Hex(0x008EA8), Hex(0x008CC3),
        Hex(0x0089E0), Hex(0x0077C9), Hex(0x0067B5), Hex(0x0056A3), Hex(0x004592), Hex(0x242F82),
        Hex(0x340D71), Hex(0x402478), Hex(0x4A3080), Hex(0x543D87), Hex(0x5D478F), Hex(0x715E9E),
        Hex(0x675396), Hex(0x7F5D9A), Hex(0x8C5B98), Hex(0x9A5995), Hex(0xA75892), Hex(0xB5568E),
        Hex(0xA7303E), Hex(0xA82E49), Hex(0xA92C53), Hex(0xA13561), Hex(0xA5305E), Hex(0xA9295B),
        Hex(0x983C66), Hex(0x9C3863), Hex(0x943F68), Hex(0x90436B), Hex(0x87456D), Hex(0x7E476F),
        Hex(0x754770), Hex(0x6C4972), Hex(0x624A75), Hex(0x594B77), Hex(0x514371), Hex(0x493A6C),
        Hex(0x433167), Hex(0x3B2862), Hex(0x34205D), Hex(0x2C1457), Hex(0x202863), Hex(0x00386F),
        Hex(0x00457B), Hex(0x005286), Hex(0x005D91), Hex(0x00689C), Hex(0x00698D), Hex(0x006A7D),
        Hex(0x006A6E), Hex(0x006B5E), Hex(0x006B4D), Hex(0x006C3B), Hex(0x007439), Hex(0x007D36),
        Hex(0x478631), Hex(0x6A9129), Hex(0x879C1A), Hex(0xA7A800), Hex(0xA99500), Hex(0xA98200),
        Hex(0xA86F14), Hex(0xA75C0D), Hex(0xA6490D), Hex(0xA53400), Hex(0x965942), Hex(0xC06D37),
        Hex(0xC28658), Hex(0xC3A461), Hex(0x968165), Hex(0x95956B), Hex(0x95947F), Hex(0x92ADBE),
        Hex(0x758792), Hex(0x5D686E), Hex(0x43474A), Hex(0x716F62), Hex(0x4F4B44), Hex(0x71634F),
        Hex(0xC9BEDE), Hex(0xAFACD3), Hex(0xAAB9DF), Hex(0xA2CAEE), Hex(0x9BD4EB), Hex(0x9BD5D7),
        Hex(0x9CD5C7), Hex(0xABDBBF), Hex(0xC6E6BF), Hex(0xE8F4BE), Hex(0xFDEFB8), Hex(0xFDD9AF),
        Hex(0xFCC7A8), Hex(0xFDBDB7), Hex(0xF5BFD5),
    };
    return colours;
}

void MJUIColourDropDown::SetRegistryNames(const MJString& registryKey, const MJString& profileName)
{
    g_registryKey = registryKey;
    g_profileName = profileName;
}

MJString MJUIColourDropDown::GetColourDialogKey()
{
    MJString key;
    key.Format("%s\\%s\\ColourDialog", static_cast<const char*>(g_registryKey),
               static_cast<const char*>(g_profileName));
    return key;
}

MJUIColourDropDown::MJUIColourDropDown() : m_colours(GetDefaultColours()) {}

MJUIColourDropDown::MJUIColourDropDown(const MJUIColourDropDown& other)
    : MJUIElementDropDown(other), m_specialItems(other.m_specialItems), m_colours(other.m_colours)
{
    if (!other.m_colourWellBitmap.IsEmpty())
    {
        m_colourWellBitmapSize = other.m_colourWellBitmapSize;
        m_colourWellRect = other.m_colourWellRect;
        m_colourWellBitmap =
            MJDC::CreateCompatibleBitmap(m_colourWellBitmapSize.cx, m_colourWellBitmapSize.cy);
        if (!m_colourWellBitmap.IsEmpty())
        {
            MJDC dc(m_colourWellBitmap);
            other.DrawColourWellBitmap(dc);
        }
    }
}

MJUIColourDropDown::~MJUIColourDropDown() = default;

void MJUIColourDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIColourDropDown(*this));
}

MJUIColourDropDown::ColourType MJUIColourDropDown::GetSelectedColour(MJColour& colour) const
{
    colour = m_colour;
    return m_colourType;
}

void MJUIColourDropDown::SetSelectedColour(MJColour colour, ColourType type)
{
    if (colour == m_colour && type == m_colourType)
        return;
    m_colour = colour;
    m_colourType = type;
    if (MJUIElementContainer* container = GetContainer())
        container->UpdateAppearance(this);
}

MJColour MJUIColourDropDown::GetColour(int index) const
{
    if (index < 0 || index >= GetTotalColour())
        return 0;
    return m_colours[static_cast<std::size_t>(index)];
}

void MJUIColourDropDown::SetColourWellBitmap(const MJDrawSize& size, unsigned bitmapResourceId,
                                             const MJDrawRect& wellRect)
{
    // The application's module first, then the program's.
    MJBitmap loaded;
    if (MJApp* app = GetMJApp(); app && app->GetHInstance())
        loaded = MJLoadBitmapResource(*app->GetHInstance(), bitmapResourceId);
    if (loaded.IsEmpty())
        loaded = MJLoadBitmapResource(MJOSModule::GetProgramModule(), bitmapResourceId);
    m_colourWellBitmap = std::move(loaded);
    m_colourWellBitmapSize = size;
    m_colourWellRect = wellRect;
}

const MJDrawSize* MJUIColourDropDown::GetBitmapSizes(int& count) const
{
    count = -1;
    return nullptr;
}

bool MJUIColourDropDown::GetCommandBitmap(const MJDrawSize& size,
                                          MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    MJAutoPtr2<MJBitmap> made(new MJBitmap(MJDC::CreateCompatibleBitmap(size.cx, size.cy)));
    if (made->IsEmpty())
        return false;
    {
        MJDC dc(*made);
        MJDrawRect well(0, 0, size.cx, size.cy);
        if (!m_colourWellBitmap.IsEmpty() && m_colourWellBitmapSize == size)
        {
            DrawColourWellBitmap(dc);
            well = m_colourWellRect;
        }
        DrawColourWell(dc, well);
    }
    bitmap = made;
    return true;
}

void MJUIColourDropDown::DrawColourWellBitmap(MJDC& dc) const
{
    if (m_colourWellBitmap.IsEmpty())
        return;
    MJBitmap remapped;
    MJControlDraw::RemapSystemColours(m_colourWellBitmap, remapped);
    if (remapped.IsEmpty())
        return;
    MJDC source(remapped);
    dc.BitBlt(0, 0, m_colourWellBitmapSize.cx, m_colourWellBitmapSize.cy, &source, 0, 0,
              MJBltRop::SrcCopy);
}

void MJUIColourDropDown::DrawColourWell(MJDC& dc, const MJDrawRect& rect) const
{
    switch (m_colourType)
    {
    case ColourTypeColour:
        dc.FillSolidRect(rect, m_colour);
        break;
    case ColourTypeUndefined:
    case ColourTypeNone:
    {
        MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
        MJColour face = MJGetSysColour(MJSysColour::BtnFace);
        MJPen oldPen = dc.SelectPen(MJPen::Solid(shadow, 1));
        MJBrush oldBrush = dc.SelectBrush(m_colourType == ColourTypeUndefined
                                              ? MJBrush::Hatch(MJHatchStyle::BDiagonal, shadow)
                                              : MJBrush::Solid(face));
        MJBkMode oldMode = dc.SetBkMode(MJBkMode::Opaque);
        MJColour oldBack = dc.SetBkColour(face);
        dc.Rectangle(rect);
        dc.SetBkColour(oldBack);
        dc.SetBkMode(oldMode);
        dc.SelectBrush(oldBrush);
        dc.SelectPen(oldPen);
        break;
    }
    default: // ColourTypeCopySelection: nothing
        break;
    }
}

void MJUIColourDropDown::CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup)
{
    auto* made = new MJUIColourDropDownPopup(this);
    popup.Reset(made);
    if (m_specialItems & SpecialItemNone)
        made->AddString("None", MJUIColourDropDownPopup::ItemNone);
    for (MJColour colour : m_colours)
        made->AddColour(colour);
    if (m_specialItems & SpecialItemCustom)
        made->AddString("Custom...", MJUIColourDropDownPopup::ItemCustom);
    if (m_specialItems & SpecialItemColourPicker)
        made->AddString("Colour Picker", MJUIColourDropDownPopup::ItemColourPicker);
    if (m_specialItems & SpecialItemCopySelection)
        made->AddString("Copy Selection", MJUIColourDropDownPopup::ItemCopySelection);
}

// MJUIColourDropDownPopup

MJUIColourDropDownPopup::MJUIColourDropDownPopup(MJUIColourDropDown* owner)
    : MJUIElementDropDownPopup(owner), m_colourDropDown(owner), m_nextX(m_margins.left),
      m_nextY(m_margins.top)
{
}

MJUIColourDropDownPopup::~MJUIColourDropDownPopup() = default;

void MJUIColourDropDownPopup::AddColour(MJColour colour)
{
    MJAutoPtr2<Item> item(new ColourItem);
    auto* well = static_cast<ColourItem*>(item.Get());
    well->flags = ItemCustomDraw;
    well->rect = MJDrawRect(m_nextX, m_nextY, m_nextX + m_cellWidth, m_nextY + m_cellHeight);
    well->colour = colour;
    well->type = ItemColourWell;
    well->imageIndex = -1;
    AddItem(item);
    MJColour selected = 0;
    if (m_colourDropDown &&
        m_colourDropDown->GetSelectedColour(selected) == MJUIColourDropDown::ColourTypeColour &&
        selected == colour)
        SetSelectedItem(well, false);
    m_nextX += m_cellWidth;
    if (m_nextX >= m_margins.left + m_columns * m_cellWidth)
    {
        m_nextX = m_margins.left;
        m_nextY += m_cellHeight;
    }
    UpdatePopupSize();
}

void MJUIColourDropDownPopup::AddString(const MJString& text, ItemType type)
{
    if (m_nextX != m_margins.left)
    {
        m_nextX = m_margins.left;
        m_nextY += m_cellHeight;
    }
    MJAutoPtr2<Item> item(new ColourItem);
    auto* row = static_cast<ColourItem*>(item.Get());
    row->flags = ItemHasText | ItemTextVertCentre;
    row->rect =
        MJDrawRect(m_nextX, m_nextY, m_nextX + m_columns * m_cellWidth, m_nextY + m_textRowHeight);
    row->text = text;
    row->colour = 0;
    row->type = type;
    row->imageIndex = -1;
    AddItem(item);
    MJColour selected = 0;
    if (type == ItemNone && m_colourDropDown &&
        m_colourDropDown->GetSelectedColour(selected) == MJUIColourDropDown::ColourTypeNone)
        SetSelectedItem(row, false);
    m_nextY += m_textRowHeight;
    UpdatePopupSize();
}

void MJUIColourDropDownPopup::UpdatePopupSize()
{
    int width = m_columns * m_cellWidth + m_margins.left + m_margins.right;
    int height = m_nextY + (m_nextX != m_margins.left ? m_cellHeight : 0) + m_margins.bottom;
    SetPopupSize(MJDrawSize(width, height));
}

void MJUIColourDropDownPopup::DrawCustomItem(MJDC& dc, Item& item)
{
    MJDrawRect rect = item.rect;
    DrawItemBorder(dc, item, rect);
    dc.FillSolidRect(rect, static_cast<ColourItem&>(item).colour);
}

void MJUIColourDropDownPopup::NotifyDropDown(MJUIEventNotification::EventType type)
{
    if (type == MJUIEventNotification::EventSelect && m_colourDropDown)
    {
        auto* item = static_cast<ColourItem*>(GetSelectedItem());
        if (!item)
        {
            m_colourDropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeUndefined);
        }
        else
        {
            switch (item->type)
            {
            case ItemColourWell:
                m_colourDropDown->SetSelectedColour(item->colour,
                                                    MJUIColourDropDown::ColourTypeColour);
                break;
            case ItemNone:
                m_colourDropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeNone);
                break;
            case ItemCustom:
            {
                MJColour current = 0;
                MJUIColourDropDown::ColourType currentType =
                    m_colourDropDown->GetSelectedColour(current);
                MJColourDialog dialog(currentType == MJUIColourDropDown::ColourTypeColour ? current
                                                                                          : 0);
                MJString key = MJUIColourDropDown::GetColourDialogKey();
                dialog.SetCustomColoursKey(key);
                dialog.SetWindowPositionKey(key);
                dialog.SetWindowStateKey(key);
                dialog.LoadCustomColours();
                dialog.LoadWindowPosition();
                dialog.LoadWindowState();
                if (dialog.DoModal() != MJID::OK)
                    return;
                m_colourDropDown->SetSelectedColour(dialog.GetColour(),
                                                    MJUIColourDropDown::ColourTypeColour);
                break;
            }
            case ItemColourPicker:
            {
                MJColour remembered = 0;
                MJUIColourDropDown::ColourType rememberedType =
                    m_colourDropDown->GetSelectedColour(remembered);
                MJColour picked = 0;
                if (!DoDropper(picked))
                {
                    // The preview is undone and nobody hears of it.
                    m_colourDropDown->SetSelectedColour(remembered, rememberedType);
                    return;
                }
                m_colourDropDown->SetSelectedColour(picked, MJUIColourDropDown::ColourTypeColour);
                break;
            }
            case ItemCopySelection:
                m_colourDropDown->SetSelectedColour(0, MJUIColourDropDown::ColourTypeCopySelection);
                break;
            default:
                break;
            }
        }
    }
    MJUIElementDropDownPopup::NotifyDropDown(type);
}

void MJUIColourDropDownPopup::OnDropperMouseMove(MJColour colour)
{
    if (m_colourDropDown)
        m_colourDropDown->SetSelectedColour(colour, MJUIColourDropDown::ColourTypeColour);
}

void MJUIColourDropDownPopup::OnDropperComplete(bool) {}
