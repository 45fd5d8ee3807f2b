// The help topic map: the topic of every asking component, the contents for
// what it lacks, and the shipped help folder holding a page for every topic.

#include "edition/HLXHelpTopicMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
// Checks the help map against a hand-written table of GUID, number and page, then follows the same
// ids to the places where they are used. Id turns a row's text into a key and Topic turns the
// answer into plain text, so the tests compare strings. Later tests ask with the GUID constants of
// the calling classes, look the pages up on disk, and send ids through the main frame, whose last
// step is overridden to record the topic instead of opening it.
struct Row
{
    const char* guid;
    // The second half of the key: one GUID may stand in several rows as long as this number
    // differs.
    int number;
    // The "::/" prefix and the page's place under the help folder, compared character by
    // character, so the case of the letters counts.
    const char* path;
};

// Keys are distinct here but pages are not: 5A3B4149 stands six times, numbers 0 to 5, and each
// time leads to Options.htm. A key written twice would raise the row count without raising the
// map's size, and the size check would fail.
const Row ms_rows[] = {
    {"9FF7AB80-E34B-4910-9AA5-06E4B43D6C51", 0, "::/UserGuide/movie_properties.htm"},
    {"95E526D4-ED14-4E73-B6BC-3A3EF306B7F9", 0, "::/UserGuide/publishing.htm"},
    {"8D20300A-793E-4FD8-99C5-DF5AF109DD7A", 0, "::/Reference/Actions_Reference.htm"},
    {"8D20300A-793E-4FD8-99C5-DF5AF109DD7A", 1, "::/Reference/triggers.htm"},
    {"5CD982E1-002F-405B-93F9-BDCFA86474DB", 0, "::/UserGuide/effects.htm"},
    {"FE26D381-C8CB-43BF-AD49-E9D3257876FD", 0, "::/Reference/Actions_Reference.htm"},
    {"D2A2E97F-C4D3-4BD7-A101-DC9498B23EEF", 0, "::/Reference/Actions_Reference.htm"},
    {"2AE58668-737D-43EC-8190-37B15EB9D6DA", 0, "::/Reference/Actions_Reference.htm"},
    {"4C708A5E-C2F0-4026-9D74-78140C6DFFBF", 0, "::/Reference/Actions_Reference.htm"},
    {"6CF85BD7-EB96-4454-A17B-5B793B260B5A", 0, "::/Reference/Actions_Reference.htm"},
    {"5B6E21FB-53CE-47A2-AEB9-13726B95B470", 0, "::/Reference/Actions_Reference.htm"},
    {"3F30D646-CC7B-4758-B4CE-0786E4B33F95", 0, "::/Reference/Effects/Cube_Effect.htm"},
    {"8D1AE658-25B9-408F-AE68-759FE4421611", 0, "::/Reference/Effects/Curl_Up_Effect.htm"},
    {"7C4D7A50-132C-4CEF-8595-8EE680ABF9AB", 0, "::/Reference/Effects/Explode_Effect.htm"},
    {"472DA9E5-31EC-4CBB-806E-452D1401B7C4", 0, "::/Reference/Effects/Lens_Effect.htm"},
    {"7BB686B3-F3D6-4204-BC9F-E7A6A4745DD8", 0, "::/Reference/Effects/Morph_Effect.htm"},
    {"D4427870-0352-492E-9E05-8ED034038A74", 0, "::/Reference/Effects/Rotate_3D_Effect.htm"},
    {"7F2CF3E5-37DA-4D1A-B7D7-7FAAD444F1CD", 0, "::/Reference/Effects/Spiral_Effect.htm"},
    {"847C9F61-C96E-4916-B0CD-CE9A2E7043A9", 0, "::/Reference/Effects/Twist_Effect.htm"},
    {"A31A7360-749A-463A-8147-43B3A72B5A61", 0, "::/Reference/Effects/Wave_Effect.htm"},
    {"1A122A96-B7A5-4F33-8C02-C46914AEAF14", 0, "::/Reference/Effects/Bounce_Effect.htm"},
    {"BFF5E5E3-94CB-481D-A805-E39F15BF71FF", 0, "::/Reference/Effects/Oscilloscope.htm"},
    {"DC3B19B7-BF7C-4B5F-A1C8-4B10223A0DAF", 0, "::/Reference/Effects/Rain_Effect.htm"},
    {"1345A1DB-74FB-45CA-A23A-CA8D59577BF3", 0, "::/Reference/Effects/Splat_Effect.htm"},
    {"09381953-5E9B-49AC-A54A-76DEBA080031", 0, "::/Reference/Effects/Starfield_Effect.htm"},
    {"F8B979A3-DC5B-4463-A136-3D13476B774B", 0, "::/Reference/Effects/text_combination_effect.htm"},
    {"11F2CC56-661A-4B81-B459-F338993673AC", 0, "::/Reference/Effects/text_explode_effect.htm"},
    {"7034B12E-97A3-4415-A3F1-587DD8DC6EB1", 0, "::/Reference/Effects/text_jiggle_effect.htm"},
    {"8464E84D-B7A2-46A6-A196-C6F6938B2B19", 0, "::/Reference/Effects/text_marquee_effect.htm"},
    {"A7598159-1C4E-402A-80FF-050E78855B43", 0, "::/Reference/Effects/text_rainbow_effect.htm"},
    {"C0315E11-F046-4258-9C8D-39234CEE4D9E", 0, "::/Reference/Effects/text_transition_effect.htm"},
    {"3C8FAB7C-F7D6-4702-BBAA-26C668A8013F", 0, "::/Reference/Effects/text_tween_effect.htm"},
    {"12B8F420-53A6-4DDB-AB09-183506983F65", 0, "::/Reference/Effects/text_wave_effect.htm"},
    {"EB17800F-D191-4997-8086-90653A4C7211", 0, "::/Reference/Effects/Fade_Effect.htm"},
    {"37CBC873-0E59-4280-A7BB-5FDB20A59B38", 0, "::/Reference/Effects/Reveal_Effect.htm"},
    {"1CF5EA01-FAD9-4A37-B56B-0923991F9F0C", 0, "::/Reference/Effects/Scroll_Effect.htm"},
    {"4A3A5DE8-7D5E-4233-A874-F6762A3C7F4D", 0, "::/Reference/Effects/Shape_Transition.htm"},
    {"FFB33785-6A62-4FEA-98F3-8ED4773D0644", 0, "::/Reference/Effects/Curve_Tween_Effect.htm"},
    {"07696C81-9B26-4311-B2B4-4B154B02CADA", 0, "::/Reference/Effects/Normal_Tween_Effect.htm"},
    {"24FA8E3F-31B5-4AAF-81BD-02BD29AFF82F", 0, "::/Reference/Effects/Roll_Tween_Effect.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 0, "::/Reference/Options.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 1, "::/Reference/Options.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 2, "::/Reference/Options.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 3, "::/Reference/Options.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 4, "::/Reference/Options.htm"},
    {"5A3B4149-DE86-4EAD-A516-300103FB49A0", 5, "::/Reference/Options.htm"},
    {"061131FD-7B00-48BA-B29D-7971B24A30D0", 0, "::/Reference/Options.htm"},
    {"F3509998-74C3-4035-A364-913B2A2130C1", 0, "::/Reference/Options.htm"},
    {"A4CFB023-3955-42FB-8A86-7BBCCA0176B2", 0, "::/Reference/Options.htm"},
};

// A GUID that does not parse fails the test but does not stop it, since a gtest ASSERT cannot be
// used in a function that returns a value. The text goes into the message to show which row was
// wrong.
ZANHelpId Id(const char* guid, int number)
{
    ZANHelpId id;
    EXPECT_TRUE(MJOSGUID::Parse(guid, id.m_guid)) << guid;
    id.m_topic = number;
    return id;
}

// Copies the answer into a std::string, so no caller keeps a pointer into the map or a temporary.
// A key without a topic comes out as "".
std::string Topic(const HLXHelpTopicMap& map, const ZANHelpId& id)
{
    return static_cast<const char*>(map.GetTopic(id));
}
} // namespace

