/*
 * Lists action types or one object's events and turns a double click or a drag into an insertion.
 * A Show call records mode and object, then Fill rebuilds rows and icons; a row's item data is its
 * index in the source table, which GetSelectedIndex reads back for both gestures. A double click
 * calls the view directly, while a drag hands the index to a ZANActionViewOleDataSource. The list
 * child exists only between OnCreate and OnDestroy, so the window has to be created before a Show
 * call can fill anything.
 */
#include "editor-basic/shell/ZANActionViewPaletteControl.h"

#include <string>

#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANActionViewOleDataSource.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/model/ZANObject.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDropTarget.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
const char* const ms_class_name = "ZANActionViewPaletteControl";
constexpr int ms_icon_size = 16;
// Centres the 16-pixel icon in a 26-pixel row: (26 - 16) / 2 = 5.
constexpr int ms_icon_inset = 5;
// The icon ends at 5 + 16 = 21, which leaves a gap of 5 before the text.
constexpr int ms_text_inset = 26;
constexpr MJColour ms_mask_colour = MJRGB(255, 0, 255);
} // namespace

ZANActionViewPaletteControl::ZANActionViewPaletteControl(ZANActionView* view) : m_view(view) {}

ZANActionViewPaletteControl::~ZANActionViewPaletteControl()
{
    // Done here, while this object is still whole: from a base destructor a virtual call would no
    // longer reach this class's OnDestroy.
    if (IsWindow())
        DestroyWindow();
}

bool ZANActionViewPaletteControl::Create(MJWnd* parent, const MJDrawRect& rect, unsigned id)
{
    // Registered on first use; later palettes find the class and skip this.
    if (MJWindowManager::FindClass(ms_class_name) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ms_class_name;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(MJWSEx::ClientEdge, ms_class_name, ms_class_name, MJWS::Child | MJWS::Visible,
                    rect, parent, id);
}

int ZANActionViewPaletteControl::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    MJRegisterControlClasses();
    m_list = std::make_unique<MJListCtrl>();
    if (!m_list->Create(MJWS::Child | MJWS::Visible | MJLVS::Report | MJLVS::SingleSel |
                            MJLVS::ShowSelAlways | MJLVS::NoColumnHeader,
                        GetClientRect(), this, ms_list_id))
        return -1;
    std::string title;
    MJLVColumn column;
    column.mask = MJLVCF::Text | MJLVCF::Width | MJLVCF::Fmt;
    column.fmt = MJLVCFMT::Left;
    // No real width yet; OnSize makes the column as wide as the window's client area.
    column.cx = -1;
    column.text = &title;
    m_list->SendMessage(MJLVM::InsertColumn, 0, reinterpret_cast<std::intptr_t>(&column));
    m_list->SendMessage(MJLVM::SetExtendedListViewStyle, 0xFFFFFFFFu, MJLVSEx::FullRowSelect);
    // A row image list that is never filled, only so that rows are this high.
    m_rowImages.Create(ms_row_height, ms_row_height);
    m_list->SendMessage(MJLVM::SetImageList, MJLVSIL::Small,
                        reinterpret_cast<std::intptr_t>(&m_rowImages));
    m_icons.Create(ms_icon_size, ms_icon_size);
    return 0;
}

void ZANActionViewPaletteControl::OnDestroy()
{
    MJTypedWnd::OnDestroy();
    m_list.reset();
    m_icons = MJImageList();
    m_rowImages = MJImageList();
    // The next window is filled afresh.
    m_mode = PaletteEmpty;
}

void ZANActionViewPaletteControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    // A size message can arrive while there is no list, before it is made or after it is gone.
    if (!m_list || !m_list->IsWindow())
        return;
    m_list->MoveWindow(MJDrawRect(0, 0, size.cx, size.cy));
    m_list->SendMessage(MJLVM::SetColumnWidth, 0, size.cx);
}

void ZANActionViewPaletteControl::ShowActionTypes()
{
    if (m_mode == PaletteActionTypes)
        return;
    m_mode = PaletteActionTypes;
    m_object = MJAutoInterface2<ZANObject>();
    Fill();
}

