/*
 * Exercises the saving, loading, resetting and lookup of a ZANBasicOptions set. One helper builds
 * a set whose values differ from the defaults. Tests write such a set to an XML file in a
 * temporary folder or to the settings store, sometimes damage or overfill it, then read it back
 * and compare whole sets. A storage has to be closed, or go out of scope, before its contents are
 * read again. The last test runs inside an application object, where the type must be registered
 * before the options manager is initialised.
 */
#include "editor-basic/shell/ZANBasicOptions.h"

#include "basic/MJNamedTreeStorageRegistry.h"
#include "basic/MJNamedTreeStorageXML.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/os/MJOSSettings.h"
#include "platform/os/MJOSTemp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{
using Colour = ZANBasicOptions::TimelineColour;

// A set with every value away from its default.
ZANBasicOptions Changed()
{
    ZANBasicOptions options;
    // Adding the index makes every colour distinct, so two roles swapped on writing or reading
    // would show. Even roles get a system type that still carries a custom colour: role 4 is
    // MenuTextColour with 0x0A0B04, while role 1 is CustomColour with 0x010204.
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
        options.SetTimelineColour(
            static_cast<Colour>(i),
            i % 2 ? MJWindowsColour(MJWindowsColour::CustomColour, 0x010203u + i)
                  : MJWindowsColour(MJWindowsColour::MenuTextColour, 0x0A0B00u + i));
    MJWindowPlacement main;
    main.SetPlacement(MJWindowPlacement::Maximized);
    main.SetNormalRect(MJDrawRect(10, 20, 630, 470));
    options.SetMainWindowPlacement(main);
    MJWindowPlacement action;
    action.SetPlacement(MJWindowPlacement::Minimized);
    // The negative left edge checks that a sign survives storage; the same goes for the instance
    // width of -1 below.
    action.SetNormalRect(MJDrawRect(-5, 7, 300, 200));
    options.SetActionViewPlacement(action);
    // The height, the frame width and the object tree width must stay inside the limits applied on
    // reading (30 to 100000, at least 1, and 100 to 100000). Otherwise the round trip would return
    // other numbers and every comparison with this set would fail.
    options.SetTimelineHeight(77);
    options.SetTimelineInstanceWidth(-1);
    options.SetTimelineFrameWidth(12);
    options.SetObjectTreeWidth(201);
    options.SetActionTreeWidth(202);
    return options;
}

// Gives each test a folder of its own, removed with everything in it afterwards, so fixed file
// names cannot clash between tests.
class ZANBasicOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(MJOSTemp::CreateFolder(m_folder)); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string WriteFile(const std::string& text)
    {
        const std::string path = m_folder + "/options.xml";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the path is returned. The name is fixed: a second call in one
        // test replaces the first text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The set to read into is passed by value, so the caller chooses what it holds beforehand.
    // Starting from defaults shows that values come from the file; starting from Changed() shows
    // that a fallback gives the default and not the value already held.
    static ZANBasicOptions ReadFile(const std::string& path, ZANBasicOptions start)
    {
        MJNamedTreeStorageXML storage;
        // EXPECT is needed here because the ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        start.ReadOptions(storage);
        return start;
    }

    std::string m_folder;
};
} // namespace

