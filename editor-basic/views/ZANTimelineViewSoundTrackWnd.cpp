/*
 * Turns mouse presses on a waveform row into sound previews, section selections and undoable
 * changes of the timeline's length. A press stores its hit, and the click or drag that follows
 * acts on it. TimeAtPoint and PointAtTime convert between pixels and milliseconds through the
 * owner's frame width and first visible frame, so scrolling the owner shifts everything drawn
 * here. While a preview runs, a timer scrolls and repaints the row; the end of the sound, a press,
 * or the loss of focus or capture ends it through EndPlaying.
 */
#include "editor-basic/views/ZANTimelineViewSoundTrackWnd.h"

#include <algorithm>
#include <cstdlib>

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/views/ZANTimelineSoundSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPictures.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// A sample rate of 0 from a damaged file counts as 1.
std::int64_t Rate(int rate)
{
    // The 64-bit result also widens the products and quotients it is used in.
    return rate > 0 ? rate : 1;
}
} // namespace

ZANTimelineViewSoundTrackWnd::ZANTimelineViewSoundTrackWnd(ZANTimelineView* owner)
    : ZANTimelineViewChildWnd(owner, "ZANTimelineViewSoundTrackWnd"),
      m_playCursor(MJCursor::Load(ZANGetBasicModule(), ZANTimelineCursorPlaying)),
      m_resizeCursor(MJCursor::Load(ZANGetBasicModule(), ZANTimelineCursorResizeEnd))
{
    SetAutoScroll(true);
    SetAutoScrollRates(20.0, 5.0);
}

ZANTimelineViewSoundTrackWnd::~ZANTimelineViewSoundTrackWnd()
{
    // The sound source is not owned by the row, so a running preview has to be stopped and closed
    // here.
    if (m_playing)
    {
        ZANTimelineSoundSource& source = ZANTimelineSoundSource::Get();
        source.Stop();
        source.ClosePreview();
    }
    DetachFromStatusBar();
}

// Gives 12 when there is no timeline or file. The result is at least 1, so callers can divide by
// it.
int ZANTimelineViewSoundTrackWnd::FrameRate() const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    ZANFile* file = timeline != nullptr ? const_cast<ZANTimeline*>(timeline)->GetFile() : nullptr;
    const int rate = file != nullptr ? file->GetMovieProperties().GetFrameRate() : 12;
    return rate > 0 ? rate : 1;
}

// Leaves -1 when there is no track or its samples can't be had. The 64-bit product matters: times
// 1000, a count above about 2.1 million samples, some 48 seconds at 44100 per second, would
// overflow 32 bits. 66150 samples at 44100 give 1500 ms.
void ZANTimelineViewSoundTrackWnd::UpdateSoundLength()
{
    m_soundLength = -1;
    ZANTimeline* timeline = m_owner->GetTimeline();
    ZANTimelineSoundSource::Samples samples;
    if (timeline != nullptr && timeline->GetSoundTrack() != nullptr &&
        ZANTimelineSoundSource::Get().GetSamples(*timeline, samples))
        m_soundLength =
            static_cast<int>(std::int64_t{samples.totalSamples} * 1000 / Rate(samples.sampleRate));
}

// The frame is not limited to the timeline's length, which lets a drag past the end lengthen it.
// With frames 8 pixels wide, first visible frame 10 and 50 frames in all, the end lies at x = 320,
// so x from 318 to 322 gives kind 2.
ZANTimelineViewSoundTrackWnd::HitRecord
ZANTimelineViewSoundTrackWnd::HitTestRow(MJDrawPoint point) const
{
    HitRecord hit;
    const int w = m_owner->GetFrameWidth();
    const int first = m_owner->GetFirstVisibleFrame();
    hit.frame = point.x / w + first;
    const ZANTimeline* timeline = m_owner->GetTimeline();
    const int frames = timeline != nullptr ? timeline->GetTotalFrames() : 0;
    hit.kind = std::abs(point.x - (frames - first) * w) < 3 ? 2 : 1;
    return hit;
}

