// The effect dialog's live preview in the real movie player on a real
// display: the dialog run modally on an instance of a red square, worked
// with the real mouse through the X server (xdotool). A category and a
// preset of an effect that draws a green marker over its instance are
// clicked; the preview is published on the builder's worker and the player
// plays it in the dialog, where the square and the effect's marker show. The
// dialog is saved as a PNG before OK places the effect as one undoable step.
// With the effects plug-in loaded from its module, its Curve and Roll are
// previewed the same way over the square's Normal tween, and its swarms,
// mesh effects and text effects (over a text of box glyphs) one after
// another in one dialog each.
// The player runs in the web view's own processes, which a loaded machine
// starves, so this check runs alone (label "player").

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <string>
#include <vector>

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-basic/views/ZANEffectPresetStore.h"
#include "editor-basic/views/ZANEffectPropertiesDialog.h"
#include "editor-basic/views/xvfb/ZANEffectDialogCheckSupport.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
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

// A square of 400 twips about its origin, red; copies stay squares, so that
// the preview's own project draws it too.
class ZANSquareTestObject : public ZANTestObject
{
public:
    static MJOSGUID Guid()
    {
        MJOSGUID guid;
        MJOSGUID::Parse("3E9A51C2-7D04-4B18-9F2A-6C0D1E2F3A4B", guid);
        return guid;
    }
    static ZANObject* Create() { return new ZANSquareTestObject; }
    static const ZANObjectInfo& Info()
    {
        static const ZANObjectInfo info(Guid(), &Create, "Square", 0, 0, -1);
        return info;
    }

    ZANSquareTestObject() = default;
    ZANSquareTestObject(const ZANSquareTestObject& source, ZANPointerMap& map)
        : ZANTestObject(source, map)
    {
    }

    const ZANObjectInfo& GetObjectFactory() const override { return Info(); }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANSquareTestObject(*this, map));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext&) override
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(0x0000FF, 255); // red: colour words hold red in the low byte
        shape->Rectangle(MJRect(-200, -200, 200, 200));
        return shape;
    }
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-200, -200, 200, 200); }
};

// An effect that places its instance and draws a green marker over it in
// every frame it covers; its placements go through project files, so that
// presets carry it.
class ZANMarkerTestEffect : public ZANPublishTestEffect
{
public:
    ZANMarkerTestEffect() : ZANPublishTestEffect(0, 1) {}

    static MJOSGUID Guid()
    {
        MJOSGUID guid;
        MJOSGUID::Parse("8B6C2D1E-0F3A-4C5B-9D7E-1A2B3C4D5E6F", guid);
        return guid;
    }
    static ZANEffect* Create() { return new ZANMarkerTestEffect; }
    static const ZANEffectInfo& Info()
    {
        static const ZANEffectInfo info(Guid(), &Create, "Marker", false, true, 0, 0, -1);
        return info;
    }

    const ZANEffectInfo& GetObjectFactory() const override { return Info(); }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANMarkerTestEffect> copy(new ZANMarkerTestEffect);
        MJAutoInterface2<const ZANEffectBase> base;
        base.Assign(this);
        copy->CopyPlacementsFrom(base);
        MJAutoInterface2<const ZANEffect> source;
        source.Assign(this);
        map.AddEffectMapping(source, copy);
        return copy;
    }
    void ReadEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        ReadPlacements(file);
    }
    void WriteEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        WritePlacements(file);
    }
};