void ZANActionViewPaletteControl::ShowInstanceEvents(MJAutoInterface2<ZANObject> object)
{
    // Both mode and object are compared, because one object can be shown by its instance events
    // and by its object events. A null object is accepted and gives an empty list.
    if (m_mode == PaletteInstanceEvents && m_object.Get() == object.Get())
        return;
    m_mode = PaletteInstanceEvents;
    m_object = std::move(object);
    Fill();
}

void ZANActionViewPaletteControl::ShowObjectEvents(MJAutoInterface2<ZANObject> object)
{
    if (m_mode == PaletteObjectEvents && m_object.Get() == object.Get())
        return;
    m_mode = PaletteObjectEvents;
    m_object = std::move(object);
    Fill();
}

void ZANActionViewPaletteControl::Fill()
{
    if (!m_list || !m_list->IsWindow())
        return;
    ++m_fills;
    m_list->SendMessage(MJLVM::DeleteAllItems);
    // Cleared together with the rows, so that icon n belongs to row n again; -1 stands for all
    // images. OnCustomDraw depends on this pairing, so a row and its icon are added in the same
    // step below.
    m_icons.Remove(-1);
    auto addRow = [this](int row, const MJString& name)
    {
        std::string text = static_cast<const char*>(name);
        MJLVItem item;
        item.mask = MJLVIF::Text | MJLVIF::Image | MJLVIF::Param;
        item.item = row;
        item.text = &text;
        item.image = 0;
        // GetSelectedIndex returns this value, and it goes on to the view or the drag source as
        // the action type or event index.
        item.param = row;
        m_list->SendMessage(MJLVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&item));
    };
    if (m_mode == PaletteActionTypes)
    {
        IZANEditorHost* host = ZANGetEditorHost();
        if (host == nullptr)
            return;
        auto& types = host->GetActionManager();
        for (std::size_t i = 0; i < types.size(); ++i)
        {
            MJBitmap icon;
            types[i]->GetRegisteredInfo().GetIconBitmap(icon);
            m_icons.Add(icon, ms_mask_colour);
            addRow(static_cast<int>(i), types[i]->GetName());
        }
        return;
    }
    if (!m_object)
        return;
    const bool instance = m_mode == PaletteInstanceEvents;
    const int total =
        instance ? m_object->GetTotalInstanceEvents() : m_object->GetTotalObjectEvents();
    for (int i = 0; i < total; ++i)
    {
        const ZANObject::EventInfo& info =
            instance ? m_object->GetInstanceEventInfo(i) : m_object->GetObjectEventInfo(i);
        m_icons.Add(info.m_icon, ms_mask_colour);
        addRow(i, info.m_name);
    }
}

int ZANActionViewPaletteControl::GetSelectedIndex() const
{
    if (!m_list || m_list->SendMessage(MJLVM::GetSelectedCount) != 1)
        return -1;
    // Starting from -1 makes the search begin at the first row.
    const int row = static_cast<int>(
        m_list->SendMessage(MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected));
    if (row < 0)
        return -1;
    MJLVItem item;
    item.mask = MJLVIF::Param;
    item.item = row;
    m_list->SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    return static_cast<int>(item.param);
}

void ZANActionViewPaletteControl::OnListDoubleClick()
{
    const int index = GetSelectedIndex();
    if (index < 0 || m_view == nullptr)
        return;
    // The last branch would also take PaletteEmpty, but that mode has no rows, so GetSelectedIndex
    // has already given -1.
    if (m_mode == PaletteInstanceEvents)
        m_view->InsertInstanceEventHandler(m_object, index);
    else if (m_mode == PaletteObjectEvents)
        m_view->InsertObjectEventHandler(m_object, index);
    else
        m_view->InsertAction(index);
}

void ZANActionViewPaletteControl::OnListBeginDrag()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    // A local is enough, because DoDragDrop returns only when the drag is over and the target
    // looks the source up in the meantime. The effect it returns is not used: the drop handler
    // does the inserting, and nothing is taken out of the palette even for a move.
    ZANActionViewOleDataSource source;
    if (m_mode == PaletteObjectEvents)
        source.SetObjectEvent(m_object, index);
    else if (m_mode == PaletteInstanceEvents)
        source.SetInstanceEvent(m_object, index);
    else
        source.SetAction(index);
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
}

