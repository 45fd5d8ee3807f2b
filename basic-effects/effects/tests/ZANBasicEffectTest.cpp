// The frame every effect type of the plug-in is built on, shown with an
// effect of the test's own: its record swapped under undo, copied, stored
// and read back (a record that cannot be read whole gives every default),
// and its panel, which tells the dialog of changes and never writes into the
// effect while the user types.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenEffectControl.h"
#include "basic/MJCommand.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A record with one value the panel shows and two it never shows.
struct ZANFrameTestProperties
{
    // These defaults differ from the fixture's 9, 1234 and "kept", so a test can tell a record
    // that fell back from one that was read.
    int m_speed = 5;
    int m_hidden = 77;
    MJString m_label = "plain";

    bool operator==(const ZANFrameTestProperties& other) const
    {
        // The labels are compared as text; comparing the two char pointers would compare
        // addresses.
        return m_speed == other.m_speed && m_hidden == other.m_hidden &&
               std::string(static_cast<const char*>(m_label)) ==
                   static_cast<const char*>(other.m_label);
    }
    // All or nothing: a record cut short keeps none of what it held.
    void Read(ZANStructuredFile* file)
    {
        try
        {
            ZANStructuredFolder folder(*file, 0);
            // The values go into a local record, and this one is assigned only after the last read
            // has succeeded. The order of the reads must match the order in Write.
            ZANFrameTestProperties read;
            file->ReadInt(read.m_speed);
            file->ReadInt(read.m_hidden);
            file->ReadString(read.m_label);
            *this = read;
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
            *this = ZANFrameTestProperties();
        }
    }
    void Write(ZANStructuredFile* file) const
    {
        ZANStructuredFolder folder(*file, 0);
        file->WriteInt(m_speed);
        file->WriteInt(m_hidden);
        file->WriteString(m_label);
    }
};

class ZANFrameTestEffect;

// The panel: one box for the speed.
class ZANFrameTestPanel : public ZANEffectPanel
{
public:
    static constexpr unsigned ms_template_id = 3990;
    static constexpr unsigned ms_speed_id = 3991;

    ZANFrameTestPanel() : ZANEffectPanel(ms_template_id)
    {
        // Registration happens once for the whole test program, although many tests build a panel
        // of their own.
        static const bool registered = []
        {
            MJRegisterControlClasses();
            MJIntegerEditBox::RegisterControlClass();
            MJDialogResource page{
                ms_template_id, "Test", MJWS::Child | MJWS::Visible, 0, 0, 100, 40};
            page.controls = {{MJIntegerEditBox::ClassName, "", ms_speed_id,
                              MJWS::Visible | MJWS::TabStop | MJWS::Border, 4, 4, 40, 14}};
            MJAddDialogResource(ZANGetBasicEffectsModule(), page);
            return true;
        }();
        (void)registered;
    }
    // The panel is taken down here, while its own overrides can still be reached.
    ~ZANFrameTestPanel() override { DestroyPanel(); }

    MJIntegerEditBox* Box() const
    {
        return dynamic_cast<MJIntegerEditBox*>(GetControl(ms_speed_id));
    }
    // Also called on a panel that is already open, when CreateEditControl hands it over to another
    // effect of the same class.
    void SetEffect(MJAutoInterface2<ZANFrameTestEffect> effect) { m_effect = std::move(effect); }
    ZANFrameTestEffect* GetEffect() const { return m_effect.Get(); }

    void UpdateFromEffect() override;
    void ApplyToEffect(MJEditor::MJCommand* command) override { Apply(*m_effect, command); }
    MJAutoInterface2<ZANEffect> CreatePreviewEffect() override;

private:
    void OnInitPanel() override { UpdateFromEffect(); }
    void Apply(ZANFrameTestEffect& effect, MJEditor::MJCommand* command);

    MJAutoInterface2<ZANFrameTestEffect> m_effect;
};

