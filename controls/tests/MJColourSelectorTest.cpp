// The colour selector: a well that chooses its colour through the colour
// dialog (answered by the dialog script) or the program's custom-colour
// function, and tells its parent only of a colour the user picked.

#include "controls/MJColourSelector.h"

#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
constexpr unsigned WellId = 1038;
} // namespace

// Puts one well in a panel and answers its dialogs from a script, so a test can count the dialogs,
// see the colour each opened with and take what the panel was told.
class MJColourSelectorTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        // The well is created by class name, so the class has to be registered first.
        MJColourSelector::RegisterControlClass();
        MJDialogService::SetScript(&m_script);
        MJWindowManager::SetActiveWindow(m_panel.get());
        ASSERT_TRUE(m_well.CreateEx(0, MJColourSelector::ClassName, "",
                                    MJWS::Child | MJWS::Visible | MJWS::TabStop,
                                    Rect(10, 10, 80, 30), m_panel.get(), WellId));
        m_well.SetColour(0x00102030);
        // Empties the panel's record, so that nothing from the set-up counts in a test.
        m_panel->Take();
    }
    void TearDown() override
    {
        m_well.DestroyWindow();
        // The custom function and the script are set for the whole program, but m_script and the
        // locals a test's lambda refers to end with the test, so both are cleared here.
        MJColourSelector::SetCustomColourFunction({});
        MJDialogService::SetScript(nullptr);
        MJControlTest::TearDown();
    }

    MJDialogScript m_script;
    MJColourSelector m_well;
};

TEST_F(MJColourSelectorTest, APickedColourIsShownAndToldACancelledOneIsNot)
{
    const std::string changed = "Command " + std::to_string(WellId) + " #" +
                                std::to_string(MJColourSelector::ColourChanged);
    // The cases run in order on one well and build on each other: the cancelled one must keep
    // 0x00123456 from the case before, and Space needs the focus that the clicks left in the well.
    const struct
    {
        const char* how;
        bool ok;
        MJColour answer;
        MJColour after;
        std::vector<std::string> heard;
    } cases[] = {
        {"click", true, 0x00123456, 0x00123456, {changed}},
        {"click", false, 0x00ABCDEF, 0x00123456, {}},
        {"space", true, 0x00FF0000, 0x00FF0000, {changed}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.how) + (c.ok ? " OK" : " Cancel"));
        const MJColour before = m_well.GetColour();
        MJColourDialogAnswer answer;
        answer.ok = c.ok;
        answer.colour = c.answer;
        // The answer has to be waiting before the click or key, because the dialog opens and
        // closes within it.
        m_script.AnswerColourDialog(answer);
        // Counting from here demands exactly one new dialog for each case.
        const std::size_t asked = m_script.GetColourDialogs().size();
        if (std::string(c.how) == "click")
            ASSERT_TRUE(MJClickControl(*m_panel, WellId));
        else
            MJPressKey(MJVK::Space);
        ASSERT_EQ(m_script.GetColourDialogs().size(), asked + 1);
        // The dialog opens at the well's colour.
        EXPECT_EQ(m_script.GetColourDialogs().back().colour, before);
        EXPECT_EQ(m_well.GetColour(), c.after);
        EXPECT_EQ(m_panel->Take(), c.heard);
        // A click leaves the focus in the well, where Space opens it again.
        EXPECT_EQ(MJWindowManager::GetFocus(), &m_well);
    }
    // Set by the program: shown, and nobody told.
    m_well.SetColour(0x00000080, false);
    EXPECT_EQ(m_well.GetColour(), 0x00000080u);
    EXPECT_TRUE(m_panel->Take().empty());
}

TEST_F(MJColourSelectorTest, TheCustomColourFunctionChoosesInsteadOfTheDialog)
{
    std::vector<MJColour> asked;
    bool pick = true;
    MJColourSelector::SetCustomColourFunction(
        [&](MJColour& colour)
        {
            asked.push_back(colour);
            if (pick)
                colour = 0x00445566;
            return pick;
        });
    ASSERT_TRUE(MJClickControl(*m_panel, WellId));
    pick = false;
    Later();
    ASSERT_TRUE(MJClickControl(*m_panel, WellId));
    // The function is handed the well's current colour each time, so the second call sees the
    // first pick. Only that pick is told to the panel, and no dialog opens.
    EXPECT_EQ(asked, (std::vector<MJColour>{0x00102030, 0x00445566}));
    EXPECT_EQ(m_well.GetColour(), 0x00445566u);
    EXPECT_EQ(m_panel->Take().size(), 1u);
    EXPECT_TRUE(m_script.GetColourDialogs().empty());
}

TEST_F(MJColourSelectorTest, AWellEndedWhileChoosingTellsNobody)
{
    MJColourSelector::SetCustomColourFunction(
        [&](MJColour& colour)
        {
            // Only the window ends here; the m_well object lives on and can still be asked.
            // Although the function returns true with a colour, ChooseColour must notice that the
            // window is gone and answer false.
            m_well.DestroyWindow();
            colour = 0x00FFFFFF;
            return true;
        });
    EXPECT_FALSE(m_well.ChooseColour());
    EXPECT_FALSE(m_well.IsWindow());
    EXPECT_TRUE(m_panel->Take().empty());
}

TEST_F(MJColourSelectorTest, APressWhoseCaptureIsTakenIsNoClick)
{
    // The well is 70 by 20, so this is its centre: the release lands on the well and only the lost
    // capture can stop it from being a click.
    const MJDrawPoint middle(35, 10);
    Press(m_well, middle);
    MJWindowManager::ReleaseCapture();
    Pump();
    Release(m_well, middle);
    EXPECT_TRUE(m_script.GetColourDialogs().empty());
    EXPECT_TRUE(m_panel->Take().empty());
}
