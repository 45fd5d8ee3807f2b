/*
 * Holds a tree of shape items and turns it into what the editor and the movie need: a box, a
 * drawing on the stage, a file record, an SWF object, or pieces cut by polygons. Nearly all work
 * is passed to the root item list, which is null once the object has lost its file or been cleaned
 * up, so methods test it first. GetFlashObject sets up the publishing state that GetPublishShape
 * then advances from item to item. GetFlashPolygon instead works on a cached vector of outlines,
 * which lasts from BeginPublish to EndPublish. The item selection holds plain pointers into the
 * tree and must be cleared before the tree goes.
 */
#include "basic-objects/shape/ZANShapeObject.h"

#include <algorithm>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/MJSWFOutlineConversion.h"
#include "basic-objects/shape/ZANShapeEditControl.h"
#include "basic-objects/shape/ZANShapeEditInPlaceTool.h"
#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"
#include "geometry/MJShapeSlicer.h"

#include <climits>
#include <cmath>

namespace
{
// Cut toward zero and held within the integer range: outlines read from a file
// may reach beyond it.
int CutToInt(double v)
{
    // An infinity goes to the end of the range on its side; NaN fails both comparisons and gives
    // 0.
    if (!std::isfinite(v))
        return v > 0 ? INT_MAX : v < 0 ? INT_MIN : 0;
    // The clamp is done in double, before the cast, because casting a value outside the integer
    // range is undefined. For example, -2.7 gives -2 and 1e12 gives INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}
} // namespace

using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

void ZANObjectShapeVector::AddShape(const MJMultiPolyShape& outline, const ZANShapeFillStyle& fill)
{
    // The box is taken once here and stays valid, since the loop below changes only point types,
    // not positions.
    Entry entry{outline, fill, outline.GetBoundingRect()};
    for (int c = 0; c < entry.outline.GetTotalContours(); ++c)
    {
        // An empty contour has its last point equal to its end, and there is nothing to retype in
        // it.
        auto last = entry.outline.GetContourLast(c);
        if (last != entry.outline.GetContourEnd(c) &&
            last->GetType() == MJMultiPolyShape::PointOpenEnd)
            last->m_type = MJMultiPolyShape::PointLine;
    }
    m_entries.push_back(std::move(entry));
}

ZANObject* ZANShapeObject::Create()
{
    return new ZANShapeObject;
}

void ZANShapeObject::RegisterObjectType(
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
{
    // The prototype serves only to reach the type's record. That record is a static, so the
    // pointer in the registry outlives the prototype.
    MJAutoInterface2<ZANObject> prototype(Create());
    manager.push_back(&prototype->GetObjectFactory());
    prototype->SetFile(nullptr);
    ZANShapeUIElementSource::Register();
}

bool ZANShapeObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    bool made = false;
    // A control left from another shape is reused and pointed at this one; a null control or one
    // of another type is replaced. The result is true only when a new one was made.
    auto* mine = dynamic_cast<ZANShapeEditControl*>(control.Get());
    if (mine == nullptr)
    {
        mine = new ZANShapeEditControl;
        control.Reset(mine);
        made = true;
    }
    mine->SetShapeObject(this);
    return made;
}

const ZANObjectInfo& ZANShapeObject::GetObjectFactory() const
{
    static const ZANObjectInfo info(
        MJOSGUID{0x32CC7A78u, 0xC8C7, 0x42B4, {0x97, 0xB1, 0x7B, 0x5E, 0x0B, 0x3B, 0xC9, 0x7D}},
        &Create, "Shape", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 3,
        &ZANGetBasicObjectsModule());
    return info;
}

ZANShapeObject::ZANShapeObject() : m_items(new ZANShapeItemList)
{
    m_items->SetShapeObject(this);
}

ZANShapeObject::ZANShapeObject(const ZANShapeObject& source, ZANPointerMap& map)
    : ZANObjectBase(source, map)
{
    if (source.m_items)
    {
        // The copy arrives as a plain item. If it is a list, m_items takes it and Detach stops the
        // local pointer from deleting it as well; if not, the local pointer keeps it and an empty
        // list is used below.
        MJAutoPtr2<ZANShapeItem> copy;
        source.m_items->CreateCopy(copy);
        m_items.reset(dynamic_cast<ZANShapeItemList*>(copy.Get()));
        if (m_items)
            copy.Detach();
    }
    if (!m_items)
        m_items = std::make_unique<ZANShapeItemList>();
    // The copied list must point to this object, not to the source.
    m_items->SetShapeObject(this);
}

ZANShapeObject::~ZANShapeObject() = default;

MJAutoInterface2<ZANObject> ZANShapeObject::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANObject> copy(new ZANShapeObject(*this, map));
    MJAutoInterface2<const ZANObject> self;
    self.Assign(this);
    map.AddObjectMapping(self, copy);
    return copy;
}

