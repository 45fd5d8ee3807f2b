// The effect dialog driven through its own controls, over a presets folder
// of the test's own and the player's scripted stand-in: what it opens on,
// what each way of applying leaves in the document and its undo list, and
// how the live preview is rebuilt and collected.

#include "editor-basic/views/ZANEffectPropertiesDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "controls/testing/MJLabelFit.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPreviewBuilder.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSFile.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
using D = ZANEffectPropertiesDialog;

class ZANEffectPropertiesDialogTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        MJPreviewPlayer::UseScripted(true);
        MJDialogService::SetScript(&m_script);
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        ZANTestEffect::RegisterAll(m_app);
        ASSERT_TRUE(m_folder.IsCreated());
        // Curve's presets become "Slow" alone; Fade has none and is set up in its panel.
        WritePresets("Presets.hlx", {{"Slow", ZANMakeTestEffect(ZANTestCurve, {0, 30}, 60, 7)},
                                     {"NoPresets", ZANMakeTestEffect(ZANTestFade, {0}, 10, 0)}});
        ZANEffectPresetStore::DestroyStore();
        ZANEffectPresetStore::SetPresetsFolder(m_folder.GetPath());

        MJAutoInterface2<ZANObject> object(new ZANTestObject);
        object->SetObjectName("Shape", nullptr);
        m_document.InsertObject(object, 0, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(object);
        Timeline()->InsertObjectInstance(m_instance, 0, nullptr);
        Timeline()->InsertFrames(60 - Timeline()->GetTotalFrames(), 0, nullptr);
    }
    void TearDown() override
    {
        m_dialog.reset();
        ZANEffectPresetStore::DestroyStore();
        ZANEffectPresetStore::SetPresetsFolder(std::string());
        MJDialogService::SetScript(nullptr);
        MJPreviewPlayer::UseScripted(false);
        MJGuiTest::TearDown();
    }

    void WritePresets(
        const std::string& name,
        const std::vector<std::pair<const char*, MJAutoInterface2<ZANTestEffect>>>& samples)
    {
        ZANFile file;
        MJAutoInterface2<ZANObject> definition(new ZANTestObject);
        file.InsertObject(definition, 0, nullptr);
        int index = 0;
        for (const auto& [instanceName, effect] : samples)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(definition);
            instance->SetInstanceName(instanceName, nullptr);
            instance->InsertEffect(effect, 0, nullptr);
            file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, index++, nullptr);
        }
        ASSERT_TRUE(file.Save(m_folder.Join(name).c_str(), nullptr));
    }

    ZANTimeline* Timeline() { return m_document.GetScene(0)->GetTimeline(); }

    void OpenOnInstance()
    {
        m_dialog = std::make_unique<D>(m_instance);
        ASSERT_TRUE(m_dialog->Create());
        m_dialog->ShowWindow(MJShow::ShowNormal);
    }
    void OpenOnEffect(MJAutoInterface2<ZANEffect> effect)
    {
        m_dialog = std::make_unique<D>(effect);
        ASSERT_TRUE(m_dialog->Create());
        m_dialog->ShowWindow(MJShow::ShowNormal);
    }

    MJWnd& Item(unsigned id) { return *m_dialog->GetDlgItem(id); }
    std::string Text(unsigned id) { return Item(id).GetWindowText(); }
    void Click(unsigned id) { Item(id).SendMessage(MJBM::Click); }
    void Key(unsigned id, unsigned key) { Item(id).SendMessage(MJMsg::KeyDown, key, 0); }

    std::string SelectedCategory()
    {
        const auto index = Item(D::CategoryListId).SendMessage(MJLB::GetCurSel);
        std::string text;
        Item(D::CategoryListId)
            .SendMessage(MJLB::GetText, static_cast<std::uintptr_t>(index),
                         reinterpret_cast<std::intptr_t>(&text));
        return text;
    }
    std::string SelectedEffect()
    {
        const auto item =
            Item(D::EffectListId)
                .SendMessage(MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected);
        std::string text;
        MJLVItem data;
        data.mask = MJLVIF::Text;
        data.item = static_cast<int>(item);
        data.text = &text;
        Item(D::EffectListId)
            .SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&data));
        return text;
    }
    // Moves the category list's selection by keys until it shows the name.
    void ChooseCategory(const std::string& name)
    {
        Key(D::CategoryListId, MJVK::Home);
        for (int i = 0; i < 8 && SelectedCategory() != name; ++i)
            Key(D::CategoryListId, MJVK::Down);
        ASSERT_EQ(SelectedCategory(), name);
    }
    MJComboBox& Combo() { return dynamic_cast<MJComboBox&>(Item(D::PresetsComboId)); }
    // Selects the preset in the edit mode's combo as a choice from its list.
    void ChoosePresetInCombo(const std::string& name)
    {
        Combo().SetCurSel(static_cast<int>(
            Combo().SendMessage(MJCB::FindStringExact, static_cast<std::uintptr_t>(-1),
                                reinterpret_cast<std::intptr_t>(&name))));
        m_dialog->SendMessage(MJMsg::Command,
                              MJMakeCommandParam(D::PresetsComboId, MJCBN::SelChange),
                              Combo().GetHandle());
    }
    std::string ComboText()
    {
        const int index = Combo().GetCurSel();
        return index < 0 ? std::string() : Combo().GetLBText(index);
    }

    std::vector<std::string> Steps()
    {
        std::vector<std::string> steps;
        ZANUndoList& undo = m_document.GetUndoList();
        for (int i = 0; i < undo.GetCurrentCommandIndex(); ++i)
            steps.push_back(static_cast<const char*>(undo.GetCommandDescription(i)));
        return steps;
    }
    ZANTestEffect& EffectAt(int index)
    {
        return dynamic_cast<ZANTestEffect&>(*m_instance->GetEffect(index));
    }

    // Collects on timer 7 until the preview with the id is shown.
    void CollectUntilShown(int id)
    {
        for (int i = 0; i < 20000 && m_dialog->GetShownRequestId() != id; ++i)
        {
            m_dialog->SendMessage(MJMsg::Timer, D::CollectTimerId, 0);
            std::this_thread::yield();
        }
        ASSERT_EQ(m_dialog->GetShownRequestId(), id);
    }

    MJDialogScript m_script;
    ZANEditorApp m_app;
    OndrelTestFolder m_folder;
    ZANFile m_document;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    std::unique_ptr<D> m_dialog;
};
} // namespace

