#pragma once
// A test's look at the labels of a window and its descendants: the texts of
// statics, left-right labels, check boxes, radio buttons and group boxes that
// need more room than their box gives, so that no label is cut or shortened
// with an ellipsis at the font the window shows it in.

#include <algorithm>
#include <string>
#include <vector>

#include "controls/MJLeftRightStatic.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJWnd.h"

namespace MJLabelFit
{
// The width and height of text drawn by a control: lines at line feeds
// (unless single-line), "&" marking the next character unless noPrefix.
inline MJDrawSize Measure(const MJFont& font, const std::string& text, bool singleLine,
                          bool noPrefix)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (!singleLine && (c == '\n' || c == '\r'))
        {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        // "&&" shows "&"; "&x" shows x underlined.
        if (!noPrefix && c == '&' && i + 1 < text.size())
        {
            lines.back() += text[++i];
            continue;
        }
        lines.back() += c;
    }
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, font.GetTextExtent(line).cx);
    return MJDrawSize(width, font.GetMetrics().height * static_cast<int>(lines.size()));
}

// One line per label that does not fit: "<class> <id> '<text>': needs W x H,
// has w x h". Hidden windows and their children are passed over.
inline void FindCutLabels(const MJWnd& window, std::vector<std::string>& cut)
{
    for (MJWnd* child : window.GetChildren())
    {
        if (child == nullptr || !child->IsWindowVisible())
            continue;
        FindCutLabels(*child, cut);
        const std::string& className = child->GetClassName();
        const std::uint32_t style = child->GetStyle();
        const MJFont font = child->GetFont() != nullptr ? *child->GetFont() : MJFont::DefaultGui();
        const MJDrawRect client = child->GetClientRect();
        std::string text = child->GetWindowText();
        MJDrawSize room(client.Width(), client.Height());
        MJDrawSize needed;
        if (auto* pair = dynamic_cast<MJLeftRightStatic*>(child))
        {
            const std::string right = pair->GetRightText();
            if (text.empty() && right.empty())
                continue;
            needed = Measure(font, text, true, true);
            const MJDrawSize value = Measure(font, right, true, true);
            needed.cx += value.cx + (text.empty() || right.empty() ? 0 : 4);
            room.cx -= 2 * MJLeftRightStatic::Margin;
            text += "' + '" + right;
            needed.cy = 0;
        }
        else if (className == "Static")
        {
            const std::uint32_t type = style & MJSS::TypeMask;
            if (text.empty() || (type != MJSS::Left && type != MJSS::Center && type != MJSS::Right))
                continue;
            const bool single = (style & MJSS::EndEllipsis) != 0;
            needed = Measure(font, text, single, (style & MJSS::NoPrefix) != 0);
            // One line is left to the box's height; several must all show.
            if (single || text.find('\n') == std::string::npos)
                needed.cy = 0;
        }
        else if (className == "Button")
        {
            const std::uint32_t type = style & MJBS::TypeMask;
            if (text.empty())
                continue;
            if (type == MJBS::GroupBox)
            {
                needed = Measure(font, text, true, false);
                // The caption stands 8 pixels in and keeps 2 clear of the right.
                room.cx -= 8 + 2;
            }
            else if (type == MJBS::CheckBox || type == MJBS::AutoCheckBox ||
                     type == MJBS::RadioButton || type == MJBS::AutoRadioButton ||
                     type == MJBS::ThreeState || type == MJBS::AutoThreeState)
            {
                needed = Measure(font, text, true, false);
                const bool radio = type == MJBS::RadioButton || type == MJBS::AutoRadioButton;
                room.cx -=
                    (radio ? MJClassicDraw::RadioButtonSize : MJClassicDraw::CheckBoxSize) + 4;
            }
            else
                continue;
            needed.cy = 0;
        }
        else
            continue;
        if (needed.cx > room.cx || needed.cy > room.cy)
            cut.push_back(className + " " + std::to_string(child->GetDlgCtrlID()) + " '" + text +
                          "': needs " + std::to_string(needed.cx) + " x " +
                          std::to_string(needed.cy) + ", has " + std::to_string(room.cx) + " x " +
                          std::to_string(room.cy));
    }
}

inline std::vector<std::string> FindCutLabels(const MJWnd& window)
{
    std::vector<std::string> cut;
    FindCutLabels(window, cut);
    return cut;
}
} // namespace MJLabelFit
