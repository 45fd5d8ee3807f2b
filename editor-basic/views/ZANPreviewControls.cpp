/*
 * Builds the preview bar's dialog template and button pictures in code, then keeps the bar in step
 * with a target that does the actual playing. User input arrives through OnCommand and OnHScroll
 * and becomes Play, Stop and GotoFrame calls. State flows back through the Update methods, which
 * ask the target afresh each time instead of keeping a copy. OnInitDialog starts a timer that
 * polls position and time, while Refresh also brings the enabled state and the info line up to
 * date. A slider drag is the one piece of state held here: m_dragging and m_wasPlaying pause
 * playback and resume it afterwards.
 */
#include "editor-basic/views/ZANPreviewControls.h"

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "controls/MJBitmapButton.h"
#include "controls/MJLeftRightStatic.h"
#include "controls/MJTimeEditBox.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJMessageQueue.h"

namespace
{
// 16 x 15 pictures on magenta, which the bitmap button shows through.
const std::map<char, MJColour> ms_picture_colours = {{'.', 0xFF00FF}, {'#', 0x000000}};

// Each string is one pixel row, top row first, and each character is looked up in
// ms_picture_colours. A new picture should keep to 15 rows of 16 characters drawn with '.' and
// '#', the only keys in that map.
MJBitmap Picture(const std::vector<std::string_view>& rows)
{
    return MJBitmapFromRows(rows, ms_picture_colours);
}

void RegisterResources()
{
    // The initialiser of a function-level static runs once, so the bitmaps and the template are
    // added for the first bar only, however many are constructed.
    static const bool registered = []
    {
        using C = ZANPreviewControls;
        const MJOSModule& module = ZANGetBasicModule();
        MJAddBitmapResource(
            module, C::PlayBitmapId,
            Picture({"................", "................", ".....#..........", ".....##.........",
                     ".....###........", ".....####.......", ".....#####......", ".....######.....",
                     ".....#####......", ".....####.......", ".....###........", ".....##.........",
                     ".....#..........", "................", "................"}));
        MJAddBitmapResource(
            module, C::PauseBitmapId,
            Picture({"................", "................", "....##...##.....", "....##...##.....",
                     "....##...##.....", "....##...##.....", "....##...##.....", "....##...##.....",
                     "....##...##.....", "....##...##.....", "....##...##.....", "....##...##.....",
                     "....##...##.....", "................", "................"}));
        MJAddBitmapResource(
            module, C::StopBitmapId,
            Picture({"................", "................", "................", "....########....",
                     "....########....", "....########....", "....########....", "....########....",
                     "....########....", "....########....", "....########....", "................",
                     "................", "................", "................"}));

        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Label = Shown;
        // Positions are in dialog units. The slider (45 + 189) and the info label (163 + 71) both
        // end at 234, so the two rows line up on the right.
        MJDialogResource resource = {
            C::TemplateId,   "", MJWS::Child | MJWS::Visible | MJDS::SetFont, 0, 0, 239, 47,
            "MS Sans Serif", 8};
        auto& c = resource.controls;
        c.push_back({MJBitmapButton::ClassName, ">", C::PlayId,
                     Shown | MJWS::TabStop | MJBS::OwnerDraw, 6, 7, 16, 14});
        c.push_back({MJBitmapButton::ClassName, "[]", C::StopId,
                     Shown | MJWS::TabStop | MJBS::OwnerDraw, 25, 7, 16, 14});
        c.push_back({"TrackBar", "", C::SliderId,
                     Shown | MJWS::TabStop | MJTBS::NoTicks | MJTBS::Both, 45, 7, 189, 15});
        c.push_back({MJLeftRightStatic::ClassName, "Frames", C::FrameLabelId, Label, 6, 28, 71, 12,
                     MJWSEx::StaticEdge});
        c.push_back({MJLeftRightStatic::ClassName, "Time", C::TimeLabelId, Label, 83, 28, 74, 12,
                     MJWSEx::StaticEdge});
        c.push_back({MJLeftRightStatic::ClassName, "Info", C::InfoLabelId, Label, 163, 28, 71, 12,
                     MJWSEx::StaticEdge});
        MJAddDialogResource(module, resource);
        return true;
    }();
    (void)registered;
}
} // namespace

