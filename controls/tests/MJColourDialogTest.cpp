// The colour dialog as a user meets it: a window of its own driven through
// the input route, keeping its custom colours, position and state in the
// settings store; and the dialog script answering in its place in tests.

#include "controls/MJColourDialog.h"

#include <functional>
#include <string>
#include <vector>

#include "controls/MJColourControl.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSSettings.h"

namespace
{
// A well's id is the first id plus row * 8 plus column, both counted from 0.
constexpr unsigned BasicFirstId = 1100; // 8 columns, 6 rows
constexpr unsigned CustomFirstId = 1200;
constexpr unsigned CurrentId = 1300;
constexpr unsigned RedId = 1301;
constexpr unsigned GreenId = 1302;
constexpr unsigned BlueId = 1303;
constexpr unsigned AddId = 1304;

// Row 2, column 5: 1100 + 16 + 5 = 1121.
constexpr unsigned PureBlueWell = BasicFirstId + 2 * 8 + 5;
constexpr unsigned PureRedWell = BasicFirstId + 2 * 8 + 0;
// Row 5, column 7 is the last basic well: 1100 + 40 + 7 = 1147.
constexpr unsigned BlackWell = BasicFirstId + 5 * 8 + 7;
constexpr MJColour White = MJRGB(255, 255, 255);

// Reads the colour a well shows. If the id is missing or is not a colour control the result is
// 0xFFFFFFFF, which no MJRGB colour equals, so the comparison fails instead of crashing.
MJColour WellColour(MJWnd& dialog, unsigned id)
{
    auto* well = dynamic_cast<MJColourControl*>(dialog.GetDlgItem(id));
    return well ? well->GetColour().colour : 0xFFFFFFFFu;
}

// Builds a full list of sixteen entries, the given first one and fifteen whites, so that a test
// can spoil just one part of it.
std::string SixteenColours(const std::string& first)
{
    std::string text = first;
    for (int i = 1; i < 16; ++i)
        text += " FFFFFF";
    return text;
}
} // namespace

// Runs the real dialog and drives it from inside its own modal loop. DoModal does not return until
// the dialog closes, so the steps of a test are started by a message posted beforehand to a helper
// window. The other helpers type into fields, read back the settings and point a dialog at a
// settings key.
class MJColourDialogTest : public MJControlTest
{
protected:
    // Runs the dialog; the steps run from inside its modal loop once it
    // shows. Steps that leave it open fail the test and cancel it.
    int Run(MJColourDialog& dialog, const std::function<void(MJDialogWnd&)>& steps)
    {
        // The driver window is not made visible and stays inactive; it exists to receive the
        // posted messages while the dialog's loop is running.
        MJGuiTestWnd driver("driver", nullptr);
        EXPECT_TRUE(
            driver.CreateEx(0, ClassName, "Driver", MJWS::Popup, Rect(0, 0, 10, 10), nullptr));
        driver.m_handler = [&](MJMessage& msg, std::intptr_t&)
        {
            // This message is posted after the steps. If they closed the dialog, the modal loop
            // ends before it gets here; if it does arrive, the dialog is still open, and
            // cancelling it keeps the test from hanging.
            if (msg.message == MJMsg::App + 1)
            {
                // Still running after the steps and what they queued.
                ADD_FAILURE() << "the steps left the dialog open";
                if (auto* open = dynamic_cast<MJDialogWnd*>(MJWindowManager::GetActiveWindow()))
                    open->EndDialog(MJDialog::IdCancel);
                return true;
            }
            if (msg.message != MJMsg::App)
                return false;
            // The message was posted before DoModal, but it is handled by the dialog's loop, so by
            // now the active window should be the dialog.
            auto* shown = dynamic_cast<MJDialogWnd*>(MJWindowManager::GetActiveWindow());
            if (!shown)
            {
                ADD_FAILURE() << "no dialog is active";
                return true;
            }
            steps(*shown);
            // Lets the input queued by the steps take effect, such as a final Return, before the
            // check for an open dialog is posted.
            Pump();
            driver.PostMessage(MJMsg::App + 1);
            return true;
        };
        // This has to come before DoModal, which blocks until the dialog is closed.
        driver.PostMessage(MJMsg::App);
        return dialog.DoModal();
    }