// Every glyph a filled box on the baseline, so that a text shows in the
// player: the text effects' tests publish blank glyphs.
class ZANBoxGlyphs : public SWFTest::BlankGlyphs
{
public:
    using BlankGlyphs::BlankGlyphs;
    void GetGlyphShape(std::unique_ptr<MJFlash::MJFShape>& shape, int, int bounds[4],
                       int& advance) override
    {
        using namespace MJFlash;
        shape = std::make_unique<MJFShape>(1, 0);
        shape->AddRecord(new MJFShapeStyleChangeRecord(-1, -1, 1, true, 0, -700));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(450, 0));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(0, 700));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(-450, 0));
        shape->AddRecord(new MJFShapeStraightEdgeRecord(0, -700));
        shape->AddRecord(new MJFShapeEndRecord());
        bounds[0] = 0;
        bounds[1] = -700;
        bounds[2] = 450;
        bounds[3] = 0;
        advance = 512;
    }
};

// A one-line text in black whose copies (the preview's among them) publish
// box glyphs.
class ZANBoxText : public ZANTextSourceTestObject
{
public:
    ZANBoxText() : ZANTextSourceTestObject("Ondrel text", 120, 16) {}
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANBoxText);
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> CreateGlyphSource(const MJString& face, bool,
                                                                      bool, bool) const override
    {
        return MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>(new ZANBoxGlyphs(face));
    }
};

bool IsRed(MJColour colour)
{
    return MJGetRValue(colour) > 200 && MJGetGValue(colour) < 60 && MJGetBValue(colour) < 60;
}

// Red as a lit mesh shades it too.
bool IsShadedRed(MJColour colour)
{
    const int red = MJGetRValue(colour);
    return red > 80 && MJGetGValue(colour) < red / 2 && MJGetBValue(colour) < red / 2;
}

// Ink of any colour on the white movie.
bool IsInk(MJColour colour)
{
    return MJGetRValue(colour) < 160 || MJGetGValue(colour) < 160 || MJGetBValue(colour) < 160;
}

bool IsGreen(MJColour colour)
{
    return MJGetGValue(colour) > 200 && MJGetRValue(colour) < 60 && MJGetBValue(colour) < 60;
}

// The text of the effect list's chosen item; empty with none.
std::string SelectedEffect(D& dialog)
{
    MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
    const auto selected =
        list.SendMessage(MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected);
    std::string text;
    if (selected < 0)
        return text;
    MJLVItem item;
    item.mask = MJLVIF::Text;
    item.item = static_cast<int>(selected);
    item.text = &text;
    list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    return text;
}

// xdotool's arguments for a click on the effect list's item of that name;
// none when the list has no such item yet.
QStringList ClickEffect(D& dialog, const std::string& name)
{
    MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
    const auto count = list.SendMessage(MJLVM::GetItemCount);
    for (std::intptr_t i = 0; i < count; ++i)
    {
        std::string text;
        MJLVItem item;
        item.mask = MJLVIF::Text;
        item.item = static_cast<int>(i);
        item.text = &text;
        list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
        if (text != name)
            continue;
        MJDrawRect rect;
        rect.left = MJLVIR::Bounds;
        list.SendMessage(MJLVM::GetItemRect, static_cast<std::uintptr_t>(i),
                         reinterpret_cast<std::intptr_t>(&rect));
        return ZANCheckClickAt(list.ClientToScreen(ZANCheckCentre(rect)));
    }
    return QStringList{};
}

// The pixels of two pictures of one size that differ clearly.
int CountChanged(const QImage& first, const QImage& second)
{
    if (first.size() != second.size())
        return first.width() * first.height();
    int changed = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
        {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                std::abs(qBlue(a) - qBlue(b)) > 48)
                ++changed;
        }
    return changed;
}

class ZANEffectPreviewPlayerCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        ASSERT_TRUE(m_pictures.IsCreated());
        ASSERT_TRUE(m_folder.IsCreated());
        ASSERT_FALSE(MJDesktopXdotool().isEmpty()) << "xdotool is not installed";
        ASSERT_NE(MJPreviewPlayer::GetInstalledVersion(), 0)
            << "no movie player: " << MJPreviewPlayer::GetMissingPart();
        m_app.SetAppName("ZANEffectPreviewPlayerCheck");
        m_app.InitialiseHostServices();
        m_app.GetObjectManager().push_back(&ZANSquareTestObject::Info());
        ZANHoldEffect::RegisterEffectType(m_app.GetEffectManager());
        ZANHideEffect::RegisterEffectType(m_app.GetEffectManager());
        m_app.GetEffectManager().push_back(&ZANMarkerTestEffect::Info());

        // One preset file: the marker's preset "Marked", ten frames.
        ZANFile presets;
        MJAutoInterface2<ZANObject> shape(new ZANSquareTestObject);
        presets.InsertObject(shape, 0, nullptr);
        MJAutoInterface2<ZANObjectInstance> sample(new ZANObjectInstance);
        sample->SetObject(shape);
        sample->SetInstanceName("Marked", nullptr);
        MJAutoInterface2<ZANEffect> marker(new ZANMarkerTestEffect);
        marker->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        marker->SetEffectLength(10, nullptr);
        sample->InsertEffect(marker, 0, nullptr);
        presets.GetScene(0)->GetTimeline()->InsertObjectInstance(sample, 0, nullptr);
        ASSERT_TRUE(presets.Save(m_folder.Join("Presets.hlx").c_str(), nullptr));
        ZANEffectPresetStore::DestroyStore();
        ZANEffectPresetStore::SetPresetsFolder(m_folder.GetPath());

        MJAutoInterface2<ZANObject> object(new ZANSquareTestObject);
        m_file.InsertObject(object, 0, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(object);
        m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(m_instance, 0, nullptr);
    }
    void TearDown() override
    {
        ZANEffectPresetStore::DestroyStore();
        ZANEffectPresetStore::SetPresetsFolder(std::string());
    }

    // The pixels of the player's picture in the dialog that pass the test.
    static int CountInPreview(D& dialog, const QImage& shot, bool (*test)(MJColour))
    {
        return MJDesktopCount(shot, MJDesktopClientOnScreen(dialog.GetPreviewWnd()), test);
    }

    // What the player showed of one effect's preview.
    struct Shown
    {
        std::string name;
        int red = 0;     // pixels of the instance's colour
        int changed = 0; // pixels that differ from the effect's before
        int area = 0;
    };

    // In one dialog, the category clicked and then each effect of it by name
    // with the real mouse. Each preview is waited for until it is the last
    // asked for and the player shows it at its middle frame (the player keeps
    // that time from one preview to the next), the same picture at two polls
    // in a row: the instance's colour in it (by default red, or red shaded by
    // a lit mesh) and a picture that differs from the effect's before. The
    // previews of the mesh effects are flat at their first frame, as the
    // square is.
    std::vector<MJDesktopDialogStep<D>> PreviewEach(const std::string& category,
                                                    const std::vector<std::string>& names,
                                                    std::vector<Shown>& shown,
                                                    bool (*ink)(MJColour) = IsShadedRed)
    {
        std::vector<MJDesktopDialogStep<D>> steps = {
            ZANCheckClickCategory(category),
            {[category](D& dialog) { return ZANCheckSelectedCategory(dialog) == category; },
             [](D&) { return QStringList{}; }}};
        for (const std::string& name : names)
        {
            steps.push_back({[name](D& dialog) { return !ClickEffect(dialog, name).isEmpty(); },
                             [name](D& dialog) { return ClickEffect(dialog, name); }});
            steps.push_back(
                {[this, name, ink](D& dialog)
                 {
                     if (SelectedEffect(dialog) != name ||
                         dialog.GetShownRequestId() != dialog.GetNextRequestId() - 1)
                         return false;
                     const int middle = dialog.GetTotalFrames() / 2;
                     if (dialog.GetCurrentFrame() != middle)
                     {
                         dialog.GotoFrame(middle);
                         return false;
                     }
                     const QImage shot = MJDesktopShoot();
                     const MJDrawRect player = MJDesktopClientOnScreen(dialog.GetPreviewWnd());
                     const QImage picture =
                         shot.copy(player.left, player.top, player.Width(), player.Height());
                     // The same picture twice in a row: the player has
                     // drawn the frame whole.
                     const bool settled = CountChanged(picture, m_polledPicture) == 0;
                     m_polledPicture = picture;
                     const int area = picture.width() * picture.height();
                     return settled && CountInPreview(dialog, shot, ink) > area / 200 &&
                            CountChanged(picture, m_lastPicture) > area / 100;
                 },
                 [this, name, category, ink, &shown](D& dialog)
                 {
                     const QImage shot = MJDesktopShoot();
                     const MJDrawRect player = MJDesktopClientOnScreen(dialog.GetPreviewWnd());
                     const QImage picture =
                         shot.copy(player.left, player.top, player.Width(), player.Height());
                     Shown one;
                     one.name = ZANCheckSelectedCategory(dialog) + "/" + SelectedEffect(dialog);
                     one.red = CountInPreview(dialog, shot, ink);
                     one.changed = CountChanged(picture, m_lastPicture);
                     one.area = player.Width() * player.Height();
                     shown.push_back(one);
                     m_lastPicture = picture;
                     const MJDrawRect window = dialog.GetWindowRect();
                     EXPECT_TRUE(m_pictures.Save(
                         shot.copy(window.left, window.top, window.Width(), window.Height()),
                         "player-" + category + "-" + name + ".png"));
                     return QStringList{};
                 }});
        }
        return steps;
    }

    // Each effect of the list shown in turn, of the instance's colour and
    // changed from the one before.
    static void ExpectShown(const std::vector<Shown>& shown, const std::vector<std::string>& names)
    {
        std::vector<std::string> got;
        for (const Shown& one : shown)
        {
            got.push_back(one.name);
            EXPECT_GT(one.red, one.area / 200) << one.name << ": " << one.red << " of " << one.area;
            EXPECT_GT(one.changed, one.area / 100)
                << one.name << ": " << one.changed << " of " << one.area;
        }
        EXPECT_EQ(got, names);
    }

    ZANEditorApp m_app;
    OndrelTestFolder m_folder;
    QImage m_lastPicture;   // of the effect before
    QImage m_polledPicture; // at the last poll
    ZANFile m_file;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJDesktopPictures m_pictures{"ZANEffectPreviewPlayerCheck"};
};
} // namespace

