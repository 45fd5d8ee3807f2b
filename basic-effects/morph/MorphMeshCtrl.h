#pragma once
// The mesh editor: one layer of a morph mesh over the picture of an object,
// whose points the user drags with the mouse (Ctrl drags the point's row,
// Shift its column) and whose grid the context menu changes. Two editors are
// linked as partners (the start and the end layer): they zoom, scroll and
// select together and show each other's grid changes. The editor changes
// the triangulation in place and tells its parent of every finished change
// with a command from its id.

#include "MJUTIL/MJAutoInterface2.h"
#include "controls/MJControlDoubleBuffer.h"
#include "controls/MJScrollWnd.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJPoint2D.h"
#include "ui/MJUINotificationTarget.h"

#include <functional>
#include <memory>

class MJUIElementMenu;
class MorphEditGrid;
class MorphEditGridTriangulation;
class MorphTriangulation;

class MorphMeshCtrl : public MJScrollWnd, public MJUINotificationTarget
{
public:
    // The context menu's commands.
    static constexpr int ms_reverse_diagonal_id = 32793;
    static constexpr int ms_snap_point_id = 32803;
    static constexpr int ms_insert_column_id = 32800;
    static constexpr int ms_delete_column_id = 32799;
    static constexpr int ms_insert_row_id = 32801;
    static constexpr int ms_delete_row_id = 32802;
    static constexpr int ms_split_grid_id = 32794;
    static constexpr int ms_unsplit_grid_id = 32796;
    static constexpr int ms_reset_uniform_id = 32806;
    // A press that moves this far (or more) in either direction drags.
    static constexpr int ms_drag_threshold = 4;
    static constexpr int ms_most_zoom = 4;

    // Shows the menu at a screen point and runs the chosen command (the
    // tests put their own in place of the tracked popup).
    using MenuRunner = std::function<void(MJUIElementMenu& menu, MJDrawPoint screen)>;

    MorphMeshCtrl();
    ~MorphMeshCtrl() override;

    // A child with a border and both scroll bars, sunk into its parent.
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // The mesh (not owned), the layer shown, the object under it and the
    // linked editor (may be null).
    void SetMesh(MorphTriangulation* triangulation, int layer, MJAutoInterface2<ZANObject> object,
                 MorphMeshCtrl* partner);
    void SetObject(MJAutoInterface2<ZANObject> object);
    MJAutoInterface2<ZANObject> GetObject() const { return m_object; }
    MorphTriangulation* GetTriangulation() const { return m_triangulation; }
    int GetLayer() const { return m_layer; }
    MorphMeshCtrl* GetPartner() const { return m_partner; }

    int GetZoom() const { return m_zoom; }
    bool CanZoomIn() const { return m_zoom < ms_most_zoom; }
    bool CanZoomOut() const { return m_zoom > 1; }
    // With both, the partner zooms too.
    void ZoomIn(bool both);
    void ZoomOut(bool both);

    // The global point index selected in both partners; -1 for none.
    int GetSelection() const { return m_selection; }
    void SetSelection(int index);
    // A selection that no longer names a point becomes none.
    void ValidateSelection();

    // Where the unit square lies, in scrolled content pixels; empty without
    // an object (or for one of no width or height).
    const MJDrawRect& GetPictureArea() const { return m_pictureArea; }
    MJDrawPoint UnitToWindow(const MJGeometry::MJPoint2D& point) const;
    MJGeometry::MJPoint2D WindowToUnit(MJDrawPoint point) const;
    // The first point of the layer within 5 pixels (at this zoom) of the
    // unit-square position; -1 for none.
    int HitTestPoint(const MJGeometry::MJPoint2D& point) const;
    bool IsDragging() const { return m_dragging; }
    // How many times the picture was rendered.
    int GetPictureRenderCount() const { return m_pictureRenders; }

    // The cell under a client point becomes the menu cell; false (no menu)
    // outside the mesh or over a mesh that is not an edit grid.
    bool FindMenuCell(MJDrawPoint point);
    MorphEditGrid* GetMenuNode() const { return m_menuNode; }
    int GetMenuColumn() const { return m_menuColumn; }
    int GetMenuRow() const { return m_menuRow; }
    // The "Morph Grid" menu, its items answering to this editor.
    void FillContextMenu(MJUIElementMenu& menu);
    bool IsMenuCommandEnabled(int id);
    // Runs a command on the menu cell; true when it changed the mesh.
    bool DoMenuCommand(int id);
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // Draws the picture and the mesh now.
    void RepaintNow();

    // The command to the parent from the editor's id.
    using MJControlBase::NotifyParent;
    void NotifyParent();

protected:
    MJDrawSize GetVirtualSize() const override;
    void DrawScrolled(MJDC& dc, MJDrawPoint scroll) override;
    void ScrollPositionChanged(MJDrawPoint moved) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnRButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;

private:
    MorphEditGridTriangulation* GetEditGrid() const;
    bool HasPictureArea() const;
    void CalculateLayout();
    void DropPicture();
    void UpdatePicture(bool force);
    void Zoom(int zoom);
    // After a drag or a menu command changed the mesh.
    void MeshChanged(bool partnerToo);
    // A copy of the mesh for a trial change, and the copy's menu node.
    std::unique_ptr<MorphEditGridTriangulation> CopyForTest(MorphEditGrid*& node) const;
    // The cell of the menu node's parent that holds it.
    bool FindParentCell(int& column, int& row) const;

    MorphTriangulation* m_triangulation = nullptr;
    int m_layer = 0;
    MJAutoInterface2<ZANObject> m_object;
    MorphMeshCtrl* m_partner = nullptr;
    int m_zoom = 1;
    int m_selection = -1;
    bool m_buttonDown = false;
    MJDrawPoint m_press;
    bool m_dragging = false;
    MJGeometry::MJPoint2D m_dragStart;
    MJDrawRect m_pictureArea;
    MJDrawRect m_pictureRect;
    std::unique_ptr<MJVEDrawBuffer> m_picture;
    int m_pictureRenders = 0;
    bool m_scrollGuard = false;
    MorphEditGrid* m_menuNode = nullptr;
    int m_menuColumn = 0;
    int m_menuRow = 0;
    MJControlDoubleBuffer m_doubleBuffer;
    MenuRunner m_menuRunner;
};