    // A number field as a user fills it: tabbed into (all selected), typed over.
    static void TypeInto(MJDialogWnd& dialog, unsigned id, const std::string& text)
    {
        dialog.GotoDlgCtrl(dialog.GetDlgItem(id));
        MJInput::TypeText(text);
        Pump();
    }

    // Reads a stored value back as text, with integers in decimal. A missing key and a missing
    // value both give "(none)", so a test can also check that nothing was written.
    static std::string Stored(const std::string& key, const std::string& name)
    {
        MJOSSettingsKey settings;
        MJOSSettingsValue value;
        // The dialogs are given their keys without the "Software\\" part, so it is added here to
        // find what they stored.
        if (!settings.Open("Software\\" + key) || !settings.QueryValue(name, value))
            return "(none)";
        if (value.m_type == MJOSSettingsType::Integer)
            return std::to_string(value.m_integer);
        return value.m_data;
    }

    // Uses one key for custom colours, position and state. The keys are set before the loads,
    // which take no argument and depend on the key named last.
    static void UseKey(MJColourDialog& dialog, const std::string& key)
    {
        dialog.SetCustomColoursKey(key.c_str());
        dialog.SetWindowPositionKey(key.c_str());
        dialog.SetWindowStateKey(key.c_str());
        dialog.LoadCustomColours();
        dialog.LoadWindowPosition();
        dialog.LoadWindowState();
    }
};