// The comma expression runs RegisterResources before the base class receives the module and
// TemplateId, so the template is already registered by the time the dialog base is constructed.
ZANPreviewControls::ZANPreviewControls()
    : MJDialogWnd((RegisterResources(), ZANGetBasicModule()), TemplateId),
      MJDialogLayoutManager(static_cast<MJWnd&>(*this))
{
    // The template names its controls by class name, so these classes have to be registered before
    // Create builds the dialog from it.
    MJRegisterControlClasses();
    MJBitmapButton::RegisterControlClass();
    MJLeftRightStatic::RegisterControlClass();
}

// The target is not ours: it is left alone.
ZANPreviewControls::~ZANPreviewControls() = default;

bool ZANPreviewControls::Create(MJWnd* parent)
{
    SetParentWindow(parent);
    return MJDialogWnd::Create();
}

// Null is a valid target: the bar then shows its idle state. The pointer is not owned, so a target
// that goes away first has to be replaced here, or the next timer tick would call into it.
void ZANPreviewControls::SetTarget(ZANPreviewControlsTarget* target)
{
    m_target = target;
    Refresh();
}

void ZANPreviewControls::Refresh()
{
    UpdateEnabled();
    UpdatePlayButton();
    UpdatePosition();
    UpdateInfo();
}

bool ZANPreviewControls::OnInitDialog()
{
    const bool result = MJDialogWnd::OnInitDialog();
    if (auto* stop = dynamic_cast<MJBitmapButton*>(GetDlgItem(StopId)))
        stop->SetBitmapFromResource(ZANGetBasicModule(), StopBitmapId);
    UpdatePlayButton();
    // Only position and time are polled. A target whose availability or info text changes has to
    // cause a Refresh, since nothing else calls UpdateEnabled or UpdateInfo.
    MJMessageQueue::SetTimer(this, RefreshTimerId, RefreshIntervalMs);

    // The labels get their two-column places before they are handed to the layout below.
    if (!m_infoColumn)
        WidenLabels();

    AddControlFF(PlayId, 0, 0, 0, 0);
    AddControlFF(StopId, 0, 0, 0, 0);
    AddControlFF(SliderId, 0, 0, 1, 0);
    if (m_infoColumn)
    {
        // Each label starts at the fraction where its neighbour ends (0.33, 0.66), so the columns
        // share the width without overlapping.
        AddControlFF(FrameLabelId, 0, 0, 0.33, 0);
        AddControlFF(TimeLabelId, 0.33, 0, 0.66, 0);
        AddControlFF(InfoLabelId, 0.66, 0, 1, 0);
    }
    else
    {
        AddControlFF(FrameLabelId, 0, 0, 0.5, 0);
        AddControlFF(TimeLabelId, 0.5, 0, 1, 0);
    }
    ControlSetupComplete();
    // Frame 1 of 1, disabled and without info until a target comes.
    Refresh();
    return result;
}

