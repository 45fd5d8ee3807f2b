#pragma once
// The shape editor's drop-down that chooses what the shape creator tool
// draws: its menu lists the rectangle and circle tools (element 203) and the
// preset-shape sub-menus, it remembers the last choice, and its button shows
// a small antialiased picture of that choice. Choosing an entry makes the
// drop-down send its own command, which the shape edit controller turns into
// the matching creator tool.

#include "MJUTIL/MJAutoPtr.h"
#include "geometry/MJMultiPolyShape.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUINotificationTarget.h"

class MJUIElementSource;

class ZANShapeCreateDropDown : public MJUIElementDropDownMenu, public MJUINotificationTarget
{
public:
    // The creator tool's shape types.
    enum Kind : int
    {
        KindRectangle = 0,
        KindCircle = 1,
        KindPreset = 2,
    };

    // The rectangle; the menu's choices come back to this drop-down.
    ZANShapeCreateDropDown();
    ZANShapeCreateDropDown(const ZANShapeCreateDropDown& other);
    ZANShapeCreateDropDown& operator=(const ZANShapeCreateDropDown&) = delete;
    ~ZANShapeCreateDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // The picture is drawn at whatever size the container asks for.
    int GetTotalBitmapSizes() const override { return -1; }
    MJDrawSize GetBitmapSize(int) override { return MJDrawSize(0, 0); }
    // The choice's outline, filled with a small gradient and outlined in
    // black, inset by a pixel and kept in proportion, on the button face.
    bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const override;
    // That picture of any outline.
    static bool DrawShapePicture(const MJGeometry::MJMultiPolyShape& shape, const MJDrawSize& size,
                                 MJAutoPtr2<MJBitmap>& bitmap);

    // The choices of the menu: always handled.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // Called by the element source once the id is set: element 203 offers the
    // rectangle and circle tools first.
    void Setup(MJUIElementSource* source);

    int GetKind() const { return m_kind; }
    const MJGeometry::MJMultiPolyShape& GetShape() const { return m_shape; }

    using MapEntry = MJUIEventMapEntry<ZANShapeCreateDropDown>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    void OnChoice(MJUIElement* element);

    int m_kind = KindRectangle;
    MJGeometry::MJMultiPolyShape m_shape;
};