// Without an effect the dialog opens on the first category by name and its
// first effect; with one in force at the selected frame, on its category and
// type, even when that type is not the first of its list.
TEST_F(ZANEffectPropertiesDialogTest, OpensOnTheEffectInForce)
{
    OpenOnInstance();
    EXPECT_EQ(m_dialog->GetWindowText(), "Choose Effect");
    EXPECT_EQ(Text(D::EditId), "Edit Effect");
    EXPECT_EQ(SelectedCategory(), "");
    EXPECT_EQ(SelectedEffect(), "Rooted");
    EXPECT_EQ(m_dialog->GetKeptLength(), -1);
    m_dialog.reset();

    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestLower, {0, 4}, 10, 0), 0, nullptr);
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {20, 25}, 10, 0), 1, nullptr);
    Timeline()->GetFrameSelection().Select(22, 22);
    OpenOnInstance();
    EXPECT_EQ(SelectedCategory(), "Tweens");
    EXPECT_EQ(SelectedEffect(), "Curve");
    // The preset file's first preset took the place of "Default".
    ASSERT_EQ(m_dialog->GetPresetsGrid().GetItemCount(), 1);
    EXPECT_EQ(m_dialog->GetPresetsGrid().GetItemText(0), "Slow");
}

// A type without presets says so, hides the grid, disables the check box,
// and OK applies a fresh effect of 40 frames as one "Set effect" step.
TEST_F(ZANEffectPropertiesDialogTest, TypeWithoutPresetsAppliesAFreshEffect)
{
    OpenOnInstance();
    ChooseCategory("Basic");
    EXPECT_EQ(SelectedEffect(), "Fade");
    EXPECT_EQ(Text(D::PresetsLabelId), "Fade Effect has no presets. You must click 'Edit Effect' "
                                       "to set it up for your object");
    EXPECT_FALSE(m_dialog->GetPresetsGrid().IsWindowVisible());
    EXPECT_FALSE(Item(D::EndTweenId).IsWindowEnabled());

    Click(MJDialog::IdOK);
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(EffectAt(0).m_kind, ZANTestFade);
    EXPECT_EQ(EffectAt(0).GetEffectLength(), ZANEffectPresetStore::ms_new_effect_length);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set effect"});
}

