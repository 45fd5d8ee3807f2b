#pragma once
// A docking window that holds a toolbar of elements. It may draw a raised
// edge round itself and a gripper on its docked edge, and may fill the
// whole length of its panel; the toolbar inside lays its buttons out in
// rows across a top or bottom panel and in a column down a side panel.

#include "ui/MJUIDockingWnd.h"
#include "ui/MJUIToolBar.h"

class MJUIDockingToolbar : public MJUIDockingWnd
{
public:
    enum AppearanceFlags : unsigned
    {
        // A raised inner edge round the window: 2 pixels of width and height.
        AppearanceEdge = 1,
        // A gripper at the left when docked in a top or bottom panel, at the
        // top otherwise.
        AppearanceGripper = 2,
        // The docked size fills the whole length of the panel's side.
        AppearanceFill = 4,
    };
    static constexpr int GripperSize = 9;
    static constexpr int EdgeSize = 2;
    // The control id of the toolbar inside.
    static constexpr unsigned ToolBarId = 99;

    MJUIDockingToolbar() = default;
    MJUIDockingToolbar(const MJOSGUID& source, int id, const MJString& category,
                       const MJString& name)
        : MJUIDockingWnd(source, id, category, name)
    {
    }
    // Copies the appearance and a copy of each of the toolbar's elements
    // (separators as separators).
    MJUIDockingToolbar(const MJUIDockingToolbar& other);

    // A visible child named "MJUIDockingToolbar" at (0, 0)-(10, 10), with the
    // toolbar over it.
    bool Create(MJWnd* parent) override;
    const Style& GetStyle() const override { return m_style; }
    // The toolbar's layout for the length less the border, with the border;
    // never longer than the length, and as long with AppearanceFill.
    MJDrawSize CalculateDockedSize(bool horizontal, int length) override;
    // Without the border. A height given: a column that high; a width given:
    // rows that wide; neither: rows as long as the bar is now (a bar docked
    // on a side floats as a row of its column's length).
    MJDrawSize CalculateFloatingSize(MJDrawSize size) override;
    // Both set the toolbar's orientation too.
    void SetDockedSize(bool horizontal, const MJDrawSize& size,
                       MJUIFrameDockingPanel* panel) override;
    void SetFloatingSize(const MJDrawSize& size, MJUIFloatingFrameWnd* frame) override;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    MJUIToolBar& GetToolBar() { return m_toolBar; }
    const MJUIToolBar& GetToolBar() const { return m_toolBar; }
    unsigned GetAppearanceFlags() const { return m_appearanceFlags; }
    void SetAppearanceFlags(unsigned flags) { m_appearanceFlags = flags; }

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;

private:
    // The width and height the edge and the gripper add for an orientation.
    MJDrawSize BorderSize(bool horizontal) const;
    // The gripper lies at the left only when docked in a top or bottom panel.
    bool GripperAtLeft() const { return GetDockingState() == StateDockedHorizontal; }

    MJUIToolBar m_toolBar;
    unsigned m_appearanceFlags = AppearanceEdge;
    Style m_style;
};