// "Basic" clicked in the category list and the preset "Marked" in the
// presets grid: the player in the dialog shows the red square with the
// effect's green marker at its top left. OK places the marker effect as one
// "Set effect" step that undoes to no effect.
TEST_F(ZANEffectPreviewPlayerCheck, PresetPreviewedInThePlayerAndApplied)
{
    int red = 0;
    int green = 0;
    int area = 0;
    // What the dialog showed while the player was waited for, kept when the
    // wait is in vain.
    std::string waiting;
    QImage lastShot;
    MJDesktopWorkModalDialog<D>(
        [&] { D::RunForInstance(m_instance, nullptr); },
        {ZANCheckClickCategory("Basic"),
         {[](D& dialog)
          {
              return ZANCheckSelectedCategory(dialog) == "Basic" &&
                     dialog.GetPresetsGrid().GetItemCount() == 1;
          },
          [](D& dialog)
          {
              MJGridControl& grid = dialog.GetPresetsGrid();
              return ZANCheckClickAt(grid.ClientToScreen(ZANCheckCentre(grid.GetItemRect(0))));
          }},
         // The preview of the chosen preset collected, and the player
         // showing it: the marker drawn beside the square.
         {[&](D& dialog)
          {
              waiting = "the preview of the preset";
              if (dialog.GetPresetsGrid().GetSelectedItem() != 0 ||
                  dialog.GetShownRequestId() != dialog.GetNextRequestId() - 1)
                  return false;
              waiting = "the player's picture";
              const QImage shot = MJDesktopShoot();
              const MJDrawRect window = dialog.GetWindowRect();
              lastShot = shot.copy(window.left, window.top, window.Width(), window.Height());
              return CountInPreview(dialog, shot, IsRed) > 0 &&
                     CountInPreview(dialog, shot, IsGreen) > 0;
          },
          [&](D& dialog)
          {
              MJDesktopSettle();
              const QImage shot = MJDesktopShoot();
              const MJDrawRect player = MJDesktopClientOnScreen(dialog.GetPreviewWnd());
              area = player.Width() * player.Height();
              red = CountInPreview(dialog, shot, IsRed);
              green = CountInPreview(dialog, shot, IsGreen);
              const MJDrawRect window = dialog.GetWindowRect();
              EXPECT_TRUE(m_pictures.Save(
                  shot.copy(window.left, window.top, window.Width(), window.Height()),
                  "effect-dialog-player.png"));
              return ZANCheckClickAt(
                  ZANCheckCentre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
          }}},
        // The web view's first frame takes seconds on a loaded machine.
        false, 600);
    // The movie is the square with a tenth of its size around it, scaled to
    // the player: the square fills about two thirds of it, the marker (a
    // quarter of the square's side, at the movie's corner) a few hundredths.
    if (area == 0 && !lastShot.isNull())
        m_pictures.Save(lastShot, "effect-dialog-waiting.png");
    ASSERT_GT(area, 0) << "the dialog closed while waiting for " << waiting;
    EXPECT_GT(red, area / 2) << red << " red pixels of " << area;
    EXPECT_GT(green, area / 100) << green << " green pixels of " << area;
    EXPECT_LT(green, area / 10) << green << " green pixels of " << area;

    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_NE(dynamic_cast<ZANMarkerTestEffect*>(m_instance->GetEffect(0).Get()), nullptr);
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 1);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    undo.UndoCommand();
    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
}

