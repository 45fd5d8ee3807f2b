// The effect dialog on a real display with this plug-in loaded from its
// module, as the editor loads it, and worked with the real mouse through the
// X server (xdotool): "Tweens" clicked in the category list, "Normal" clicked
// in the effect list, the preview collected, OK clicked. The tween is placed
// as one undoable step. Likewise "Transition", "Fade", "Change Effect" and the
// "Hide-Show" radio button of the Fade's panel; "Reveal" with its direction
// dial dragged round to the top; "Shape" with its grid ticked and a number
// typed into its columns box; and for a text, "Text", "Explode", its block
// settings dropped down, "Words" clicked and Return pressed in the popup.
// The dialog is saved as a PNG before OK. Run under xvfb-run (ctest does
// when it is installed).

#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic-effects/morph/tests/MorphTestChooser.h"
#include "controls/MJAngleControl2.h"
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
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/controls/MJTabCtrl.h"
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
    // A click on the effect list's item of that name (nothing when the list
    // has none): new types take their places in the list without moving
    // what a check chooses.
    static QStringList ClickEffect(D& dialog, const std::string& name)
    {
        const int index = EffectIndex(dialog, name);
        return index >= 0 ? ClickEffect(dialog, index) : QStringList{};
    }
    // The index of the effect list's item of that name; -1 without one.
    static int EffectIndex(D& dialog, const std::string& name)
    {
        const std::vector<std::string> names = EffectNames(dialog);
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
    static bool Lists(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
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

    using Step = MJDesktopDialogStep<D>;

    // The chosen effect is shown and nothing more is asked of the preview.
    static bool Settled(D& dialog)
    {
        return dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
    }
    // The control of the effect's panel; null before the panel shows.
    static MJWnd* PanelControl(D& dialog, unsigned id)
    {
        ZANEffectEditControl* panel = dialog.GetEditControl();
        return panel != nullptr && panel->GetWnd() != nullptr ? panel->GetWnd()->GetDlgItem(id)
                                                              : nullptr;
    }
    // The steps to the panel of the category's effect of that index: the
    // category clicked, the effect clicked (names receives the category's
    // effects) and "Change Effect" clicked.
    static std::vector<Step> OpenPanel(const std::string& category, int index,
                                       std::vector<std::string>& names)
    {
        return {
            {[](D& dialog)
             { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
             [category](D& dialog)
             {
                 MJWnd& list = *dialog.GetDlgItem(D::CategoryListId);
                 const auto found =
                     list.SendMessage(MJLB::FindStringExact, static_cast<std::uintptr_t>(-1),
                                      reinterpret_cast<std::intptr_t>(&category));
                 MJDrawRect item;
                 list.SendMessage(MJLB::GetItemRect, static_cast<std::uintptr_t>(found),
                                  reinterpret_cast<std::intptr_t>(&item));
                 return ClickAt(list.ClientToScreen(Centre(item)));
             }},
            {[category, index](D& dialog)
             {
                 return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                                 MJLB::GetText) == category &&
                        dialog.GetDlgItem(D::EffectListId)->SendMessage(MJLVM::GetItemCount) >
                            index;
             },
             [index, &names](D& dialog)
             {
                 names = EffectNames(dialog);
                 MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
                 MJDrawRect item;
                 item.left = MJLVIR::Bounds;
                 list.SendMessage(MJLVM::GetItemRect, static_cast<std::uintptr_t>(index),
                                  reinterpret_cast<std::intptr_t>(&item));
                 return ClickAt(list.ClientToScreen(Centre(item)));
             }},
            // The panel shows once the chosen effect is taken on for editing.
            {Settled, [](D& dialog)
             { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
        };
    }
    // The last step: once ready, the dialog saved as a picture and OK clicked.
    Step SaveAndClickOK(std::function<bool(D&)> ready, std::string picture)
    {
        return {
            std::move(ready), [this, picture](D& dialog)
            {
                MJDesktopSettle();
                const QImage shot = MJDesktopShoot();
                const MJDrawRect window = dialog.GetWindowRect();
                EXPECT_TRUE(m_pictures.Save(
                    shot.copy(window.left, window.top, window.Width(), window.Height()), picture));
                return ClickAt(Centre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
            }};
    }
    // The effect's own panel, opened afresh in a window of its own, for the
    // check to look at.
    static void InOwnPanel(ZANEffect& effect, const std::function<void(MJWnd& page)>& check)
    {
        static const bool registered = []
        {
            MJWindowClass plain;
            plain.name = "ZANEffectPanelParent";
            MJWindowManager::RegisterClass(plain);
            return true;
        }();
        (void)registered;
        MJWnd parent;
        parent.CreateEx(0, "ZANEffectPanelParent", "", MJWS::Popup, MJDrawRect(0, 0, 600, 400),
                        nullptr, 0);
        MJAutoPtr2<ZANEffectEditControl> panel;
        ASSERT_TRUE(effect.CreateEditControl(panel));
        ASSERT_TRUE(panel->Create(MJDrawRect(0, 0, 500, 300), &parent, nullptr));
        check(*panel->GetWnd());
        panel.Reset(nullptr);
        parent.DestroyWindow();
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
                     EffectIndex(dialog, "Normal") >= 0;
          },
          [&](D& dialog)
          {
              effects = EffectNames(dialog);
              return ClickEffect(dialog, "Normal");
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
    // "Normal" is one of the plug-in's tweens, whichever others are listed.
    EXPECT_TRUE(Lists(effects, "Normal"));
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
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Transition", 0, effects);
    steps.push_back(
        {[](D& dialog) { return PanelControl(dialog, HideShowId) != nullptr && Settled(dialog); },
         [](D& dialog)
         { return ClickAt(Centre(PanelControl(dialog, HideShowId)->GetWindowRect())); }});
    steps.push_back(SaveAndClickOK(
        [](D& dialog) {
            return PanelControl(dialog, HideShowId)->SendMessage(MJBM::GetCheck) != 0 &&
                   Settled(dialog);
        },
        "fade-transition-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    EXPECT_EQ(effects, (std::vector<std::string>{"Fade", "Reveal", "Scroll", "Shape"}));
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> fade = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(fade->GetObjectFactory().GetName()), "Transition/Fade");
    // The effect's own panel, opened afresh, shows the direction it stored.
    InOwnPanel(*fade, [&](MJWnd& page)
               { EXPECT_NE(page.GetDlgItem(HideShowId)->SendMessage(MJBM::GetCheck), 0); });
}

TEST_F(ZANBasicEffectsDialogCheck, RevealDialDraggedRoundWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned DialId = 3000;
    const auto angle = [](D& dialog)
    { return dynamic_cast<MJAngleControl2*>(PanelControl(dialog, DialId))->GetAngle(); };
    // A point a third of the dial's size out from its centre in the
    // direction (clockwise from the right), on the screen.
    const auto towards = [](D& dialog, double degrees)
    {
        const MJDrawRect rect = PanelControl(dialog, DialId)->GetWindowRect();
        const MJDrawPoint centre = Centre(rect);
        const double radius = std::min(rect.Width(), rect.Height()) / 3.0;
        const double radians = degrees * 3.14159265358979 / 180;
        return MJDrawPoint(centre.x + static_cast<int>(std::lround(radius * std::cos(radians))),
                           centre.y + static_cast<int>(std::lround(radius * std::sin(radians))));
    };
    int pressed = -1;
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Transition", 1, effects);
    // The Reveal's dial points left (from the left). Pressed below the
    // centre, dragged round past the right to the top, and let go.
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, DialId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         pressed = angle(dialog);
                         QStringList drag;
                         const MJDrawPoint start = towards(dialog, 90);
                         drag << "mousemove" << QString::number(start.x) << QString::number(start.y)
                              << "mousedown"
                              << "1";
                         for (const double degrees : {45.0, 0.0, -45.0, -90.0})
                         {
                             const MJDrawPoint at = towards(dialog, degrees);
                             drag << "mousemove" << QString::number(at.x) << QString::number(at.y);
                         }
                         drag << "mouseup"
                              << "1";
                         return drag;
                     }});
    steps.push_back(SaveAndClickOK([&](D& dialog)
                                   { return angle(dialog) == 270 && Settled(dialog); },
                                   "reveal-dial-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_EQ(effects[1], "Reveal");
    EXPECT_EQ(pressed, 180) << "the default, from the left, points left";
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> reveal = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(reveal->GetObjectFactory().GetName()),
                 "Transition/Reveal");
    // The effect's own panel, opened afresh, points its dial up: the angle
    // stored is the one dragged to (from the top).
    InOwnPanel(*reveal,
               [&](MJWnd& page)
               {
                   auto* dial = dynamic_cast<MJAngleControl2*>(page.GetDlgItem(DialId));
                   ASSERT_NE(dial, nullptr);
                   EXPECT_EQ(dial->GetAngle(), 270);
               });
}

TEST_F(ZANBasicEffectsDialogCheck, ShapeGridTickedAndColumnsTypedWithTheRealMouseAndKeys)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned HideId = 3002, GridId = 3009, ColumnsId = 3011, RowsId = 3013;
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Transition", 3, effects);
    // The grid ticked opens the columns box; the box clicked, its 1 deleted
    // and 3 typed; "Hide" clicked leaves the box.
    steps.push_back(
        {[](D& dialog) { return PanelControl(dialog, GridId) != nullptr && Settled(dialog); },
         [](D& dialog) { return ClickAt(Centre(PanelControl(dialog, GridId)->GetWindowRect())); }});
    steps.push_back(
        {[](D& dialog)
         { return PanelControl(dialog, ColumnsId)->IsWindowEnabled() && Settled(dialog); },
         [](D& dialog)
         {
             QStringList keys = ClickAt(Centre(PanelControl(dialog, ColumnsId)->GetWindowRect()));
             keys << "key"
                  << "End"
                  << "BackSpace"
                  << "type"
                  << "3";
             return keys;
         }});
    steps.push_back(
        {[](D& dialog) { return PanelControl(dialog, ColumnsId)->GetWindowText() == "3"; },
         [](D& dialog) { return ClickAt(Centre(PanelControl(dialog, HideId)->GetWindowRect())); }});
    steps.push_back(SaveAndClickOK(
        [](D& dialog) {
            return PanelControl(dialog, HideId)->SendMessage(MJBM::GetCheck) != 0 &&
                   Settled(dialog);
        },
        "shape-transition-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_EQ(effects[3], "Shape");
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> shape = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(shape->GetObjectFactory().GetName()), "Transition/Shape");
    // The effect's own panel, opened afresh, shows what was stored: "Hide",
    // the grid on with three columns and one row.
    InOwnPanel(*shape,
               [&](MJWnd& page)
               {
                   EXPECT_NE(page.GetDlgItem(HideId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_NE(page.GetDlgItem(GridId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_EQ(page.GetDlgItem(ColumnsId)->GetWindowText(), "3");
                   EXPECT_EQ(page.GetDlgItem(RowsId)->GetWindowText(), "1");
               });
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
                     EffectIndex(dialog, "Explode") >= 0;
          },
          [&](D& dialog)
          {
              effects = EffectNames(dialog);
              return ClickEffect(dialog, "Explode");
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
    EXPECT_TRUE(Lists(effects, "Combination"));
    EXPECT_TRUE(Lists(effects, "Explode"));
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

TEST_F(ZANBasicEffectsDialogCheck, CubeFaceGivenAnObjectAndAnotherFacesPictureWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // An object the morphs take (published as polygons), and a second
    // definition that the chooser of the check answers with.
    MJAutoInterface2<ZANPublishTestObject> square(new ZANPublishTestObject);
    square->m_ownWay = true;
    m_file.InsertObject(square, 1, nullptr);
    MJAutoInterface2<ZANPublishTestObject> other(new ZANPublishTestObject);
    other->m_ownWay = true;
    m_file.InsertObject(other, 2, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(square);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);
    MorphTestChooser::Register(m_app);
    MorphTestChooser::GetScript() = MorphTestChooser::Script();
    MorphTestChooser::GetScript().m_result.m_choice = ZANObjectChooserResult::ChoiceObject;
    MorphTestChooser::GetScript().m_result.m_object = other;

    constexpr unsigned TabsId = 1074, ChangeId = 1024, SameAsId = 1192, AxisXId = 1232;
    const auto tabs = [](D& dialog)
    { return dynamic_cast<MJTabCtrl*>(PanelControl(dialog, TabsId)); };
    const auto clickTab = [&](D& dialog, int index)
    {
        MJDrawRect rect;
        tabs(dialog)->GetItemRect(index, rect);
        return ClickAt(tabs(dialog)->ClientToScreen(Centre(rect)));
    };
    const auto combo = [](D& dialog)
    { return dynamic_cast<MJComboBox*>(PanelControl(dialog, SameAsId)); };
    const auto dial = [](D& dialog)
    { return dynamic_cast<MJAngleControl2*>(PanelControl(dialog, AxisXId)); };
    const int commands = m_file.GetUndoList().GetTotalCommands();
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("3D", 0, effects);
    // The Bottom tab, then "Change..." (the chooser answers at once).
    steps.push_back({[&](D& dialog) { return tabs(dialog) != nullptr && Settled(dialog); },
                     [&](D& dialog) { return clickTab(dialog, 1); }});
    steps.push_back({[&](D& dialog) { return tabs(dialog)->GetCurSel() == 1; }, [](D& dialog)
                     { return ClickAt(Centre(PanelControl(dialog, ChangeId)->GetWindowRect())); }});
    // The Left tab: its same-as list now offers Bottom too; Bottom chosen
    // from the dropped list with the keys.
    steps.push_back({[&](D& dialog)
                     { return MorphTestChooser::GetScript().m_runs == 1 && Settled(dialog); },
                     [&](D& dialog) { return clickTab(dialog, 2); }});
    steps.push_back({[&](D& dialog)
                     { return tabs(dialog)->GetCurSel() == 2 && combo(dialog)->GetCount() == 2; },
                     [&](D& dialog)
                     {
                         QStringList keys = ClickAt(Centre(combo(dialog)->GetWindowRect()));
                         keys << "key"
                              << "Down"
                              << "key"
                              << "Return";
                         return keys;
                     }});
    // The axis dial pointed to the right.
    steps.push_back({[&](D& dialog)
                     {
                         return combo(dialog)->GetCurSel() >= 0 &&
                                combo(dialog)->GetLBText(combo(dialog)->GetCurSel()) ==
                                    "Same as Bottom" &&
                                !combo(dialog)->GetDroppedState() && Settled(dialog);
                     },
                     [&](D& dialog)
                     {
                         const MJDrawRect rect = dial(dialog)->GetWindowRect();
                         const MJDrawPoint centre = Centre(rect);
                         return ClickAt(MJDrawPoint(
                             centre.x + std::min(rect.Width(), rect.Height()) / 3, centre.y));
                     }});
    steps.push_back(SaveAndClickOK([&](D& dialog)
                                   { return dial(dialog)->GetAngle() == 0 && Settled(dialog); },
                                   "cube-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects[0], "Cube");
    EXPECT_EQ(MorphTestChooser::GetScript().m_info.m_flags, 7);
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> cube = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(cube->GetObjectFactory().GetName()), "3D/Cube");
    // The Bottom face holds the chosen object. OK set the effect and then
    // its panel's values, and undoing both takes the cube away.
    EXPECT_EQ(cube->TestUsesObject(MJAutoInterface2<const ZANObject>(other), true), 1);
    ZANUndoList& undo = m_file.GetUndoList();
    std::string made;
    for (int c = commands; c < undo.GetTotalCommands(); ++c)
        made += std::string(undo.GetCommandDescription(c)) + "; ";
    EXPECT_EQ(made, "Set effect; Edit Cube Effect; ");
    // The effect's own panel, opened afresh, shows the dial where it was
    // pointed.
    InOwnPanel(*cube,
               [&](MJWnd& page)
               {
                   auto* shown = dynamic_cast<MJAngleControl2*>(page.GetDlgItem(AxisXId));
                   ASSERT_NE(shown, nullptr);
                   EXPECT_EQ(shown->GetAngle(), 0);
               });
    undo.UndoCommand();
    EXPECT_EQ(cube->TestUsesObject(MJAutoInterface2<const ZANObject>(other), true), 0)
        << "the panel's values undone";
    undo.UndoCommand();
    EXPECT_EQ(instance->GetTotalEffects(), 0);
    MorphTestChooser::GetScript() = MorphTestChooser::Script();
}

namespace
{
// The centres of the clusters of black pixels (the mesh's points) within a
// screen rectangle of the shot.
std::vector<MJDrawPoint> BlackDots(const QImage& shot, const MJDrawRect& rect)
{
    std::vector<MJDrawPoint> dots;
    std::vector<int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
        {
            if ((shot.pixel(x, y) & 0xFFFFFFu) != 0)
                continue;
            std::size_t i = 0;
            for (; i < dots.size(); ++i)
                if (std::abs(dots[i].x / counts[i] - x) <= 3 &&
                    std::abs(dots[i].y / counts[i] - y) <= 3)
                    break;
            if (i == dots.size())
            {
                dots.push_back(MJDrawPoint(0, 0));
                counts.push_back(0);
            }
            dots[i].x += x;
            dots[i].y += y;
            ++counts[i];
        }
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i] = MJDrawPoint(dots[i].x / counts[i], dots[i].y / counts[i]);
    return dots;
}

// The centre of the red pixels (the selected point) within the rectangle;
// (-1, -1) without any.
MJDrawPoint RedDot(const QImage& shot, const MJDrawRect& rect)
{
    long long sx = 0, sy = 0, n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u)
            {
                sx += x;
                sy += y;
                ++n;
            }
    return n == 0 ? MJDrawPoint(-1, -1)
                  : MJDrawPoint(static_cast<int>(sx / n), static_cast<int>(sy / n));
}
} // namespace

TEST_F(ZANBasicEffectsDialogCheck, MorphMeshPointDraggedWithTheRealMouseAndReturnTicked)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    MJAutoInterface2<ZANPublishTestObject> square(new ZANPublishTestObject);
    square->m_ownWay = true;
    m_file.InsertObject(square, 1, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(square);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);

    constexpr unsigned StartMeshId = 100, EndMeshId = 101, ReturnId = 1269;
    const int commands = m_file.GetUndoList().GetTotalCommands();
    std::vector<std::string> effects;
    MJDrawPoint pressed(-1, -1), released(-1, -1), startRed(-1, -1), endRed(-1, -1);
    // Shot as the desktop shows it now: a condition asked while the desktop
    // settles must not settle it again.
    const auto shotOf = [](D& dialog, unsigned id) {
        return std::pair{MJDesktopShoot(), PanelControl(dialog, id)->GetWindowRect()};
    };
    std::vector<Step> steps = {
        {[](D& dialog)
         { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
         [](D& dialog) { return ClickCategory(dialog, "Morph"); }},
        {[](D& dialog)
         {
             return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                             MJLB::GetText) == "Morph" &&
                    EffectIndex(dialog, "Morph") >= 0;
         },
         [&](D& dialog)
         {
             effects = EffectNames(dialog);
             return ClickEffect(dialog, "Morph");
         }},
        {Settled,
         [](D& dialog) { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
        // The mesh point nearest the start editor's centre, found in the
        // picture, pressed and dragged down and to the right.
        {[&](D& dialog)
         {
             if (PanelControl(dialog, StartMeshId) == nullptr || !Settled(dialog))
                 return false;
             const auto [shot, rect] = shotOf(dialog, StartMeshId);
             const MJDrawPoint centre = Centre(rect);
             const std::vector<MJDrawPoint> dots = BlackDots(shot, rect);
             int best = -1;
             for (std::size_t i = 0; i < dots.size(); ++i)
                 if (best < 0 || std::hypot(dots[i].x - centre.x, dots[i].y - centre.y) <
                                     std::hypot(dots[static_cast<size_t>(best)].x - centre.x,
                                                dots[static_cast<size_t>(best)].y - centre.y))
                     best = static_cast<int>(i);
             if (best < 0)
                 return false;
             pressed = dots[static_cast<size_t>(best)];
             released = MJDrawPoint(pressed.x + 12, pressed.y + 9);
             return true;
         },
         [&](D&)
         {
             QStringList drag;
             drag << "mousemove" << QString::number(pressed.x) << QString::number(pressed.y)
                  << "mousedown"
                  << "1"
                  << "mousemove" << QString::number(pressed.x + 5) << QString::number(pressed.y + 2)
                  << "mousemove" << QString::number(released.x) << QString::number(released.y)
                  << "mouseup"
                  << "1";
             return drag;
         }},
        // The point selected in both editors (red), the preview asked for
        // again; then "Return to start" clicked.
        {[&](D& dialog)
         {
             if (!Settled(dialog))
                 return false;
             const QImage shot = shotOf(dialog, StartMeshId).first;
             startRed = RedDot(shot, PanelControl(dialog, StartMeshId)->GetWindowRect());
             endRed = RedDot(shot, PanelControl(dialog, EndMeshId)->GetWindowRect());
             return startRed.x >= 0 && endRed.x >= 0;
         },
         [](D& dialog)
         { return ClickAt(Centre(PanelControl(dialog, ReturnId)->GetWindowRect())); }},
    };
    steps.push_back(SaveAndClickOK(
        [](D& dialog) {
            return PanelControl(dialog, ReturnId)->SendMessage(MJBM::GetCheck) != 0 &&
                   Settled(dialog);
        },
        "morph-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps);
    EXPECT_TRUE(Lists(effects, "Morph"));
    // The dragged point went where the mouse let it go; the end editor
    // shows the same point selected, where the end layer still has it.
    EXPECT_NEAR(startRed.x, released.x, 2);
    EXPECT_NEAR(startRed.y, released.y, 2);
    EXPECT_GE(endRed.x, 0) << "selected in the end editor";
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> morph = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(morph->GetObjectFactory().GetName()), "Morph/Morph");
    ZANUndoList& undo = m_file.GetUndoList();
    std::string made;
    for (int c = commands; c < undo.GetTotalCommands(); ++c)
        made += std::string(undo.GetCommandDescription(c)) + "; ";
    EXPECT_EQ(made, "Set effect; Edit Morph Effect; ");
    // The effect's own panel, opened afresh, returns to the start.
    InOwnPanel(*morph, [&](MJWnd& page)
               { EXPECT_NE(page.GetDlgItem(ReturnId)->SendMessage(MJBM::GetCheck), 0); });
    undo.UndoCommand();
    undo.UndoCommand();
    EXPECT_EQ(instance->GetTotalEffects(), 0);
}
