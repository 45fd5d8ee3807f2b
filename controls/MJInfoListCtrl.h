#pragma once
// The machine information list: a few lines that describe the machine and
// its system (the distribution, the kernel, the processor and the memory),
// as a technical-support question wants them. Init takes the caller's three
// flags; Fill gathers the lines; GetText gives them as one text. Create
// shows them in a report-style list view of two columns, "Item" and
// "Value".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJSystemServices.h"

class MJListCtrl;
class MJWnd;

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
    // The description Fill takes in place of this machine's (tests and
    // pictures want one that does not change); nullopt goes back to the
    // system's.
    void SetMachine(std::optional<MJMachineDescription> machine);
    // The lines of a machine description, in the order they are shown.
    static std::vector<Line> DescribeLines(const MJMachineDescription& machine);

    const std::vector<Line>& GetLines() const { return m_lines; }
    // "<name>: <value>" per line, each ending with a line feed.
    MJString GetText() const;

    // Makes the list view (a child of the parent, at the rectangle, with
    // the id) and shows the lines, filling them first when Fill has not
    // been called. False when the window could not be made.
    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id);
    // The list view once made, or null.
    MJListCtrl* GetListCtrl() const { return m_list.get(); }

private:
    // Puts the lines into the list view, in place of what it showed.
    void ShowLines();

    std::vector<Line> m_lines;
    bool m_filled = false;
    std::optional<MJMachineDescription> m_machine;
    std::unique_ptr<MJListCtrl> m_list;
    bool m_systemFamily = false;
    bool m_oldSystem = false;
    bool m_forText = false;
};
