#pragma once
// The "Shape" object type: a tree of shape items under one root group. In
// the movie it is one SWF shape, or a one-frame sprite of stacked shapes when
// an item's line must stay below a later item; a shape with a bitmap fill
// reaching above or left of 0 is drawn shifted into a sprite that shifts it
// back. The effects that cut objects into pieces get the items' outlines
// (lines as filled outlines) cut by their polygons.
#include <memory>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic/MJSelection.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "flash/MJSWFTransformation.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJRect2D.h"

namespace MJFlash
{
class MJSWFShape;
class MJSWFSprite;
} // namespace MJFlash

// Filled outlines with their fills, for cutting into polygons.
class ZANObjectShapeVector
{
public:
    struct Entry
    {
        MJGeometry::MJMultiPolyShape outline;
        ZANShapeFillStyle fill;
        MJGeometry::MJRect2D bounds;
    };

    // A copy of both; open contours are stored closed.
    void AddShape(const MJGeometry::MJMultiPolyShape& outline, const ZANShapeFillStyle& fill);
    void Clear() { m_entries.clear(); }
    int GetTotalEntries() const { return static_cast<int>(m_entries.size()); }
    const Entry& GetEntry(int index) const { return m_entries[index]; }

private:
    std::vector<Entry> m_entries;
};

class ZANShapeObject : public ZANObjectBase
{
public:
    static ZANObject* Create();
    // Appends the type's record to the registry.
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager);

    ZANShapeObject();
    ~ZANShapeObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;
    void BeginPublish() const override;
    void EndPublish() const override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count) override;
    // The items' box with half their lines; a box without width or height
    // grows by 100 twips on each side.
    MJDrawRect GetBoundingRectTwips() override;
    void CleanUp() override;
    unsigned GetObjectTransformModes() const override;
    // Flag 1 sets the width, flag 4 the height; the lines keep their widths.
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    void TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                         MJEditor::MJCommand* command) override;
    // The shape editor's panel, made once and given this shape.
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    // Its items are edited on the stage by a shape edit-in-place tool.
    bool CanEditInPlace() const override { return true; }
    void GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                            MJAutoInterface2<ZANObjectInstance> instance,
                            ZANObjectEditInPlaceController* controller) override;
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;
    void SetFile(ZANFile* file) override;
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override;

    // Null for a prototype.
    ZANShapeItemList* GetItemList() const { return m_items.get(); }
    MJEditor::MJSelection<ZANShapeItem*>& GetItemSelection() { return m_selection; }

    // The SWF shape the next item draws into while publishing; lined says
    // whether that item draws a line (the item after it starts a new shape).
    MJAutoInterface2<MJFlash::MJSWFShape> GetPublishShape(bool lined);
    // The item list's notices.
    void OnItemInserted(ZANShapeItem*) {}
    void OnItemRemoved(ZANShapeItem* item);

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;

private:
    ZANShapeObject(const ZANShapeObject& source, ZANPointerMap& map);
    void PlaceInSprite(const MJAutoInterface2<MJFlash::MJSWFShape>& shape);
    // The list's box with the lines and, through outlines, without them.
    MJDrawRect ItemBounds(MJDrawRect* outlines) const;

    std::unique_ptr<ZANShapeItemList> m_items;
    MJEditor::MJSelection<ZANShapeItem*> m_selection;
    mutable std::unique_ptr<ZANObjectShapeVector> m_shapeVector;
    MJAutoInterface2<MJFlash::MJSWFShape> m_currentShape;
    MJAutoInterface2<MJFlash::MJSWFSprite> m_sprite;
    bool m_newShape = false;
    int m_nextDepth = 1;
    MJFlash::MJSWFTransformation m_placement;
};