class ZANFrameTestEffect : public ZANBasicEffect<ZANFrameTestEffect, ZANFrameTestProperties>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    // Returns true when it has made a new panel, whose window the caller must still create, and
    // false when the panel passed in now serves this effect.
    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override
    {
        MJAutoInterface2<ZANFrameTestEffect> self;
        self.Assign(this);
        // The cast fails both for an empty holder and for the panel of another effect class, and
        // in either case a new panel replaces what the holder had.
        if (auto* panel = dynamic_cast<ZANFrameTestPanel*>(control.Get()))
        {
            panel->SetEffect(self);
            return false;
        }
        auto* panel = new ZANFrameTestPanel;
        control.Reset(panel);
        panel->SetEffect(self);
        return true;
    }
    // Drawing and publishing do nothing, since the tests look only at the record and its panel.
    void DrawInstance(const ZANDrawInfo&) const override {}
    void Publish(ZANPublishContext&, MJFlash::MJSWFSequence*) override {}
    void GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above) override
    {
        below = above = 0;
    }

    // The speed of each record installed, in turn.
    std::vector<int> m_installed;

protected:
    // Takes the speed from GetProperties instead of from the caller, so the log shows the new
    // value only if the record is already in place when this runs.
    void PropertiesInstalled() override { m_installed.push_back(GetProperties().m_speed); }
};

const ZANBasicEffectTypeRow ZANFrameTestEffect::ms_type = {
    {0x0D6A3E52, 0x41C7, 0x4B19, {0x8E, 0x0F, 0x7A, 0x2B, 0x5C, 0x9D, 0x1E, 0x34}},
    "Test/Frame",
    false,
    0,
    -1};

void ZANFrameTestPanel::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    // Setting the box can send the same notices as typing does; the flag keeps them from being
    // passed on as changes made by the user.
    m_updating = true;
    Box()->SetValue(m_effect->GetProperties().m_speed, true);
    m_updating = false;
}

void ZANFrameTestPanel::Apply(ZANFrameTestEffect& effect, MJEditor::MJCommand* command)
{
    // Starts from a copy of the whole record, so the two values the panel does not show go back
    // unchanged.
    MJAutoPtr2<ZANFrameTestProperties> properties(
        new ZANFrameTestProperties(effect.GetProperties()));
    // Without a window there is no box to ask, and the copied speed stands.
    if (HasWindow())
        properties->m_speed = Box()->GetValue();
    effect.SetProperties(properties, command);
}

MJAutoInterface2<ZANEffect> ZANFrameTestPanel::CreatePreviewEffect()
{
    // The copy gets the panel's value through the same Apply as a real commit, but with no
    // command, so the change reaches the copy's record directly and leaves nothing to undo.
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    Apply(dynamic_cast<ZANFrameTestEffect&>(*copy), nullptr);
    return copy;
}

// A panel with one dial, whose angle is the speed.
class ZANDialTestPanel : public ZANEffectPanelOf<ZANDialTestPanel, ZANFrameTestEffect>
{
public:
    static constexpr unsigned ms_template_id = 3992;
    static constexpr unsigned ms_dial_id = 3993;

    ZANDialTestPanel() : ZANEffectPanelOf(ms_template_id)
    {
        static const bool registered = []
        {
            MJDialogResource page{
                ms_template_id, "Dial", MJWS::Child | MJWS::Visible, 0, 0, 150, 100};
            MJAddDialogResource(ZANGetBasicEffectsModule(), page);
            return true;
        }();
        (void)registered;
    }
    ~ZANDialTestPanel() override { DestroyPanel(); }

    void UpdateFromEffect() override
    {
        // The dial is made only in OnInitPanel, so a call that comes earlier has nothing to show
        // the angle on.
        if (m_dial && m_effect)
            m_dial->SetAngle(m_effect->GetProperties().m_speed, true);
    }
    void ApplyProperties(ZANFrameTestEffect& effect, MJEditor::MJCommand* command) override
    {
        MJAutoPtr2<ZANFrameTestProperties> properties(
            new ZANFrameTestProperties(effect.GetProperties()));
        // Before the dial exists the record is applied with the speed it already had.
        if (m_dial)
            properties->m_speed = m_dial->GetAngle();
        effect.SetProperties(properties, command);
    }
    MJAngleControl2* GetDial() const { return m_dial.get(); }

private:
    void OnInitPanel() override
    {
        // The dial has to be made before UpdateFromEffect, which passes over a missing one and
        // would leave the angle unset.
        m_dial = std::make_unique<MJAngleControl2>(0, 0);
        // The rectangle from 10 to 111 is 101 pixels each way, so the middle of the dial is at
        // (50, 50) in its own coordinates. The dial test aims its mouse moves from that point.
        m_dial->Create(MJDrawRect(10, 10, 111, 111), GetDialog(), ms_dial_id);
        UpdateFromEffect();
    }