// Adds the scrolled-off pixels before converting: at width 8, first frame 10 and 12 frames a
// second, x = 100 gives (80 + 100) * 1000 / 96 = 1875 ms. The result is held between 0 and the
// sound's length; with a length of -1 it is 0.
int ZANTimelineViewSoundTrackWnd::TimeAtPoint(MJDrawPoint point) const
{
    const std::int64_t w = m_owner->GetFrameWidth();
    const std::int64_t first = m_owner->GetFirstVisibleFrame();
    const std::int64_t t = (first * w + point.x) * 1000 / (w * FrameRate());
    return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(t, m_soundLength)));
}

// Inverse of TimeAtPoint, but without limits: 1875 ms in the same example gives 180 - 80 = 100. A
// time scrolled out of view gives an x outside the row, so callers that need one inside must clamp
// it.
int ZANTimelineViewSoundTrackWnd::PointAtTime(int ms) const
{
    const std::int64_t w = m_owner->GetFrameWidth();
    return static_cast<int>(std::int64_t{ms} * w * FrameRate() / 1000 -
                            std::int64_t{m_owner->GetFirstVisibleFrame()} * w);
}

void ZANTimelineViewSoundTrackWnd::PlayPreview(int start, int end)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (m_playing || timeline == nullptr)
        return;
    // Kept because the source's position counts from the start of the preview; OnTimer and Draw
    // add the two to get a time in the sound.
    m_playStart = start;
    ZANTimelineSoundSource& source = ZANTimelineSoundSource::Get();
    // A negative end becomes the largest unsigned value, which is how a click plays from a point
    // with no end of its own. On failure the row only beeps: no timer, capture or playing state
    // has been set yet.
    if (!source.OpenPreview(*timeline, static_cast<std::uint32_t>(start),
                            end < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(end)))
    {
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    source.Play();
    MJWindowManager::SetCursor(m_playCursor);
    SetCapture();
    MJMessageQueue::SetTimer(this, ms_play_timer, ms_play_period);
    m_playing = true;
}

// Common end of a preview, reached when the sound has finished or after StopPreview has stopped
// it. It does not stop the source itself.
void ZANTimelineViewSoundTrackWnd::EndPlaying()
{
    ZANTimelineSoundSource::Get().ClosePreview();
    MJMessageQueue::KillTimer(this, ms_play_timer);
    m_playing = false;
    MJWindowManager::SetCursor(MJCursor(MJStandardCursor::Arrow));
    // Marks the coming loss of capture as the row's own doing, so that OnCaptureChanged does not
    // call StopPreview again.
    m_releasing = true;
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
    m_releasing = false;
    Invalidate(false);
}

void ZANTimelineViewSoundTrackWnd::StopPreview()
{
    if (!m_playing)
        return;
    ZANTimelineSoundSource& source = ZANTimelineSoundSource::Get();
    if (source.IsPlaying())
        source.Stop();
    EndPlaying();
}

void ZANTimelineViewSoundTrackWnd::OnTimer(unsigned id)
{
    if (id == ms_play_timer && m_playing)
    {
        ZANTimelineSoundSource& source = ZANTimelineSoundSource::Get();
        if (source.HasFinished())
            EndPlaying();
        else
        {
            // Position and start are both in milliseconds: a start of 2000 and a position of 500
            // at 12 frames a second bring frame 30 into view.
            const std::int64_t p = source.GetPosition();
            m_owner->EnsureFrameVisible(static_cast<int>((m_playStart + p) * FrameRate() / 1000));
        }
        Invalidate(false);
        UpdateWindow();
    }
    ZANTimelineViewChildWnd::OnTimer(id);
}

void ZANTimelineViewSoundTrackWnd::LeftMouseDown(MJDrawPoint point, unsigned)
{
    // Having the focus is what lets OnKillFocus later end the preview and drop the section.
    SetFocus();
    if (m_playing)
    {
        // A press during playback only stops it. The flag makes the click or drag that grows out
        // of the same press do nothing; otherwise letting go would start the sound again.
        StopPreview();
        m_swallowClick = true;
    }
    else
    {
        m_swallowClick = false;
        m_pressHit = HitTestRow(point);
    }
}