TEST_F(ZANBasicOptionsTest, DefaultsOfANewSetAndReset)
{
    struct Expected
    {
        const char* m_key;
        const char* m_label;
        MJWindowsColour m_colour;
    };
    const MJWindowsColour::Type custom = MJWindowsColour::CustomColour;
    // Rows are looked up by enumerator value, so their order must follow the enum and there must
    // be one for each timeline colour. A new colour needs a row at its own position, and the node
    // count of 17 in StorageLayout has to grow with it.
    const Expected expected[] = {
        {"PlacedColour", "Placed Object", {custom, 0xADA796}},
        {"UnplacedColour", "Unplaced Object", {custom, 0xE8E8E8}},
        {"EffectColour", "Effect", {custom, 0xD2BA8F}},
        {"SelectedEffectColour", "Selected Effect", {custom, 0xBB761A}},
        {"PassedEndColour", "Passed End", {MJWindowsColour::ControlBackgroundColour, 0}},
        {"KeyFrameColour", "Key Frame", {custom, 0x43CAF1}},
        {"SelectedKeyFrameColour", "Selected Key Frame", {custom, 0xC1F5FD}},
        {"KeyFrameOutlineColour", "Key Frame Outline", {custom, 0x000000}},
        {"RemoveFrameColour", "Hide Frame", {MJWindowsColour::ControlBackgroundColour, 0}},
        {"SelectedRemoveFrameColour",
         "Selected Hide Frame",
         {MJWindowsColour::ControlBackgroundColour, 0}},
        {"RemoveFrameOutlineColour", "Hide Frame Outline", {MJWindowsColour::ShadowColour, 0}},
        {"EffectNameColour", "Effect Name", {custom, 0xFFFFFF}},
        {"EffectNameBackgroundColour", "Effect Name Background", {custom, 0xFFFFC8}},
        {"OutlineColour", "Outline", {MJWindowsColour::TextColour, 0}},
        {"ResizeHighlightColour", "Resize Highlight", {MJWindowsColour::WindowBackgroundColour, 0}},
        {"FrameLabelColour", "Frame Label", {custom, 0x0000C8}},
        {"FrameLabelBackgroundColour", "Frame Label Background", {custom, 0xFFFFC8}},
    };
    const ZANBasicOptions options;
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
    {
        const Colour colour = static_cast<Colour>(i);
        EXPECT_STREQ(ZANBasicOptions::GetTimelineColourKey(colour), expected[i].m_key);
        EXPECT_EQ(ZANBasicOptions::GetTimelineColourLabel(colour), MJString(expected[i].m_label));
        EXPECT_EQ(options.GetTimelineColour(colour), expected[i].m_colour) << i;
    }
    EXPECT_EQ(options.GetMainWindowPlacement().GetPlacement(), MJWindowPlacement::Normal);
    EXPECT_EQ(options.GetMainWindowPlacement().GetNormalRect(), MJDrawRect(0, 0, 800, 600));
    EXPECT_EQ(options.GetActionViewPlacement().GetPlacement(), MJWindowPlacement::Normal);
    EXPECT_EQ(options.GetActionViewPlacement().GetNormalRect(), MJDrawRect(100, 100, 700, 500));
    EXPECT_EQ(options.GetTimelineHeight(), 100);
    EXPECT_EQ(options.GetTimelineInstanceWidth(), 150);
    EXPECT_EQ(options.GetTimelineFrameWidth(), 10);
    EXPECT_EQ(options.GetObjectTreeWidth(), 150);
    EXPECT_EQ(options.GetActionTreeWidth(), 150);
    EXPECT_EQ(ZANBasicOptions().GetTotalEditControls(), 1);

    // Reset brings every value back; a default of a system type keeps the
    // custom colour the role had.
    ZANBasicOptions changed = Changed();
    // Guards the checks that follow: if the two sets were equal already, a reset that did nothing
    // would pass.
    ASSERT_NE(changed, options);
    changed.ResetOptions();
    for (int i = 0; i < ZANBasicOptions::ms_total_timeline_colours; ++i)
    {
        const Colour colour = static_cast<Colour>(i);
        EXPECT_EQ(changed.GetTimelineColour(colour).GetType(), expected[i].m_colour.GetType());
        // Roles with a system default need a separate comparison, as the 0 in their row is not
        // what a reset leaves behind. PassedEndColour, role 4, goes from MenuTextColour to
        // ControlBackgroundColour but still carries 0x0A0B04 from Changed().
        if (expected[i].m_colour.GetType() == custom)
            EXPECT_EQ(changed.GetTimelineColour(colour), expected[i].m_colour);
        else
            EXPECT_EQ(changed.GetTimelineColour(colour).GetCustomColour(),
                      Changed().GetTimelineColour(colour).GetCustomColour());
    }
    EXPECT_EQ(changed.GetMainWindowPlacement(), options.GetMainWindowPlacement());
    EXPECT_EQ(changed.GetTimelineHeight(), 100);
    EXPECT_EQ(changed.GetActionTreeWidth(), 150);
}

// Everything written is read back, through the options file and through the
// settings store.
TEST_F(ZANBasicOptionsTest, RoundTrip)
{
    const std::string path = m_folder + "/written.xml";
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        Changed().WriteOptions(storage);
        storage.CloseStorage();
    }
    EXPECT_EQ(ReadFile(path, ZANBasicOptions()), Changed());
    // Reading a stored set clears the first-start state; EmptyStorageGivesEveryDefault checks the
    // opposite case.
    EXPECT_FALSE(ReadFile(path, ZANBasicOptions()).IsFirstStart());

    // The key differs from the one in StorageLayout, so neither test reads or overwrites the
    // other's values.
    const char* const key = "Software\\Company\\AppBasicOptionsRoundTrip\\Options";
    {
        MJNamedTreeStorageRegistry storage;
        ASSERT_TRUE(storage.OpenStorage(key));
        Changed().WriteOptions(storage);
        ASSERT_TRUE(storage.CloseStorage());
    }
    MJNamedTreeStorageRegistry storage;
    ASSERT_TRUE(storage.OpenStorage(key));
    ZANBasicOptions read;
    read.ReadOptions(storage);
    EXPECT_EQ(read, Changed());
}

