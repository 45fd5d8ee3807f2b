#pragma once
// The preview window: a top-level window that plays a movie file in a
// player window above the preview bar, which drives it through this window.
// One per main frame, shared by every document view; closing it destroys
// the window, not the object, and the next preview makes it again.

#include <memory>
#include <string>

#include "editor-basic/views/ZANPreviewControlsTarget.h"
#include "platform/gui/MJTypedWnd.h"

class MJFlashPreviewWnd;
class MJGripper;
class ZANPreviewControls;

class ZANPreviewWindow : public MJTypedWnd, public ZANPreviewControlsTarget
{
public:
    static constexpr const char* ms_class_name = "ZANPreviewWindow";
    static constexpr const char* ms_title = "Ondrel - Macromedia Flash Player Preview";
    static constexpr unsigned ms_player_id = 1;
    static constexpr unsigned ms_gripper_id = 2;

    ZANPreviewWindow();
    ZANPreviewWindow(const ZANPreviewWindow&) = delete;
    ZANPreviewWindow& operator=(const ZANPreviewWindow&) = delete;
    ~ZANPreviewWindow() override;

    // The top-level window at 100, 100, 400 by 400; false when it cannot be
    // made.
    bool Create();
    // Loads and shows a movie file of that size (pixels) and frame rate; the
    // window's client area becomes the movie's size with a 2-pixel margin
    // round it, above the bar.
    void PreviewMovie(const std::string& path, int width, int height, int frameRate);

    MJFlashPreviewWnd* GetPlayer() const { return m_player.get(); }
    ZANPreviewControls* GetPreviewBar() const { return m_bar.get(); }
    int GetBarHeight() const { return m_barHeight; }
    int GetFileSize() const { return m_fileSize; }

    // ZANPreviewControlsTarget
    void Play() override;
    void Stop() override;
    void GotoFrame(int frame) override;
    bool IsPreviewAvailable() override { return true; }
    bool IsPlaying() override;
    int GetCurrentFrame() override;
    int GetTotalFrames() override;
    int GetFrameRate() override { return m_frameRate; }
    bool GetInfoText(std::string& label, std::string& value) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    // Places the player, the bar and the grip for the client size.
    void Layout();
    bool MakePlayer(const MJDrawRect& rect);

    std::unique_ptr<MJFlashPreviewWnd> m_player;
    std::unique_ptr<ZANPreviewControls> m_bar;
    std::unique_ptr<MJGripper> m_gripper;
    int m_barWidth = 0;
    int m_barHeight = 0;
    int m_movieWidth = 0;
    int m_movieHeight = 0;
    int m_frameRate = 1;
    int m_fileSize = 0;
    MJDrawRect m_movieArea;
};
