#include "controls/MJInfoListCtrl.h"

#include <cstdint>

MJInfoListCtrl::MJInfoListCtrl() = default;

MJInfoListCtrl::~MJInfoListCtrl() = default;

void MJInfoListCtrl::Init(bool systemFamily, bool oldSystem, bool forText)
{
    m_systemFamily = systemFamily;
    m_oldSystem = oldSystem;
    m_forText = forText;
}

void MJInfoListCtrl::Fill(int)
{
    m_lines = DescribeLines(MJSystemServices::DescribeMachine());
}

std::vector<MJInfoListCtrl::Line> MJInfoListCtrl::DescribeLines(const MJMachineDescription& machine)
{
    const auto known = [](const std::string& text)
    { return text.empty() ? std::string("unknown") : text; };
    std::vector<Line> lines;
    lines.push_back({"System", known(machine.system)});
    lines.push_back({"Kernel", known(machine.kernel)});
    std::string processor = known(machine.machine);
    if (machine.processors > 0)
        processor += ", " + std::to_string(machine.processors) +
                     (machine.processors == 1 ? " processor" : " processors");
    lines.push_back({"Processor", processor});
    // Whole mebibytes: enough to tell machines apart, and no rounding to argue about.
    const std::uint64_t mebibytes = machine.memoryBytes / (1024u * 1024u);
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
