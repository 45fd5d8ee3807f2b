// The effect dialog on a real display with this plug-in loaded from its
// module, as the editor loads it, and worked with the real mouse through the
// X server (xdotool): "Tweens" clicked in the category list, "Normal" clicked
// in the effect list, the preview collected, OK clicked. The tween is placed
// as one undoable step. Likewise "Transition", "Fade", "Change Effect" and the
// "Hide-Show" radio button of the Fade's panel; and for a text, "Text",
// "Explode", its block settings dropped down, "Words" clicked and Return
// pressed in the popup. The dialog is saved as a PNG before OK. Run under
// xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "controls/MJDialogCombo.h"
#include "controls/MJDialogComboPopup.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIApp.h"

namespace
{
using D = ZANEffectPropertiesDialog;

class ZANBasicEffectsDialogCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        ASSERT_TRUE(m_folder.IsCreated());
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        MJPreviewPlayer::UseScripted(true);
        m_app.SetAppName("ZANBasicEffectsDialogCheck");
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        // The module beside this program, as the editor takes it on.
        m_plugIns.LoadPlugIn("ZANBasicEffects.so");
        ASSERT_EQ(m_plugIns.GetTotalPlugIns(), 1);
        ASSERT_TRUE(m_plugIns.TakeRegistrationFailures().empty());
        // No presets.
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

    static QStringList ClickAt(MJDrawPoint screen)
    {
        return {"mousemove", QString::number(screen.x), QString::number(screen.y), "click", "1"};
    }
    static MJDrawPoint Centre(const MJDrawRect& rect)
    {
        return MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    static std::string ListText(MJWnd& list, unsigned getCurSel, unsigned getText)
    {
        std::string text;
        const auto index = list.SendMessage(getCurSel);
        if (index >= 0)
            list.SendMessage(getText, static_cast<std::uintptr_t>(index),
                             reinterpret_cast<std::intptr_t>(&text));
        return text;
    }
    // A click on the category of that name in the dialog's category list.
    static QStringList ClickCategory(D& dialog, const char* category)
    {
        MJWnd& list = *dialog.GetDlgItem(D::CategoryListId);
        const std::string text = category;
        const auto index = list.SendMessage(MJLB::FindStringExact, static_cast<std::uintptr_t>(-1),
                                            reinterpret_cast<std::intptr_t>(&text));
        MJDrawRect item;
        list.SendMessage(MJLB::GetItemRect, static_cast<std::uintptr_t>(index),
                         reinterpret_cast<std::intptr_t>(&item));
        return ClickAt(list.ClientToScreen(Centre(item)));
    }
    // A click on the effect list's item of that index.
    static QStringList ClickEffect(D& dialog, int index)
    {
        MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
        MJDrawRect item;
        item.left = MJLVIR::Bounds;
        list.SendMessage(MJLVM::GetItemRect, static_cast<std::uintptr_t>(index),
                         reinterpret_cast<std::intptr_t>(&item));
        return ClickAt(list.ClientToScreen(Centre(item)));
    }
    static std::vector<std::string> EffectNames(D& dialog)
    {
        MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
        std::vector<std::string> names;
        const auto count = list.SendMessage(MJLVM::GetItemCount);
        for (std::intptr_t i = 0; i < count; ++i)
        {
            std::string text;
            MJLVItem item;
            item.mask = MJLVIF::Text;
            item.item = static_cast<int>(i);
            item.text = &text;
            list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
            names.push_back(text);
        }
        return names;
    }

    ZANEditorApp m_app;
    ZANPlugInList m_plugIns{static_cast<const char*>(MJUIApp::GetAppDirectory())};
    OndrelTestFolder m_folder;
    ZANFile m_file;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    QString m_xdotool;
    MJDesktopPictures m_pictures{"ZANBasicEffectsDialogCheck"};
};
} // namespace