std::intptr_t ZANActionViewPaletteControl::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id != ms_list_id)
        return MJTypedWnd::OnNotify(id, header);
    switch (header.code)
    {
    case MJNM::DblClk:
        OnListDoubleClick();
        return 0;
    case MJLVN::BeginDrag:
        OnListBeginDrag();
        return 0;
    case MJNM::CustomDraw:
        // The cast rests on the code just tested: in a custom draw notification the header is the
        // beginning of the larger structure.
        return OnCustomDraw(reinterpret_cast<MJNMLVCustomDraw&>(header));
    default:
        return MJTypedWnd::OnNotify(id, header);
    }
}

MJColour ZANActionViewPaletteControl::LightenColour(MJColour colour, double t)
{
    if (t < 0.0 || t > 1.0)
        return colour;
    // With t = 0.8 a channel of 192 becomes 192 + 63 * 0.8 = 242.4, cut to 242, and 255 stays 255.
    auto channel = [t](int c) { return static_cast<int>(c + (255 - c) * t); };
    return MJRGB(channel(MJGetRValue(colour)), channel(MJGetGValue(colour)),
                 channel(MJGetBValue(colour)));
}

MJColour ZANActionViewPaletteControl::GetRowBackground(int row)
{
    return row % 2 == 0 ? MJGetSysColour(MJSysColour::Window)
                        : LightenColour(MJGetSysColour(MJSysColour::BtnFace), ms_odd_row_lighten);
}

// At the start of painting this asks to be called for each item; for an item it paints everything
// and answers SkipDefault, so that the control draws nothing on top. The order matters:
// background, then icon, then text.
std::intptr_t ZANActionViewPaletteControl::OnCustomDraw(MJNMLVCustomDraw& draw)
{
    if (draw.nmcd.drawStage == MJCDDS::PrePaint)
        return MJCDRF::NotifyItemDraw;
    if (draw.nmcd.drawStage != MJCDDS::ItemPrePaint || draw.nmcd.dc == nullptr || !m_list)
        return MJCDRF::DoDefault;
    MJDC& dc = *draw.nmcd.dc;
    const int row = static_cast<int>(draw.nmcd.itemSpec);
    // The focused state, not the selected one, decides the highlight. The row falls back to the
    // button face colour while the list itself lacks the keyboard focus.
    const unsigned state = static_cast<unsigned>(m_list->SendMessage(
        MJLVM::GetItemState, static_cast<std::uintptr_t>(row), MJLVIS::Focused));
    MJColour background = GetRowBackground(row);
    MJColour text = MJGetSysColour(MJSysColour::BtnText);
    if ((state & MJLVIS::Focused) != 0)
    {
        const bool focus = MJWindowManager::GetFocus() == m_list.get();
        background = MJGetSysColour(focus ? MJSysColour::Highlight : MJSysColour::BtnFace);
        text = MJGetSysColour(focus ? MJSysColour::HighlightText : MJSysColour::BtnText);
    }
    MJDrawRect bounds = draw.nmcd.rect;
    dc.SetBkColour(background);
    // With an empty string and the Opaque option this only fills the rectangle with the background
    // colour.
    dc.ExtTextOut(bounds.left, bounds.top, MJTextOut::Opaque, &bounds, "");
    m_icons.Draw(dc, row, {bounds.left + ms_icon_inset, bounds.top + ms_icon_inset},
                 MJImageDraw::Transparent);
    std::string label;
    MJLVItem item;
    item.mask = MJLVIF::Text;
    item.item = row;
    item.text = &label;
    m_list->SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    MJDrawRect textRect = bounds;
    textRect.left += ms_text_inset;
    // Keeps the text from painting a background box of its own over the row.
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(text);
    // NoPrefix draws an ampersand in a name as it is instead of underlining the next letter.
    dc.DrawText(label, textRect,
                MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::NoPrefix);
    return MJCDRF::SkipDefault;
}
