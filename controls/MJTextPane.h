#pragma once
// A read-only pane of text lines in the default GUI font that scrolls when
// they do not fit (a status or message pane). A double click tells the
// parent: Notify with MJNM::DblClk and an MJTextPaneNotify that carries the
// client point, so that the parent can find the line there (FindLine).

#include <string>
#include <vector>

#include "controls/MJScrollWnd.h"

struct MJTextPaneNotify
{
    MJNotifyHeader header;
    MJDrawPoint point; // client coordinates of the double click
};

class MJTextPane : public MJScrollWnd
{
public:
    // Lines end at "\n" ("\r" before it is dropped).
    void SetText(const std::string& text);
    std::string GetText() const;
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // Empty for a line not in the pane.
    std::string GetLineText(int line) const;
    // The line at a client point, -1 where there is none.
    int FindLine(MJDrawPoint point) const;
    int GetLineHeight() const;

protected:
    MJDrawSize GetVirtualSize() const override;
    void DrawScrolled(MJDC& dc, MJDrawPoint scroll) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;

private:
    std::vector<std::string> m_lines;
    // Margin round the text.
    static constexpr int Margin = 2;
};