TEST_F(ZANBasicEffectsDialogCheck, NormalTweenChosenWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    std::vector<std::string> effects;
    MJDesktopWorkModalDialog<D>(
        [&] { D::RunForInstance(m_instance, nullptr); },
        {{[](D& dialog)
          { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
          [](D& dialog) { return ClickCategory(dialog, "Tweens"); }},
         {[](D& dialog)
          {
              return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                              MJLB::GetText) == "Tweens" &&
                     dialog.GetDlgItem(D::EffectListId)->SendMessage(MJLVM::GetItemCount) > 0;
          },
          [&](D& dialog)
          {
              effects = EffectNames(dialog);
              return ClickEffect(dialog, 0);
          }},
         {[](D& dialog) { return dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1; },
          [&](D& dialog)
          {
              MJDesktopSettle();
              const QImage shot = MJDesktopShoot();
              const MJDrawRect window = dialog.GetWindowRect();
              EXPECT_TRUE(m_pictures.Save(
                  shot.copy(window.left, window.top, window.Width(), window.Height()),
                  "normal-tween-dialog.png"));
              return ClickAt(Centre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
          }}});
    // The plug-in's tweens built so far.
    EXPECT_EQ(effects, std::vector<std::string>{"Normal"});
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(m_instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 1);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    undo.UndoCommand();
    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
    undo.RedoCommand();
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(m_instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
}

TEST_F(ZANBasicEffectsDialogCheck, FadeChosenAndHideShowClickedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned HideShowId = 3006;
    const auto radio = [](D& dialog) -> MJWnd*
    {
        ZANEffectEditControl* panel = dialog.GetEditControl();
        return panel != nullptr && panel->GetWnd() != nullptr
                   ? panel->GetWnd()->GetDlgItem(HideShowId)
                   : nullptr;
    };
    std::vector<std::string> effects;
    MJDesktopWorkModalDialog<D>(
        [&] { D::RunForInstance(m_instance, nullptr); },
        {{[](D& dialog)
          { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
          [](D& dialog) { return ClickCategory(dialog, "Transition"); }},
         {[](D& dialog)
          {
              return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                              MJLB::GetText) == "Transition" &&
                     dialog.GetDlgItem(D::EffectListId)->SendMessage(MJLVM::GetItemCount) > 0;
          },
          [&](D& dialog)
          {
              effects = EffectNames(dialog);
              return ClickEffect(dialog, 0);
          }},
         // The panel shows once the chosen effect is taken on for editing.
         {[](D& dialog) { return dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1; },
          [](D& dialog) { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
         {[&](D& dialog) {
              return radio(dialog) != nullptr &&
                     dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
          },
          [&](D& dialog) { return ClickAt(Centre(radio(dialog)->GetWindowRect())); }},
         {[&](D& dialog)
          {
              return radio(dialog)->SendMessage(MJBM::GetCheck) != 0 &&
                     dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
          },
          [&](D& dialog)
          {
              MJDesktopSettle();
              const QImage shot = MJDesktopShoot();
              const MJDrawRect window = dialog.GetWindowRect();
              EXPECT_TRUE(m_pictures.Save(
                  shot.copy(window.left, window.top, window.Width(), window.Height()),
                  "fade-transition-dialog.png"));
              return ClickAt(Centre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
          }}});
    EXPECT_EQ(effects, (std::vector<std::string>{"Fade", "Reveal", "Scroll"}));
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> fade = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(fade->GetObjectFactory().GetName()), "Transition/Fade");
    // The effect's own panel, opened afresh, shows the direction it stored.
    MJWindowClass plain;
    plain.name = "ZANFadePanelParent";
    MJWindowManager::RegisterClass(plain);
    MJWnd parent;
    parent.CreateEx(0, plain.name, "", MJWS::Popup, MJDrawRect(0, 0, 600, 400), nullptr, 0);
    MJAutoPtr2<ZANEffectEditControl> panel;
    ASSERT_TRUE(fade->CreateEditControl(panel));
    ASSERT_TRUE(panel->Create(MJDrawRect(0, 0, 500, 300), &parent, nullptr));
    EXPECT_NE(panel->GetWnd()->GetDlgItem(HideShowId)->SendMessage(MJBM::GetCheck), 0);
    panel.Reset(nullptr);
    parent.DestroyWindow();
}

TEST_F(ZANBasicEffectsDialogCheck, ExplodeBlockSettingsChosenWithTheRealMouseAndKeyboard)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // A text in place of the plain object: only then are the text effects
    // offered.
    MJAutoInterface2<ZANObject> text(new ZANTextSourceTestObject("ab cd", 200));
    m_file.InsertObject(text, 1, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(text);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);
    // The block settings field of the panel (3090) and its popup's "Words"
    // (3034).
    constexpr unsigned BlockSettingsId = 3090;
    constexpr unsigned WordsId = 3034;
    const auto combo = [](D& dialog) -> MJDialogCombo*
    {
        ZANEffectEditControl* panel = dialog.GetEditControl();
        return panel != nullptr && panel->GetWnd() != nullptr
                   ? dynamic_cast<MJDialogCombo*>(panel->GetWnd()->GetDlgItem(BlockSettingsId))
                   : nullptr;
    };
    const auto words = [&](D& dialog) -> MJWnd*
    {
        MJDialogCombo* field = combo(dialog);
        return field != nullptr && field->GetPopup() != nullptr && field->IsDroppedDown()
                   ? field->GetPopup()->GetDlgItem(WordsId)
                   : nullptr;
    };
    std::vector<std::string> effects;
    MJDesktopWorkModalDialog<D>(
        [&] { D::RunForInstance(instance, nullptr); },
        {{[](D& dialog)
          { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
          [](D& dialog) { return ClickCategory(dialog, "Text"); }},
         {[](D& dialog)
          {
              return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                              MJLB::GetText) == "Text" &&
                     dialog.GetDlgItem(D::EffectListId)->SendMessage(MJLVM::GetItemCount) > 1;
          },
          [&](D& dialog)
          {
              effects = EffectNames(dialog);
              return ClickEffect(dialog, 1);
          }},
         {[](D& dialog) { return dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1; },
          [](D& dialog) { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
         {[&](D& dialog) {
              return combo(dialog) != nullptr &&
                     dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
          },
          [&](D& dialog) { return ClickAt(Centre(combo(dialog)->GetWindowRect())); }},
         {[&](D& dialog) { return words(dialog) != nullptr; },
          [&](D& dialog) { return ClickAt(Centre(words(dialog)->GetWindowRect())); }},
         // Return chooses in the popup, which closes.
         {[&](D& dialog)
          { return words(dialog) != nullptr && words(dialog)->SendMessage(MJBM::GetCheck) != 0; },
          [](D&) {
              return QStringList{"key", "Return"};
          }},
         {[&](D& dialog)
          {
              return combo(dialog) != nullptr && !combo(dialog)->IsDroppedDown() &&
                     dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
          },
          [&](D& dialog)
          {
              MJDesktopSettle();
              const QImage shot = MJDesktopShoot();
              const MJDrawRect window = dialog.GetWindowRect();
              EXPECT_TRUE(m_pictures.Save(
                  shot.copy(window.left, window.top, window.Width(), window.Height()),
                  "text-explode-dialog.png"));
              return ClickAt(Centre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
          }}},
        true);
    EXPECT_EQ(effects, (std::vector<std::string>{"Combination", "Explode"}));
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> explode = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(explode->GetObjectFactory().GetName()), "Text/Explode");
    // The effect's own panel, opened afresh, shows the words it stored.
    MJWindowClass plain;
    plain.name = "ZANExplodePanelParent";
    MJWindowManager::RegisterClass(plain);
    MJWnd parent;
    parent.CreateEx(0, plain.name, "", MJWS::Popup, MJDrawRect(0, 0, 600, 400), nullptr, 0);
    MJAutoPtr2<ZANEffectEditControl> panel;
    ASSERT_TRUE(explode->CreateEditControl(panel));
    ASSERT_TRUE(panel->Create(MJDrawRect(0, 0, 500, 340), &parent, nullptr));
    auto* field = dynamic_cast<MJDialogCombo*>(panel->GetWnd()->GetDlgItem(BlockSettingsId));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->DropDown());
    EXPECT_NE(field->GetPopup()->GetDlgItem(WordsId)->SendMessage(MJBM::GetCheck), 0);
    field->CancelPopup();
    panel.Reset(nullptr);
    parent.DestroyWindow();
}
