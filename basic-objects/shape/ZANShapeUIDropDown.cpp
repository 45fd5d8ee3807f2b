/*
 * Loads preset shapes from a tree of folders into drop-down elements and shows them as a grid of
 * thumbnails. Shapes flow from disk to a scan of one subfolder, which fills one drop-down with its
 * own copies, and from there into a menu; the popup later reads them back by index and draws a
 * bitmap for each. A pick runs the other way: the popup writes the shape index into its drop-down
 * and only then passes the event on. The folder override is one string shared by the whole
 * process, so it affects only menus filled after it is set.
 */
#include "basic-objects/shape/ZANShapeUIDropDown.h"

#include <cmath>
#include <string>

#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeFormatEditController.h"
#include "basic-objects/shape/ZANShapePreset.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIApp.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"

namespace
{
constexpr int kPresetMenuId = 28;
constexpr int kPresetDropDownId = 29;
constexpr int kThumbnailInset = 6;

// Built on first use, so it does not depend on the order in which statics of other files are set
// up. Empty means that no override is in force.
MJString& FolderSet()
{
    static MJString folder;
    return folder;
}

// GetShape returns a reference, so its out-of-range answer needs an object that outlives the call.
const MJGeometry::MJMultiPolyShape& EmptyShape()
{
    static const MJGeometry::MJMultiPolyShape empty;
    return empty;
}

// Taking the floor after adding a half rounds the same way on both sides of zero: 2.5 gives 3 and
// -2.5 gives -2. A bare cast would cut towards zero and shift negative coordinates.
MJDrawPoint Rounded(const MJGeometry::MJPoint2D& point)
{
    return MJDrawPoint(static_cast<int>(std::floor(point.x + 0.5)),
                       static_cast<int>(std::floor(point.y + 0.5)));
}

// The outline as one path; false when a point's kind cannot be drawn or a
// segment needs a point the contour does not have.
bool BuildPath(MJDC& dc, const MJGeometry::MJMultiPolyShape& shape)
{
    using Shape = MJGeometry::MJMultiPolyShape;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        std::vector<MJDrawPoint> points;
        std::vector<int> kinds;
        for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
        {
            points.push_back(Rounded(p->m_position));
            kinds.push_back(p->GetType());
        }
        // An empty contour has no points[0] to move to or to wrap round to.
        if (points.empty())
            continue;
        const std::size_t total = points.size();
        // Past the last point a segment ends at the first.
        auto end = [&](std::size_t index) { return index < total ? points[index] : points[0]; };
        dc.MoveTo(points[0]);
        // A point's kind says which segment starts at it, and i moves on by the points that
        // segment uses up: one for a line, two for a quadratic, three for a cubic. The segment's
        // end point is not used up, because it starts the next one.
        std::size_t i = 0;
        while (i < total)
        {
            switch (kinds[i])
            {
            case Shape::PointLine:
                if (i + 1 < total)
                    dc.LineTo(points[i + 1]);
                else
                {
                    dc.LineTo(points[0]);
                    dc.CloseFigure();
                }
                i += 1;
                break;
            case Shape::PointQuadratic:
            {
                // Only the end point may wrap round to the start of the contour; the control point
                // has to be there.
                if (i + 1 >= total)
                    return false;
                const MJDrawPoint p0 = points[i];
                const MJDrawPoint q = points[i + 1];
                const MJDrawPoint p2 = end(i + 2);
                // PolyBezierTo takes cubics, so the quadratic is raised by one degree: each new
                // control point lies two thirds of the way from an end to q. With p0 (0,0), q
                // (30,60) and p2 (60,0) they are (20,40) and (40,40).
                const MJDrawPoint curve[3] = {
                    MJDrawPoint((p0.x + 2 * q.x) / 3, (p0.y + 2 * q.y) / 3),
                    MJDrawPoint((2 * q.x + p2.x) / 3, (2 * q.y + p2.y) / 3), p2};
                dc.PolyBezierTo(curve, 3);
                i += 2;
                break;
            }
            case Shape::PointCubic:
            {
                // Both control points must exist, while the end may wrap: with four points and i
                // at 1, the controls are points 2 and 3 and end(4) is point 0.
                if (i + 2 >= total)
                    return false;
                const MJDrawPoint curve[3] = {points[i + 1], points[i + 2], end(i + 3)};
                dc.PolyBezierTo(curve, 3);
                i += 3;
                break;
            }
            case Shape::PointOpenEnd:
                dc.CloseFigure();
                // The point after an open end starts a new figure within the same contour, so the
                // position moves there without drawing. When the open end is the last point there
                // is nowhere to move.
                if (i + 1 < total)
                    dc.MoveTo(points[i + 1]);
                i += 1;
                break;
            default:
                return false;
            }
        }
    }
    return true;
}
} // namespace