    // Members are destroyed after the destructor's body, so the dial object still exists while
    // DestroyPanel takes the panel down.
    std::unique_ptr<MJAngleControl2> m_dial;
};

ZANFrameTestProperties Record(int speed, int hidden, const char* label)
{
    ZANFrameTestProperties record;
    record.m_speed = speed;
    record.m_hidden = hidden;
    record.m_label = label;
    return record;
}

// Gives the tests the number of actions and update hints that a command has collected, to show
// that an edit made one of each or none.
class CountingCommand : public MJEditor::MJCommand
{
public:
    std::size_t GetTotalActions() { return GetActionVector(*this).size(); }
    int GetTotalHints() const { return GetUpdateHintList().GetTotalHints(); }
};

// Acts as the owner a panel reports to, in the place of the effect dialog, and keeps an effect
// that sits in a real file. Tests read the counters and the effect's record to see what the panel
// did.
class ZANBasicEffectTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_effect.Attach(new ZANFrameTestEffect);
        // Each placement goes in at the current count, that is at the end, which gives the frames
        // 2 and 6 in ascending order. The copy and file tests look for the 6 at index 1.
        for (int frame : {2, 6})
        {
            MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
            placement->SetFrameIndex(frame);
            m_effect->InsertPlacement(placement, m_effect->GetTotalPlacements(), nullptr);
        }
        // The effect hangs on an instance in the first scene's timeline, so that the preview test
        // can check the file's undo list and the instance's number of effects.
        MJAutoInterface2<ZANObject> object(new ZANTestObject);
        m_file.InsertObject(object, 0, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(object);
        m_instance->InsertEffect(m_effect, 0, nullptr);
        m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(m_instance, 0, nullptr);
        // Installed with no command. This also puts a 9 into m_installed, which a test that reads
        // the log must clear first.
        SetRecord(Record(9, 1234, "kept"));
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 400, 200),
                          nullptr, 0);
    }
    void TearDown() override
    {
        // The panel goes before the parent window it was created in, and the effect is cleaned up
        // while the application object still exists. The base class comes last, the reverse of
        // SetUp.
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_effect->CleanUp();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    // As the effect dialog: a change is committed (one command each) when
    // m_commits collects them.
    void EffectChanged(ZANEffectEditControl* control) override
    {
        ++m_changed;
        if (m_commits != nullptr)
        {
            // Each change gets a command of its own, so the size of the list is the number of
            // changes the panel announced as finished.
            m_commits->push_back(std::make_unique<CountingCommand>());
            // The panel first puts its action into the command; Commit then closes the command
            // over it.
            control->ApplyToEffect(m_commits->back().get());
            m_commits->back()->Commit();
        }
    }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetRecord(const ZANFrameTestProperties& record)
    {
        MJAutoPtr2<ZANFrameTestProperties> holder(new ZANFrameTestProperties(record));
        m_effect->SetProperties(holder, nullptr);
    }
    ZANFrameTestPanel& OpenPanel()
    {
        // Only a new panel needs a window. A panel that is reused keeps the one it has, and
        // creating it again is skipped.
        if (m_effect->CreateEditControl(m_panel))
        {
            EXPECT_TRUE(m_panel->Create(MJDrawRect(0, 0, 300, 100), &m_parent, this));
        }
        m_panel->UpdateFromEffect();
        return dynamic_cast<ZANFrameTestPanel&>(*m_panel);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    ZANFile m_file;
    MJAutoInterface2<ZANFrameTestEffect> m_effect;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    // Counts finished changes, while m_changing counts notices of a value still being changed.
    int m_changed = 0;
    int m_changing = 0;
    // Null means that changes are only counted. A test that points this at a local list must set
    // it back to null before the list goes out of scope.
    std::vector<std::unique_ptr<CountingCommand>>* m_commits = nullptr;
};
} // namespace

