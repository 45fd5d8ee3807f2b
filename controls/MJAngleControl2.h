#pragma once
// A dial that sets an angle in whole degrees, 0 to 359, measured clockwise
// on the screen from the right, as the graduated fills draw their angles. A
// press or drag points the dial at the pointer; Left and Down turn it back a
// degree, Right and Up on.
//
// Dialogs listen to it in two ways, and it answers both:
//   - at every change while the user turns it: Command with its id and
//     code 0, then Notify NotifyChanging (101);
//   - when the user lets go (or a key step ends): Notify NotifyChanged (102).
// Escape or a lost capture during a drag puts the angle back to where the
// press found it, with a change and an end sent for it. SetAngle tells
// nobody.

#include <cstdint>

#include "controls/MJControlBase.h"

class MJAngleControl2 : public MJControlBase
{
public:
    static constexpr int NotifyChanging = 101;
    static constexpr int NotifyChanged = 102;

    // style and mode as SetStyle and SetMode take them.
    explicit MJAngleControl2(int style = 0, int mode = 0);

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Look words of the dial; kept for the caller, the dial looks the same.
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    // Any whole number of degrees, reduced to 0..359.
    void SetAngle(int degrees, bool redraw = true);
    int GetAngle() const { return m_angle; }

    static int ReduceAngle(long long degrees);
    // The angle from the centre of rect to point, 0..359 (0 at the centre).
    static int AngleAt(const MJDrawRect& rect, MJDrawPoint point);

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void Draw(MJDC& dc) override;

private:
    // Sets the angle from the user and tells the parent; false when the
    // control went in doing so.
    bool Change(int degrees);
    void Changed();

    int m_style;
    int m_mode;
    int m_angle = 0;
    int m_pressAngle = 0;
};