TEST_F(MJColourDialogTest, AWellOrATypedChannelChoosesTheColourAndOnlyOKKeepsIt)
{
    struct Case
    {
        const char* name;
        unsigned leaveKey;
        int answer;
        MJColour colour;
    };
    // Both cases make the same choices in the dialog and differ only in the key that leaves it. OK
    // returns the chosen colour, while Cancel keeps the constructor's (1, 2, 3).
    const Case cases[] = {
        {"Return presses OK", MJVK::Return, MJID::OK, MJRGB(0, 128, 255)},
        {"Escape cancels", MJVK::Escape, MJID::Cancel, MJRGB(1, 2, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a key of its own, so what OK stores in the first cannot be found by the
        // Cancel check in the second.
        const std::string key = std::string("ColourDialogTest\\Choose\\") + c.name;
        MJColourDialog dialog(MJRGB(1, 2, 3), m_panel.get());
        UseKey(dialog, key);
        int answer = Run(dialog,
                         [&](MJDialogWnd& shown)
                         {
                             EXPECT_FALSE(m_panel->IsWindowEnabled()) << "modal to its owner";
                             EXPECT_EQ(shown.GetDlgItem(RedId)->GetWindowText(), "1");
                             EXPECT_EQ(shown.GetDlgItem(GreenId)->GetWindowText(), "2");
                             EXPECT_EQ(shown.GetDlgItem(BlueId)->GetWindowText(), "3");
                             EXPECT_EQ(WellColour(shown, CurrentId), MJRGB(1, 2, 3));

                             // The click on a well must fill the number fields as well as the
                             // current colour.
                             ASSERT_TRUE(MJClickControl(shown, PureBlueWell));
                             EXPECT_EQ(shown.GetDlgItem(RedId)->GetWindowText(), "0");
                             EXPECT_EQ(shown.GetDlgItem(BlueId)->GetWindowText(), "255");
                             EXPECT_EQ(WellColour(shown, CurrentId), MJRGB(0, 0, 255));

                             // The well follows the typing.
                             TypeInto(shown, GreenId, "128");
                             EXPECT_EQ(WellColour(shown, CurrentId), MJRGB(0, 128, 255));
                             MJInput::KeyPress(c.leaveKey);
                         });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(dialog.GetColour(), c.colour);
        EXPECT_TRUE(m_panel->IsWindowEnabled());
        if (c.answer == MJID::Cancel)
        {
            EXPECT_EQ(Stored(key, "CustomColours"), "(none)") << "Cancel writes nothing";
            EXPECT_EQ(Stored(key, "WindowPosition"), "(none)");
            EXPECT_EQ(Stored(key, "NextCustomColour"), "(none)");
        }
    }
}

TEST_F(MJColourDialogTest, AChannelOutOfRangeKeepsTheDialogOpen)
{
    MJColourDialog dialog(MJRGB(10, 20, 30), m_panel.get());
    int answer = Run(dialog,
                     [&](MJDialogWnd& shown)
                     {
                         const struct
                         {
                             const char* refused;
                             int shown;
                         } cases[] = {{"256", 25}, {"1000", 100}};
                         for (const auto& [refused, red] : cases)
                         {
                             // The digits arrive one at a time. Typing 256 gives 2, 25 and then
                             // 256, which is too large, so 25 stays; typing 1000 gets as far as
                             // 100.
                             TypeInto(shown, RedId, refused);
                             EXPECT_EQ(WellColour(shown, CurrentId), MJRGB(red, 20, 30))
                                 << "the well keeps the last value typed that was a channel";
                             // Nobody answers the headless box: its OK is taken.
                             MJInput::KeyPress(MJVK::Return);
                             Pump();
                             EXPECT_TRUE(shown.IsWindowVisible()) << refused;
                             // The focus goes back to the faulty field, so the user can correct it
                             // at once.
                             EXPECT_EQ(MJWindowManager::GetFocus(), shown.GetDlgItem(RedId));
                         }
                         // 255 is the largest valid channel, so this time Return closes the
                         // dialog.
                         TypeInto(shown, RedId, "255");
                         MJInput::KeyPress(MJVK::Return);
                     });
    EXPECT_EQ(answer, MJID::OK);
    EXPECT_EQ(dialog.GetColour(), MJRGB(255, 20, 30));
}

TEST_F(MJColourDialogTest, CustomColoursPositionAndStateSurviveTheNextDialog)
{
    const std::string key = "ColourDialogTest\\Keep\\ColourDialog";
    MJColourDialog first(0, m_panel.get());
    UseKey(first, key);
    EXPECT_EQ(Run(first,
                  [&](MJDialogWnd& shown)
                  {
                      // With nothing stored under the key, all sixteen custom wells start white.
                      for (int i = 0; i < 16; ++i)
                          EXPECT_EQ(WellColour(shown, CustomFirstId + i), White) << i;
                      ASSERT_TRUE(MJClickControl(shown, PureRedWell));
                      // Add copies the current colour into the next custom well, so the two clicks
                      // on it in this run fill wells 0 and 1.
                      ASSERT_TRUE(MJClickControl(shown, AddId));
                      // Red is still 255 from the well, so the second colour is (255, 99, 0),
                      // stored below as FF6300 because 99 is 63 in hexadecimal.
                      TypeInto(shown, GreenId, "99");
                      ASSERT_TRUE(MJClickControl(shown, AddId));
                      EXPECT_EQ(WellColour(shown, CustomFirstId), MJRGB(255, 0, 0));
                      EXPECT_EQ(WellColour(shown, CustomFirstId + 1), MJRGB(255, 99, 0));
                      const MJDrawRect rect = shown.GetWindowRect();
                      // Moves the dialog without changing its size, since only the top-left corner
                      // is stored.
                      shown.MoveWindow(MJDrawRect({40, 50}, rect.Size()));
                      ASSERT_TRUE(MJClickControl(shown, MJDialog::IdOK));
                  }),
              MJID::OK);
    EXPECT_EQ(Stored(key, "CustomColours"),
              "FF0000 FF6300 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF "
              "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF");
    EXPECT_EQ(Stored(key, "WindowPosition"), "40 50");
    // The stored number is the index of the well that the next Add will fill, counted from 0.
    EXPECT_EQ(Stored(key, "NextCustomColour"), "2");

    // Separate keys are each written with their own value.
    MJColourDialog second(0, m_panel.get());
    UseKey(second, key);
    // The state key changes after UseKey has loaded from the old one. The dialog therefore starts
    // with the old index 2 but writes the new index 3 to the new key.
    second.SetWindowStateKey("ColourDialogTest\\Keep\\State");
    EXPECT_EQ(Run(second,
                  [&](MJDialogWnd& shown)
                  {
                      EXPECT_EQ(shown.GetWindowRect().TopLeft(), (MJDrawPoint{40, 50}));
                      EXPECT_EQ(WellColour(shown, CustomFirstId), MJRGB(255, 0, 0));
                      EXPECT_EQ(WellColour(shown, CustomFirstId + 1), MJRGB(255, 99, 0));
                      // A custom well is chosen like a basic one; Add goes on at the third.
                      ASSERT_TRUE(MJClickControl(shown, CustomFirstId + 1));
                      EXPECT_EQ(shown.GetDlgItem(GreenId)->GetWindowText(), "99");
                      ASSERT_TRUE(MJClickControl(shown, AddId));
                      EXPECT_EQ(WellColour(shown, CustomFirstId + 2), MJRGB(255, 99, 0));
                      ASSERT_TRUE(MJClickControl(shown, MJDialog::IdOK));
                  }),
              MJID::OK);
    EXPECT_EQ(second.GetColour(), MJRGB(255, 99, 0));
    // Three entries of six digits and the two spaces between them make 20 characters.
    EXPECT_EQ(Stored(key, "CustomColours").substr(0, 20), "FF0000 FF6300 FF6300");
    EXPECT_EQ(Stored("ColourDialogTest\\Keep\\State", "NextCustomColour"), "3");
    EXPECT_EQ(Stored(key, "NextCustomColour"), "2") << "the old key is left alone";
}

TEST_F(MJColourDialogTest, AMalformedStoredValueIsIgnored)
{
    // Where a dialog opens with nothing stored.
    MJColourDialog plain(0, m_panel.get());
    // The place a dialog gets without a stored position; each malformed row below must end up at
    // the same rectangle.
    MJDrawRect centred;
    Run(plain,
        [&](MJDialogWnd& shown)
        {
            centred = shown.GetWindowRect();
            MJInput::KeyPress(MJVK::Escape);
        });
    // An empty rectangle would mean that the steps did not run, and the comparisons below would
    // have nothing to go by.
    ASSERT_FALSE(centred.IsEmpty());

    // One stored value per row, under the name of the setting it spoils; the other two settings
    // stay absent.
    struct Case
    {
        const char* name;
        MJOSSettingsValue value;
    };
    auto text = [](const std::string& data) {
        return MJOSSettingsValue{MJOSSettingsType::String, data, 0};
    };
    auto number = [](std::uint32_t n) {
        return MJOSSettingsValue{MJOSSettingsType::Integer, "", n};
    };
    // The colour rows have one entry, seventeen entries, a letter that is no hex digit, a plus
    // sign that a lenient number parser would accept, a space at either end, and a number instead
    // of text. The position rows have too few or too many numbers, a word, a value too large for
    // 32 bits, points that read correctly but are still refused, and a wrong type. For the next
    // well, 16 is one past the last index, 15; 0xFFFFFFFF would be -1 as a signed number; and text
    // is the wrong type.
    const Case cases[] = {
        {"CustomColours", text("FF0000")},
        {"CustomColours", text(SixteenColours("FF0000") + " 00FF00")},
        {"CustomColours", text(SixteenColours("GG0000"))},
        {"CustomColours", text(SixteenColours("+F0000"))},
        {"CustomColours", text(SixteenColours("FF0000") + " ")},
        {"CustomColours", text(" " + SixteenColours("FF0000"))},
        {"CustomColours", number(0xFF)},
        {"WindowPosition", text("40")},
        {"WindowPosition", text("40 x")},
        {"WindowPosition", text("40 50 60")},
        {"WindowPosition", text("99999999999 50")},
        {"WindowPosition", text("5000 5000")},
        {"WindowPosition", text("-300 50")},
        {"WindowPosition", text("1000 700")},
        {"WindowPosition", number(40)},
        {"NextCustomColour", number(16)},
        {"NextCustomColour", number(0xFFFFFFFF)},
        {"NextCustomColour", text("3")},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " = " +
                     (c.value.m_type == MJOSSettingsType::String
                          ? '"' + c.value.m_data + '"'
                          : std::to_string(c.value.m_integer)));
        // The row number goes into the key, so a row finds nothing left behind by an earlier one.
        const std::string key = "ColourDialogTest\\Malformed\\Row" + std::to_string(row++);
        {
            // The inner block closes the settings key before the dialog loads from it.
            MJOSSettingsKey settings;
            ASSERT_TRUE(settings.Create("Software\\" + key));
            ASSERT_TRUE(settings.SetValue(c.name, c.value));
        }
        MJColourDialog dialog(0, m_panel.get());
        UseKey(dialog, key);
        Run(dialog,
            [&](MJDialogWnd& shown)
            {
                // The same checks run for every row, whichever setting was spoiled: default
                // position, white wells and the next index at 0. A bad value must not disturb the
                // other settings either.
                EXPECT_EQ(shown.GetWindowRect(), centred);
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ(WellColour(shown, CustomFirstId + i), White) << i;
                // Black is 0, which differs from the white of an unused well and from the value
                // WellColour gives for a missing one.
                ASSERT_TRUE(MJClickControl(shown, BlackWell));
                ASSERT_TRUE(MJClickControl(shown, AddId));
                EXPECT_EQ(WellColour(shown, CustomFirstId), 0u) << "Add starts at the first well";
                // Leaving with Escape keeps this run from storing its own custom colour.
                MJInput::KeyPress(MJVK::Escape);
            });
    }
}

// Compares the whole dialog with a stored picture, so all that can vary is fixed first: the chosen
// colour and the sixteen custom colours.
TEST_F(MJColourDialogTest, ReferencePicture)
{
    const std::string key = "ColourDialogTest\\Picture\\ColourDialog";
    {
        MJOSSettingsKey settings;
        ASSERT_TRUE(settings.Create("Software\\" + key));
        settings.SetString("CustomColours", "FF8040 40C0FF 808000 FFFFFF FFFFFF FFFFFF FFFFFF "
                                            "FFFFFF 202060 FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF "
                                            "FFFFFF FFFFFF");
    }
    MJColourDialog dialog(MJRGB(64, 160, 96), m_panel.get());
    UseKey(dialog, key);
    Run(dialog,
        [&](MJDialogWnd& shown)
        {
            // Lets outstanding painting finish, so that the capture does not show a half-drawn
            // dialog.
            Pump();
            std::string why;
            // On a mismatch the reason is written to why and printed with the failure.
            EXPECT_TRUE(MJMatchesReference(MJWindowManager::CaptureWindow(shown),
                                           ONDREL_CONTROLS_REFERENCES "/ColourDialog.png", &why))
                << why;
            MJInput::KeyPress(MJVK::Escape);
        });
}

TEST_F(MJColourDialogTest, AnInstalledScriptAnswersInsteadOfTheWindow)
{
    // The script takes the window's place: DoModal takes its result from the queued answers and
    // the script records each request. It is a local object that the service holds by pointer, so
    // it has to be taken out again before the test ends.
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    // A single answer is queued, so the first DoModal uses it up and the second finds none.
    script.AnswerColourDialog({true, MJRGB(10, 20, 30)});
    MJColourDialog dialog(MJRGB(1, 2, 3));
    dialog.SetCustomColoursKey("Firm\\Program\\ColourDialog");
    dialog.SetWindowPositionKey("Firm\\Program\\ColourDialog");
    dialog.SetWindowStateKey("Firm\\Program\\ColourDialog");
    EXPECT_EQ(dialog.DoModal(), MJID::OK);
    EXPECT_EQ(dialog.GetColour(), MJRGB(10, 20, 30));
    // An assertion, because the next lines index the first entry, which has to exist.
    ASSERT_EQ(script.GetColourDialogs().size(), 1u);
    // The record holds the colour the dialog had when it was opened, not the (10, 20, 30) it was
    // answered with.
    EXPECT_EQ(script.GetColourDialogs()[0].colour, MJRGB(1, 2, 3));
    EXPECT_EQ(script.GetColourDialogs()[0].windowStateKey, "Firm\\Program\\ColourDialog");

    // No answer left: cancelled, the colour stays, and no window was shown.
    EXPECT_EQ(dialog.DoModal(), MJID::Cancel);
    // The colour of the first, accepted answer stays, since a cancelled run does not bring back
    // the constructor's colour.
    EXPECT_EQ(dialog.GetColour(), MJRGB(10, 20, 30));
    EXPECT_EQ(script.GetUnanswered(), 1);
    // Takes the script out, so that later dialogs in this process open real windows and do not use
    // a pointer to a destroyed object.
    MJDialogService::SetScript(nullptr);
}