TEST_F(ZANBasicEffectTest, ACommitIsOneSwapAndOneHintThatUndoAndRedoExactlyHoweverOften)
{
    // A copy, since the record inside the effect is about to be replaced.
    const ZANFrameTestProperties before = m_effect->GetProperties();
    const ZANFrameTestProperties after = Record(3, -8, "changed");
    CountingCommand command;
    MJAutoPtr2<ZANFrameTestProperties> holder(new ZANFrameTestProperties(after));
    m_effect->SetProperties(holder, &command);
    command.Commit();
    EXPECT_FALSE(holder) << "the command owns the record it swaps";
    EXPECT_EQ(m_effect->GetProperties(), after);
    EXPECT_EQ(command.GetTotalActions(), 1u);
    EXPECT_EQ(command.GetTotalHints(), 1);
    // Several rounds are needed: a swap that lost or doubled a record could still pass the first
    // undo and redo.
    for (int round = 0; round < 4; ++round)
    {
        command.Undo();
        EXPECT_EQ(m_effect->GetProperties(), before);
        command.Do();
        EXPECT_EQ(m_effect->GetProperties(), after);
    }

    // A null record changes nothing and records nothing.
    CountingCommand none;
    // The holder is empty, so the effect must keep its record and the command must stay without
    // actions.
    MJAutoPtr2<ZANFrameTestProperties> empty;
    m_effect->SetProperties(empty, &none);
    EXPECT_EQ(none.GetTotalActions(), 0u);
    EXPECT_EQ(m_effect->GetProperties(), after);
}

TEST_F(ZANBasicEffectTest, EveryInstalledRecordIsAnnouncedOnceAfterItIsInPlace)
{
    // Drops the 9 that SetUp installed, so the log holds only what this test does.
    m_effect->m_installed.clear();
    CountingCommand command;
    MJAutoPtr2<ZANFrameTestProperties> holder(new ZANFrameTestProperties(Record(3, -8, "changed")));
    m_effect->SetProperties(holder, &command);
    command.Commit();
    EXPECT_EQ(m_effect->m_installed, std::vector<int>{3}) << "the commit";
    command.Undo();
    // The 9 is the fixture's record coming back, announced like a new one.
    EXPECT_EQ(m_effect->m_installed, (std::vector<int>{3, 9})) << "the undo";
    command.Do();
    EXPECT_EQ(m_effect->m_installed, (std::vector<int>{3, 9, 3})) << "the redo";

    // A record read from a file, and a copy's record.
    MJOSTestFolder folder;
    const std::string path = folder.Join("installed.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        m_effect->WriteEffect(&file);
        file.Close();
    }
    MJAutoInterface2<ZANFrameTestEffect> read(new ZANFrameTestEffect);
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    read->ReadEffect(&file);
    file.Close();
    // A single entry shows that the defaults a new effect starts with are not announced, only the
    // record that was read.
    EXPECT_EQ(read->m_installed, std::vector<int>{3});
    read->CleanUp();
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    // The original stands at 3 after the redo, and the copy has announced that record once on its
    // own log.
    EXPECT_EQ(dynamic_cast<ZANFrameTestEffect&>(*copy).m_installed, std::vector<int>{3});
    copy->CleanUp();
}

TEST_F(ZANBasicEffectTest, CopiesCarryTheWholeRecordAndThePlacementsApart)
{
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    auto& copied = dynamic_cast<ZANFrameTestEffect&>(*copy);
    EXPECT_EQ(copied.GetProperties(), Record(9, 1234, "kept"));
    ASSERT_EQ(copied.GetTotalPlacements(), 2);
    EXPECT_EQ(copied.GetPlacement(1)->GetFrameIndex(), 6);
    // The placements have equal frames but are separate objects, so moving one in the copy cannot
    // move the original's.
    EXPECT_NE(copied.GetPlacement(0).Get(), m_effect->GetPlacement(0).Get());
    // The copy's record is its own.
    MJAutoPtr2<ZANFrameTestProperties> holder(new ZANFrameTestProperties(Record(1, 2, "other")));
    // Changes the copy after the copying; a record shared by both would show up in the original on
    // the next line.
    copied.SetProperties(holder, nullptr);
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));
    copy->CleanUp();
}

