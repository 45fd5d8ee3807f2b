#pragma once
// A tree of named nodes, each holding named text values: the form in which
// option sets, window placements and styles are stored. Subclasses keep the
// tree in the settings store (MJNamedTreeStorageRegistry) or in a text file
// (MJNamedTreeStorageXML); this class adds typed reads and writes on top of
// the five operations they implement.
//
// Every throwing read throws ReadFailedException when the value is missing or
// its text does not parse; the forms that take a default store the default
// instead and answer false, so that a damaged or missing option set reads as
// its defaults, value by value.

#include "MJUTIL/MJString.h"
#include "platform/os/MJOSGUID.h"

#include <cstdint>

class MJNamedTreeStorage
{
public:
    // A value or node is missing, or its text is malformed.
    class ReadFailedException
    {
    };
    // A value could not be stored.
    class WriteFailedException
    {
    };

    // Maps an enumeration to names, compared exactly (case-sensitive).
    struct EnumMapEntry
    {
        int m_value;
        const char* m_name;
    };
    struct EnumMap
    {
        const EnumMapEntry* m_entries;
        int m_total;
    };

    // Enters a child node for the lifetime of the object and goes back to the
    // parent when it ends, also when a read inside throws. Opening a node that
    // is missing in a storage opened for reading throws ReadFailedException,
    // and then nothing is left to close.
    class Node
    {
    public:
        Node(MJNamedTreeStorage& storage, const MJString& name);
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        ~Node();

    private:
        MJNamedTreeStorage& m_storage;
    };

    MJNamedTreeStorage() = default;
    MJNamedTreeStorage(const MJNamedTreeStorage&) = delete;
    MJNamedTreeStorage& operator=(const MJNamedTreeStorage&) = delete;
    virtual ~MJNamedTreeStorage();

    // The text of the named value of the current node.
    virtual MJString ReadValue(const MJString& name) = 0;
    // Creates or replaces the named value of the current node.
    virtual void WriteValue(const MJString& name, const MJString& value) = 0;
    // Removes every value and every child node of the current node.
    virtual void ClearNode() = 0;

    void ReadInt(const MJString& name, int& value);
    bool ReadInt(const MJString& name, int& value, int default_value);
    void WriteInt(const MJString& name, int value);

    // "true" or "false"; "1" and "0" are read too.
    void ReadBool(const MJString& name, bool& value);
    bool ReadBool(const MJString& name, bool& value, bool default_value);
    void WriteBool(const MJString& name, bool value);

    void ReadString(const MJString& name, MJString& value);
    bool ReadString(const MJString& name, MJString& value, const MJString& default_value);
    void WriteString(const MJString& name, const MJString& value);

    // Ten significant digits, always with "." as the decimal point.
    void ReadDouble(const MJString& name, double& value);
    bool ReadDouble(const MJString& name, double& value, double default_value);
    void WriteDouble(const MJString& name, double value);

    // "XXXXXXXX-XXXX-XXXX-XXXXXXXXXXXXXXXX": the last field's eight bytes in one run.
    void ReadGUID(const MJString& name, MJOSGUID& value);
    bool ReadGUID(const MJString& name, MJOSGUID& value, const MJOSGUID& default_value);
    void WriteGUID(const MJString& name, const MJOSGUID& value);

    // The entry's name; a value without an entry throws WriteFailedException.
    void ReadEnum(const MJString& name, int& value, const EnumMap& map);
    bool ReadEnum(const MJString& name, int& value, const int& default_value, const EnumMap& map);
    void WriteEnum(const MJString& name, const int& value, const EnumMap& map);

    // "#RRGGBB" from the low three bytes, and "AA" from the top byte with alpha.
    void ReadColour(const MJString& name, uint32_t& value, bool alpha);
    bool ReadColour(const MJString& name, uint32_t& value, uint32_t default_value, bool alpha);
    void WriteColour(const MJString& name, uint32_t colour, bool alpha);

protected:
    // Makes the named child of the current node current.
    virtual void OpenNode(const MJString& name) = 0;
    // Makes the parent of the current node current.
    virtual void CloseNode() = 0;

    // Reads exactly count hexadecimal digits, moving the text past them; any
    // other character, the terminator included, throws ReadFailedException.
    static unsigned ReadHexDigits(const char*& text, int count);
};
