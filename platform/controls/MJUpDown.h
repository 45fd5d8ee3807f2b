#pragma once
// The up-down control ("UpDown"): a pair of arrow buttons that step a
// position through a range, usually beside a buddy window that shows it.
//
// The range runs from a minimum to a maximum (100 to 0 at first); either may
// be the larger: the up (right) arrow always moves towards the maximum, so
// with a reversed range it lowers the position. Past an end the position
// stops, or goes round to the other end with MJUDS::Wrap. A press on an arrow
// takes the capture and steps at once, then repeats on a timer while held
// over it; Up and Down in the buddy step too with MJUDS::ArrowKeys. Each step
// first asks the parent (Notify MJUDN::DeltaPos, refused by a nonzero answer),
// then moves, then tells it by VScroll (HScroll with MJUDS::Horz) with
// MJSB::ThumbPosition and the position; a press or key ends with
// MJSB::EndScroll.
//
// With MJUDS::SetBuddyInt the buddy shows the position as a whole number
// (with thousands separators unless MJUDS::NoThousands) and its text is read
// back before each step and by GetPos: a number within the range becomes the
// position, anything else leaves it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls/MJUpDownMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJUpDown : public MJTypedWnd
{
public:
    MJUpDown();
    ~MJUpDown() override;

    using MJWnd::Create;

    // A child of the class "UpDown" (MJWS::Child is added to the style).
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The delay before a held arrow repeats, and the repeat interval.
    static constexpr std::uint32_t FirstRepeatMs = 400;
    static constexpr std::uint32_t RepeatMs = 100;

    // The number as the buddy shows it: "-12,345", or "-12345" without separators.
    static std::string FormatNumber(int value, bool thousands);
    // A whole number as a buddy may hold it (spaces round it, an optional sign, separators
    // between groups of three digits); none for anything else.
    static std::optional<int> ParseNumber(const std::string& text);

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    void OnCancelMode() override;
    void OnTimer(unsigned id) override;
    void OnEnable(bool enabled) override;

private:
    enum class Arrow
    {
        None,
        Up, // towards the maximum
        Down
    };

    bool IsHorizontal() const { return (GetStyle() & MJUDS::Horz) != 0; }
    Arrow ArrowAt(MJDrawPoint point) const;
    MJDrawRect ArrowRect(Arrow arrow) const;
    MJWnd* Buddy() const;
    MJWindowHandle SetBuddy(MJWindowHandle buddy);
    // Takes the buddy's number when it holds one within the range; false when it does not.
    bool ReadBuddy();
    void ShowInBuddy();
    bool InRange(std::int64_t value) const;
    int SetPosition(int pos);
    // One step of the arrow (asking and telling the parent).
    void Step(Arrow arrow);
    void Scroll(unsigned code);
    void EndPress();
    void Redraw();

    int m_min = 100;
    int m_max = 0;
    int m_pos = 0;
    MJWindowHandle m_buddy = 0;

    Arrow m_pressed = Arrow::None;
    bool m_over = false;
    bool m_firstRepeat = false;
    Arrow m_keyDown = Arrow::None; // an arrow key held in the buddy
};