TEST(HLXHelpTopicMapTest, EveryOwnerFindsItsTopic)
{
    HLXHelpTopicMap map;
    // The literal pins the number of topics, and the next check ties it to the table. With equal
    // sizes and each row found below, the map can hold no entry that the table lacks.
    EXPECT_EQ(49u, map.GetSize());
    EXPECT_EQ(std::size(ms_rows), map.GetSize());
    for (const Row& row : ms_rows)
        EXPECT_EQ(row.path, Topic(map, Id(row.guid, row.number))) << row.guid << " " << row.number;
}

// A known GUID with another number, and an unknown GUID, have no topic; the
// action view's two numbers tell its tabs apart.
TEST(HLXHelpTopicMapTest, OnlyEqualKeysAnswer)
{
    HLXHelpTopicMap map;
    const char* const actionView = "8D20300A-793E-4FD8-99C5-DF5AF109DD7A";
    EXPECT_EQ("::/Reference/Actions_Reference.htm", Topic(map, Id(actionView, 0)));
    EXPECT_EQ("::/Reference/triggers.htm", Topic(map, Id(actionView, 1)));
    EXPECT_EQ("", Topic(map, Id(actionView, 2)));
    // A negative number is a key like another and must not act as "whichever tab".
    EXPECT_EQ("", Topic(map, Id(actionView, -1)));
    // Differs from the action view's GUID in the last digit alone, B for A, so a comparison of
    // just part of the GUID would be caught.
    EXPECT_EQ("", Topic(map, Id("8D20300A-793E-4FD8-99C5-DF5AF109DD7B", 0)));
    EXPECT_EQ("", Topic(map, ZANHelpId{}));
    // One past the last options page, as the numbers there run from 0 to 5.
    EXPECT_EQ("", Topic(map, Id("5A3B4149-DE86-4EAD-A516-300103FB49A0", 6)));
    // Indexing makes the entry it is asked for.
    map[Id(actionView, 2)] = "::/x.htm";
    EXPECT_EQ("::/x.htm", Topic(map, Id(actionView, 2)));
    // 49 entries and the one made by indexing. The five lookups that missed must have added
    // nothing: had GetTopic inserted them, the size would be 54.
    EXPECT_EQ(50u, map.GetSize());
}

