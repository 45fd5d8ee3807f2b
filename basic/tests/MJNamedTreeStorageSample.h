/*
 * Write fills a storage through the base interface, and Check reads the same names back and
 * compares them. The caller saves and reopens in between. The texts, the GUID and the shape map
 * are shared by both sides, but the other numbers are literals repeated in each, so a change in
 * one function needs the same change in the other. Both walk the tree with Node scopes, which open
 * a node when constructed and close it when destroyed.
 */
#pragma once
// A tree of every kind of value, written through the typed operations and
// checked after a save and a load, shared by the tests of both storage forms.

#include "basic/MJNamedTreeStorage.h"

#include <climits>
#include <gtest/gtest.h>

namespace MJNamedTreeStorageSample
{
// The values have a gap, so 7 stands at index 2 and a mix-up of value and index would show.
inline const MJNamedTreeStorage::EnumMapEntry ms_shape_entries[] = {
    {0, "Square"}, {1, "Circle"}, {7, "Star"}};
// The 3 is the number of entries and must follow the table by hand.
inline const MJNamedTreeStorage::EnumMap ms_shape_map = {ms_shape_entries, 3};

// The bytes all differ and some start with a zero digit, so swapped bytes or lost padding would
// break the comparison.
inline MJOSGUID SampleGUID()
{
    MJOSGUID guid;
    guid.m_data1 = 0x01A2B3C4;
    guid.m_data2 = 0xD5E6;
    guid.m_data3 = 0x0F70;
    const uint8_t bytes[8] = {0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0x08};
    for (int i = 0; i < 8; ++i)
        guid.m_data4[i] = bytes[i];
    return guid;
}

// Texts that a careless writer would lose or corrupt.
struct TextCase
{
    const char* name;
    const char* value;
};
// Each name is also the value name in the storage, so names must stay unique. NonASCII holds UTF-8
// sequences of two, three and four bytes.
inline const TextCase ms_texts[] = {
    {"Plain", "plain text"},
    {"Apostrophe", "it's o'clock"},
    {"Quotes", "say \"hi\""},
    {"Both", "it's \"both\" & more"},
    {"Ampersand", "Tom & Jerry &amp; &quot; &"},
    {"Empty", ""},
    {"NonASCII", "Caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80"},
    {"Markup", "<a href='x'>/></a> = \t tab"},
    {"Lines", "one\ntwo\r\nthree"},
    {"Spaced Name", "the name loses its space in the file form"},
};

// Must be called with the storage open for writing and at its root.
inline void Write(MJNamedTreeStorage& storage)
{
    storage.WriteInt("Top", 1);
    {
        MJNamedTreeStorage::Node options(storage, "Basic Options");
        for (const TextCase& text : ms_texts)
            storage.WriteString(text.name, text.value);
        storage.WriteInt("Smallest", INT_MIN);
        storage.WriteInt("Largest", INT_MAX);
        storage.WriteBool("Yes", true);
        storage.WriteBool("No", false);
        // This has more digits than the storage keeps, so Check expects the rounded 3.141592654.
        storage.WriteDouble("Pi", 3.14159265358979);
        storage.WriteDouble("Tiny", -1.5e-300);
        storage.WriteGUID("Class", SampleGUID());
        int star = 7;
        storage.WriteEnum("Shape", star, ms_shape_map);
        // The top byte is zero here because it is not stored without alpha; Ink below has 0x80
        // there and must keep it.
        storage.WriteColour("Paper", 0x00FF8000, false);
        storage.WriteColour("Ink", 0x80112233, true);
        {
            MJNamedTreeStorage::Node grid(storage, "Grid");
            storage.WriteInt("Spacing", 12);
            // Declared after grid, so it is destroyed first: Colours closes before Grid, as
            // nesting demands.
            MJNamedTreeStorage::Node deeper(storage, "Colours");
            storage.WriteColour("Line", 0x00C0C0C0, false);
        }
        // Grid is closed by now, so this is another child of Basic Options. It comes before Grid
        // by name though it is written later.
        MJNamedTreeStorage::Node other(storage, "Aardvark");
        storage.WriteString("Z", "last");
    }
}

// Must be called with the storage open for reading and at its root.
inline void Check(MJNamedTreeStorage& storage)
{
    int number = 0;
    storage.ReadInt("Top", number);
    EXPECT_EQ(number, 1);
    MJNamedTreeStorage::Node options(storage, "Basic Options");
    for (const TextCase& text : ms_texts)
    {
        MJString value;
        // No text in the table equals "missing", so a lost value fails both checks. The empty text
        // must read as found, not as the default.
        EXPECT_TRUE(storage.ReadString(text.name, value, "missing")) << text.name;
        EXPECT_STREQ(static_cast<const char*>(value), text.value) << text.name;
    }
    storage.ReadInt("Smallest", number);
    EXPECT_EQ(number, INT_MIN);
    storage.ReadInt("Largest", number);
    EXPECT_EQ(number, INT_MAX);
    bool flag = false;
    storage.ReadBool("Yes", flag);
    EXPECT_TRUE(flag);
    // The flag is still true from the read above, so a read that left it alone would fail.
    storage.ReadBool("No", flag);
    EXPECT_FALSE(flag);
    double real = 0;
    storage.ReadDouble("Pi", real);
    EXPECT_DOUBLE_EQ(real, 3.141592654); // ten significant digits
    storage.ReadDouble("Tiny", real);
    EXPECT_DOUBLE_EQ(real, -1.5e-300);
    MJOSGUID guid;
    storage.ReadGUID("Class", guid);
    EXPECT_EQ(guid, SampleGUID());
    int shape = 0;
    storage.ReadEnum("Shape", shape, ms_shape_map);
    EXPECT_EQ(shape, 7);
    uint32_t colour = 0;
    storage.ReadColour("Paper", colour, false);
    EXPECT_EQ(colour, 0x00FF8000u);
    storage.ReadColour("Ink", colour, true);
    EXPECT_EQ(colour, 0x80112233u);
    {
        MJNamedTreeStorage::Node grid(storage, "Grid");
        storage.ReadInt("Spacing", number);
        EXPECT_EQ(number, 12);
        MJNamedTreeStorage::Node deeper(storage, "Colours");
        storage.ReadColour("Line", colour, false);
        EXPECT_EQ(colour, 0x00C0C0C0u);
    }
    MJNamedTreeStorage::Node other(storage, "Aardvark");
    MJString text;
    storage.ReadString("Z", text);
    EXPECT_EQ(text, "last");
}
} // namespace MJNamedTreeStorageSample