// The node holds the colours' node first, then the placements, and the sizes
// as values; a colour node holds both values whatever its type.
TEST_F(ZANBasicOptionsTest, StorageLayout)
{
    const char* const key = "Software\\Company\\AppBasicOptionsLayout\\Options";
    {
        MJNamedTreeStorageRegistry storage;
        ASSERT_TRUE(storage.OpenStorage(key));
        ZANBasicOptions().WriteOptions(storage);
        ASSERT_TRUE(storage.CloseStorage());
    }
    MJOSSettingsKey basic;
    // WriteOptions puts its values in a node of its own, "Basic Options", below the key that was
    // opened, so that node is opened here and not the key itself.
    ASSERT_TRUE(basic.Open(std::string(key) + "\\Basic Options"));
    std::vector<std::pair<std::string, std::string>> values;
    for (size_t i = 0; i < basic.GetValueCount(); ++i)
    {
        std::string name;
        MJOSSettingsValue value;
        ASSERT_TRUE(basic.EnumValue(i, name, &value));
        values.emplace_back(name, value.m_data);
    }
    // Comparing vectors checks the order as well as the content, so writing the same sizes in
    // another sequence fails. Numbers are held as decimal text.
    EXPECT_EQ(values,
              (std::vector<std::pair<std::string, std::string>>{{"TimelineHeight", "100"},
                                                                {"TimelineInstanceWidth", "150"},
                                                                {"TimelineFrameWidth", "10"},
                                                                {"ObjectTreeWidth", "150"},
                                                                {"ActionTreeWidth", "150"}}));
    std::vector<std::string> nodes;
    for (size_t i = 0; i < basic.GetSubKeyCount(); ++i)
    {
        std::string name;
        ASSERT_TRUE(basic.EnumSubKey(i, name));
        nodes.push_back(name);
    }
    EXPECT_EQ(nodes,
              (std::vector<std::string>{"Timeline Colours", "MainWindowPos", "ActionViewPos"}));

    MJOSSettingsKey colours;
    ASSERT_TRUE(colours.Open(basic, "Timeline Colours"));
    ASSERT_EQ(colours.GetSubKeyCount(), 17u);
    std::string first;
    ASSERT_TRUE(colours.EnumSubKey(0, first));
    EXPECT_EQ(first, "PlacedColour");
    MJOSSettingsKey passedEnd;
    // This role defaults to a system type, where the custom colour is not the one in use, so it
    // shows that "Custom" is written even then.
    ASSERT_TRUE(passedEnd.Open(colours, "PassedEndColour"));
    ASSERT_EQ(passedEnd.GetValueCount(), 2u);
    std::string name;
    MJOSSettingsValue value;
    ASSERT_TRUE(passedEnd.EnumValue(0, name, &value));
    EXPECT_EQ(name, "Type");
    // The type is stored by its persistent name, not by its enumerator number.
    EXPECT_EQ(value.m_data, (const char*)MJWindowsColour::GetTypePersistName(
                                MJWindowsColour::ControlBackgroundColour));
    ASSERT_TRUE(passedEnd.EnumValue(1, name, &value));
    EXPECT_EQ(name, "Custom");
}