TEST_F(ZANBasicEffectTest, TheProjectFileKeepsEveryFieldAndARecordCutShortGivesAllDefaults)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("frame.zan");
    // Three effects in a row: whole, with a record cut short after its first
    // value, and whole again; what follows a short record still reads.
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        m_effect->WriteEffect(&file);
        {
            // Writes by hand what WriteEffect would store: a folder with the placements and then
            // the record's folder, here holding one number. Both folders end with this block, the
            // inner one first, before the next effect is written.
            ZANStructuredFolder effect(file, 0);
            m_effect->WritePlacements(&file);
            ZANStructuredFolder record(file, 0);
            // The 42 is neither the default nor the fixture's speed, so it would give away a
            // reader that kept the first value after failing on the second.
            file.WriteInt(42);
        }
        m_effect->WriteEffect(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    // In the order the file was written. The third entry shows that the failed read left the file
    // at the start of the next effect.
    const ZANFrameTestProperties expected[] = {Record(9, 1234, "kept"), ZANFrameTestProperties(),
                                               Record(9, 1234, "kept")};
    for (const ZANFrameTestProperties& record : expected)
    {
        MJAutoInterface2<ZANFrameTestEffect> read(new ZANFrameTestEffect);
        // Something else in the record first: reading replaces all of it.
        MJAutoPtr2<ZANFrameTestProperties> holder(new ZANFrameTestProperties(Record(0, 0, "x")));
        read->SetProperties(holder, nullptr);
        read->ReadEffect(&file);
        EXPECT_EQ(read->GetProperties(), record);
        // The placements come before the record in the folder and must survive its failure.
        ASSERT_EQ(read->GetTotalPlacements(), 2);
        EXPECT_EQ(read->GetPlacement(1)->GetFrameIndex(), 6);
        read->CleanUp();
    }
    file.Close();
}

TEST_F(ZANBasicEffectTest, ThePanelCommitsOnlyWhenAppliedAndKeepsTheFieldsItDoesNotShow)
{
    ZANFrameTestPanel& panel = OpenPanel();
    EXPECT_EQ(panel.Box()->GetValue(), 9);
    EXPECT_EQ(m_changed + m_changing, 0) << "showing the effect is no change of the user's";

    // Typing tells of a change in progress, and never writes into the effect.
    panel.Box()->SetWindowText("12");
    EXPECT_GT(m_changing, 0);
    EXPECT_EQ(m_changed, 0);
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));
    // Leaving the box is a change the dialog previews.
    panel.GetWnd()->SendMessage(MJMsg::Command,
                                MJMakeCommandParam(ZANFrameTestPanel::ms_speed_id, MJEN::KillFocus),
                                static_cast<std::intptr_t>(panel.Box()->GetHandle()));
    EXPECT_EQ(m_changed, 1);
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));

    // The preview copy takes the panel's value and adds nothing to the
    // project: no step, the edited effect as it was.
    const int steps = m_file.GetUndoList().GetTotalCommands();
    MJAutoInterface2<ZANEffect> preview = panel.CreatePreviewEffect();
    EXPECT_EQ(dynamic_cast<ZANFrameTestEffect&>(*preview).GetProperties(),
              Record(12, 1234, "kept"));
    EXPECT_EQ(m_file.GetUndoList().GetTotalCommands(), steps);
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));
    // The preview stays outside the instance, which still has the one effect.
    EXPECT_EQ(m_instance->GetTotalEffects(), 1);
    preview->CleanUp();

    CountingCommand command;
    panel.ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(m_effect->GetProperties(), Record(12, 1234, "kept"));
    // Takes the effect back to 9, but the box still shows 12.
    command.Undo();
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));

    // Applied untouched: the record equals the one in place, so the command
    // gets no action and no hint (and the dialog no empty step).
    panel.UpdateFromEffect();
    CountingCommand unchanged;
    panel.ApplyToEffect(&unchanged);
    unchanged.Commit();
    EXPECT_EQ(unchanged.GetTotalActions(), 0u);
    EXPECT_EQ(unchanged.GetTotalHints(), 0);
    EXPECT_EQ(m_effect->GetProperties(), Record(9, 1234, "kept"));
}