// Gives the info label's room to the other two and keeps the gap between them. In template units
// the frame label is 71 wide and time to info spans 83 to 234, so w is (71 + 151) / 2 = 111: the
// frame label becomes 6 to 117 and the time label 123 to 234, still 6 apart.
void ZANPreviewControls::WidenLabels()
{
    MJWnd* frame = GetDlgItem(FrameLabelId);
    MJWnd* time = GetDlgItem(TimeLabelId);
    MJWnd* info = GetDlgItem(InfoLabelId);
    if (frame == nullptr || time == nullptr || info == nullptr)
        return;
    MJDrawRect frameRect = frame->GetWindowRect();
    MJDrawRect timeRect = time->GetWindowRect();
    const MJDrawRect infoRect = info->GetWindowRect();
    // Half each: the time ("Time:" and minutes, seconds and hundredths)
    // needs as much room as the frame and its count.
    const int w = (frameRect.Width() + (infoRect.right - timeRect.left)) / 2;
    frameRect.right = frameRect.left + w;
    timeRect.right = infoRect.right;
    timeRect.left = timeRect.right - w;
    // The rectangles were read in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    frame->MoveWindow(ScreenToClient(frameRect));
    time->MoveWindow(ScreenToClient(timeRect));
}

void ZANPreviewControls::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJDialogWnd::OnSize(kind, size);
    RepositionControlsFF(kind, size.cx, size.cy);
}

