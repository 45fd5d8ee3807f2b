// The effect dialog on a real display, run modally on an instance through
// its entry point and worked with the real mouse through the X server
// (xdotool): a category and a preset clicked, the preview collected into the
// player window, OK clicked; the effect is placed as one undoable step. The
// dialog is saved as a PNG before OK. Run under xvfb-run (ctest does when it
// is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-basic/views/xvfb/ZANEffectDialogCheckSupport.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
using D = ZANEffectPropertiesDialog;

class ZANEffectPropertiesDialogCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        ASSERT_TRUE(m_folder.IsCreated());
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        MJPreviewPlayer::UseScripted(true);
        m_app.SetAppName("ZANEffectPropertiesDialogCheck");
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        ZANTestEffect::RegisterAll(m_app);

        // One preset file: Curve's preset "Slow" of strength 7.
        ZANFile presets;
        MJAutoInterface2<ZANObject> shape(new ZANTestObject);
        presets.InsertObject(shape, 0, nullptr);
        MJAutoInterface2<ZANObjectInstance> sample(new ZANObjectInstance);
        sample->SetObject(shape);
        sample->SetInstanceName("Slow", nullptr);
        sample->InsertEffect(ZANMakeTestEffect(ZANTestCurve, {0, 30}, 60, 7), 0, nullptr);
        presets.GetScene(0)->GetTimeline()->InsertObjectInstance(sample, 0, nullptr);
        ASSERT_TRUE(presets.Save(m_folder.Join("Presets.hlx").c_str(), nullptr));
        ZANEffectPresetStore::SetPresetsFolder(m_folder.GetPath());

        MJAutoInterface2<ZANObject> object(new ZANTestObject);
        m_file.InsertObject(object, 0, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(object);
        m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(m_instance, 0, nullptr);
    }
    void TearDown() override
    {
        ZANEffectPresetStore::DestroyStore();
        ZANEffectPresetStore::SetPresetsFolder(std::string());
        MJPreviewPlayer::UseScripted(false);
    }

    // Runs the dialog modally, worked by the steps once it shows.
    using Step = MJDesktopDialogStep<D>;
    void RunWithDialog(std::vector<Step> steps)
    {
        MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); },
                                    std::move(steps));
    }

    ZANEditorApp m_app;
    OndrelTestFolder m_folder;
    ZANFile m_file;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    QString m_xdotool;
    MJDesktopPictures m_pictures{"ZANEffectPropertiesDialogCheck"};
};
} // namespace

// "Tweens" clicked in the category list, the preset "Slow" clicked in the
// grid, the preview shown, OK clicked: Curve placed with the preset's
// values, one "Set effect" step that undoes to no effect.
TEST_F(ZANEffectPropertiesDialogCheck, PresetChosenAndAppliedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    bool previewShown = false;
    RunWithDialog({ZANCheckClickCategory("Tweens"),
                   {[](D& dialog)
                    {
                        return ZANCheckSelectedCategory(dialog) == "Tweens" &&
                               dialog.GetPresetsGrid().GetItemCount() == 1;
                    },
                    [](D& dialog)
                    {
                        MJGridControl& grid = dialog.GetPresetsGrid();
                        return ZANCheckClickAt(
                            grid.ClientToScreen(ZANCheckCentre(grid.GetItemRect(0))));
                    }},
                   {[](D& dialog)
                    {
                        return dialog.GetPresetsGrid().GetSelectedItem() == 0 &&
                               dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
                    },
                    [&](D& dialog)
                    {
                        previewShown = dialog.GetPreviewWnd().GetTotalFrames() > 1;
                        MJDesktopSettle();
                        const QImage shot = MJDesktopShoot();
                        const MJDrawRect window = dialog.GetWindowRect();
                        EXPECT_TRUE(m_pictures.Save(
                            shot.copy(window.left, window.top, window.Width(), window.Height()),
                            "effect-dialog.png"));
                        return ZANCheckClickAt(
                            ZANCheckCentre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
                    }}});
    EXPECT_TRUE(previewShown);
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    auto& placed = dynamic_cast<ZANTestEffect&>(*m_instance->GetEffect(0));
    EXPECT_EQ(placed.m_kind, ZANTestCurve);
    EXPECT_EQ(placed.m_strength, 7);
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 1);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    undo.UndoCommand();
    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
}