// ZANShapeUIDropDown

ZANShapeUIDropDown::ZANShapeUIDropDown() = default;

// The list owns its shapes through unique_ptr, so each one is cloned. The order is kept, which
// lets the copied selection index point at the same shape in the new list.
ZANShapeUIDropDown::ZANShapeUIDropDown(const ZANShapeUIDropDown& other)
    : MJUIElementDropDown(other), m_selected(other.m_selected)
{
    for (const auto& shape : other.m_shapes)
        m_shapes.push_back(std::make_unique<MJGeometry::MJMultiPolyShape>(*shape));
}

ZANShapeUIDropDown::~ZANShapeUIDropDown() = default;

void ZANShapeUIDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy = MJAutoPtr2<MJUIElement>(new ZANShapeUIDropDown(*this));
}

// The reference stays good while other shapes are inserted, since a growing list moves only its
// pointers and not the shapes. Removing the shape ends it.
const MJGeometry::MJMultiPolyShape& ZANShapeUIDropDown::GetShape(int index) const
{
    if (index < 0 || index >= GetTotalShapes())
        return EmptyShape();
    return *m_shapes[static_cast<std::size_t>(index)];
}

void ZANShapeUIDropDown::InsertShape(const MJGeometry::MJMultiPolyShape& shape, int index)
{
    // With three shapes, 0 to 3 are taken as given, while -1 or 7 becomes 3.
    if (index < 0 || index > GetTotalShapes())
        index = GetTotalShapes();
    m_shapes.insert(m_shapes.begin() + index,
                    std::make_unique<MJGeometry::MJMultiPolyShape>(shape));
}

void ZANShapeUIDropDown::RemoveShape(int index)
{
    if (index < 0 || index >= GetTotalShapes())
        return;
    m_shapes.erase(m_shapes.begin() + index);
}

void ZANShapeUIDropDown::SetupPresetMenu(MJAutoPtr2<MJUIElementMenu>& menu)
{
    MJAutoPtr2<MJUIElementMenu> made(new MJUIElementMenu);
    made->SetSourceGUID(ZANShapeFormatEditController::ms_element_source_GUID);
    made->SetId(kPresetMenuId);
    made->SetElementMenuText(MJString("PresetShape"));
    AddPresetElements(*made);
    menu = made;
}

MJString ZANShapeUIDropDown::GetPresetFolder()
{
    if (FolderSet().GetLength() != 0)
        return FolderSet();
    return MJString(
        MJOSPath::Join(static_cast<const char*>(MJUIApp::GetAppDirectory()), ms_folder_name)
            .c_str());
}

void ZANShapeUIDropDown::SetPresetFolder(const MJString& folder)
{
    FolderSet() = folder;
}

void ZANShapeUIDropDown::AddPresetElements(MJUIElementMenu& menu)
{
    AddPresetElements(menu, GetPresetFolder());
}

