#pragma once
// The machine information list: a few lines that describe the machine and
// its system (the distribution, the kernel, the processor and the memory),
// as a technical-support question wants them. Init takes the caller's three
// flags; Fill gathers the lines; GetText gives them as one text.

#include <string>
#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/gui/MJSystemServices.h"

class MJInfoListCtrl
{
public:
    struct Line
    {
        std::string name;
        std::string value;
    };

    MJInfoListCtrl();
    MJInfoListCtrl(const MJInfoListCtrl&) = delete;
    MJInfoListCtrl& operator=(const MJInfoListCtrl&) = delete;
    virtual ~MJInfoListCtrl();

    // The three flags the framework passes: whether the system is of the
    // family it asks about, whether it is an old member of it, and whether
    // the list is filled for a text. They choose nothing here: every line
    // describes this system as it is.
    void Init(bool systemFamily, bool oldSystem, bool forText);
    // Gathers the lines again; -1, the only form used, stands for all of
    // them.
    void Fill(int which = -1);
    // The lines of a machine description, in the order they are shown.
    static std::vector<Line> DescribeLines(const MJMachineDescription& machine);

    const std::vector<Line>& GetLines() const { return m_lines; }
    // "<name>: <value>" per line, each ending with a line feed.
    MJString GetText() const;

private:
    std::vector<Line> m_lines;
    bool m_systemFamily = false;
    bool m_oldSystem = false;
    bool m_forText = false;
};