void ZANTimelineViewSoundTrackWnd::LeftMouseClick(MJDrawPoint point, unsigned)
{
    if (m_swallowClick || m_owner->GetTimeline() == nullptr)
        return;
    const int t = TimeAtPoint(point);
    // A section may have been dragged leftwards, so its ends are put in order first. With a
    // section of 500 to 1500 ms, a click at 1000 plays just that section, while a click at 1600
    // drops it and plays on from 1600.
    const int low = std::min(m_rangeStart, m_rangeEnd);
    const int high = std::max(m_rangeStart, m_rangeEnd);
    if (m_rangeStart != -1 && low <= t && t <= high)
        PlayPreview(low, high);
    else
    {
        m_rangeStart = m_rangeEnd = -1;
        PlayPreview(t, -1);
    }
}

void ZANTimelineViewSoundTrackWnd::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (m_swallowClick || timeline == nullptr)
        return;
    // The kind stored at the press decides what the drag does, even if the pointer has since left
    // the end of the timeline.
    if (m_pressHit.kind == 2)
    {
        ZANFile* file = timeline->GetFile();
        if (file == nullptr)
            return;
        MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
        command->SetDescription("Resize Timeline");
        // The plain pointer stays set for the length of the drag. EndLeftDrag commits the command
        // or CancelLeftDrag cancels it, and both then clear the pointer.
        m_resizeCommand = file->GetUndoList().StartCommand(command);
    }
    else
        m_rangeStart = m_rangeEnd = TimeAtPoint(point);
}

void ZANTimelineViewSoundTrackWnd::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (m_swallowClick || timeline == nullptr)
        return;
    if (m_pressHit.kind == 2)
    {
        ZANFile* file = timeline->GetFile();
        if (m_resizeCommand == nullptr || file == nullptr)
            return;
        // Holds back the owner's updates between taking back the last step and applying the new
        // one. The early returns come before this, so each lock meets its unlock.
        m_owner->LockUpdate();
        ZANUndoList& undo = file->GetUndoList();
        // The last step is unrolled first because the change is measured from the pressed frame,
        // not from the previous move. Pressed at 40 and dragged to 43, then 45, the timeline grows
        // by 3, then by 5 in place of 3, not by 8 in all.
        undo.UnrollCommand(m_resizeCommand);
        const int frame = HitTestRow(point).frame;
        timeline->ResizeFrames(frame - m_pressHit.frame, m_resizeCommand);
        undo.DoCommand(m_resizeCommand);
        m_owner->EnsureFrameVisible(frame);
        m_owner->UnlockUpdate();
    }
    else
    {
        m_rangeEnd = TimeAtPoint(point);
        Invalidate(false);
        UpdateWindow();
    }
}

// Only a resize has something to finish. A dragged section simply stays, ready for a click inside
// it to play.
void ZANTimelineViewSoundTrackWnd::EndLeftDrag(MJDrawPoint, unsigned)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (m_pressHit.kind == 2 && m_resizeCommand != nullptr && timeline != nullptr &&
        timeline->GetFile() != nullptr)
        timeline->GetFile()->GetUndoList().CommitCommand(m_resizeCommand);
    m_resizeCommand = nullptr;
}

void ZANTimelineViewSoundTrackWnd::CancelLeftDrag()
{
    m_rangeStart = m_rangeEnd = -1;
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (m_pressHit.kind == 2 && m_resizeCommand != nullptr && timeline != nullptr &&
        timeline->GetFile() != nullptr)
        timeline->GetFile()->GetUndoList().CancelCommand(m_resizeCommand);
    m_resizeCommand = nullptr;
    Invalidate(false);
}

std::string ZANTimelineViewSoundTrackWnd::GetStatusText() const
{
    // During a drag the pressed kind counts, so the text keeps to the action under way wherever
    // the pointer goes. Before the first hover the kind is 0 and only the row's name is shown.
    const int kind = IsDragging() ? m_pressHit.kind : m_hoverHit.kind;
    std::string text = "Sound Track";
    if (kind == 1)
        text += " - Click to preview the sound. Drag to selected a section for preview.";
    else if (kind == 2)
        text += " - Click and drag to change length of timeline.";
    return text;
}

void ZANTimelineViewSoundTrackWnd::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(GetStatusText().c_str());
}