void ZANShapeUIDropDown::AddPresetElements(MJUIElementMenu& menu, const MJString& folder)
{
    // In name order, so that every machine shows the same menus.
    std::vector<MJOSFolderEntry> entries;
    MJOSFile::ListFolder(static_cast<const char*>(folder), "*.*", entries);
    for (const MJOSFolderEntry& entry : entries)
    {
        // Leaves out plain files as well as the "." and ".." entries and other dot folders.
        if (!entry.m_isFolder || entry.m_name.empty() || entry.m_name[0] == '.')
            continue;
        MJAutoPtr2<ZANShapeUIDropDown> dropDown;
        ScanPresetDirectory(
            dropDown,
            MJString(MJOSPath::Join(static_cast<const char*>(folder), entry.m_name).c_str()));
        if (dropDown.Get() == nullptr || dropDown->GetTotalShapes() == 0)
            continue;
        dropDown->SetElementName(MJString(entry.m_name.c_str()));
        dropDown->SetElementMenuText(MJString(entry.m_name.c_str()));
        // The menu takes a holder of the base type, so the derived holder gives up its pointer
        // first and ownership stays in one place.
        MJAutoPtr2<MJUIElementDropDown> item(dropDown.Detach());
        menu.InsertUIDropDown(item, menu.GetTotalItems());
    }
    // The test looks at the whole menu and not at this folder's yield, so a menu that came in with
    // items gets no placeholder.
    if (menu.GetTotalItems() == 0)
    {
        MJAutoPtr2<MJUIElementCommand> none(new MJUIElementCommand);
        none->SetId(-1);
        none->SetElementName(MJString(ms_none_text));
        none->SetElementMenuText(MJString(ms_none_text));
        none->SetDefaultEnable(false);
        menu.InsertUICommand(none, 0);
    }
}

// Hands back a drop-down even when no file loads; the caller then sees zero shapes and drops it.
void ZANShapeUIDropDown::ScanPresetDirectory(MJAutoPtr2<ZANShapeUIDropDown>& dropDown,
                                             const MJString& folder)
{
    MJAutoPtr2<ZANShapeUIDropDown> made(new ZANShapeUIDropDown);
    made->SetSourceGUID(ZANShapeFormatEditController::ms_element_source_GUID);
    made->SetId(kPresetDropDownId);
    made->SetDefaultEnable(true);
    std::vector<MJOSFolderEntry> entries;
    MJOSFile::ListFolder(static_cast<const char*>(folder), "*.mjv", entries);
    for (const MJOSFolderEntry& entry : entries)
    {
        if (entry.m_isFolder)
            continue;
        ZANShapePreset preset;
        // A file that fails to load is skipped without leaving a gap: if the second of three
        // fails, the other two become shapes 0 and 1.
        if (preset.Load(
                MJString(MJOSPath::Join(static_cast<const char*>(folder), entry.m_name).c_str())))
            made->InsertShape(preset.GetShape(), made->GetTotalShapes());
    }
    dropDown = made;
}

bool ZANShapeUIDropDown::DrawThumbnail(const MJGeometry::MJMultiPolyShape& shape,
                                       const MJDrawSize& size, MJBitmap& bitmap)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    MJBitmap made = MJDC::CreateCompatibleBitmap(size.cx, size.cy);
    if (made.IsEmpty())
        return false;
    {
        // The block ends the drawing context before the bitmap it draws on is moved out.
        MJDC dc(made);
        dc.FillSolidRect(MJDrawRect(0, 0, size.cx, size.cy), MJGetSysColour(MJSysColour::Face3D));
        const MJPen oldPen = dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0), 1));
        const MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 255)));

        const MJGeometry::MJRect2D box = shape.GetBoundingRect();
        // The inset keeps the one-pixel outline off the bitmap's edge, and AspectTo gives the
        // target the proportions of the shape's box so that the shape is not stretched.
        MJGeometry::MJRect2D target(1.0, 1.0, size.cx - 2.0, size.cy - 2.0);
        target.AspectTo(box.Width(), box.Height(), true);
        MJGeometry::MJMultiPolyShape fitted(shape);
        fitted.Transform(ZANShapeCreatorTool::MapBoxOnto(box, target));

        // The outline is gathered whole before anything is painted, so when BuildPath gives up
        // halfway, aborting drops the part already built. The result is still true in that case.
        dc.BeginPath();
        if (BuildPath(dc, fitted))
        {
            dc.EndPath();
            dc.StrokeAndFillPath();
        }
        else
            dc.AbortPath();
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
    }
    // Written only on success; after a false return the caller's bitmap is as it was.
    bitmap = std::move(made);
    return true;
}