// A tween chosen inside an earlier tween asks first: Cancel leaves the
// document and its undo list as they were, OK applies.
TEST_F(ZANEffectPropertiesDialogTest, TweenWarningCancelLeavesTheDocument)
{
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 10}, 20, 3), 0, nullptr);
    Timeline()->GetFrameSelection().Select(5, 5);
    OpenOnInstance();
    m_script.AnswerMessageBox(MJID::Cancel);
    Click(MJDialog::IdOK);
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.GetMessageBoxes()[0].text,
              "Key frames from this tween effect will replace keyframe in the existing tween.\n"
              "Continue? (Operation can be undone)");
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(EffectAt(0).m_strength, 3);

    m_dialog.reset();
    OpenOnInstance();
    m_script.AnswerMessageBox(MJID::OK);
    Click(MJDialog::IdOK);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set effect"});
}

// Only a dialog opened on an effect keeps its length: presets applied from
// its combo take the edited effect's 12 frames; choose mode places them as
// they are.
TEST_F(ZANEffectPropertiesDialogTest, KeptLengthScalesOnlyInEditMode)
{
    OpenOnInstance();
    ChooseCategory("Tweens");
    Click(MJDialog::IdOK);
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(EffectAt(0).m_strength, 7);
    EXPECT_EQ(EffectAt(0).GetEffectLength(), 60);

    m_dialog.reset();
    m_instance->RemoveAllEffects();
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 6}, 12, 1), 0, nullptr);
    OpenOnEffect(m_instance->GetEffect(0));
    EXPECT_EQ(m_dialog->GetWindowText(), "Tweens/Curve Effect Properties");
    EXPECT_EQ(m_dialog->GetKeptLength(), 12);
    ChoosePresetInCombo("Slow");
    auto* applied = dynamic_cast<ZANTestEffect*>(m_dialog->GetEffect().Get());
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->GetObjectInstance().Get(), m_instance.Get());
    EXPECT_EQ(applied->m_strength, 7);
    EXPECT_EQ(applied->GetEffectLength(), 12);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Set effect", "Set effect"}));
    EXPECT_EQ(m_dialog->GetMode(), D::EditMode);
}

// The pseudo-item leaves while the drop-down is open and comes back, chosen,
// when it closes without a choice; edit, choose and edit again fills the
// combo anew with it.
TEST_F(ZANEffectPropertiesDialogTest, ChoosePresetComesBackAfterTheDropDown)
{
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 6}, 12, 1), 0, nullptr);
    OpenOnEffect(m_instance->GetEffect(0));
    EXPECT_EQ(ComboText(), D::ms_choose_preset);
    EXPECT_EQ(Combo().GetCount(), 2);
    Combo().ShowDropDown(true);
    EXPECT_EQ(Combo().GetCount(), 1);
    EXPECT_EQ(Combo().GetCurSel(), -1);
    Combo().ShowDropDown(false);
    EXPECT_EQ(ComboText(), D::ms_choose_preset);
    EXPECT_EQ(Combo().GetCount(), 2);
    EXPECT_TRUE(Steps().empty());

    Click(D::EditId); // commits (nothing changed: no step) and goes to choose mode
    EXPECT_EQ(m_dialog->GetMode(), D::ChooseMode);
    EXPECT_TRUE(Steps().empty());
    Click(D::EditId); // applies the chosen preset and edits it
    EXPECT_EQ(m_dialog->GetMode(), D::EditMode);
    EXPECT_EQ(ComboText(), D::ms_choose_preset);
}