void ZANShapeObject::CleanUp()
{
    // The selection goes first, while the items it points to still exist.
    m_selection.DeselectAll();
    m_items.reset();
    ZANObjectBase::CleanUp();
}

void ZANShapeObject::SetFile(ZANFile* file)
{
    // Losing the file also drops the items, so a shape without a file has no list.
    if (file == nullptr)
    {
        m_selection.DeselectAll();
        m_items.reset();
    }
    ZANObjectBase::SetFile(file);
}

void ZANShapeObject::OnItemRemoved(ZANShapeItem* item)
{
    if (m_selection.IsSelected(item))
        m_selection.Deselect(item);
}

MJDrawRect ZANShapeObject::ItemBounds(MJDrawRect* outlines) const
{
    // r includes the lines, exact only the outlines. ResizeObject needs both to work out how much
    // of the size belongs to the lines.
    MJDrawRect exact;
    MJDrawRect r = m_items ? m_items->GetUntransformedBoundingRect(&exact) : MJDrawRect();
    // Items' matrices read from a file may carry the box to the ends of the
    // integer range; held within a quarter of it, its sizes and margins fit.
    const auto hold = [](const MJDrawRect& b)
    {
        const auto c = [](int v) { return std::clamp(v, INT_MIN / 4, INT_MAX / 4); };
        return MJDrawRect(c(b.left), c(b.top), c(b.right), c(b.bottom));
    };
    r = hold(r);
    exact = hold(exact);
    // Only r is widened: an upright outline at x = 300 without a line gets a box from 200 to 400.
    // The outlines' box keeps its zero width, which ResizeObject checks before it divides.
    if (r.Width() == 0)
        r = MJDrawRect(r.left - 100, r.top, r.right + 100, r.bottom);
    if (r.Height() == 0)
        r = MJDrawRect(r.left, r.top - 100, r.right, r.bottom + 100);
    if (outlines != nullptr)
        *outlines = exact;
    return r;
}

MJDrawRect ZANShapeObject::GetBoundingRectTwips()
{
    return ItemBounds(nullptr);
}

unsigned ZANShapeObject::GetObjectTransformModes() const
{
    // The value contains bits 1 and 4, the width and height flags that ResizeObject tests.
    return 53;
}

void ZANShapeObject::ResizeObject(unsigned mode, const MJDrawSize& size,
                                  MJEditor::MJCommand* command)
{
    if (!m_items)
        return;
    MJDrawRect o;
    const MJDrawRect r = ItemBounds(&o);
    // A scale stays 1 when its flag is not set or when the outlines have no extent to divide by.
    // Example: with a full width of 1100, outlines 1000 wide and a wanted width of 2100, the lines
    // take 100 and the scale is (2100 - 100) / 1000 = 2.
    double sx = 1.0;
    double sy = 1.0;
    // The lines keep their widths: only the outlines' part of the size scales.
    if ((mode & 1) && o.Width() != 0)
        sx = double(size.cx - (r.Width() - o.Width())) / o.Width();
    if ((mode & 4) && o.Height() != 0)
        sy = double(size.cy - (r.Height() - o.Height())) / o.Height();
    MJTransformation2D m;
    m.SetScale(sx, sy);
    // Scaling works from the origin, so this moves the outlines' left and top edges back to where
    // they were: a left of 50 scaled by 2 lands on 100, and the shift of 50 - 100 returns it to
    // 50.
    m.AppendTranslate(o.left - o.left * sx, o.top - o.top * sy);
    ZANTransformation t;
    t.ConvertFromTransformation2D(m, MJGeometry::MJSuperTransformation::StyleSimple);
    m_items->TransformItemDirect(t, command);
}

