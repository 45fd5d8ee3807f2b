#pragma once
// The preview bar: a child dialog with a play/pause button, a stop button, a
// position slider, a frame label, a time label and an optional info label.
// It owns no player: it asks its target for the state, tells it what the
// user did, and refreshes its position and labels ten times a second.

#include "controls/MJDialogLayoutManager.h"
#include "editor-basic/views/ZANPreviewControlsTarget.h"
#include "platform/gui/MJDialog.h"

class ZANPreviewControls : public MJDialogWnd, public MJDialogLayoutManager
{
public:
    static constexpr unsigned TemplateId = 1002;
    static constexpr unsigned PlayId = 1000;
    static constexpr unsigned StopId = 1001;
    static constexpr unsigned SliderId = 1002;
    static constexpr unsigned FrameLabelId = 1003;
    static constexpr unsigned TimeLabelId = 1004;
    static constexpr unsigned InfoLabelId = 1005;
    static constexpr unsigned PlayBitmapId = 139;
    static constexpr unsigned PauseBitmapId = 140;
    static constexpr unsigned StopBitmapId = 141;
    static constexpr unsigned RefreshTimerId = 1;
    static constexpr unsigned RefreshIntervalMs = 100;

    ZANPreviewControls();
    ~ZANPreviewControls() override;

    // Three label columns (true) or two; set before Create.
    void ShowInfoColumn(bool show) { m_infoColumn = show; }
    // A modeless child dialog of parent; false when it could not be made.
    bool Create(MJWnd* parent);
    // None allowed. Refreshes everything.
    void SetTarget(ZANPreviewControlsTarget* target);
    ZANPreviewControlsTarget* GetTarget() const { return m_target; }
    // Enabled state, play button, position and labels, info line.
    void Refresh();

protected:
    bool OnInitDialog() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnTimer(unsigned id) override;
    void OnDestroy() override;
    // A child bar: Return and Escape end nothing.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void UpdateEnabled();
    void UpdatePlayButton();
    void UpdatePosition();
    void UpdateInfo();
    void OnPlayPause();
    void OnStop();
    void BeginDrag();
    void EndDrag();
    // Two columns: the frame label takes 3/5 and the time label 2/5 of the
    // room of all three.
    void WidenLabels();

    ZANPreviewControlsTarget* m_target = nullptr; // not owned
    bool m_dragging = false;
    bool m_wasPlaying = false;
    bool m_infoColumn = true;
};