// The popup keeps a plain pointer to this drop-down, which must therefore outlive it.
void ZANShapeUIDropDown::CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup)
{
    popup = MJAutoPtr2<MJUIElementDropDownPopup>(new ZANShapeUIDropDownPopup(this));
}

// ZANShapeUIDropDownPopup

ZANShapeUIDropDownPopup::ZANShapeUIDropDownPopup(ZANShapeUIDropDown* dropDown)
    : MJUIElementDropDownPopup(dropDown), m_owner(dropDown)
{
    int x = ms_margin;
    int y = ms_margin;
    // A null drop-down gives an empty popup, 10 pixels high from its two margins.
    const int total = dropDown != nullptr ? dropDown->GetTotalShapes() : 0;
    for (int i = 0; i < total; ++i)
    {
        auto* item = new ShapeItem;
        MJAutoPtr2<Item> holder(item);
        item->flags = ItemHasBitmap;
        item->rect = MJDrawRect(x, y, x + ms_cell, y + ms_cell);
        item->shapeIndex = i;
        // The result is not checked: the item is added even without a picture, so item order still
        // follows shape order.
        ZANShapeUIDropDown::DrawThumbnail(
            dropDown->GetShape(i), MJDrawSize(ms_cell - kThumbnailInset, ms_cell - kThumbnailInset),
            item->bitmap);
        AddItem(holder);
        x += ms_cell;
        // Cells start at x 5, 45 and 85; the next would be 125, which is the limit (3 * 40 + 5),
        // so the row ends there.
        if (x >= ms_columns * ms_cell + ms_margin)
        {
            x = ms_margin;
            y += ms_cell;
        }
    }
    // A row counts only once it holds a cell. Four shapes end with y 45 and x 45, giving a height
    // of 45 + 40 + 5 = 90; three end with x back at the margin, giving 45 + 0 + 5 = 50.
    SetPopupSize(MJDrawSize(ms_columns * ms_cell + 2 * ms_margin,
                            y + (x != ms_margin ? ms_cell : 0) + ms_margin));
}

ZANShapeUIDropDownPopup::~ZANShapeUIDropDownPopup() = default;

int ZANShapeUIDropDownPopup::GetItemShapeIndex(int position) const
{
    if (position < 0 || position >= GetTotalItems())
        return -1;
    const auto* item = dynamic_cast<const ShapeItem*>((ItemBegin() + position)->get());
    return item != nullptr ? item->shapeIndex : -1;
}

void ZANShapeUIDropDownPopup::PickShape(int index)
{
    for (auto it = ItemBegin(); it != ItemEnd(); ++it)
    {
        const auto* item = dynamic_cast<const ShapeItem*>(it->get());
        if (item != nullptr && item->shapeIndex == index)
        {
            // The item must be selected before the notification, because NotifyDropDown reads the
            // index from the selected item. An index that no item bears does nothing.
            SetSelectedItem(it->get(), false);
            NotifyDropDown(MJUIEventNotification::EventSelect);
            return;
        }
    }
}

void ZANShapeUIDropDownPopup::NotifyDropDown(MJUIEventNotification::EventType type)
{
    if (type == MJUIEventNotification::EventSelect && m_owner != nullptr)
    {
        const auto* item = dynamic_cast<const ShapeItem*>(GetSelectedItem());
        if (item != nullptr)
            m_owner->SetSelectedShapeIndex(item->shapeIndex);
    }
    // Runs for every event type, and after the index is stored, so that whoever the base class
    // tells finds the new selection.
    MJUIElementDropDownPopup::NotifyDropDown(type);
}