void ZANShapeObject::TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                                     MJEditor::MJCommand* command)
{
    if (m_items)
        m_items->TransformItemDirect(ZANTransformation(transformation), command);
}

void ZANShapeObject::WriteObject(ZANStructuredFile* file)
{
    // ReadObject opens the same folder and reads the same two parts in this order, so the two
    // methods must change together.
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::WriteObject(file);
    // Without a list an empty one is written, so the record still has the part that ReadObject
    // looks for.
    if (m_items)
        m_items->WriteItem(file);
    else
        ZANShapeItemList().WriteItem(file);
}

void ZANShapeObject::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::ReadObject(file);
    // The old items are about to be deleted, so no selected pointer to them may remain.
    m_selection.DeselectAll();
    m_items = std::make_unique<ZANShapeItemList>();
    m_items->SetShapeObject(this);
    // Only damage in the items is absorbed here. A failure in the base part above leaves the
    // method before the old items are touched.
    try
    {
        m_items->ReadItem(file);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // What was read before the damage stays.
    }
}

void ZANShapeObject::BeginPublish() const
{
    // Outlines cached by an earlier publishing may be out of date, because the items can have been
    // edited since.
    m_shapeVector.reset();
}

void ZANShapeObject::EndPublish() const
{
    m_shapeVector.reset();
}

void ZANShapeObject::PlaceInSprite(const MJAutoInterface2<MJFlash::MJSWFShape>& shape)
{
    // Each shape takes the next depth, so a later one lies above those placed before it. The
    // placement is the identity unless GetFlashObject has shifted the drawing.
    m_sprite->GetFrame(0)->PlaceObject(shape.Get(), m_nextDepth, m_placement, -1, -1, nullptr,
                                       MJFlash::MJSWFColourTransformation());
    ++m_nextDepth;
}

