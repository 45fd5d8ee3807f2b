/*
 * Checks how the base class turns typed values into text and back, using a map in memory in place
 * of a real store. Typed writes end in WriteValue and typed reads start from ReadValue, while Set
 * and Get reach the map directly, so a test can plant a text or inspect one without any
 * conversion. A read without a default throws ReadFailedException; the same read with a default
 * returns false and stores the default. Node scopes call OpenNode and CloseNode, and a counter
 * shows whether they balance.
 */
#include "basic/MJNamedTreeStorage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// A flat storage in memory: node names become a path prefix of value names.
class MemoryStorage : public MJNamedTreeStorage
{
public:
    // A name that is absent throws, while a stored empty text is found and returned. The typed
    // reads depend on this difference.
    MJString ReadValue(const MJString& name) override
    {
        auto found = m_values.find(Key(name));
        if (found == m_values.end())
            throw ReadFailedException();
        return MJString(found->second.c_str());
    }
    void WriteValue(const MJString& name, const MJString& value) override
    {
        m_values[Key(name)] = static_cast<const char*>(value);
    }
    void ClearNode() override { m_values.clear(); }

    // With Section and Inner open, the name N gives "Section\Inner\N"; at the root the key is the
    // name alone.
    std::string Key(const MJString& name) const
    {
        std::string key;
        for (const std::string& node : m_path)
            key += node + "\\";
        return key + static_cast<const char*>(name);
    }
    // Takes the full key and ignores the open nodes, so a value in a node needs its path spelled
    // out.
    void Set(const char* name, const char* text) { m_values[name] = text; }
    // Looking up an absent key with [] inserts an empty text, so absence has to be tested with
    // count on the map.
    std::string Get(const char* name) { return m_values[name]; }

    std::map<std::string, std::string> m_values;
    std::vector<std::string> m_path;
    // Opens less closes: 0 means that every opened node was closed again.
    int m_opened = 0;

    using MJNamedTreeStorage::ReadHexDigits;

protected:
    void OpenNode(const MJString& name) override
    {
        // This one name stands for a node that cannot be opened. It throws before the path or the
        // counter changes, so there is nothing to undo.
        if (std::string(name) == "Missing")
            throw ReadFailedException();
        m_path.push_back(static_cast<const char*>(name));
        ++m_opened;
    }
    // Needs a node opened before: pop_back on an empty vector is undefined.
    void CloseNode() override
    {
        m_path.pop_back();
        --m_opened;
    }
};

// Fails every read with an exception that is not a read failure.
class BrokenStorage : public MemoryStorage
{
public:
    // Not derived from ReadFailedException, so a handler for read failures does not catch it.
    struct DiskGone
    {
    };
    MJString ReadValue(const MJString&) override { throw DiskGone(); }
};

// The value 4 is left out between the two entries; a test uses it as a value without a name.
const MJNamedTreeStorage::EnumMapEntry ms_entries[] = {{3, "Left"}, {5, "Right"}};
const MJNamedTreeStorage::EnumMap ms_map = {ms_entries, 2};
} // namespace