void ZANTimelineViewSoundTrackWnd::MouseMove(MJDrawPoint point, unsigned)
{
    AttachToStatusBar();
    // Stored before the status update, since GetStatusText reads it.
    m_hoverHit = HitTestRow(point);
    UpdateStatusBar();
    // Left alone during playback or with a button down, so the playing or resize cursor stays.
    if (!m_playing && !IsButtonDown())
        MJWindowManager::SetCursor(m_hoverHit.kind == 2 ? m_resizeCursor
                                                        : MJCursor(MJStandardCursor::Arrow));
}

// Scrolls sideways only, and through the owner, in whole frames.
bool ZANTimelineViewSoundTrackWnd::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    return !vertical && m_owner->GetFrameScrollInfo(info);
}

void ZANTimelineViewSoundTrackWnd::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (!vertical)
        m_owner->SetFirstVisibleFrame(info.nPos);
}

void ZANTimelineViewSoundTrackWnd::OnKillFocus(MJWindowHandle next)
{
    ZANTimelineViewChildWnd::OnKillFocus(next);
    StopPreview();
    if (m_rangeStart != -1)
    {
        m_rangeStart = m_rangeEnd = -1;
        Invalidate(false);
    }
}

void ZANTimelineViewSoundTrackWnd::OnCaptureChanged(MJWindowHandle newCapture)
{
    if (!m_releasing)
        StopPreview();
    ZANTimelineViewChildWnd::OnCaptureChanged(newCapture);
}

// Each column shows the span of its share of the samples, with all channels taken together. The
// caller must keep [a, b) inside the data, as it is not checked here; an empty rectangle or span
// draws nothing, which Draw relies on.
void ZANTimelineViewSoundTrackWnd::DrawWaveform(MJDC& dc, const MJDrawRect& rect,
                                                const std::uint8_t* data, int channels, int bits,
                                                std::int64_t a, std::int64_t b)
{
    if ((bits != 8 && bits != 16) || data == nullptr || rect.right <= rect.left || b <= a)
        return;
    const std::int64_t frameBytes = std::int64_t{channels} * bits / 8;
    const std::int64_t width = rect.right - rect.left;
    const std::int64_t height = rect.bottom - rect.top;
    std::int64_t taken = 0;
    for (int x = rect.left; x < rect.right; ++x)
    {
        // Running totals spread the remainder so that the last column ends exactly at b: 10
        // samples over 4 columns are split 2, 3, 2, 3. With fewer samples than columns, some
        // columns get none and stay blank.
        const std::int64_t upTo = (x - rect.left + 1) * (b - a) / width;
        const std::int64_t n = upTo - taken;
        if (n > 0)
        {
            const std::uint8_t* p = data + (a + taken) * frameBytes;
            int low = 65536, high = -65536;
            for (std::int64_t i = 0; i < n * channels; ++i)
            {
                // 8-bit samples are unsigned, 16-bit ones signed with the low byte first.
                const int v =
                    bits == 8 ? p[i] : static_cast<std::int16_t>(p[2 * i] | (p[2 * i + 1] << 8));
                low = std::min(low, v);
                high = std::max(high, v);
            }
            const auto y = [&](int v)
            {
                return bits == 8 ? static_cast<int>(rect.top + v * height / 255)
                                 : static_cast<int>(rect.top + (v + 32768) * height / 65535);
            };
            dc.MoveTo(x, y(low));
            // The added 1 keeps the line from having no length when both ends fall on the same
            // pixel, as in silence.
            dc.LineTo(x, y(high) + 1);
        }
        taken = upTo;
    }
}

