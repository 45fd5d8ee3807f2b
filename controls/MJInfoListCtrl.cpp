/*
 * Turns a machine description into name and value lines, shown in a report list view or returned
 * as text. Fill takes the description given to SetMachine, or else asks the system, and stores the
 * result in m_lines, which ShowLines and GetText both read. Fill may run before Create, which then
 * shows the stored lines, or after it, replacing what is shown. SetMachine by itself changes no
 * line; the next Fill picks it up.
 */
#include "controls/MJInfoListCtrl.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJListCtrlMessages.h"

MJInfoListCtrl::MJInfoListCtrl() = default;

// The list view's window ends with its object.
MJInfoListCtrl::~MJInfoListCtrl() = default;

void MJInfoListCtrl::Init(bool systemFamily, bool oldSystem, bool forText)
{
    m_systemFamily = systemFamily;
    m_oldSystem = oldSystem;
    m_forText = forText;
}

void MJInfoListCtrl::Fill(int)
{
    m_lines = DescribeLines(m_machine ? *m_machine : MJSystemServices::DescribeMachine());
    m_filled = true;
    if (m_list)
        ShowLines();
}

void MJInfoListCtrl::SetMachine(std::optional<MJMachineDescription> machine)
{
    m_machine = std::move(machine);
}

bool MJInfoListCtrl::Create(MJWnd* parent, const MJDrawRect& rect, unsigned id)
{
    MJRegisterControlClasses();
    auto list = std::make_unique<MJListCtrl>();
    if (!list->Create(MJLVS::Report | MJLVS::SingleSel | MJLVS::ShowSelAlways | MJWS::Visible |
                          MJWS::Border | MJWS::TabStop,
                      rect, parent, id))
        return false;
    // Ownership moves over only once the window exists. On failure the local object is freed and
    // m_list keeps its old value, so Fill is not led to send messages to a list that was never
    // made.
    m_list = std::move(list);
    // The names are short; the values take the rest of the width.
    const int nameWidth = 90;
    // A rectangle 300 wide gives the values 300 - 90 - 4 = 206; one narrower than 154 still gives
    // them 60.
    const int valueWidth = std::max(60, rect.Width() - nameWidth - 4);
    const struct
    {
        const char* title;
        int width;
    } columns[] = {{"Item", nameWidth}, {"Value", valueWidth}};
    for (int i = 0; i < 2; ++i)
    {
        // The column holds a pointer to this string, so it must live until SendMessage returns.
        std::string title = columns[i].title;
        MJLVColumn column;
        column.mask = MJLVCF::Text | MJLVCF::Width | MJLVCF::SubItem;
        column.cx = columns[i].width;
        column.text = &title;
        column.subItem = i;
        m_list->SendMessage(MJLVM::InsertColumn, static_cast<std::uintptr_t>(i),
                            reinterpret_cast<std::intptr_t>(&column));
    }
    // With m_list set, Fill shows the lines itself, so either branch shows them once.
    if (m_filled)
        ShowLines();
    else
        Fill(-1);
    return true;
}

void MJInfoListCtrl::ShowLines()
{
    m_list->SendMessage(MJLVM::DeleteAllItems);
    int row = 0;
    for (const Line& line : m_lines)
    {
        std::string name = line.name;
        std::string value = line.value;
        MJLVItem item;
        item.mask = MJLVIF::Text;
        item.item = row;
        item.text = &name;
        const std::intptr_t index =
            m_list->SendMessage(MJLVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&item));
        // A failed insert skips the line without advancing row, so the next line takes the same
        // position and no gap arises.
        if (index < 0)
            continue;
        // The insert set only the first column. The value is subitem 1 of the same row and needs
        // its own SetItem, at the index the list view returned.
        item.item = static_cast<int>(index);
        item.subItem = 1;
        item.text = &value;
        m_list->SendMessage(MJLVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
        ++row;
    }
}

std::vector<MJInfoListCtrl::Line> MJInfoListCtrl::DescribeLines(const MJMachineDescription& machine)
{
    const auto known = [](const std::string& text)
    { return text.empty() ? std::string("unknown") : text; };
    std::vector<Line> lines;
    lines.push_back({"System", known(machine.system)});
    lines.push_back({"Kernel", known(machine.kernel)});
    std::string processor = known(machine.machine);
    // A count of zero adds nothing, leaving the machine name alone; 8 gives "x86_64, 8
    // processors".
    if (machine.processors > 0)
        processor += ", " + std::to_string(machine.processors) +
                     (machine.processors == 1 ? " processor" : " processors");
    lines.push_back({"Processor", processor});
    // Whole mebibytes: enough to tell machines apart, and no rounding to argue about.
    const std::uint64_t mebibytes = machine.memoryBytes / (1024u * 1024u);
    // Zero bytes stands for not known. 8589934592 bytes give 8192 MB, and a remainder below one
    // mebibyte is dropped.
    lines.push_back({"Memory", machine.memoryBytes == 0 ? std::string("unknown")
                                                        : std::to_string(mebibytes) + " MB"});
    return lines;
}

MJString MJInfoListCtrl::GetText() const
{
    std::string text;
    for (const Line& line : m_lines)
        text += line.name + ": " + line.value + "\n";
    return MJString(text.c_str());
}
