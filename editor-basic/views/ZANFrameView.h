#pragma once
// ZANFrameView: the stage: one frame of a timeline, drawn and edited with the on-canvas tools. The
// component is registered and makes its window; the window stays empty until its content is built.

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/vector/IZANViews.h"
#include "editor-core/vector/MJVETool.h"

class ZANComponentManager;

class ZANFrameView : public ZANBasicEmptyComponent<IZANFrameView>
{
public:
    // 61BC5B3D-173C-4148-96FF-C731A64EB541, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Frame View", priority 100.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }

    // IZANFrameView: no timeline is shown yet.
    ZANTimeline* GetTimeline() override { return nullptr; }

    // MJVEView: a canvas at 1:1 with no tool, grid or timers.
    const MJVEDisplayInfo& GetDisplayInfo() const override { return m_displayInfo; }
    void ViewToScreen(MJDrawPoint* point) const override;
    void ScreenToView(MJDrawPoint* point) const override;
    void ViewRedrawRect(const MJDrawRect& rect) override;
    void DoContextMenu(const MJDrawPoint&) override {}
    void DoDefaultCommand(const MJDrawPoint&) override {}
    MJVETool* GetViewTool() override { return nullptr; }
    const MJVETool* GetViewTool() const override { return nullptr; }
    // The tool offered is deleted: there is nothing for it to edit.
    void SetViewTool(MJAutoPtr2<MJVETool>& tool) override;
    void SetDefaultViewTool() override {}
    void SetKeyboardFocus() override;
    void SetCaret(const MJTransformedRect&) override {}
    void ClearCaret() override {}
    MJDrawPoint SnapToGrid(const MJDrawPoint& point, bool) override { return point; }
    const MJVEGridSettings& GetGridSettings() const override { return m_gridSettings; }
    void SetGridSettings(const MJVEGridSettings& settings) override { m_gridSettings = settings; }
    int GetZoom() const override { return 10000; }
    void SetZoom(int) override {}
    int StartTimer(int) override { return 0; }
    void StopTimer(int) override {}
    void LockUpdate() override {}
    void UnlockUpdate() override {}

private:
    MJVEDisplayInfo m_displayInfo;
    MJVEGridSettings m_gridSettings;
};