TEST(MJNamedTreeStorageTest, IntegerTexts)
{
    // For a text that reads, value is the result. For one that does not, it is the number left
    // behind by the throwing read, or 0 where that is not checked. Leading space is accepted and
    // trailing space is not; an empty text reads as 0, but a lone space fails. 2147483648 is one
    // more than INT_MAX and is refused.
    const struct
    {
        const char* text;
        bool reads;
        int value;
    } cases[] = {
        {"0", true, 0},
        {" -7", true, -7},
        {"+12", true, 12},
        {"", true, 0},
        {"12x", false, 12},
        {" ", false, 0},
        {"7 ", false, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : cases)
    {
        MemoryStorage storage;
        storage.Set("N", c.text);
        // No case expects -99, so a read that stores nothing cannot pass for a correct one.
        int value = -99;
        if (c.reads)
        {
            storage.ReadInt("N", value);
            EXPECT_EQ(value, c.value) << c.text;
        }
        else
        {
            EXPECT_THROW(storage.ReadInt("N", value), MJNamedTreeStorage::ReadFailedException)
                << c.text;
            if (c.value != 0)
            {
                EXPECT_EQ(value, c.value) << "the number is stored before the end is checked";
            }
        }
        // The default also replaces a partly read number: "12x" leaves 12 after the throwing read,
        // but 42 after this one.
        EXPECT_EQ(storage.ReadInt("N", value, 42), c.reads) << c.text;
        EXPECT_EQ(value, c.reads ? c.value : 42) << c.text;
    }
    MemoryStorage storage;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    storage.WriteInt("N", -2147483647 - 1);
    EXPECT_EQ(storage.Get("N"), "-2147483648");
}

TEST(MJNamedTreeStorageTest, BooleanTexts)
{
    const struct
    {
        const char* text;
        int value; // -1: does not read
    } cases[] = {{"true", 1},  {"1", 1}, {"false", 0}, {"0", 0},   {"TRUE", -1},
                 {"True", -1}, {"", -1}, {"yes", -1},  {" 1", -1}, {"true ", -1}};
    for (const auto& c : cases)
    {
        MemoryStorage storage;
        storage.Set("B", c.text);
        bool value = false;
        EXPECT_EQ(storage.ReadBool("B", value, true), c.value >= 0) << c.text;
        // The default is true, so a refused text must give true as well: -1 != 0 is true, just as
        // for 1, and only the value 0 expects false.
        EXPECT_EQ(value, c.value != 0) << c.text;
    }
    MemoryStorage storage;
    storage.WriteBool("T", true);
    storage.WriteBool("F", false);
    EXPECT_EQ(storage.Get("T"), "true");
    EXPECT_EQ(storage.Get("F"), "false");
}

TEST(MJNamedTreeStorageTest, DoubleTexts)
{
    MemoryStorage storage;
    const struct
    {
        double value;
        const char* text;
    } written[] = {{0.1, "0.1"},
                   {-2.5, "-2.5"},
                   {3.14159265358979, "3.141592654"},
                   {1e20, "1e+20"},
                   {1234567890123.0, "1.23456789e+12"},
                   {0.0, "0"}};
    for (const auto& w : written)
    {
        storage.WriteDouble("D", w.value);
        std::string text = storage.Get("D");
        // Ten significant digits, the point always a ".", whatever the locale.
        EXPECT_EQ(text, w.text);
        double back = 0;
        storage.ReadDouble("D", back);
        // Compared with the number in the text and not with the original, since digits are lost on
        // writing: 3.14159265358979 comes back as 3.141592654.
        EXPECT_DOUBLE_EQ(back, std::stod(w.text)) << text;
    }
    // An empty text reads as 0, as it does for integers. A comma is not taken for the point, and
    // 1e999 is refused because it is too large for a double.
    const struct
    {
        const char* text;
        bool reads;
        double value;
    } cases[] = {{"", true, 0.0},        {" 2.5", true, 2.5}, {"+1e3", true, 1000.0},
                 {"-0.25", true, -0.25}, {"1.", true, 1.0},   {"2.5x", false, 0},
                 {"2,5", false, 0},      {"2.5 ", false, 0},  {"+-1", false, 0},
                 {"abc", false, 0},      {"1e999", false, 0}};
    for (const auto& c : cases)
    {
        storage.Set("D", c.text);
        double value = 0;
        EXPECT_EQ(storage.ReadDouble("D", value, 9.5), c.reads) << c.text;
        EXPECT_DOUBLE_EQ(value, c.reads ? c.value : 9.5) << c.text;
    }
}

TEST(MJNamedTreeStorageTest, GUIDTexts)
{
    MJOSGUID guid;
    guid.m_data1 = 0xDEADBEEF;
    guid.m_data2 = 0x0123;
    guid.m_data3 = 0xABCD;
    // The leading 0x00 shows that each byte is written with two digits.
    const uint8_t bytes[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xFF};
    for (int i = 0; i < 8; ++i)
        guid.m_data4[i] = bytes[i];
    MemoryStorage storage;
    storage.WriteGUID("G", guid);
    // The groups have 8, 4, 4 and 16 digits. The last eight bytes form one unbroken run, without
    // the hyphen of the usual form.
    EXPECT_EQ(storage.Get("G"), "DEADBEEF-0123-ABCD-00112233445566FF");
    MJOSGUID back;
    storage.ReadGUID("G", back);
    EXPECT_EQ(back, guid);

    // The reader is looser than the writer: one opening character may come first, separators need
    // not be hyphens, and one closing character may follow. The two ends need not match, so "("
    // without ")" reads, and so does a lone "}" at the end. The digit counts are strict.
    const struct
    {
        const char* text;
        bool reads;
    } cases[] = {
        {"DEADBEEF-0123-ABCD-00112233445566FF", true},
        {"{deadbeef-0123-abcd-00112233445566ff}", true},
        {"(DEADBEEF:0123_ABCD.00112233445566FF", true},
        {"DEADBEEF-0123-ABCD-00112233445566FF}", true},
        {"{DEADBEEF-0123-ABCD-0011-2233445566FF}", false}, // the usual form: hyphen in the run
        {"DEADBEEF0123-ABCD-00112233445566FF", false},     // a hex digit where a separator goes
        {"DEADBEEF-0123-ABCD-00112233445566FF}}", false},  // two closing characters
        {"DEADBEEF-0123-ABCD-00112233445566FF0", false},   // a digit too many
        {"DEADBEEF-0123-ABCD-00112233445566F", false},
        {"DEADBEEF-0123-ABCD-", false},
        {"DEADBEEF", false},
        {"{", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        storage.Set("G", c.text);
        MJOSGUID value;
        EXPECT_EQ(storage.ReadGUID("G", value, MJOSGUID()), c.reads) << c.text;
        // Refused texts must give the default GUID and no half-filled one, even when the first
        // groups were good.
        EXPECT_EQ(value, c.reads ? guid : MJOSGUID()) << c.text;
    }
}

TEST(MJNamedTreeStorageTest, ColourTexts)
{
    MemoryStorage storage;
    // The text lists the bytes from the lowest up: 0x12FF8000 gives 00, 80, FF, and then 12 only
    // when alpha is asked for.
    storage.WriteColour("C", 0x12FF8000, false);
    EXPECT_EQ(storage.Get("C"), "#0080FF");
    storage.WriteColour("C", 0x12FF8000, true);
    EXPECT_EQ(storage.Get("C"), "#0080FF12");

    // Reading reverses the byte order: "#FF8000" becomes 0x000080FF, which is 33023. With alpha,
    // "#ff800040" puts 40 in the top byte and gives 0x400080FF. Asking for alpha makes the last
    // two digits compulsory, so "#FF8000" then fails.
    const struct
    {
        const char* text;
        bool alpha;
        bool reads;
        uint32_t value;
    } cases[] = {
        {"#FF8000", false, true, 33023},
        {"#FF8000", true, false, 0},
        {"#ff800040", true, true, 0x400080FF},
        {"#FF800040", false, true, 33023}, // what follows the digits is ignored
        {"#FF8000 trailing", false, true, 33023},
        {"FF8000", false, false, 0},
        {"#FF80", false, false, 0},
        {"#GG8000", false, false, 0},
        {"", false, false, 0},
    };
    for (const auto& c : cases)
    {
        storage.Set("C", c.text);
        uint32_t value = 0;
        EXPECT_EQ(storage.ReadColour("C", value, 0xABCDEFu, c.alpha), c.reads) << c.text;
        EXPECT_EQ(value, c.reads ? c.value : 0xABCDEFu) << c.text;
    }
}

TEST(MJNamedTreeStorageTest, EnumerationsByExactName)
{
    MemoryStorage storage;
    int right = 5;
    storage.WriteEnum("E", right, ms_map);
    EXPECT_EQ(storage.Get("E"), "Right");
    int value = 0;
    storage.ReadEnum("E", value, ms_map);
    EXPECT_EQ(value, 5);
    int unknown = 4;
    EXPECT_THROW(storage.WriteEnum("F", unknown, ms_map), MJNamedTreeStorage::WriteFailedException);
    // The name is looked up before anything is stored, so a failed write leaves no entry.
    EXPECT_EQ(storage.m_values.count("F"), 0u);
    // Differs from the entry "Right" only in case, which is enough to refuse it.
    storage.Set("E", "right");
    EXPECT_THROW(storage.ReadEnum("E", value, ms_map), MJNamedTreeStorage::ReadFailedException);
    EXPECT_FALSE(storage.ReadEnum("E", value, 3, ms_map));
    EXPECT_EQ(value, 3);
}

TEST(MJNamedTreeStorageTest, DefaultsOnlyReplaceReadFailures)
{
    MemoryStorage storage;
    MJString text = "old";
    EXPECT_FALSE(storage.ReadString("Missing", text, "fallback"));
    EXPECT_EQ(text, "fallback");
    EXPECT_THROW(storage.ReadString("Missing", text), MJNamedTreeStorage::ReadFailedException);

    // A default is given below, yet DiskGone must come through: only a read failure may be hidden
    // by a default, not a broken store.
    BrokenStorage broken;
    int number = 0;
    EXPECT_THROW(broken.ReadInt("N", number, 1), BrokenStorage::DiskGone);
}

TEST(MJNamedTreeStorageTest, NodeScopeClosesWhenAReadInsideThrows)
{
    MemoryStorage storage;
    // The key is spelled just as Key builds it with both nodes open.
    storage.Set("Section\\Inner\\N", "5");
    try
    {
        MJNamedTreeStorage::Node section(storage, "Section");
        MJNamedTreeStorage::Node inner(storage, "Inner");
        int n = 0;
        storage.ReadInt("N", n);
        EXPECT_EQ(n, 5);
        EXPECT_EQ(storage.m_opened, 2);
        // The throw unwinds inner and then section, so both nodes are closed before the handler
        // runs.
        storage.ReadInt("Absent", n);
        FAIL() << "the missing value should throw";
    }
    catch (MJNamedTreeStorage::ReadFailedException&)
    {
    }
    EXPECT_EQ(storage.m_opened, 0);
    // A node that cannot be opened leaves nothing to close.
    EXPECT_THROW(MJNamedTreeStorage::Node(storage, "Missing"),
                 MJNamedTreeStorage::ReadFailedException);
    // The constructor threw, so no destructor ran and CloseNode was not called for a node that
    // never opened.
    EXPECT_EQ(storage.m_opened, 0);
}

TEST(MJNamedTreeStorageTest, HexDigitsAreReadExactly)
{
    const char* text = "aF09Z";
    // The pointer is moved past the digits that were read: after four of them it stands at "Z",
    // where the next read fails.
    EXPECT_EQ(MemoryStorage::ReadHexDigits(text, 4), 0xAF09u);
    EXPECT_STREQ(text, "Z");
    EXPECT_THROW(MemoryStorage::ReadHexDigits(text, 1), MJNamedTreeStorage::ReadFailedException);
    const char* short_text = "A";
    // The terminator is not a digit: nothing is read past it.
    EXPECT_THROW(MemoryStorage::ReadHexDigits(short_text, 2),
                 MJNamedTreeStorage::ReadFailedException);
}