// A dial's steps arrive as commands of code 0, which are no clicks: a turn
// tells only that a value is being changed, and its release is the one
// change the dialog commits and previews.
TEST_F(ZANBasicEffectTest, ADialTurnedInTenStepsIsOneChangeWhenLetGo)
{
    // Starts at angle 0, where the first mouse press lands, so the turn runs from 0 to 90.
    SetRecord(Record(0, 1, "dial"));
    MJAutoPtr2<ZANEffectEditControl> control;
    ASSERT_TRUE(ZANDialTestPanel::MakeEditControl(m_effect.Get(), control));
    ASSERT_TRUE(control->Create(MJDrawRect(0, 0, 200, 150), &m_parent, this));
    MJAngleControl2* dial = dynamic_cast<ZANDialTestPanel&>(*control).GetDial();
    ASSERT_NE(dial, nullptr);
    std::vector<std::unique_ptr<CountingCommand>> commits;
    m_commits = &commits;
    // Forgets what opening the panel may have counted, so that only the turn is measured.
    m_changed = m_changing = 0;
    // Gives the screen point 40 pixels from the dial's middle at an angle: 0 is (90, 50) and 90 is
    // (50, 90) in the dial's coordinates. As y grows downwards, a larger angle lies further
    // clockwise.
    const auto at = [dial](int degrees)
    {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        return dial->ClientToScreen({50 + static_cast<int>(std::lround(40 * std::cos(radians))),
                                     50 + static_cast<int>(std::lround(40 * std::sin(radians)))});
    };
    MJInput::MouseMove(at(0));
    MJInput::MouseDown(MJMouseButton::Left, at(0));
    Pump();
    // The press may already turn the dial a degree: the ten steps follow.
    m_changing = 0;
    // Ten moves of 9 degrees, each pumped on its own so that it is handled before the next and
    // gives its own notice.
    for (int step = 1; step <= 10; ++step)
    {
        MJInput::MouseMove(at(step * 9));
        Pump();
    }
    EXPECT_EQ(m_changed, 0) << "no step of the turn is a change";
    EXPECT_EQ(m_changing, 10);
    EXPECT_TRUE(commits.empty());
    MJInput::MouseUp(MJMouseButton::Left, at(90));
    Pump();
    // The list is local to this test, so the owner lets go of it before it ends; a later change is
    // then only counted.
    m_commits = nullptr;
    EXPECT_EQ(m_changed, 1) << "the release is the one change";
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0]->GetTotalActions(), 1u);
    EXPECT_EQ(m_effect->GetProperties().m_speed, 90);
    // One undo goes back to 0, where the turn began, and not to 81, the step before the last.
    commits[0]->Undo();
    EXPECT_EQ(m_effect->GetProperties().m_speed, 0);
    control.Reset(nullptr);
}

TEST_F(ZANBasicEffectTest, APanelIsReusedForItsOwnClassAndReplacedForAnother)
{
    OpenPanel();
    ZANEffectEditControl* first = m_panel.Get();
    MJAutoInterface2<ZANFrameTestEffect> other(new ZANFrameTestEffect);
    // The open panel is of the class this effect wants, so no new one is made: the pointer stays
    // the same and only the effect behind it changes.
    EXPECT_FALSE(other->CreateEditControl(m_panel));
    EXPECT_EQ(m_panel.Get(), first);
    EXPECT_EQ(dynamic_cast<ZANFrameTestPanel&>(*m_panel).GetEffect(), other.Get());

    MJAutoInterface2<ZANTweenEffect> tween(new ZANTweenEffect);
    // The tween effect needs a panel of another class, so the holder's panel is replaced, and the
    // next call replaces it again on the way back.
    EXPECT_TRUE(tween->CreateEditControl(m_panel));
    EXPECT_NE(dynamic_cast<ZANTweenEffectControl*>(m_panel.Get()), nullptr);
    EXPECT_TRUE(m_effect->CreateEditControl(m_panel));
    EXPECT_EQ(dynamic_cast<ZANFrameTestPanel&>(*m_panel).GetEffect(), m_effect.Get());
    // The two effects made here are in no file, so the test cleans them up itself; TearDown sees
    // only to the fixture's effect.
    other->CleanUp();
    tween->CleanUp();
}