// The ids the program's dialogs, views and option sets really ask with.
TEST(HLXHelpTopicMapTest, TheProgramsCallersAreMapped)
{
    HLXHelpTopicMap map;
    ZANHelpId effectDialog;
    // This GUID is kept as text, unlike the class GUIDs below, and must be parsed first. A failure
    // ends the test, because the dialog's row would have no meaning without it.
    ASSERT_TRUE(MJOSGUID::Parse(ZANEffectPropertiesDialog::ms_help_GUID, effectDialog.m_guid));
    // Most rows take the GUID from the class that asks, so changing it there without changing the
    // map fails here. Numbers 0 and 5 are the two ends of the core options' range.
    const struct
    {
        ZANHelpId id;
        const char* path;
    } callers[] = {
        {Id("9FF7AB80-E34B-4910-9AA5-06E4B43D6C51", 0), "::/UserGuide/movie_properties.htm"},
        {Id("95E526D4-ED14-4E73-B6BC-3A3EF306B7F9", 0), "::/UserGuide/publishing.htm"},
        {{ZANActionView::ms_class_GUID, 0}, "::/Reference/Actions_Reference.htm"},
        {{ZANActionView::ms_class_GUID, 1}, "::/Reference/triggers.htm"},
        {effectDialog, "::/UserGuide/effects.htm"},
        {{ZANCoreOptions::ms_class_GUID, 0}, "::/Reference/Options.htm"},
        {{ZANCoreOptions::ms_class_GUID, 5}, "::/Reference/Options.htm"},
        {{ZANBasicOptions::ms_class_GUID, 0}, "::/Reference/Options.htm"},
        {{HLXOptions::ms_class_GUID, 0}, "::/Reference/Options.htm"},
    };
    for (const auto& caller : callers)
        EXPECT_EQ(caller.path, Topic(map, caller.id)) << caller.id.m_guid.ToString();
}

// The help folder the build puts beside the program has a page for every
// topic, and the contents, index and search pages.
TEST(HLXHelpTopicMapTest, TheShippedHelpHasEveryPage)
{
    // The pages are read from the source tree named by ONDREL_SOURCE_DIR, so the tree must be
    // present when the test runs.
    const std::filesystem::path folder = std::filesystem::path(ONDREL_SOURCE_DIR) / "edition/help";
    // Starts with three pages that are no topic in the table. A set is used because topics share
    // pages: Options.htm is named by nine keys but is looked for once.
    std::set<std::string> paths = {"contents.htm", "index.htm", "search.htm"};
    HLXHelpTopicMap map;
    map.ForEach(
        [&](const ZANHelpId&, const MJString& path)
        {
            const std::string text = static_cast<const char*>(path);
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test. A failing ASSERT leaves the lambda alone: the bad entry is skipped and the
            // walk goes on.
            ASSERT_EQ(0u, text.rfind("::/", 0)) << text;
            // Drops the three characters of "::/", so "::/Reference/Options.htm" becomes
            // "Reference/Options.htm". With the slash left on, the path would count as rooted, and
            // joining it would throw the folder away.
            paths.insert(text.substr(3));
        });
    for (const std::string& path : paths)
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / path)) << path;
}

namespace
{
// The frame's help requests as the help controller receives them.
class HelpRecordingFrame : public HLXMainFrame
{
public:
    // Takes the place of the step that shows the page, so ShowHelp runs its own lookup and
    // fallback but opens nothing. The text is copied, as the pointer need not outlive the call.
    void ShowHTMLHelpFile(const char* topic) override { m_topics.push_back(topic); }
    std::vector<std::string> m_topics;
};
} // namespace

// The frame hands the map's topic on; an id the map lacks opens the contents
// rather than naming the help folder itself.
TEST(HLXHelpTopicMapTest, TheFrameShowsTheMappedTopicOrTheContents)
{
    HelpRecordingFrame frame;
    frame.ShowHelp(ZANHelpId{ZANActionView::ms_class_GUID, 1});
    // The two ways to miss: here a known GUID with a number it lacks, and next a GUID the map does
    // not know.
    frame.ShowHelp(ZANHelpId{ZANActionView::ms_class_GUID, 2});
    frame.ShowHelp(Id("00000000-0000-0000-0000-000000000001", 0));
    // Comparing the whole list also proves that each request showed exactly one page, in the order
    // asked.
    EXPECT_EQ((std::vector<std::string>{"::/Reference/triggers.htm", "::/contents.htm",
                                        "::/contents.htm"}),
              frame.m_topics);
}