void ZANPreviewControls::UpdateEnabled()
{
    // The null test comes first, so IsPreviewAvailable is asked only of a real target.
    const bool enable = m_target != nullptr && m_target->IsPreviewAvailable();
    for (unsigned id : {PlayId, StopId, SliderId, FrameLabelId, TimeLabelId, InfoLabelId})
        if (MJWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

void ZANPreviewControls::UpdatePlayButton()
{
    auto* play = dynamic_cast<MJBitmapButton*>(GetDlgItem(PlayId));
    if (play == nullptr)
        return;
    const bool playing = m_target != nullptr && m_target->IsPlaying();
    play->SetBitmapFromResource(ZANGetBasicModule(), playing ? PauseBitmapId : PlayBitmapId);
    // Invalidate and UpdateWindow together repaint the button at once, so the new picture does not
    // wait for the next paint message.
    play->Invalidate(false);
    play->UpdateWindow();
}

// Runs on each timer tick as well as after user actions. Without a target the defaults give frame
// 1 of 1 at time zero.
void ZANPreviewControls::UpdatePosition()
{
    MJWnd* slider = GetDlgItem(SliderId);
    auto* frameLabel = dynamic_cast<MJLeftRightStatic*>(GetDlgItem(FrameLabelId));
    auto* timeLabel = dynamic_cast<MJLeftRightStatic*>(GetDlgItem(TimeLabelId));
    if (slider == nullptr || frameLabel == nullptr || timeLabel == nullptr)
        return;
    int current = 0;
    int total = 1;
    int rate = 1;
    if (m_target != nullptr)
    {
        current = m_target->GetCurrentFrame();
        total = m_target->GetTotalFrames();
        rate = m_target->GetFrameRate();
    }
    // A movie may say 0 frames a second; its time reads as at 1.
    if (rate <= 0)
        rate = 1;
    slider->SendMessage(MJTBM::SetRangeMin, 0, 0);
    // Frames count from 0, so 48 frames give a range of 0 to 47. A total of 0 would give -1, hence
    // the floor. The range is set before the position so that the position is judged against the
    // new limits.
    slider->SendMessage(MJTBM::SetRangeMax, 0, total > 0 ? total - 1 : 0);
    slider->SendMessage(MJTBM::SetPos, 1, current);
    frameLabel->SetText("Frame:", std::to_string(current + 1) + " / " + std::to_string(total));
    // Multiplying in long long keeps a high frame number from overflowing before the division.
    // Frame 30 at 12 frames a second gives 30000 / 12 = 2500 ms, and its label reads 31 because
    // people count from 1.
    const long long ms = static_cast<long long>(current) * 1000 / rate;
    timeLabel->SetText("Time:", static_cast<const char*>(MJTimeEditBox::TimeToString(
                                    0, 0, 0, static_cast<int>(ms), 55, 2)));
}

void ZANPreviewControls::UpdateInfo()
{
    auto* info = dynamic_cast<MJLeftRightStatic*>(GetDlgItem(InfoLabelId));
    if (info == nullptr)
        return;
    std::string label;
    std::string value;
    if (m_target != nullptr && m_target->GetInfoText(label, value))
    {
        info->SetText(label, value);
        // ShowNA makes the label visible without activating it, so a refresh does not take the
        // focus from the user.
        info->ShowWindow(MJShow::ShowNA);
    }
    else
        info->ShowWindow(MJShow::Hide);
}

std::intptr_t ZANPreviewControls::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (code == MJBN::Clicked && id == PlayId)
    {
        OnPlayPause();
        return 0;
    }
    if (code == MJBN::Clicked && id == StopId)
    {
        OnStop();
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

void ZANPreviewControls::OnPlayPause()
{
    if (m_target == nullptr)
        return;
    // The target is asked for its state instead of trusting the picture on the button, because
    // playback may have started or ended without the bar being told.
    if (m_target->IsPlaying())
        m_target->Stop();
    else
        m_target->Play();
    UpdatePlayButton();
}

void ZANPreviewControls::OnStop()
{
    if (m_target == nullptr)
        return;
    // Stop alone stays on the current frame, so the rewind is a separate step. It comes second, so
    // the movie is no longer running when it is set to frame 0.
    m_target->Stop();
    m_target->GotoFrame(0);
    UpdatePlayButton();
    UpdatePosition();
}

// Call it only with a target set and no drag in progress. A second call during a drag would find
// the target already stopped and overwrite m_wasPlaying with false, so playback would not resume.
// Stopping also keeps the timer's UpdatePosition from pulling the thumb away from the mouse.
void ZANPreviewControls::BeginDrag()
{
    m_dragging = true;
    m_wasPlaying = m_target->IsPlaying();
    if (m_wasPlaying)
        m_target->Stop();
}

void ZANPreviewControls::EndDrag()
{
    m_dragging = false;
    if (m_wasPlaying)
        m_target->Play();
}

void ZANPreviewControls::OnHScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    MJWnd* slider = GetDlgItem(SliderId);
    // Messages from another scroll bar, or without a target, go to the base class. Past this point
    // m_target is known to be set, which BeginDrag and EndDrag rely on.
    if (m_target == nullptr || slider == nullptr || scrollBar != slider->GetHandle())
    {
        MJDialogWnd::OnHScroll(request, position, scrollBar);
        return;
    }
    switch (request)
    {
    case MJTBC::LineUp:
    case MJTBC::LineDown:
    case MJTBC::PageUp:
    case MJTBC::PageDown:
    case MJTBC::Top:
    case MJTBC::Bottom:
        // For keyboard and page moves the message carries no usable position, so the slider itself
        // is asked.
        m_target->GotoFrame(static_cast<int>(slider->SendMessage(MJTBM::GetPos, 0, 0)));
        break;
    case MJTBC::ThumbPosition:
        // A thumb position outside a drag is treated as a complete drag of its own: pause, seek,
        // resume. Within a drag, ThumbTrack has already done the seeking and EndTrack will finish
        // it.
        if (!m_dragging)
        {
            BeginDrag();
            m_target->GotoFrame(position);
            EndDrag();
        }
        break;
    case MJTBC::ThumbTrack:
        // ThumbTrack repeats while the thumb moves, and only the first one may begin the drag.
        if (!m_dragging)
            BeginDrag();
        m_target->GotoFrame(position);
        break;
    case MJTBC::EndTrack:
        if (m_dragging)
            EndDrag();
        break;
    default:
        break;
    }
}

void ZANPreviewControls::OnTimer(unsigned id)
{
    (void)id;
    // A player that fails now may answer on the next tick.
    try
    {
        UpdatePosition();
    }
    catch (const std::exception&)
    {
    }
}

void ZANPreviewControls::OnDestroy()
{
    // The timer names this window, so it is stopped before the base class finishes the teardown.
    MJMessageQueue::KillTimer(this, RefreshTimerId);
    MJDialogWnd::OnDestroy();
}