MJAutoInterface2<MJFlash::MJSWFShape> ZANShapeObject::GetPublishShape(bool lined)
{
    // Items share a shape until one with a line has used it. With A plain, B lined and C plain, A
    // and B share the first shape; C then finds m_newShape set, so the first shape goes into a
    // sprite at depth 1 and C gets a new one at depth 2.
    if (!m_newShape && m_currentShape)
    {
        m_newShape = lined;
        return m_currentShape;
    }
    if (!m_sprite)
    {
        m_sprite = MJAutoInterface2<MJFlash::MJSWFSprite>(new MJFlash::MJSWFSprite);
        m_sprite->AddFrame()->SetSimpleMode();
        // The shape used so far was not in any sprite yet. It goes in first, below the new one; in
        // a shifted drawing there is none.
        if (m_currentShape)
            PlaceInSprite(m_currentShape);
    }
    m_currentShape = MJAutoInterface2<MJFlash::MJSWFShape>(new MJFlash::MJSWFShape);
    PlaceInSprite(m_currentShape);
    m_newShape = lined;
    return m_currentShape;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANShapeObject::GetFlashObject(ZANPublishContext& context)
{
    // All publishing state starts afresh here, since the object may be published more than once.
    m_currentShape = MJAutoInterface2<MJFlash::MJSWFShape>(new MJFlash::MJSWFShape);
    m_sprite = nullptr;
    m_newShape = false;
    m_nextDepth = 1;
    m_placement.SetIdentity();
    MJTransformation2D m;
    if (m_items && m_items->UsesBitmapFill())
    {
        const MJDrawRect r = GetBoundingRectTwips();
        // Bitmap fills misplace in players when a shape reaches left of or
        // above 0: such a drawing goes shifted into a sprite that shifts it back.
        if (r.left < 0 || r.top < 0)
        {
            // No shape and a set flag make the first call of GetPublishShape create the sprite,
            // even for a single item.
            m_currentShape = nullptr;
            m_newShape = true;
            m.SetTranslate(-r.left - 1.0, -r.top - 1.0);
            m_placement.SetTranslate(r.left + 1.0, r.top + 1.0);
        }
    }
    if (m_items)
        m_items->Publish(context, m);
    MJAutoInterface2<MJFlash::MJSWFObject> result;
    // The sprite comes first because it already contains the current shape. Neither exists when a
    // shifted drawing had no item that asked for a shape; an empty shape is returned then.
    if (m_sprite)
        result = MJAutoInterface2<MJFlash::MJSWFObject>(m_sprite);
    else if (m_currentShape)
        result = MJAutoInterface2<MJFlash::MJSWFObject>(m_currentShape);
    else
        result = MJAutoInterface2<MJFlash::MJSWFObject>(new MJFlash::MJSWFShape);
    // The result keeps its own reference; the members let go so that the object does not hold on
    // to published data.
    m_currentShape = nullptr;
    m_sprite = nullptr;
    return result;
}

MJAutoInterface2<MJFlash::MJSWFObject>
ZANShapeObject::GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count)
{
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    if (!m_items || points == nullptr || count <= 0)
        return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
    // Built at the first polygon and reused for the following ones, as an effect may ask for many
    // pieces of the same shape.
    if (!m_shapeVector)
    {
        m_shapeVector = std::make_unique<ZANObjectShapeVector>();
        m_items->BuildShapeVector(*m_shapeVector);
    }
    // The box starts at the first point; starting from zeros would wrongly include the origin.
    MJGeometry::MJRect2D p(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
    {
        p.left = std::min<double>(p.left, points[i].x);
        p.right = std::max<double>(p.right, points[i].x);
        p.top = std::min<double>(p.top, points[i].y);
        p.bottom = std::max<double>(p.bottom, points[i].y);
    }
    for (int e = 0; e < m_shapeVector->GetTotalEntries(); ++e)
    {
        const ZANObjectShapeVector::Entry& entry = m_shapeVector->GetEntry(e);
        const MJGeometry::MJRect2D& b = entry.bounds;
        // Boxes that only touch do not overlap.
        if (!(std::max(b.left, p.left) < std::min(b.right, p.right) &&
              std::max(b.top, p.top) < std::min(b.bottom, p.bottom)))
            continue;
        shape->ResetStyles();
        // The fill is given the box of the whole outline, not of the piece, so all pieces of one
        // entry get the same box.
        entry.fill.SetFlashFill(
            shape, MJTransformation2D(),
            MJRect(CutToInt(b.left), CutToInt(b.top), CutToInt(b.right), CutToInt(b.bottom)),
            context);
        // Slicing changes the outline, and the cached entry is needed uncut for the next polygon.
        MJMultiPolyShape cut = entry.outline;
        MJGeometry::MJShapeSlicer slicer(cut);
        for (int i = 0; i < count; ++i)
        {
            const MJDrawPoint& a = points[i];
            // The remainder closes the polygon: with four points the last edge runs from point 3
            // to point 0.
            const MJDrawPoint& z = points[(i + 1) % count];
            slicer.Slice(MJPoint2D(a.x, a.y), MJPoint2D(z.x, z.y));
        }
        AddMultiPolyShapeToSWFShape(shape, cut);
    }
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}

void ZANShapeObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                             const ZANDrawInfo& info) const
{
    if (!m_items)
        return;
    MJTransformation2D m;
    if (info.m_transformation != nullptr)
        m = *info.m_transformation;
    // A zoom of 10000 gives a scale of 1. The origin is added after scaling and is therefore not
    // zoomed itself.
    const double zoom = info.m_zoom * 0.0001;
    m.AppendScale(zoom, zoom);
    m.AppendTranslate(info.m_originX, info.m_originY);
    const MJGeometry::MJColourTransformation identity;
    m_items->Draw(info, m,
                  info.m_colourTransformation != nullptr ? *info.m_colourTransformation : identity);
}

void ZANShapeObject::GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                                        MJAutoInterface2<ZANObjectInstance> instance,
                                        ZANObjectEditInPlaceController* controller)
{
    tool.Reset(new ZANShapeEditInPlaceTool(this, instance, controller));
}
