#pragma once
// ZANTimelineViewSoundTrackWnd: the 20-pixel row under the frame ruler while
// the timeline has a sound track. It draws the sound's waveform to the time
// scale of the frames, marks where the timeline and the sound end, plays the
// sound from a clicked point or over a dragged section while a red mark
// follows, and lengthens or shortens the timeline when its end is dragged,
// as one undoable "Resize Timeline".

#include <cstdint>

#include "editor-basic/views/ZANTimelineViewChildWnd.h"
#include "platform/gui/MJCursor.h"
#include "ui/MJUIStatusBar.h"

namespace MJEditor
{
class MJCommand;
}

class ZANTimelineViewSoundTrackWnd : public ZANTimelineViewChildWnd, public MJUIStatusBarOwner
{
public:
    static constexpr unsigned ms_play_timer = 10;
    static constexpr std::uint32_t ms_play_period = 50;
    static constexpr MJColour ms_no_sound_colour = MJRGB(255, 128, 128);
    static constexpr MJColour ms_past_end_colour = MJRGB(200, 160, 200);
    static constexpr MJColour ms_play_mark_colour = MJRGB(255, 0, 0);

    struct HitRecord
    {
        // 2 within 2 pixels of the timeline's end, else 1.
        int kind = 0;
        int frame = 0;
    };

    explicit ZANTimelineViewSoundTrackWnd(ZANTimelineView* owner);
    ~ZANTimelineViewSoundTrackWnd() override;

    void UpdateSoundLength();
    void SoundTrackChanged() { UpdateSoundLength(); }
    int GetSoundLength() const { return m_soundLength; }

    HitRecord HitTestRow(MJDrawPoint point) const;
    int TimeAtPoint(MJDrawPoint point) const;
    // The x of a time in milliseconds (client coordinates).
    int PointAtTime(int ms) const;
    void PlayPreview(int start, int end);
    void StopPreview();
    bool IsPlaying() const { return m_playing; }
    const MJCursor& GetPlayCursor() const { return m_playCursor; }
    const MJCursor& GetResizeCursor() const { return m_resizeCursor; }
    int GetRangeStart() const { return m_rangeStart; }
    int GetRangeEnd() const { return m_rangeEnd; }

    // The row's status text for the press (during a drag) or the hover.
    std::string GetStatusText() const;
    void UpdateStatusBar() override;

    // Draws the waveform of samples [a, b) of 8- or 16-bit PCM over rect:
    // one vertical line per pixel column from its smallest to its largest
    // sample.
    static void DrawWaveform(MJDC& dc, const MJDrawRect& rect, const std::uint8_t* data,
                             int channels, int bits, std::int64_t a, std::int64_t b);

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
    void Draw(MJDC& dc) override;
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void OnTimer(unsigned id) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;

private:
    // The movie's frame rate; a rate of 0 counts as 1.
    int FrameRate() const;
    void EndPlaying();

    bool m_playing = false;
    MJCursor m_playCursor;
    MJCursor m_resizeCursor;
    bool m_swallowClick = false;
    int m_playStart = 0;
    int m_rangeStart = -1;
    int m_rangeEnd = -1;
    int m_soundLength = -1;
    HitRecord m_pressHit;
    HitRecord m_hoverHit;
    MJEditor::MJCommand* m_resizeCommand = nullptr;
    // Set while the row releases the capture itself.
    bool m_releasing = false;
};