void ZANTimelineViewSoundTrackWnd::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    dc.FillSolidRect(MJDrawRect(L, B - 1, R, B), MJGetSysColour(MJSysColour::WindowText));
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || timeline->GetSoundTrack() == nullptr)
    {
        dc.FillSolidRect(MJDrawRect(L, T, R, B - 1), ms_no_sound_colour);
        return;
    }
    const std::int64_t w = m_owner->GetFrameWidth();
    const std::int64_t F = m_owner->GetFirstVisibleFrame();
    const std::int64_t r = FrameRate();
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    // The x where the timeline ends. It lies left of the row when the view is scrolled past the
    // end, hence the max with L below.
    const std::int64_t e = (timeline->GetTotalFrames() - F) * w + L;
    if (e < R)
    {
        dc.FillSolidRect(MJDrawRect(L, T, static_cast<int>(std::max<std::int64_t>(e, L)), B - 1),
                         face);
        dc.FillSolidRect(MJDrawRect(static_cast<int>(std::max<std::int64_t>(e, L)), T, R, B - 1),
                         ms_past_end_colour);
    }
    else
        dc.FillSolidRect(MJDrawRect(L, T, R, B - 1), face);

    bool range = false;
    int x0 = L, x1 = L;
    if (m_rangeStart != -1)
    {
        // Clamped to the row, so a section wholly out of view shrinks to zero width.
        x0 = std::max(L, std::min(R, PointAtTime(std::min(m_rangeStart, m_rangeEnd))));
        x1 = std::max(L, std::min(R, PointAtTime(std::max(m_rangeStart, m_rangeEnd))));
        if (x0 <= x1)
        {
            range = true;
            dc.FillSolidRect(MJDrawRect(x0, T, x1, B - 1), MJGetSysColour(MJSysColour::Highlight));
        }
    }

    ZANTimelineSoundSource::Samples samples;
    if (ZANTimelineSoundSource::Get().GetSamples(*timeline, samples))
    {
        const std::int64_t s = Rate(samples.sampleRate);
        const std::int64_t N = samples.totalSamples;
        // First and last visible samples. At 44100 samples and 12 frames a second, first frame 10
        // gives s0 = 36750, and 960 pixels at width 8 span 441000 samples, or ten seconds.
        const std::int64_t s0 = std::min(s * F / r, N);
        std::int64_t s1 = s0 + (R - L) * s / (w * r);
        int right = R;
        if (s1 > N)
        {
            s1 = N;
            // The sound's end in whole frames, turned into an x: 88200 samples make 24 frames, so
            // with first frame 10 and width 8 it lies 112 pixels in. The waveform stops there and
            // a two-pixel bar follows.
            right = static_cast<int>(L + (N * r / s - F) * w);
            dc.FillSolidRect(MJDrawRect(right + 1, T, right + 3, B - 1),
                             MJGetSysColour(MJSysColour::BtnShadow));
        }
        const auto sampleAt = [&](int x)
        { return std::max(s0, std::min(s1, (F * w + x) * s / (w * r))); };
        // Fails when the view starts at or beyond the sound's end, as both are then N.
        if (s1 > s0)
        {
            const MJPen old = dc.SelectPen(MJPen::Solid(MJGetSysColour(MJSysColour::WindowText)));
            if (range)
            {
                // Three passes: before the section, after it, then the section itself in the
                // highlight text colour. Where the section reaches past the sound's end, the max
                // makes the second rectangle empty and the min cuts the third short.
                DrawWaveform(dc, MJDrawRect(L, T, x0, B - 1), samples.data, samples.channels,
                             samples.bitSize, s0, sampleAt(x0));
                DrawWaveform(dc, MJDrawRect(x1, T, std::max(x1, right), B - 1), samples.data,
                             samples.channels, samples.bitSize, sampleAt(x1), s1);
                dc.SelectPen(MJPen::Solid(MJGetSysColour(MJSysColour::HighlightText)));
                DrawWaveform(dc, MJDrawRect(x0, T, std::min(x1, right), B - 1), samples.data,
                             samples.channels, samples.bitSize, sampleAt(x0), sampleAt(x1));
            }
            else
                DrawWaveform(dc, MJDrawRect(L, T, right, B - 1), samples.data, samples.channels,
                             samples.bitSize, s0, s1);
            dc.SelectPen(old);
        }
    }
    if (m_playing)
    {
        // Drawn last so that the mark lies over the waveform and the section.
        const int x = PointAtTime(m_playStart +
                                  static_cast<int>(ZANTimelineSoundSource::Get().GetPosition()));
        dc.FillSolidRect(MJDrawRect(x, T, x + 1, B - 1), ms_play_mark_colour);
    }
}