// Damage stays with the value it hits: each such value takes its default,
// and every other value is read.
TEST_F(ZANBasicOptionsTest, DamagedValuesFallBackOneAtATime)
{
    const std::string path = m_folder + "/written.xml";
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        Changed().WriteOptions(storage);
        storage.CloseStorage();
    }
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The inequality proves that the pattern matched; if the file's format changed, the text would
    // otherwise stay undamaged and the test would check nothing. A failed ASSERT returns from the
    // lambda only, so the test body carries on after it.
    auto replace = [&](const char* pattern, const char* by)
    {
        const std::string before = text;
        text = std::regex_replace(text, std::regex(pattern), by);
        ASSERT_NE(text, before) << pattern;
    };
    // Colour 1 loses its "Custom" value, colour 2 gets a type of no name,
    // colour 3 a malformed custom colour; the timeline height is not a number
    // and the main window's rectangle is cut short.
    replace("<UnplacedColour Custom='[^']*'", "<UnplacedColour");
    // The leading "<" and the space after the name keep SelectedEffectColour and EffectNameColour
    // from matching, and [^/]* cannot run past the end of this element into the next one.
    replace("(<EffectColour [^/]*Type=)'[^']*'", "$1'NoSuchType'");
    replace("<SelectedEffectColour Custom='[^']*'", "<SelectedEffectColour Custom='#zz0000'");
    // The 77 is the height set in Changed() and has to be altered together with it.
    replace("TimelineHeight='77'", "TimelineHeight='tall'");
    replace("<MainWindowPos Bottom='[^']*'", "<MainWindowPos");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    const ZANBasicOptions defaults;
    // Reading over Changed() makes a wrong fallback visible: an UnplacedColour that merely kept
    // its old value would be 0x010204 and not 0xE8E8E8.
    const ZANBasicOptions read = ReadFile(path, Changed());
    ZANBasicOptions expected = Changed();
    expected.SetTimelineColour(ZANBasicOptions::UnplacedColour,
                               defaults.GetTimelineColour(ZANBasicOptions::UnplacedColour));
    // Only the type is lost here. It becomes the role's default type, CustomColour, while the
    // intact custom colour 0x0A0B02 is kept, so the result is not the role's default 0xD2BA8F.
    expected.SetTimelineColour(
        ZANBasicOptions::EffectColour,
        MJWindowsColour(
            MJWindowsColour::CustomColour,
            Changed().GetTimelineColour(ZANBasicOptions::EffectColour).GetCustomColour()));
    expected.SetTimelineColour(ZANBasicOptions::SelectedEffectColour,
                               defaults.GetTimelineColour(ZANBasicOptions::SelectedEffectColour));
    expected.SetTimelineHeight(100);
    // One missing edge costs the whole placement: the Maximized state goes as well, and the result
    // is Normal with 0, 0, 800, 600.
    expected.SetMainWindowPlacement(defaults.GetMainWindowPlacement());
    EXPECT_EQ(read, expected);
    // The missing custom value takes the default type too, not only its colour.
    EXPECT_EQ(read.GetTimelineColour(ZANBasicOptions::UnplacedColour).GetType(),
              MJWindowsColour::CustomColour);
    EXPECT_EQ(read.GetTimelineColour(ZANBasicOptions::UnplacedColour).GetCustomColour(), 0xE8E8E8u);
}

// The timeline divides by the frame width: one below 1 in a file reads as 1;
// the other values stay as written.
TEST_F(ZANBasicOptionsTest, FrameWidthBelowOneReadsAsOne)
{
    for (const int width : {0, -7})
    {
        const std::string path = m_folder + "/narrow.xml";
        ZANBasicOptions written = Changed();
        written.SetTimelineFrameWidth(width);
        {
            MJNamedTreeStorageXML storage;
            ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
            written.WriteOptions(storage);
            storage.CloseStorage();
        }
        const ZANBasicOptions read = ReadFile(path, ZANBasicOptions());
        EXPECT_EQ(read.GetTimelineFrameWidth(), 1) << width;
        // Correcting the width in the written set lets one comparison cover all the rest. The
        // instance width of -1, for example, must come back unchanged although it is negative too.
        written.SetTimelineFrameWidth(1);
        EXPECT_EQ(read, written);
    }
}

// The pane sizes in a file are kept where the layouts can use them: the
// timeline at least 30 pixels high, the definitions tree at least 100 wide,
// neither beyond 100000; values in range stay as written.
TEST_F(ZANBasicOptionsTest, PaneSizesAreClampedWhenRead)
{
    struct Case
    {
        // The first two numbers are written to the file; the last two are expected after reading.
        int height, width, readHeight, readWidth;
    };
    // The cases sit around the limits: heights 29 and 31 lie on either side of 30, widths 99 and
    // 100 lie just below and on the lower limit. In the third case the height is raised from 29 to
    // 30 while the width stays 100, so each value is limited by itself. The largest number still
    // fits a 32-bit int, so it tests the upper limit and not overflow.
    for (const Case& c : {Case{0, 0, 30, 100}, Case{-40, 99, 30, 100}, Case{29, 100, 30, 100},
                          Case{31, 250, 31, 250}, Case{2000000000, 2000000000, 100000, 100000}})
    {
        const std::string path = m_folder + "/panes.xml";
        ZANBasicOptions written = Changed();
        written.SetTimelineHeight(c.height);
        written.SetObjectTreeWidth(c.width);
        {
            MJNamedTreeStorageXML storage;
            ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
            written.WriteOptions(storage);
            storage.CloseStorage();
        }
        const ZANBasicOptions read = ReadFile(path, ZANBasicOptions());
        EXPECT_EQ(read.GetTimelineHeight(), c.readHeight) << c.height;
        EXPECT_EQ(read.GetObjectTreeWidth(), c.readWidth) << c.width;
    }
}