// Every label of the dialog shows its whole text in both modes, the preview
// bar's time and frame among them once a preview is shown.
TEST_F(ZANEffectPropertiesDialogTest, EveryLabelShowsItsWholeText)
{
    OpenOnInstance();
    ChooseCategory("Tweens");
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(MJLabelFit::FindCutLabels(*m_dialog), std::vector<std::string>{});
    Click(D::EditId);
    ASSERT_EQ(m_dialog->GetMode(), D::EditMode);
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(MJLabelFit::FindCutLabels(*m_dialog), std::vector<std::string>{});
}

// Every step the dialog leaves takes back something that changed: an edit
// committed untouched adds none, a preset chosen in the combo adds its "Set
// effect" and nothing more, and only a changed panel adds "Edit Curve
// Effect".
TEST_F(ZANEffectPropertiesDialogTest, OKLeavesAStepOnlyForAChange)
{
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> steps;
        int length;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}, 12},
        {"a preset chosen", [this] { ChoosePresetInCombo("Slow"); }, {"Set effect"}, 12},
        {"the length typed",
         [this]
         {
             auto* panel = dynamic_cast<ZANTestEffectEditControl*>(m_dialog->GetEditControl());
             ASSERT_NE(panel, nullptr);
             panel->Box().SetValue(30, true);
         },
         {"Edit Curve Effect"},
         30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_dialog.reset();
        m_document.GetUndoList().ClearUndoList();
        m_instance->RemoveAllEffects();
        m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 6}, 12, 1), 0, nullptr);
        OpenOnEffect(m_instance->GetEffect(0));
        c.act();
        Click(MJDialog::IdOK);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(m_instance->GetEffect(0)->GetEffectLength(), c.length);
        // Each step undoes to the effect the dialog opened on.
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            m_document.GetUndoList().UndoCommand();
        EXPECT_EQ(m_instance->GetEffect(0)->GetEffectLength(), 12);
        EXPECT_EQ(EffectAt(0).m_strength, 1);
    }
}

// Typing in the panel rebuilds the preview once, 1000 ms after the last key
// on the program clock; OK then writes the typed length as "Edit Curve
// Effect".
TEST_F(ZANEffectPropertiesDialogTest, TypingRebuildsOnceAfterTheLastChange)
{
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 6}, 12, 1), 0, nullptr);
    OpenOnEffect(m_instance->GetEffect(0));
    auto* panel = dynamic_cast<ZANTestEffectEditControl*>(m_dialog->GetEditControl());
    ASSERT_NE(panel, nullptr);
    const int before = m_dialog->GetNextRequestId();
    panel->Box().SetWindowText("");
    for (char digit : std::string("24"))
    {
        panel->Box().SendMessage(MJMsg::Char, static_cast<unsigned>(digit), 0);
        MJOSClock::AdvanceTestTime(600);
        Pump();
    }
    EXPECT_EQ(m_dialog->GetNextRequestId(), before);
    EXPECT_TRUE(m_dialog->IsRebuildTimerRunning());
    MJOSClock::AdvanceTestTime(400);
    Pump();
    EXPECT_EQ(m_dialog->GetNextRequestId(), before + 1);
    EXPECT_FALSE(m_dialog->IsRebuildTimerRunning());
    MJOSClock::AdvanceTestTime(5000);
    Pump();
    EXPECT_EQ(m_dialog->GetNextRequestId(), before + 1);

    Click(MJDialog::IdOK);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Edit Curve Effect"});
    EXPECT_EQ(EffectAt(0).GetEffectLength(), 24);
}