// The effects plug-in's Curve and Roll, each chosen by name over the
// square's Normal tween and taken on for editing ("Change Effect"): the
// player in the dialog shows the square the preview publishes under each.
// Cancel takes both back.
TEST_F(ZANEffectPreviewPlayerCheck, TheCurveAndTheRollPreviewedInThePlayer)
{
    ZANPlugInList plugIns{static_cast<const char*>(MJUIApp::GetAppDirectory())};
    plugIns.LoadPlugIn("ZANBasicEffects.so");
    ASSERT_EQ(plugIns.GetTotalPlugIns(), 1);
    MJAutoInterface2<ZANEffect> tween;
    for (const ZANEffectInfo* info : m_app.GetEffectManager())
        if (std::string(static_cast<const char*>(info->GetName())) == "Tweens/Normal")
            tween.Attach(info->GetCreateFunction()());
    ASSERT_TRUE(tween);
    tween->InsertPlacement(ZANPublishPlacement(0, 0, 0), 0, nullptr);
    tween->InsertPlacement(ZANPublishPlacement(8, 4000, 0), 1, nullptr);
    tween->SetEffectLength(9, nullptr);
    m_instance->InsertEffect(tween, 0, nullptr);
    ZANTimeline* timeline = m_file.GetScene(0)->GetTimeline();
    timeline->ResizeFrames(10 - timeline->GetTotalFrames(), nullptr);

    std::vector<std::string> shown;
    std::vector<int> reds;
    int area = 0;
    // Choosing the effect, taking it on, and the player showing the square.
    const auto preview = [&](const std::string& name)
    {
        using Step = MJDesktopDialogStep<D>;
        return std::vector<Step>{
            {[](D& dialog)
             {
                 return dialog.GetEditControl() == nullptr &&
                        dialog.GetDlgItem(D::EffectListId)->IsWindowVisible() &&
                        ZANCheckSelectedCategory(dialog) == "Tweens";
             },
             [name](D& dialog)
             {
                 MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
                 const auto count = list.SendMessage(MJLVM::GetItemCount);
                 for (std::intptr_t i = 0; i < count; ++i)
                 {
                     std::string text;
                     MJLVItem item;
                     item.mask = MJLVIF::Text;
                     item.item = static_cast<int>(i);
                     item.text = &text;
                     list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
                     if (text != name)
                         continue;
                     MJDrawRect rect;
                     rect.left = MJLVIR::Bounds;
                     list.SendMessage(MJLVM::GetItemRect, static_cast<std::uintptr_t>(i),
                                      reinterpret_cast<std::intptr_t>(&rect));
                     return ZANCheckClickAt(list.ClientToScreen(ZANCheckCentre(rect)));
                 }
                 return QStringList{};
             }},
            // The effect chosen and its preview collected.
            {[name](D& dialog)
             {
                 MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
                 const auto selected = list.SendMessage(
                     MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected);
                 if (selected < 0)
                     return false;
                 std::string text;
                 MJLVItem item;
                 item.mask = MJLVIF::Text;
                 item.item = static_cast<int>(selected);
                 item.text = &text;
                 list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
                 return text == name && dialog.GetShownRequestId() == dialog.GetNextRequestId() - 1;
             },
             [](D& dialog) {
                 return ZANCheckClickAt(
                     ZANCheckCentre(dialog.GetDlgItem(D::EditId)->GetWindowRect()));
             }},
            {[&, name](D& dialog)
             {
                 if (dialog.GetEditControl() == nullptr ||
                     dialog.GetShownRequestId() != dialog.GetNextRequestId() - 1)
                     return false;
                 return CountInPreview(dialog, MJDesktopShoot(), IsRed) > 0;
             },
             [&, name](D& dialog)
             {
                 MJDesktopSettle();
                 const QImage shot = MJDesktopShoot();
                 const MJDrawRect player = MJDesktopClientOnScreen(dialog.GetPreviewWnd());
                 area = player.Width() * player.Height();
                 reds.push_back(CountInPreview(dialog, shot, IsRed));
                 shown.push_back(
                     static_cast<const char*>(dialog.GetEffect()->GetObjectFactory().GetName()));
                 const MJDrawRect window = dialog.GetWindowRect();
                 EXPECT_TRUE(m_pictures.Save(
                     shot.copy(window.left, window.top, window.Width(), window.Height()),
                     "player-" + name + ".png"));
                 // Back to choosing.
                 return ZANCheckClickAt(
                     ZANCheckCentre(dialog.GetDlgItem(D::EditId)->GetWindowRect()));
             }},
        };
    };
    std::vector<MJDesktopDialogStep<D>> steps = {ZANCheckClickCategory("Tweens")};
    for (const char* name : {"Curve", "Roll"})
    {
        const auto more = preview(name);
        steps.insert(steps.end(), more.begin(), more.end());
    }
    steps.push_back({[](D& dialog) { return dialog.GetEditControl() == nullptr; },
                     [](D& dialog)
                     {
                         return ZANCheckClickAt(ZANCheckCentre(
                             dialog.GetDlgItem(MJDialog::IdCancel)->GetWindowRect()));
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps, false, 600);
    EXPECT_EQ(shown, (std::vector<std::string>{"Tweens/Curve", "Tweens/Roll"}));
    ASSERT_EQ(reds.size(), 2u);
    for (const int red : reds)
        EXPECT_GT(red, area / 200) << red << " red pixels of " << area;
    // Cancel took back what the dialog applied.
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(m_instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
}

// With the effects plug-in loaded from its module, as the editor loads it:
// "Swarm" clicked, then each swarm in turn in the effect list. The player
// shows each preview's copies of the red square in the dialog, in one start
// of the player. OK applies the last one chosen.
TEST_F(ZANEffectPreviewPlayerCheck, SwarmPreviewsShownInThePlayer)
{
    ZANPlugInList plugIns{static_cast<const char*>(MJUIApp::GetAppDirectory())};
    plugIns.LoadPlugIn("ZANBasicEffects.so");
    ASSERT_EQ(plugIns.GetTotalPlugIns(), 1);
    const std::vector<std::string> names = {"Bounce", "Oscilloscope", "Rain", "Splat", "Starfield"};
    std::vector<Shown> shown;
    std::vector<MJDesktopDialogStep<D>> steps = PreviewEach("Swarm", names, shown);
    steps.push_back({nullptr, [](D& dialog) {
                         return ZANCheckClickAt(
                             ZANCheckCentre(dialog.GetDlgItem(MJDialog::IdOK)->GetWindowRect()));
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps, false, 600);
    ExpectShown(shown, {"Swarm/Bounce", "Swarm/Oscilloscope", "Swarm/Rain", "Swarm/Splat",
                        "Swarm/Starfield"});
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(m_instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Swarm/Starfield");
}

// The mesh effects of the plug-in, "3D" and then "Morph" clicked and each
// effect chosen by name in one dialog: the player shows each preview of the
// red square at its middle frame, changed from the one before. Cancel leaves
// the instance without an effect.
TEST_F(ZANEffectPreviewPlayerCheck, MeshEffectPreviewsShownInThePlayer)
{
    ZANPlugInList plugIns{static_cast<const char*>(MJUIApp::GetAppDirectory())};
    plugIns.LoadPlugIn("ZANBasicEffects.so");
    ASSERT_EQ(plugIns.GetTotalPlugIns(), 1);
    std::vector<Shown> shown;
    std::vector<MJDesktopDialogStep<D>> steps =
        PreviewEach("3D", {"Rotate 3D", "Twist", "Wave", "Curl Up", "Explode", "Cube"}, shown);
    const auto morph = PreviewEach("Morph", {"Lens", "Spiral", "Morph"}, shown);
    steps.insert(steps.end(), morph.begin(), morph.end());
    steps.push_back({nullptr, [](D& dialog)
                     {
                         return ZANCheckClickAt(ZANCheckCentre(
                             dialog.GetDlgItem(MJDialog::IdCancel)->GetWindowRect()));
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps, false, 600);
    ExpectShown(shown, {"3D/Rotate 3D", "3D/Twist", "3D/Wave", "3D/Curl Up", "3D/Explode",
                        "3D/Cube", "Morph/Lens", "Morph/Spiral", "Morph/Morph"});
    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
}

// The text effects of the plug-in over a one-line text, "Text" clicked and
// each chosen by name in one dialog: the player shows each preview's glyphs
// at its middle frame, changed from the one before. Cancel leaves the text
// without an effect.
TEST_F(ZANEffectPreviewPlayerCheck, TextEffectPreviewsShownInThePlayer)
{
    ZANPlugInList plugIns{static_cast<const char*>(MJUIApp::GetAppDirectory())};
    plugIns.LoadPlugIn("ZANBasicEffects.so");
    ASSERT_EQ(plugIns.GetTotalPlugIns(), 1);
    MJAutoInterface2<ZANObject> text(new ZANBoxText);
    m_file.InsertObject(text, 1, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(text);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);

    const std::vector<std::string> names = {"Jiggle",     "Marquee", "Rainbow",
                                            "Transition", "Tween",   "Wave"};
    std::vector<Shown> shown;
    std::vector<MJDesktopDialogStep<D>> steps = PreviewEach("Text", names, shown, IsInk);
    steps.push_back({nullptr, [](D& dialog)
                     {
                         return ZANCheckClickAt(ZANCheckCentre(
                             dialog.GetDlgItem(MJDialog::IdCancel)->GetWindowRect()));
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, false, 600);
    ExpectShown(shown, {"Text/Jiggle", "Text/Marquee", "Text/Rainbow", "Text/Transition",
                        "Text/Tween", "Text/Wave"});
    EXPECT_EQ(instance->GetTotalEffects(), 0);
}
