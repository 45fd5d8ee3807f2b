#pragma once
// The drop-down of one folder of preset shapes: a sub-menu entry named after
// the folder whose popup shows a thumbnail of each shape; picking one makes
// it the drop-down's selected shape and tells the drop-down's targets. The
// menus are built once, from the "Shape Presets" folder beside the program,
// one drop-down per subfolder holding readable ".mjv" files, in name order.

#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "geometry/MJMultiPolyShape.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"

class MJUIElementMenu;

class ZANShapeUIDropDown : public MJUIElementDropDown
{
public:
    // The folder beside the program that holds the preset folders.
    static constexpr const char* ms_folder_name = "Shape Presets";
    // The menu's only entry when no folder gives a shape.
    static constexpr const char* ms_none_text = "<No shape preset files found>";

    // No shapes, none selected.
    ZANShapeUIDropDown();
    // The element part, the shapes and the selection.
    ZANShapeUIDropDown(const ZANShapeUIDropDown& other);
    ZANShapeUIDropDown& operator=(const ZANShapeUIDropDown&) = delete;
    ~ZANShapeUIDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    int GetTotalShapes() const { return static_cast<int>(m_shapes.size()); }
    // The shape at that index; an empty shape for an index outside the list
    // (such as the selection before anything was picked).
    const MJGeometry::MJMultiPolyShape& GetShape(int index) const;
    // A copy goes in before index (the total appends; outside: appended).
    void InsertShape(const MJGeometry::MJMultiPolyShape& shape, int index);
    void RemoveShape(int index);
    // -1 until a shape is picked.
    int GetSelectedShapeIndex() const { return m_selected; }
    void SetSelectedShapeIndex(int index) { m_selected = index; }
    // Whether a shape of the list is selected.
    bool HasSelectedShape() const { return m_selected >= 0 && m_selected < GetTotalShapes(); }

    // A new menu (element 28 of the shape source) filled with the presets of
    // the folder beside the program.
    static void SetupPresetMenu(MJAutoPtr2<MJUIElementMenu>& menu);
    // One drop-down per subfolder of folder (by default the one beside the
    // program) that gives at least one shape, in name order; when none does,
    // a disabled "<No shape preset files found>".
    static void AddPresetElements(MJUIElementMenu& menu);
    // Where AddPresetElements(menu) looks: the folder beside the program
    // unless set (tests set a folder of their own; empty restores it).
    static MJString GetPresetFolder();
    static void SetPresetFolder(const MJString& folder);
    static void AddPresetElements(MJUIElementMenu& menu, const MJString& folder);
    // A new drop-down (element 29 of the shape source) with the shapes of
    // the folder's ".mjv" files that load, in name order.
    static void ScanPresetDirectory(MJAutoPtr2<ZANShapeUIDropDown>& dropDown,
                                    const MJString& folder);

    // The thumbnail of a shape: its outline fitted into the bitmap, filled
    // blue and outlined in black on the button face. A shape whose points
    // cannot be drawn leaves the face alone. False when no bitmap is made.
    static bool DrawThumbnail(const MJGeometry::MJMultiPolyShape& shape, const MJDrawSize& size,
                              MJBitmap& bitmap);

protected:
    void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup) override;

private:
    std::vector<std::unique_ptr<MJGeometry::MJMultiPolyShape>> m_shapes;
    int m_selected = -1;
};

// The thumbnails of a preset drop-down, three to a row.
class ZANShapeUIDropDownPopup : public MJUIElementDropDownPopup
{
public:
    static constexpr int ms_margin = 5;
    static constexpr int ms_cell = 40;
    static constexpr int ms_columns = 3;

    explicit ZANShapeUIDropDownPopup(ZANShapeUIDropDown* dropDown);
    ~ZANShapeUIDropDownPopup() override;

    // The shape index of each item, in order.
    int GetItemShapeIndex(int position) const;
    // Tests and display checks: choose the item of a shape index as the
    // user's click does.
    void PickShape(int index);

protected:
    // A pick (EventSelect) selects the item's shape first.
    void NotifyDropDown(MJUIEventNotification::EventType type) override;

private:
    class ShapeItem : public Item
    {
    public:
        int shapeIndex = -1;
    };

    ZANShapeUIDropDown* m_owner; // not owned
};