// Cancel, Escape and the close box each leave the project as it was before
// the dialog: steps the dialog committed on the way (Edit Effect on a new
// effect, Change Effect, a preset chosen in edit mode) are taken back and
// leave neither an undo nor a redo step, and the preview's scratch file goes
// with the dialog.
TEST_F(ZANEffectPropertiesDialogTest, CancelLeavesTheProjectAsItWas)
{
    struct Route
    {
        const char* name;
        void (*cancel)(D& dialog);
    };
    const Route routes[] = {
        {"Cancel", [](D& dialog) { ASSERT_TRUE(MJClickControl(dialog, MJDialog::IdCancel)); }},
        {"Escape",
         [](D& dialog)
         {
             dialog.GetDlgItem(D::EditId)->SetFocus();
             MJPressKey(MJVK::Escape);
         }},
        {"close box",
         [](D& dialog)
         {
             dialog.SendMessage(MJMsg::SysCommand, MJSysCommandClose, 0);
             MJGuiPump();
         }},
    };
    struct Path
    {
        const char* name;
        bool onEffect; // opened on the effect in force, not on the instance
        std::function<void()> steps;
    };
    const Path paths[] = {
        {"Add, Edit Effect", false,
         [this]
         {
             ChooseCategory("Tweens");
             Click(D::EditId);
         }},
        {"Change Effect, another type, Edit Effect", true,
         [this]
         {
             Click(D::EditId); // commits the edit and goes to choose mode
             ChooseCategory("Tweens");
             Click(D::EditId);
         }},
        {"a preset chosen in edit mode", true, [this] { ChoosePresetInCombo("Slow"); }},
    };
    ZANUndoList& undo = m_document.GetUndoList();
    for (const Path& path : paths)
        for (const Route& route : routes)
        {
            SCOPED_TRACE(std::string(path.name) + ", then " + route.name);
            m_dialog.reset();
            m_instance->RemoveAllEffects();
            undo.ClearUndoList();
            // A step of the user's own comes first: it must stay.
            MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
            holder->SetDescription("Earlier");
            MJEditor::MJCommand* earlier = undo.StartCommand(holder);
            m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 6}, 12, 4), 0, earlier);
            undo.CommitCommand(earlier);
            // Past the earlier tween, so that no question about replacing it comes.
            Timeline()->GetFrameSelection().Select(30, 30);
            if (path.onEffect)
                OpenOnEffect(m_instance->GetEffect(0));
            else
                OpenOnInstance();
            const std::string preview = m_dialog->GetPreviewPath();
            path.steps();
            EXPECT_GT(undo.GetTotalCommands(), 1);

            route.cancel(*m_dialog);
            EXPECT_FALSE(m_dialog->IsWindowVisible());
            EXPECT_EQ(Steps(), std::vector<std::string>{"Earlier"});
            EXPECT_EQ(undo.GetTotalCommands(), 1);
            ASSERT_EQ(m_instance->GetTotalEffects(), 1);
            EXPECT_EQ(EffectAt(0).m_kind, ZANTestCurve);
            EXPECT_EQ(EffectAt(0).m_strength, 4);
            EXPECT_EQ(EffectAt(0).GetEffectLength(), 12);
            m_dialog.reset();
            if (!preview.empty())
            {
                EXPECT_FALSE(MJOSFile::Exists(preview));
            }
            // What was taken back is not there to redo either.
            undo.RedoCommand();
            EXPECT_EQ(Steps(), std::vector<std::string>{"Earlier"});
        }
}

// The dialog's steps are taken back, not the project's saved state: a project
// saved before the dialog is unmodified after its Cancel.
TEST_F(ZANEffectPropertiesDialogTest, CancelKeepsASavedProjectUnmodified)
{
    ZANUndoList& undo = m_document.GetUndoList();
    undo.SetSaved();
    OpenOnInstance();
    ChooseCategory("Tweens");
    Click(D::EditId);
    EXPECT_TRUE(undo.IsModified());
    ASSERT_TRUE(MJClickControl(*m_dialog, MJDialog::IdCancel));
    EXPECT_FALSE(undo.IsModified());
    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
}

