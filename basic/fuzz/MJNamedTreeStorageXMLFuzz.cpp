// libFuzzer target of the named-tree file reader: any file must load (in full
// or up to its damage), every node be walked, and the tree saved and read back
// to the same tree.

#include "basic/MJNamedTreeStorageXML.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <cstdlib>

namespace
{
void Describe(const MJNamedTreeStorageXML::Element& element, std::string& out)
{
    std::vector<const MJNamedTreeStorageXML::Element*> pending{&element};
    while (!pending.empty())
    {
        const MJNamedTreeStorageXML::Element* node = pending.back();
        pending.pop_back();
        out += "<" + node->m_name + "\n";
        for (const auto& [name, value] : node->m_values)
            out += name + "=" + value + "\n";
        for (const auto& [name, child] : node->m_children)
            pending.push_back(child.get());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("tree.xml", data, size);
    std::string path = folder.Join("tree.xml");
    std::string before;
    {
        MJNamedTreeStorageXML storage;
        if (!storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeReadWrite))
            return 0;
        Describe(*storage.GetRoot(), before);
        try
        {
            storage.CloseStorage();
        }
        catch (const MJNamedTreeStorage::WriteFailedException&)
        {
            return 0;
        }
    }
    MJNamedTreeStorageXML again;
    if (!again.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead) ||
        !again.IsLoadComplete())
        abort(); // what it writes, it must read whole
    std::string after;
    Describe(*again.GetRoot(), after);
    if (after != before)
        abort();
    return 0;
}
