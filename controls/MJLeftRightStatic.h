#pragma once
// A label of two texts on one line: the left text against the left edge and
// the right text against the right edge (a name and its value: "Frame:" and
// "12 / 40"), vertically centred. Where both do not fit, the right text
// keeps its room and the left one is cut with "..."; a right text wider than
// the label is cut the same way. The left text is the window text, so that
// a dialog template's text shows until the program sets another. Disabled,
// both are drawn embossed.

#include <cstdint>
#include <string>

#include "platform/controls/MJStatic.h"

class MJLeftRightStatic : public MJStatic
{
public:
    // The class a dialog template names; registered on first use.
    static constexpr const char* ClassName = "MJLeftRightStatic";
    static void RegisterControlClass();

    MJLeftRightStatic();

    using MJStatic::Create;
    // A child label of this class (MJWS::Child is added to the style).
    bool Create(const std::string& left, std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                unsigned id = 0xFFFF);

    // Each repaints only when its text changes.
    void SetLeftText(const std::string& text);
    void SetRightText(const std::string& text);
    void SetText(const std::string& left, const std::string& right);
    std::string GetLeftText() const { return GetWindowText(); }
    const std::string& GetRightText() const { return m_right; }

    // The label's inner margin on either side of the texts.
    static constexpr int Margin = 2;

protected:
    void OnPaint() override;

private:
    std::string m_right;
};