// A new preview keeps the player's time and play state; a preview whose id
// was shown already is not loaded again.
TEST_F(ZANEffectPropertiesDialogTest, NewPreviewKeepsPlayStateAndTime)
{
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 20}, 40, 1), 0, nullptr);
    OpenOnEffect(m_instance->GetEffect(0));
    ASSERT_TRUE(m_dialog->IsPreviewAvailable());
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    MJFlashPreviewWnd& player = m_dialog->GetPreviewWnd();
    ASSERT_GT(player.GetTotalFrames(), 10);
    player.GotoFrame(6);
    player.Stop();

    m_dialog->EffectChanged(m_dialog->GetEditControl());
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(player.CurrentFrame(), 6);
    EXPECT_EQ(player.IsPlaying(), 0);

    player.GotoFrame(3);
    player.Play();
    m_dialog->EffectChanged(m_dialog->GetEditControl());
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(player.CurrentFrame(), 3);
    EXPECT_NE(player.IsPlaying(), 0);

    // The same finished preview again: the player is left alone.
    player.GotoFrame(8);
    player.Stop();
    m_dialog->SendMessage(MJMsg::Timer, D::CollectTimerId, 0);
    EXPECT_EQ(player.CurrentFrame(), 8);
}

// A document that says 0 frames a second (files read as 1; the model takes
// what it is given): the preview still plays at the preview movie's own
// rate, a new preview keeps the player's frame, and the edit commits.
TEST_F(ZANEffectPropertiesDialogTest, ADocumentAtZeroFramesASecondPreviewsAndApplies)
{
    ZANMovieProperties properties = m_document.GetMovieProperties();
    properties.SetFrameRate(0);
    m_document.SetMovieProperties(properties, nullptr);
    m_instance->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 20}, 40, 1), 0, nullptr);
    OpenOnEffect(m_instance->GetEffect(0));
    ASSERT_TRUE(m_dialog->IsPreviewAvailable());
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(m_dialog->GetFrameRate(), ZANMovieProperties().GetFrameRate());
    MJFlashPreviewWnd& player = m_dialog->GetPreviewWnd();
    ASSERT_GT(player.GetTotalFrames(), 10);
    player.GotoFrame(7);
    player.Stop();

    m_dialog->EffectChanged(m_dialog->GetEditControl());
    CollectUntilShown(m_dialog->GetNextRequestId() - 1);
    EXPECT_EQ(player.CurrentFrame(), 7);
    auto* panel = dynamic_cast<ZANTestEffectEditControl*>(m_dialog->GetEditControl());
    ASSERT_NE(panel, nullptr);
    panel->Box().SetValue(30, true);
    Click(D::EditId); // commits the edit
    EXPECT_EQ(Steps(), std::vector<std::string>{"Edit Curve Effect"});
}

// Preset files that added nothing are named to the user once, not by every
// dialog.
TEST_F(ZANEffectPropertiesDialogTest, RefusedPresetFilesAreShownOnce)
{
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(m_folder.Join("Broken.hlx"), "not a project"));
    OpenOnInstance();
    ASSERT_EQ(m_script.GetMessageBoxes().size(), 1u);
    EXPECT_NE(m_script.GetMessageBoxes()[0].text.find("Broken.hlx"), std::string::npos);
    m_dialog.reset();
    OpenOnInstance();
    EXPECT_EQ(m_script.GetMessageBoxes().size(), 1u);
}

// Edit on a type without a panel applies the effect and then closes the
// dialog (nothing to edit); the applied step stays.
TEST_F(ZANEffectPropertiesDialogTest, TypeWithoutPanelClosesAfterApplying)
{
    OpenOnInstance();
    ChooseCategory("Basic");
    Click(D::EditId);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    EXPECT_EQ(m_dialog->GetEditControl(), nullptr);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set effect"});
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(EffectAt(0).m_kind, ZANTestFade);
}

// A double click on an effect does what OK does.
TEST_F(ZANEffectPropertiesDialogTest, DoubleClickOnAnEffectApplies)
{
    OpenOnInstance();
    ChooseCategory("Tweens");
    MJDrawRect item;
    item.left = MJLVIR::Bounds;
    Item(D::EffectListId)
        .SendMessage(MJLVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&item));
    const MJDrawPoint centre((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    MJClickAt(Item(D::EffectListId), centre);
    EXPECT_TRUE(m_dialog->IsWindowVisible()); // one click only shows the presets
    MJClickAt(Item(D::EffectListId), centre);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(EffectAt(0).m_strength, 7);
}