// A storage without the set's node, or with an empty one, gives every
// default, whatever the set held before.
TEST_F(ZANBasicOptionsTest, EmptyStorageGivesEveryDefault)
{
    EXPECT_EQ(ReadFile(WriteFile("<?xml version=\"1.0\"?><xml></xml>"), Changed()),
              ZANBasicOptions());
    const std::string path = m_folder + "/empty-node.xml";
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        // Declared after the storage, the node is destroyed before it. Nothing is written into it,
        // and the end of the scope finishes the file, as CloseStorage is not called here.
        MJNamedTreeStorage::Node node(storage, "Basic Options");
    }
    EXPECT_EQ(ReadFile(path, Changed()), ZANBasicOptions());
    // Neither holds a set: a first start.
    EXPECT_TRUE(ReadFile(path, Changed()).IsFirstStart());
    EXPECT_TRUE(ReadFile(WriteFile("<?xml version=\"1.0\"?><xml></xml>"), ZANBasicOptions())
                    .IsFirstStart());
}

namespace
{
// Runs a test inside an application object with settings of its own.
class ZANBasicOptionsAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.InitialiseHostServices();
        m_app.SetRegistryKey("Company");
        // The name is built from the running test, here "AppGetFollowsTheOptionsManager", so each
        // test in this fixture saves under a different application name.
        m_appName =
            std::string("App") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_app.SetAppName(m_appName.c_str());
    }

    ZANEditorApp m_app;
    std::string m_appName;
};
} // namespace

// Without a registered set Get hands out fresh defaults each time; once the
// options manager has made the set, Get gives that one, saved and read back.
TEST_F(ZANBasicOptionsAppTest, GetFollowsTheOptionsManager)
{
    MJAutoInterface2<ZANBasicOptions> first = ZANBasicOptions::Get();
    MJAutoInterface2<ZANBasicOptions> second = ZANBasicOptions::Get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(*first, ZANBasicOptions());
    // Changes one unmanaged object only: the next Get returns another with the default height of
    // 100, not 5.
    first->SetTimelineHeight(5);
    EXPECT_EQ(ZANBasicOptions::Get()->GetTimelineHeight(), 100);

    ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
    MJAutoInterface2<IMJUIComponentFactory> factory;
    // Registration returns nothing used here, so the factory is looked up by its class GUID among
    // all the registered components. If none matches, the pointer stays empty and the assertion
    // after the loop stops the test.
    for (int i = 0; i < m_app.GetComponentManager()->GetTotalComponents(); ++i)
    {
        MJAutoInterface2<IMJUIComponentFactory> candidate =
            m_app.GetComponentManager()->GetComponentFactory(i);
        if (candidate->GetClassGUID() == ZANBasicOptions::ms_class_GUID)
            factory = candidate;
    }
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->GetCategoryGUID(), ZANComponentManager::ms_options_GUID);
    EXPECT_EQ(factory->GetName(), MJString("Basic Options"));
    EXPECT_EQ(factory->GetPriority(), 100);

    m_app.GetOptionsManager().Initialise();
    MJAutoInterface2<ZANBasicOptions> managed = ZANBasicOptions::Get();
    ASSERT_TRUE(managed);
    // Comparing addresses shows that there is now one shared object; equal values alone would not,
    // since two fresh default sets are equal as well.
    EXPECT_EQ(managed.Get(), ZANBasicOptions::Get().Get());
    *managed = Changed();
    // The assignment above copies values into the managed object and does not replace it, so this
    // saves the same object that Get hands out.
    ASSERT_TRUE(managed->Save());

    // A new run reads what was saved.
    m_app.InitialiseHostServices();
    // The component manager is fetched again and the type registered again before the options
    // manager is initialised, in the same order as in the first run.
    ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
    m_app.GetOptionsManager().Initialise();
    // A set left at its defaults would fail here, with a height of 100 where 77 was saved.
    EXPECT_EQ(*ZANBasicOptions::Get(), Changed());
}
