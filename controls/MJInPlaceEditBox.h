#pragma once
// A one-line edit laid over something a user renames in place (a row's name,
// a tab's label). Return accepts the text and Escape cancels; losing the
// focus to another window accepts too. The parent hears the end once, as
// Notify with NotifyAccept or NotifyCancel from the box's id, while the box
// still shows the text (the parent reads it with GetWindowText); then the box
// destroys its window, unless the parent has already destroyed it or deleted
// the box in its handler. A box whose window is destroyed or hidden from
// outside tells nothing: whoever did it knows.
//
// The box is as wide as its text (and a little room to type), growing as the
// user types, up to the parent's right edge; past that the text scrolls.

#include <cstdint>
#include <string>

#include "platform/controls/MJEdit.h"

class MJInPlaceEditBox : public MJEdit
{
public:
    static constexpr int NotifyAccept = 100;
    static constexpr int NotifyCancel = 101;

    MJInPlaceEditBox();
    ~MJInPlaceEditBox() override;

    using MJEdit::Create;
    // A visible, focused child of the parent whose top-left corner is at the
    // point (parent client coordinates), one text line high, showing the text
    // with all of it selected.
    bool Create(MJWnd* parent, MJDrawPoint topLeft, unsigned id, const std::string& text);
    // The same over a rectangle: its height and left edge hold, and its width
    // is the least the box takes.
    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id, const std::string& text);

    // True once the box has told its parent how the edit ended.
    bool HasEnded() const { return m_ended; }

    // The height of a box of one line in the font (null: the default GUI font).
    static int LineHeight(const MJFont* font);

protected:
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;

private:
    // Tells the parent once, then destroys the window.
    void End(bool accept);
    // Widens or narrows the box to its text.
    void FitText();

    bool m_ended = false;
    // The width the box never goes below.
    int m_minimumWidth = 0;
};
