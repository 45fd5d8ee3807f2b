#pragma once
// A named tree kept in memory and loaded from, or saved to, a small
// tag-and-attribute text file: one element per node, the node's values as
// quoted attributes, child nodes as nested elements. It is an own dialect, not
// a general XML reader: names are ASCII letters and digits, and anything else
// (declarations, comments, text between tags) ends the reading.
//
// Values are written between apostrophes as they are. A value that holds an
// apostrophe is written between quotation marks instead, with "&" written as
// "&amp;" and a quotation mark as "&quot;"; the reader turns those two back
// only inside quotation marks, so files whose values all sit between
// apostrophes read exactly as before. Lines end in CR LF on the disk.

#include "basic/MJNamedTreeStorage.h"

#include <map>
#include <memory>
#include <string>

class MJNamedTreeStorageXML : public MJNamedTreeStorage
{
public:
    enum Mode
    {
        // Loaded; the file must exist; never written.
        ModeRead = 0,
        // Loaded when it exists (created otherwise) and written back at close.
        ModeReadWrite = 1,
        // Starts as a single empty root "xml" and is written at close.
        ModeNew = 2
    };

    // A node of the tree. Both maps order their names byte by byte, so capital
    // letters come before small ones.
    struct Element
    {
        Element* m_parent = nullptr;
        std::string m_name;
        std::map<std::string, std::unique_ptr<Element>> m_children;
        std::map<std::string, std::string> m_values;
    };

    MJNamedTreeStorageXML();
    // Closes an open storage; a failure to write is traced, as nothing can be
    // thrown from here. Call CloseStorage to learn of it.
    ~MJNamedTreeStorageXML() override;

    // False when the file cannot be opened (mode 0: when it is missing). A
    // damaged file still opens with what could be read before the damage; see
    // IsLoadComplete.
    bool OpenStorage(const MJString& file_name, Mode mode);
    // In modes 1 and 2 writes the whole tree to the file, atomically: a
    // temporary file renamed over the old one, so that a failure leaves the old
    // file as it was. A failure throws WriteFailedException. The tree stays in
    // memory.
    void CloseStorage();
    bool IsOpen() const { return m_open; }

    // False when the reading stopped before the end of the file: something
    // did not fit the format, or the file ended inside an element. What came
    // before is kept, and everything after it reads as missing.
    bool IsLoadComplete() const { return m_load_complete; }
    // Where and why the reading stopped; empty when it read the whole file.
    const MJString& GetLoadMessage() const { return m_load_message; }

    // Value names lose their spaces. A name that holds anything but ASCII
    // letters and digits, or nothing, cannot be read back from the file, so
    // WriteValue refuses it (WriteFailedException) instead of writing it.
    MJString ReadValue(const MJString& name) override;
    void WriteValue(const MJString& name, const MJString& value) override;
    void ClearNode() override;

    // The tree, for inspection.
    const Element* GetRoot() const { return m_root.get(); }

    // The text the file would hold (with "\n" line ends), for tests and
    // callers that want to show it.
    std::string WriteXMLToText() const;

protected:
    // Node names lose their spaces. In mode 0 the child must exist
    // (ReadFailedException otherwise); in modes 1 and 2 it is created, and a
    // name that could not be read back throws WriteFailedException.
    void OpenNode(const MJString& name) override;
    // The parent becomes current; at the root nothing happens.
    void CloseNode() override;

private:
    class Parser;

    void ReadXMLFromText(const std::string& text);
    static void WriteElement(const Element& element, const std::string& indent, std::string& out);

    std::unique_ptr<Element> m_root;
    Element* m_current = nullptr;
    std::string m_file_name;
    Mode m_mode = ModeRead;
    bool m_open = false;
    bool m_load_complete = true;
    MJString m_load_message;
};
