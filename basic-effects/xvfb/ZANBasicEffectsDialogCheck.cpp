// The effect dialog on a real display with this plug-in loaded from its
// module, as the editor loads it, and worked with the real mouse through the
// X server (xdotool): "Tweens" clicked in the category list, "Normal" clicked
// in the effect list, the preview collected, OK clicked. The tween is placed
// as one undoable step. Likewise "Transition", "Fade", "Change Effect" and the
// "Hide-Show" radio button of the Fade's panel; "Reveal" with its direction
// dial dragged round to the top; "Shape" with its grid ticked and a number
// typed into its columns box; and for a text, "Text", "Explode", its block
// settings dropped down, "Words" clicked and Return pressed in the popup;
// each mesh effect chosen by its category and name, its dial dragged or its
// slider clicked, "Explode" with lighting turned off in its lighting
// drop-down and "Lens" with a path well clicked in its path drop-down, each
// preview movie before and after the change read back by the independent
// parser: the object cut into triangles that move, and the change shown. Over a Normal tween
// between two key placements: "Curve" with its height typed and "Spin object" clicked, "Roll" with
// "Right of path" chosen, and for a text "Tween" with "Transform blocks" clicked and its overlap
// slider dragged; each one's rebuilt preview movie is read back by the independent parser. For a
// text: "Jiggle" with "Rotating" clicked and its size dragged, "Rainbow" with a gradient stop
// dragged, "Transition" with "Reveal" clicked and its dial dragged round, "Wave" with its style
// chosen from the list, and "Marquee" showing its one line, each chosen by
// its name, each change rebuilding the preview. For a plain object, "Swarm"
// and "Bounce" with the speed's variation drop-down opened, its slider
// dragged and the begin mode chosen, and "Oscilloscope" with a frequency
// slider dragged and the loop box clicked; "Rain" with its direction dial
// turned and a variation dragged, "Splat" with "Splat Off" and "Randomly
// scale objects" clicked and its factor dragged, and "Starfield" run
// backwards: each rebuilt preview movie, read back by the independent movie
// checker, shows the change. The dialog is
// saved as a PNG before OK. Runs on a virtual X display (ctest gives it one).

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "basic-effects/morph/MorphExplodeEffectControl.h"
#include "basic-effects/morph/MorphLensEffectControl.h"
#include "basic-effects/morph/MorphLightingCombo.h"
#include "basic-effects/morph/tests/MorphTestChooser.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJColourGradientChild.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJDialogCombo.h"
#include "controls/MJDialogComboPopup.h"
#include "controls/MJGridCombo.h"
#include "controls/MJWellGridControl.h"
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
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIApp.h"

namespace
{
using D = ZANEffectPropertiesDialog;

// A square of 400 twips about its origin whose copies stay squares, so that
// the previews' own projects publish it too.
class ZANCheckSquare : public ZANPublishTestObject
{
public:
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANCheckSquare);
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
};

// A text whose copies keep its text, for the same reason.
class ZANCheckText : public ZANTextSourceTestObject
{
public:
    ZANCheckText(const char* text, int width)
        : ZANTextSourceTestObject(text, width), m_text(text), m_width(width)
    {
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANCheckText(m_text.c_str(), m_width));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }

private:
    std::string m_text;
    int m_width;
};

// A square published by its effects, cut into triangles of its own colour,
// whose copies keep it: the previews show which square they cut.
class ZANCheckColourSquare : public ZANPublishTestObject
{
public:
    explicit ZANCheckColourSquare(std::uint32_t colour) : m_colour(colour) {}
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANCheckColourSquare(m_colour));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext&, const MJDrawPoint* points, int count) override
    {
        if (points == nullptr || count <= 0)
            return {};
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(m_colour, 255);
        shape->MoveTo(points[count - 1].x, points[count - 1].y);
        for (int i = 0; i < count; ++i)
            shape->LineTo(points[i].x, points[i].y);
        return shape;
    }

private:
    std::uint32_t m_colour;
};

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
    // A preview asked for after the one shown at since is shown, and nothing
    // more is asked: the dialog shows what a change (a drag let go) made.
    static bool Rebuilt(D& dialog, int since)
    {
        return Settled(dialog) && dialog.GetShownRequestId() > since;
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

    // A text on the timeline beside the plain object: the text effects are
    // offered for it.
    MJAutoInterface2<ZANObjectInstance> TextInstance()
    {
        MJAutoInterface2<ZANObject> text(new ZANTextSourceTestObject("ab cd", 200));
        m_file.InsertObject(text, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(text);
        m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);
        return instance;
    }
    // The steps to the panel of the category's effect of that name.
    static std::vector<Step> OpenPanel(const std::string& category, const std::string& name,
                                       std::vector<std::string>& names)
    {
        return {
            {[](D& dialog)
             { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
             [category](D& dialog) { return ClickCategory(dialog, category.c_str()); }},
            {[category, name](D& dialog)
             {
                 return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                                 MJLB::GetText) == category &&
                        EffectIndex(dialog, name) >= 0;
             },
             [name, &names](D& dialog)
             {
                 names = EffectNames(dialog);
                 return ClickEffect(dialog, name);
             }},
            {Settled, [](D& dialog)
             { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
        };
    }
    // The same steps, when the names the list showed are not wanted.
    static std::vector<Step> OpenNamedPanel(const std::string& category, const std::string& name)
    {
        static std::vector<std::string> names;
        return OpenPanel(category, name, names);
    }
    // An instance of the object carrying a Normal tween between two key
    // placements: a tween chosen in the dialog takes them over.
    MJAutoInterface2<ZANObjectInstance> Tweened(MJAutoInterface2<ZANObject> object,
                                                double rotation = 0)
    {
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        // Made by the plug-in's own registration, as the editor makes it.
        MJAutoInterface2<ZANEffect> tween;
        for (const ZANEffectInfo* info : m_app.GetEffectManager())
            if (std::string(static_cast<const char*>(info->GetName())) == "Tweens/Normal")
                tween.Attach(info->GetCreateFunction()());
        EXPECT_TRUE(tween);
        if (!tween)
            return instance;
        tween->InsertPlacement(ZANPublishPlacement(0, 2000, 2000), 0, nullptr);
        MJAutoInterface2<ZANPlacement> end = ZANPublishPlacement(8, 6000, 2000);
        end->GetTransformation().SetRotation(rotation);
        tween->InsertPlacement(end, 1, nullptr);
        tween->SetEffectLength(9, nullptr);
        instance->InsertEffect(tween, 0, nullptr);
        ZANTimeline* timeline = m_file.GetScene(0)->GetTimeline();
        timeline->ResizeFrames(10 - timeline->GetTotalFrames(), nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        m_file.GetUndoList().ClearUndoList();
        return instance;
    }
    // The dialog's preview movie as it is now, kept under the name.
    std::string KeepPreview(D& dialog, const char* name)
    {
        const std::string kept = m_folder.Join(name);
        std::error_code error;
        std::filesystem::copy_file(dialog.GetPreviewPath(), kept,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << dialog.GetPreviewPath() << ": " << error.message();
        return kept;
    }
    // The movie's frames as the independent parser reads them
    // (editor-core/model/tests/ZANPublishedMovie.mjs gives the lines);
    // empty, with a failure, when it cannot.
    static std::vector<std::string> ReadMovie(const std::string& path)
    {
        const std::filesystem::path source(ONDREL_SOURCE_DIR);
        const QString node = QStandardPaths::findExecutable("node");
        const std::filesystem::path checker = source / "tools/swfcheck/swfcheck.mjs";
        if (node.isEmpty() || !std::filesystem::exists(source / "tools/swfcheck/node_modules"))
        {
            ADD_FAILURE() << "node or the movie checker's packages are missing";
            return {};
        }
        QProcess run;
        run.start(node, {QString::fromStdString(
                             (source / "editor-core/model/tests/ZANPublishedMovie.mjs").string()),
                         QString::fromStdString(checker.string()), QString::fromStdString(path)});
        run.waitForFinished(60000);
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        std::vector<std::string> lines;
        std::istringstream text(run.readAllStandardOutput().toStdString());
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    // The moves of the instance's depth (the first one placed) frame by
    // frame: the six matrix values (16.16 scales, twips) of "at" and
    // "matrix" items, the last frame's repeated where a frame moves nothing.
    static std::vector<std::array<double, 6>> Moves(const std::vector<std::string>& movie)
    {
        const std::regex at(R"((?:new|move) 1(?: char \d+)? at (-?\d+),(-?\d+))");
        const std::regex matrix(
            R"((?:new|move) 1(?: char \d+)? matrix (-?\d+),(-?\d+),(-?\d+),(-?\d+),(-?\d+),(-?\d+))");
        std::vector<std::array<double, 6>> moves;
        std::array<double, 6> last{65536, 0, 0, 65536, 0, 0};
        for (const std::string& line : movie)
        {
            if (line.rfind("frame ", 0) != 0)
                continue;
            std::smatch match;
            if (std::regex_search(line, match, matrix))
                for (int i = 0; i < 6; ++i)
                    last[static_cast<std::size_t>(i)] = std::stod(match[i + 1]);
            else if (std::regex_search(line, match, at))
                last = {65536, 0, 0, 65536, std::stod(match[1]), std::stod(match[2])};
            moves.push_back(last);
        }
        return moves;
    }
    // The preview movie the dialog shows, as bytes.
    static std::string PreviewBytes(D& dialog)
    {
        std::ifstream file(dialog.GetPreviewPath(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // The bytes of a preview movie as the independent checker reads them, one
    // line each; empty when node or the checker's packages are missing.
    std::vector<std::string> ReadBack(const std::string& bytes, const std::string& name)
    {
        const std::filesystem::path source(ONDREL_SOURCE_DIR);
        if (QStandardPaths::findExecutable("node").isEmpty() ||
            !std::filesystem::is_directory(source / "tools/swfcheck/node_modules"))
            return {};
        const std::string movie = m_folder.GetPath() + "/" + name + ".swf";
        std::ofstream(movie, std::ios::binary) << bytes;
        return ReadMovie(movie);
    }
    // Whether any line holds the text.
    static bool Holds(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line)
                           { return line.find(text) != std::string::npos; });
    }
    // A press at from, moves in steps to to, and the release.
    static QStringList Drag(MJDrawPoint from, MJDrawPoint to)
    {
        QStringList drag{"mousemove", QString::number(from.x), QString::number(from.y), "mousedown",
                         "1"};
        for (int step = 1; step <= 4; ++step)
            drag << "mousemove" << QString::number(from.x + (to.x - from.x) * step / 4)
                 << QString::number(from.y + (to.y - from.y) * step / 4) << "sleep"
                 << "0.05";
        drag << "mouseup"
             << "1";
        return drag;
    }
    // The preview movie shown, as the independent checker reads it; empty
    // when node or the checker's packages are missing.
    static QString PreviewMovie(D& dialog)
    {
        const QString node = QStandardPaths::findExecutable("node");
        const QString tools = QString(ONDREL_SOURCE_DIR) + "/tools/swfcheck";
        if (node.isEmpty() || !QFile::exists(tools + "/node_modules/swf-parser"))
            return {};
        QProcess checker;
        checker.start(
            node, {QString(ONDREL_SOURCE_DIR) + "/editor-core/model/tests/ZANPublishedMovie.mjs",
                   tools + "/swfcheck.mjs", QString::fromStdString(dialog.GetPreviewPath())});
        checker.waitForFinished(60000);
        QString out = QString::fromUtf8(checker.readAllStandardOutput());
        if (out.isEmpty())
            std::fprintf(stderr, "the checker read nothing of %s (%lld bytes): exit %d, %s\n",
                         dialog.GetPreviewPath().c_str(),
                         static_cast<long long>(
                             QFileInfo(QString::fromStdString(dialog.GetPreviewPath())).size()),
                         checker.exitCode(), checker.readAllStandardError().constData());
        return out;
    }
    // Drags the slider's thumb to the far end of its track with the real
    // mouse.
    static QStringList DragToEnd(MJWnd& slider, bool right)
    {
        MJDrawRect thumb;
        slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
        const MJDrawPoint from = slider.ClientToScreen(Centre(thumb));
        const MJDrawRect client = slider.GetClientRect();
        const MJDrawPoint to = slider.ClientToScreen(
            MJDrawPoint(right ? client.right - 1 : client.left, Centre(thumb).y));
        QStringList drag;
        drag << "mousemove" << QString::number(from.x) << QString::number(from.y) << "mousedown"
             << "1";
        for (int step = 1; step <= 4; ++step)
        {
            const int x = from.x + (to.x - from.x) * step / 4;
            drag << "mousemove" << QString::number(x) << QString::number(from.y);
        }
        drag << "mouseup"
             << "1";
        return drag;
    }
    // The effect of the instance, of that name: choosing it was one step,
    // OK the panel's edit another.
    MJAutoInterface2<ZANEffect> ChosenEffect(const MJAutoInterface2<ZANObjectInstance>& instance,
                                             const char* name)
    {
        EXPECT_EQ(instance->GetTotalEffects(), 1);
        if (instance->GetTotalEffects() != 1)
            return {};
        EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                     name);
        ZANUndoList& undo = m_file.GetUndoList();
        EXPECT_EQ(undo.GetCurrentCommandIndex(), 2);
        if (undo.GetCurrentCommandIndex() == 2)
        {
            const std::string type = name;
            EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
            EXPECT_EQ(std::string(undo.GetCommandDescription(1)),
                      "Edit " + type.substr(type.find('/') + 1) + " Effect");
        }
        return instance->GetEffect(0);
    }

    // What a mesh effect's preview movie holds, as the independent parser
    // reads it.
    struct MeshMovie
    {
        int frameCount = 0;    // the header's
        int shapes = 0;        // shapes defined
        int placedAtFirst = 0; // objects placed in the first frame
        int tinted = 0;        // placements carrying a colour transformation
        std::vector<std::string> frames;
    };
    static MeshMovie ReadMeshMovie(const std::string& path)
    {
        MeshMovie movie;
        const std::regex header(R"(^movie \S+ version \d+ frames (\d+) )");
        for (const std::string& line : ReadMovie(path))
        {
            std::smatch match;
            if (std::regex_search(line, match, header))
                movie.frameCount = std::stoi(match[1]);
            else if (line.rfind("define shape ", 0) == 0)
                ++movie.shapes;
            else if (line.rfind("frame ", 0) == 0)
            {
                std::size_t at = 0;
                for (; (at = line.find(" colour ", at)) != std::string::npos; ++at)
                    ++movie.tinted;
                if (movie.frames.empty())
                    for (at = 0; (at = line.find("new ", at)) != std::string::npos; ++at)
                        ++movie.placedAtFirst;
                movie.frames.push_back(line);
            }
        }
        return movie;
    }
    // A preview of several frames in which the object is many triangles,
    // each a shape of its own placed at a depth of its own.
    static void ExpectMesh(const MeshMovie& movie, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_GT(movie.frameCount, 1);
        EXPECT_EQ(static_cast<int>(movie.frames.size()), movie.frameCount);
        EXPECT_GE(movie.shapes, 8) << "the object is not cut into triangles";
        EXPECT_GE(movie.placedAtFirst, movie.shapes / 2);
        // Later frames move the triangles.
        EXPECT_TRUE(std::any_of(
            movie.frames.begin() + std::min<std::ptrdiff_t>(1, movie.frames.size()),
            movie.frames.end(),
            [](const std::string& frame) { return frame.find("move ") != std::string::npos; }))
            << "no triangle moves";
    }
    static constexpr std::uint32_t Green = 0x00C000;
    // Whether the movie (as JSON) fills something with the colour; green
    // reads the same in either byte order.
    static bool HoldsColour(std::string json, std::uint32_t colour)
    {
        json.erase(std::remove_if(json.begin(), json.end(),
                                  [](char c)
                                  { return std::isspace(static_cast<unsigned char>(c)); }),
                   json.end());
        const auto part = [&](int shift) { return std::to_string(colour >> shift & 0xFF); };
        return json.find("\"r\":" + part(0) + ",\"g\":" + part(8) + ",\"b\":" + part(16)) !=
               std::string::npos;
    }
    // The movie as the independent checker prints it whole (JSON).
    static std::string MovieJson(const std::string& path)
    {
        const std::filesystem::path source(ONDREL_SOURCE_DIR);
        QProcess run;
        run.start(QStandardPaths::findExecutable("node"),
                  {QString::fromStdString((source / "tools/swfcheck/swfcheck.mjs").string()),
                   QString::fromStdString(path)});
        run.waitForFinished(60000);
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return run.readAllStandardOutput().toStdString();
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

// Each category clicked with the real mouse: every effect of it shows a
// picture of its own in the list, as the display shows it.
TEST_F(ZANBasicEffectsDialogCheck, EveryEffectShowsAPictureOfItsOwnInTheList)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    struct Shown
    {
        std::string name;
        QImage picture;
    };
    std::vector<Shown> shown;
    std::vector<Step> steps;
    for (const char* category : {"3D", "Morph", "Swarm", "Transition", "Tweens"})
    {
        const std::string wanted = category;
        steps.push_back(
            {[](D& dialog)
             { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
             [wanted](D& dialog) { return ClickCategory(dialog, wanted.c_str()); }});
        // The list shows the category's effects once every name in it is
        // one of the category's types (not those of the category before).
        steps.push_back(
            {[this, wanted, drawn = std::make_shared<int>(0)](D& dialog)
             {
                 const std::vector<std::string> names = EffectNames(dialog);
                 const auto& types = m_app.GetEffectManager();
                 const auto isType = [&](const std::string& name)
                 {
                     return std::any_of(types.begin(), types.end(),
                                        [&](const ZANEffectInfo* type) {
                                            return wanted + "/" + name ==
                                                   static_cast<const char*>(type->GetName());
                                        });
                 };
                 // Ten ticks more, so that the display has drawn it: settling
                 // inside a step would run the next step from within it.
                 if (!names.empty() && std::all_of(names.begin(), names.end(), isType) &&
                     Settled(dialog))
                     return ++*drawn > 10;
                 *drawn = 0;
                 return false;
             },
             [&shown, wanted](D& dialog)
             {
                 const QImage shot = MJDesktopShoot();
                 MJWnd& list = *dialog.GetDlgItem(D::EffectListId);
                 const std::vector<std::string> names = EffectNames(dialog);

                 for (std::size_t i = 0; i < names.size(); ++i)
                 {
                     MJDrawRect icon;
                     icon.left = MJLVIR::Icon;
                     list.SendMessage(MJLVM::GetItemRect, i,
                                      reinterpret_cast<std::intptr_t>(&icon));
                     icon = list.ClientToScreen(icon);
                     shown.push_back({wanted + "/" + names[i],
                                      shot.copy(icon.left, icon.top, icon.Width(), icon.Height())});
                 }
                 return QStringList{};
             }});
    }
    steps.push_back({[&shown](D&) { return shown.size() >= 20; },
                     [this](D& dialog)
                     {
                         MJDesktopSettle();
                         const QImage shot = MJDesktopShoot();
                         const MJDrawRect window = dialog.GetWindowRect();
                         EXPECT_TRUE(m_pictures.Save(
                             shot.copy(window.left, window.top, window.Width(), window.Height()),
                             "effect-pictures-dialog.png"));
                         return ClickAt(
                             Centre(dialog.GetDlgItem(MJDialog::IdCancel)->GetWindowRect()));
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    // The plain object is offered most of the effects of these categories.
    ASSERT_GE(shown.size(), 15u);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        SCOPED_TRACE(shown[i].name);
        ASSERT_FALSE(shown[i].picture.isNull());
        // A picture, not an empty cell of one colour.
        std::set<QRgb> colours;
        for (int y = 0; y < shown[i].picture.height(); ++y)
            for (int x = 0; x < shown[i].picture.width(); ++x)
                colours.insert(shown[i].picture.pixel(x, y));
        EXPECT_GE(colours.size(), 2u);
        // Told apart at a glance: an eighth of the picture differs at least.
        for (std::size_t j = 0; j < i; ++j)
        {
            int different = 0;
            for (int y = 0; y < shown[i].picture.height(); ++y)
                for (int x = 0; x < shown[i].picture.width(); ++x)
                    different += shown[i].picture.pixel(x, y) != shown[j].picture.pixel(x, y);
            EXPECT_GE(different, shown[i].picture.width() * shown[i].picture.height() / 8)
                << "much as " << shown[j].name;
        }
    }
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

TEST_F(ZANBasicEffectsDialogCheck, MeshEffectsChosenByNameAndChangedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // Each mesh effect chosen by its category and name on an instance of its
    // own; a dial dragged round to the top, or a slider's track clicked near
    // its right end, and OK.
    const struct
    {
        const char* category;
        const char* name;
        unsigned control;
        bool dial;
    } cases[] = {
        {"3D", "Rotate 3D", 3135, true}, {"3D", "Twist", 3097, true},
        {"3D", "Wave", 1093, true},      {"3D", "Curl Up", 1184, true},
        {"Morph", "Lens", 1044, false},  {"Morph", "Spiral", 3104, false},
        {"3D", "Explode", 3091, false},
    };
    const auto value = [](D& dialog, unsigned id, bool dial)
    {
        MJWnd* control = PanelControl(dialog, id);
        if (dial)
            return dynamic_cast<MJAngleControl2*>(control)->GetAngle();
        return static_cast<int>(dynamic_cast<MJCustomSliderCtrl*>(control)->GetPos());
    };
    // A point a third of the dial's size out from its centre in the
    // direction (clockwise from the right), on the screen.
    const auto towards = [](const MJDrawRect& rect, double degrees)
    {
        const MJDrawPoint centre = Centre(rect);
        const double radius = std::min(rect.Width(), rect.Height()) / 3.0;
        const double radians = degrees * 3.14159265358979 / 180;
        return MJDrawPoint(centre.x + static_cast<int>(std::lround(radius * std::cos(radians))),
                           centre.y + static_cast<int>(std::lround(radius * std::sin(radians))));
    };
    // A square whose copies publish it, so that the previews show it.
    MJAutoInterface2<ZANObject> square(new ZANCheckColourSquare(0x0000FF));
    m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
    m_file.GetUndoList().ClearUndoList();
    ZANUndoList& undo = m_file.GetUndoList();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
        const int before = undo.GetCurrentCommandIndex();
        ASSERT_EQ(before, undo.GetTotalCommands()) << "nothing left to redo";
        int shown = -1;
        std::string unchanged, changedMovie;
        const std::string category = c.category, name = c.name;
        std::vector<Step> steps = {
            {[](D& dialog)
             { return dialog.GetDlgItem(D::CategoryListId)->SendMessage(MJLB::GetCount) > 0; },
             [category](D& dialog) { return ClickCategory(dialog, category.c_str()); }},
            {[category, name](D& dialog)
             {
                 return ListText(*dialog.GetDlgItem(D::CategoryListId), MJLB::GetCurSel,
                                 MJLB::GetText) == category &&
                        EffectIndex(dialog, name) >= 0;
             },
             [name](D& dialog) { return ClickEffect(dialog, name); }},
            {Settled, [](D& dialog)
             { return ClickAt(Centre(dialog.GetDlgItem(D::EditId)->GetWindowRect())); }},
            {[&c](D& dialog)
             { return PanelControl(dialog, c.control) != nullptr && Settled(dialog); },
             [&](D& dialog)
             {
                 shown = value(dialog, c.control, c.dial);
                 unchanged = KeepPreview(dialog, ("mesh-" + name + "-before.swf").c_str());
                 const MJDrawRect rect = PanelControl(dialog, c.control)->GetWindowRect();
                 if (!c.dial)
                     return ClickAt(MJDrawPoint(rect.left + rect.Width() * 9 / 10,
                                                (rect.top + rect.bottom) / 2));
                 QStringList drag;
                 const MJDrawPoint start = towards(rect, 90);
                 drag << "mousemove" << QString::number(start.x) << QString::number(start.y)
                      << "mousedown"
                      << "1";
                 for (const double degrees : {45.0, 0.0, -45.0, -90.0})
                 {
                     const MJDrawPoint at = towards(rect, degrees);
                     drag << "mousemove" << QString::number(at.x) << QString::number(at.y);
                 }
                 drag << "mouseup"
                      << "1";
                 return drag;
             }},
            SaveAndClickOK(
                [&](D& dialog)
                {
                    const bool changed = value(dialog, c.control, c.dial) != shown &&
                                         (!c.dial || value(dialog, c.control, c.dial) == 270) &&
                                         Settled(dialog);
                    if (changed)
                        changedMovie = KeepPreview(dialog, ("mesh-" + name + "-after.swf").c_str());
                    return changed;
                },
                std::string("mesh-") + c.name + "-dialog.png"),
        };
        MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps);
        ASSERT_EQ(instance->GetTotalEffects(), 1);
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(0);
        EXPECT_EQ(std::string(static_cast<const char*>(effect->GetObjectFactory().GetName())),
                  category + "/" + name);
        // Both previews, read back, are the object cut into triangles that
        // move frame by frame; the change moved them otherwise.
        ASSERT_FALSE(unchanged.empty());
        ASSERT_FALSE(changedMovie.empty());
        const MeshMovie first = ReadMeshMovie(unchanged);
        const MeshMovie changed = ReadMeshMovie(changedMovie);
        ExpectMesh(first, "before the change");
        ExpectMesh(changed, "after the change");
        EXPECT_NE(first.frames, changed.frames) << "the preview does not show the change";
        // The dialog records the effect set and the panel's edit as two
        // steps; undone, the instance is as it was.
        ASSERT_EQ(undo.GetCurrentCommandIndex(), before + 2);
        EXPECT_STREQ(static_cast<const char*>(undo.GetCommandDescription(before)), "Set effect");
        EXPECT_EQ(std::string(static_cast<const char*>(undo.GetCommandDescription(before + 1))),
                  "Edit " + name + " Effect");
        undo.UndoCommand();
        undo.UndoCommand();
        EXPECT_EQ(instance->GetTotalEffects(), 0);
        undo.RedoCommand();
        undo.RedoCommand();
        ASSERT_EQ(instance->GetTotalEffects(), 1);
        // The effect's own panel, opened afresh, shows the value it stored.
        InOwnPanel(*effect,
                   [&](MJWnd& page)
                   {
                       MJWnd* control = page.GetDlgItem(c.control);
                       ASSERT_NE(control, nullptr);
                       const int stored =
                           c.dial ? dynamic_cast<MJAngleControl2*>(control)->GetAngle()
                                  : dynamic_cast<MJCustomSliderCtrl*>(control)->GetPos();
                       EXPECT_NE(stored, shown);
                       if (c.dial)
                       {
                           EXPECT_EQ(stored, 270);
                       }
                   });
    }
}

// "Explode" chosen by name: its lighting drop-down opened with the real
// mouse, "Use lighting" clicked in it and kept with Return; the preview's
// triangles lose their flat tint. "Lens": its path drop-down opened and a
// well clicked; the lens follows that preset path, and the preview moves
// otherwise.
TEST_F(ZANBasicEffectsDialogCheck, ExplodeLightingTurnedOffAndLensPathChosenWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned LightingId = MorphExplodeEffectControl::ms_lighting_id;
    constexpr unsigned PathId = MorphLensEffectControl::ms_path_id;
    constexpr int Well = 5;
    const auto combo = [](D& dialog, unsigned id)
    { return dynamic_cast<MJDialogCombo*>(PanelControl(dialog, id)); };
    const auto open = [&](D& dialog, unsigned id) {
        return combo(dialog, id)->IsDroppedDown() &&
               combo(dialog, id)->GetPopup()->IsWindowVisible();
    };
    // A point a little inside the left of a popup's control (a check box).
    const auto leftOf = [](MJWnd& control)
    {
        const MJDrawRect rect = control.GetWindowRect();
        return MJDrawPoint(rect.left + 6, (rect.top + rect.bottom) / 2);
    };
    MJAutoInterface2<ZANObject> square(new ZANCheckColourSquare(0x0000FF));
    m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
    ZANUndoList& undo = m_file.GetUndoList();

    // Explode, lit by default.
    MJAutoInterface2<ZANObjectInstance> exploded(new ZANObjectInstance);
    exploded->SetObject(square);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(exploded, 0, nullptr);
    std::string lit, unlit;
    int since = -1;
    std::vector<Step> steps = OpenNamedPanel("3D", "Explode");
    steps.push_back({[&](D& dialog)
                     { return combo(dialog, LightingId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         lit = KeepPreview(dialog, "explode-lit.swf");
                         since = dialog.GetShownRequestId();
                         return ClickAt(Centre(combo(dialog, LightingId)->GetWindowRect()));
                     }});
    steps.push_back(
        {[&](D& dialog) { return open(dialog, LightingId); },
         [&](D& dialog)
         {
             return ClickAt(leftOf(*combo(dialog, LightingId)
                                        ->GetPopup()
                                        ->GetDlgItem(MorphLightingComboPopup::ms_use_lighting_id)));
         }});
    steps.push_back({[&](D& dialog)
                     {
                         return combo(dialog, LightingId)
                                    ->GetPopup()
                                    ->GetDlgItem(MorphLightingComboPopup::ms_use_lighting_id)
                                    ->SendMessage(MJBM::GetCheck) == 0;
                     },
                     [](D&) {
                         return QStringList{"key", "Return"};
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            const bool done = !combo(dialog, LightingId)->IsDroppedDown() && Rebuilt(dialog, since);
            if (done)
                unlit = KeepPreview(dialog, "explode-unlit.swf");
            return done;
        },
        "explode-lighting-dialog.png"));
    int commands = undo.GetTotalCommands();
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(exploded, nullptr); }, steps, true);
    ASSERT_EQ(exploded->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(exploded->GetEffect(0)->GetObjectFactory().GetName()),
                 "3D/Explode");
    EXPECT_EQ(undo.GetTotalCommands(), commands + 2);
    ASSERT_FALSE(lit.empty());
    ASSERT_FALSE(unlit.empty());
    const MeshMovie litMovie = ReadMeshMovie(lit);
    const MeshMovie unlitMovie = ReadMeshMovie(unlit);
    ExpectMesh(litMovie, "lit");
    ExpectMesh(unlitMovie, "unlit");
    EXPECT_GE(litMovie.tinted, litMovie.placedAtFirst) << "the lit pieces carry no tint";
    EXPECT_EQ(unlitMovie.tinted, 0) << "the unlit pieces are still tinted";

    // Lens, on the default path.
    MJAutoInterface2<ZANObjectInstance> lensed(new ZANObjectInstance);
    lensed->SetObject(square);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(lensed, 0, nullptr);
    std::string first, chosen;
    steps = OpenNamedPanel("Morph", "Lens");
    steps.push_back({[&](D& dialog) { return combo(dialog, PathId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         first = KeepPreview(dialog, "lens-first.swf");
                         since = dialog.GetShownRequestId();
                         return ClickAt(Centre(combo(dialog, PathId)->GetWindowRect()));
                     }});
    steps.push_back({[&](D& dialog) { return open(dialog, PathId); },
                     [&](D& dialog)
                     {
                         // The popup's grid of wells.
                         auto* wells = dynamic_cast<MJWellGridControl*>(
                             combo(dialog, PathId)->GetPopup()->GetDlgItem(100));
                         return ClickAt(wells->ClientToScreen(Centre(wells->GetWellRect(Well))));
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            const bool done =
                !combo(dialog, PathId)->IsDroppedDown() &&
                dynamic_cast<MJGridCombo*>(combo(dialog, PathId))->GetSelection() == Well &&
                Rebuilt(dialog, since);
            if (done)
                chosen = KeepPreview(dialog, "lens-chosen.swf");
            return done;
        },
        "lens-path-dialog.png"));
    commands = undo.GetTotalCommands();
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(lensed, nullptr); }, steps, true);
    ASSERT_EQ(lensed->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(lensed->GetEffect(0)->GetObjectFactory().GetName()),
                 "Morph/Lens");
    EXPECT_EQ(undo.GetTotalCommands(), commands + 2);
    // The effect's own panel, opened afresh, selects the well of the path
    // the record holds.
    InOwnPanel(*lensed->GetEffect(0),
               [&](MJWnd& page)
               {
                   auto* path = dynamic_cast<MJGridCombo*>(page.GetDlgItem(PathId));
                   ASSERT_NE(path, nullptr);
                   EXPECT_EQ(path->GetSelection(), Well);
               });
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(chosen.empty());
    const MeshMovie firstMovie = ReadMeshMovie(first);
    const MeshMovie chosenMovie = ReadMeshMovie(chosen);
    ExpectMesh(firstMovie, "default path");
    ExpectMesh(chosenMovie, "chosen path");
    EXPECT_NE(firstMovie.frames, chosenMovie.frames) << "the preview does not follow the new path";
}

// "Curve" chosen by name over a Normal tween of a square between two key
// placements 4000 twips apart: its height typed (80 pixels) and "Spin
// object" clicked. The preview rebuilt from the panel lifts the square 1600
// twips off its chord half-way and turns it half a turn there.
TEST_F(ZANBasicEffectsDialogCheck, CurveHeightTypedAndSpinClickedWithTheRealMouseAndKeys)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned HeightId = 3111, SpinId = 3113;
    MJAutoInterface2<ZANObjectInstance> instance =
        Tweened(MJAutoInterface2<ZANObject>(new ZANCheckSquare));
    std::string before, after;
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Tweens", "Curve", effects);
    steps.push_back(
        {[](D& dialog) { return PanelControl(dialog, HeightId) != nullptr && Settled(dialog); },
         [&](D& dialog)
         {
             before = KeepPreview(dialog, "curve-before.swf");
             QStringList keys = ClickAt(Centre(PanelControl(dialog, HeightId)->GetWindowRect()));
             keys << "key"
                  << "End"
                  << "BackSpace"
                  << "BackSpace"
                  << "BackSpace"
                  << "type"
                  << "80";
             return keys;
         }});
    steps.push_back(
        {[](D& dialog) { return PanelControl(dialog, HeightId)->GetWindowText() == "80"; },
         [](D& dialog) { return ClickAt(Centre(PanelControl(dialog, SpinId)->GetWindowRect())); }});
    steps.push_back({[](D& dialog) {
                         return PanelControl(dialog, SpinId)->SendMessage(MJBM::GetCheck) != 0 &&
                                Settled(dialog);
                     },
                     [&](D& dialog)
                     {
                         after = KeepPreview(dialog, "curve-after.swf");
                         return SaveAndClickOK(Settled, "curve-tween-dialog.png").act(dialog);
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps);
    EXPECT_TRUE(Lists(effects, "Curve"));
    EXPECT_TRUE(Lists(effects, "Roll"));
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> curve = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(curve->GetObjectFactory().GetName()), "Tweens/Curve");
    EXPECT_EQ(curve->GetTotalPlacements(), 2);
    // The effect's own panel, opened afresh, shows what was stored.
    InOwnPanel(*curve,
               [&](MJWnd& page)
               {
                   EXPECT_EQ(page.GetDlgItem(HeightId)->GetWindowText(), "80");
                   EXPECT_NE(page.GetDlgItem(SpinId)->SendMessage(MJBM::GetCheck), 0);
               });
    // The preview movies: the arc's lift over the chord against the way
    // travelled (the preview may move and scale its stage), and the turn.
    const auto moves = [](const std::string& path) { return Moves(ReadMovie(path)); };
    for (const auto& [path, lift, turned] :
         {std::tuple{before, 1000.0, false}, std::tuple{after, 1600.0, true}})
    {
        SCOPED_TRACE(path);
        const std::vector<std::array<double, 6>> frames = moves(path);
        ASSERT_GE(frames.size(), 9u);
        const double travel = frames[8][4] - frames[0][4];
        ASSERT_GT(travel, 0);
        const double chord = (frames[0][5] + frames[8][5]) / 2;
        EXPECT_NEAR((chord - frames[4][5]) / travel, lift / 4000, 0.01);
        EXPECT_EQ(frames[4][0] < 0, turned) << "half a turn half-way";
    }
    // The type chosen is one step, the values applied at OK another: each
    // undoes on its own, back to the Normal tween.
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 2);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    EXPECT_STREQ(undo.GetCommandDescription(1), "Edit Curve Effect");
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Curve");
    InOwnPanel(*instance->GetEffect(0),
               [&](MJWnd& page) { EXPECT_EQ(page.GetDlgItem(HeightId)->GetWindowText(), "50"); });
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
}

// "Roll" chosen by name over a square's Normal tween, "Right of path" chosen
// in its orientation list with the keys: the preview's square turns the
// other way (anticlockwise) as it rolls right.
TEST_F(ZANBasicEffectsDialogCheck, RollOrientationChosenWithTheRealMouseAndKeys)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned OrientationId = 3110;
    MJAutoInterface2<ZANObjectInstance> instance =
        Tweened(MJAutoInterface2<ZANObject>(new ZANCheckSquare));
    std::string before, after;
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Tweens", "Roll", effects);
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, OrientationId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         before = KeepPreview(dialog, "roll-before.swf");
                         QStringList keys =
                             ClickAt(Centre(PanelControl(dialog, OrientationId)->GetWindowRect()));
                         keys << "key"
                              << "Down"
                              << "Down"
                              << "Down"
                              << "Return";
                         return keys;
                     }});
    steps.push_back({[](D& dialog)
                     {
                         return PanelControl(dialog, OrientationId)->GetWindowText() ==
                                    "Right of path" &&
                                Settled(dialog);
                     },
                     [&](D& dialog)
                     {
                         after = KeepPreview(dialog, "roll-after.swf");
                         return SaveAndClickOK(Settled, "roll-tween-dialog.png").act(dialog);
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> roll = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(roll->GetObjectFactory().GetName()), "Tweens/Roll");
    InOwnPanel(*roll, [&](MJWnd& page)
               { EXPECT_EQ(page.GetDlgItem(OrientationId)->GetWindowText(), "Right of path"); });
    // 500 twips rolled over a radius of 200 by the second frame: 2.5 radians,
    // clockwise "Up the page", anticlockwise on the right of the path.
    for (const auto& [path, clockwise] : {std::pair{before, true}, std::pair{after, false}})
    {
        SCOPED_TRACE(path);
        const std::vector<std::array<double, 6>> frames = Moves(ReadMovie(path));
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[1][2] > 0, clockwise) << frames[1][2];
        EXPECT_NEAR(std::atan2(std::abs(frames[1][2]), frames[1][0]), 2.5, 0.01);
    }
    // The type chosen is one step, the values applied at OK another: each
    // undoes on its own, back to the Normal tween.
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 2);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    EXPECT_STREQ(undo.GetCommandDescription(1), "Edit Roll Effect");
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Roll");
    InOwnPanel(*instance->GetEffect(0), [&](MJWnd& page)
               { EXPECT_EQ(page.GetDlgItem(OrientationId)->GetWindowText(), "Up the page"); });
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
}

// "Tween" chosen by name among the text effects over a text's Normal tween
// that ends a quarter turn round: "Transform blocks" clicked and the overlap
// slider dragged to "Together". The blocks of the rebuilt preview stay
// upright (placed by moves alone).
TEST_F(ZANBasicEffectsDialogCheck, TextTweenBlocksUntransformedAndOverlapDraggedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned TransformId = 3081, OverlapId = 3024;
    MJAutoInterface2<ZANObjectInstance> instance =
        Tweened(MJAutoInterface2<ZANObject>(new ZANCheckText("ab cd", 200)), 3.14159265358979 / 2);
    const auto overlap = [](D& dialog)
    { return dynamic_cast<MJCustomSliderCtrl*>(PanelControl(dialog, OverlapId)); };
    std::string before, after;
    std::vector<std::string> effects;
    std::vector<Step> steps = OpenPanel("Text", "Tween", effects);
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, TransformId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         before = KeepPreview(dialog, "text-tween-before.swf");
                         return ClickAt(Centre(PanelControl(dialog, TransformId)->GetWindowRect()));
                     }});
    // The thumb, at 50 in the middle, dragged past the slider's right end.
    steps.push_back({[&](D& dialog)
                     {
                         return PanelControl(dialog, TransformId)->SendMessage(MJBM::GetCheck) ==
                                    0 &&
                                overlap(dialog) != nullptr && Settled(dialog);
                     },
                     [&](D& dialog)
                     {
                         const MJDrawRect rect = overlap(dialog)->GetWindowRect();
                         const MJDrawPoint from = Centre(rect);
                         QStringList drag;
                         drag << "mousemove" << QString::number(from.x) << QString::number(from.y)
                              << "mousedown"
                              << "1";
                         for (const int x : {from.x + 20, rect.right + 10, rect.right + 30})
                             drag << "mousemove" << QString::number(x) << QString::number(from.y);
                         drag << "mouseup"
                              << "1";
                         return drag;
                     }});
    steps.push_back({[&](D& dialog) { return overlap(dialog)->GetPos() == 100 && Settled(dialog); },
                     [&](D& dialog)
                     {
                         after = KeepPreview(dialog, "text-tween-after.swf");
                         return SaveAndClickOK(Settled, "text-tween-dialog.png").act(dialog);
                     }});
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    EXPECT_TRUE(Lists(effects, "Tween"));
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> tween = instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(tween->GetObjectFactory().GetName()), "Text/Tween");
    EXPECT_EQ(tween->GetTotalPlacements(), 2);
    InOwnPanel(*tween,
               [&](MJWnd& page)
               {
                   EXPECT_EQ(page.GetDlgItem(TransformId)->SendMessage(MJBM::GetCheck), 0);
                   auto* slider = dynamic_cast<MJCustomSliderCtrl*>(page.GetDlgItem(OverlapId));
                   ASSERT_NE(slider, nullptr);
                   EXPECT_EQ(slider->GetPos(), 100);
               });
    // The blocks (above the instance's depth): turned with the text before,
    // only moved after.
    const std::regex turned(R"((?:new|move) ([2-9]) (?:char \d+ )?matrix)");
    for (const auto& [path, whole] : {std::pair{before, true}, std::pair{after, false}})
    {
        SCOPED_TRACE(path);
        const std::vector<std::string> movie = ReadMovie(path);
        ASSERT_FALSE(movie.empty());
        int matrices = 0;
        for (const std::string& line : movie)
            for (std::sregex_iterator it(line.begin(), line.end(), turned), end; it != end; ++it)
                ++matrices;
        EXPECT_EQ(matrices > 0, whole) << matrices;
    }
    // The type chosen is one step, the values applied at OK another: each
    // undoes on its own, back to the Normal tween.
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 2);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    EXPECT_STREQ(undo.GetCommandDescription(1), "Edit Tween Effect");
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Text/Tween");
    InOwnPanel(*instance->GetEffect(0), [&](MJWnd& page)
               { EXPECT_NE(page.GetDlgItem(TransformId)->SendMessage(MJBM::GetCheck), 0); });
    undo.UndoCommand();
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Tweens/Normal");
}

TEST_F(ZANBasicEffectsDialogCheck, JiggleRotatingClickedAndSizeDraggedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned MovingId = 3119, RotatingId = 3121, SizeId = 3117;
    MJAutoInterface2<ZANObjectInstance> instance = TextInstance();
    std::vector<std::string> previews;
    int shown = 0;
    const auto size = [](D& dialog)
    { return dynamic_cast<MJCustomSliderCtrl*>(PanelControl(dialog, SizeId))->GetPos(); };
    std::vector<Step> steps = OpenNamedPanel("Text", "Jiggle");
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, RotatingId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         previews.push_back(PreviewBytes(dialog));
                         shown = dialog.GetShownRequestId();
                         return ClickAt(Centre(PanelControl(dialog, RotatingId)->GetWindowRect()));
                     }});
    // The size's thumb dragged to the right.
    steps.push_back(
        {[](D& dialog) {
             return PanelControl(dialog, RotatingId)->SendMessage(MJBM::GetCheck) != 0 &&
                    Settled(dialog);
         },
         [&](D& dialog)
         {
             previews.push_back(PreviewBytes(dialog));
             shown = dialog.GetShownRequestId();
             MJWnd& slider = *PanelControl(dialog, SizeId);
             MJDrawRect thumb;
             slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
             const MJDrawPoint grip = slider.ClientToScreen(Centre(thumb));
             return Drag(grip, MJDrawPoint(grip.x + 60, grip.y));
         }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (size(dialog) <= 10 || !Rebuilt(dialog, shown))
                return false;
            previews.push_back(PreviewBytes(dialog));
            shown = dialog.GetShownRequestId();
            return true;
        },
        "text-jiggle-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_NE(previews[0], previews[1]) << "the preview shows the rotation";
    EXPECT_NE(previews[1], previews[2]) << "the preview shows the size";
    // Read back: moved only, the letters' placements only move them; turned,
    // they carry a full matrix.
    const std::vector<std::string> moved = ReadBack(previews[0], "jiggle-moved");
    const std::vector<std::string> turned = ReadBack(previews[1], "jiggle-turned");
    if (!moved.empty())
    {
        EXPECT_TRUE(Holds(moved, "define text"));
        EXPECT_FALSE(Holds(moved, " matrix "));
        EXPECT_TRUE(Holds(turned, " matrix "));
    }
    MJAutoInterface2<ZANEffect> jiggle = ChosenEffect(instance, "Text/Jiggle");
    ASSERT_TRUE(jiggle);
    // The effect's own panel, opened afresh, shows what it stored.
    InOwnPanel(*jiggle,
               [&](MJWnd& page)
               {
                   EXPECT_NE(page.GetDlgItem(MovingId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_NE(page.GetDlgItem(RotatingId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_GT(dynamic_cast<MJCustomSliderCtrl*>(page.GetDlgItem(SizeId))->GetPos(),
                             10);
               });
}

TEST_F(ZANBasicEffectsDialogCheck, RainbowGradientStopDraggedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned GradientId = 3115;
    MJAutoInterface2<ZANObjectInstance> instance = TextInstance();
    std::vector<std::string> previews;
    int shown = 0;
    const auto gradient = [](D& dialog)
    { return dynamic_cast<MJColourGradientChild*>(PanelControl(dialog, GradientId)); };
    std::vector<Step> steps = OpenNamedPanel("Text", "Rainbow");
    // The red stop's marker (at 42) dragged to the right.
    steps.push_back({[&](D& dialog) { return gradient(dialog) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         previews.push_back(PreviewBytes(dialog));
                         shown = dialog.GetShownRequestId();
                         MJColourGradientChild& bar = *gradient(dialog);
                         const MJDrawRect rect = bar.GetBarRect();
                         const MJDrawPoint marker = bar.ClientToScreen(
                             MJDrawPoint(bar.RatioToX(42),
                                         rect.bottom + MJColourGradientChild::MarkerHeight / 2));
                         return Drag(marker, MJDrawPoint(marker.x + 60, marker.y));
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (gradient(dialog)->GetGradient().GetRatio(1) <= 42 || !Rebuilt(dialog, shown))
                return false;
            previews.push_back(PreviewBytes(dialog));
            shown = dialog.GetShownRequestId();
            return true;
        },
        "text-rainbow-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_NE(previews[0], previews[1]) << "the preview shows the moved stop";
    // Read back: the letters' colours (offsets, multipliers 0) differ.
    const std::vector<std::string> before = ReadBack(previews[0], "rainbow-before");
    const std::vector<std::string> after = ReadBack(previews[1], "rainbow-after");
    if (!before.empty())
    {
        EXPECT_TRUE(Holds(before, " colour 0,0,0,"));
        EXPECT_NE(before, after);
    }
    MJAutoInterface2<ZANEffect> rainbow = ChosenEffect(instance, "Text/Rainbow");
    ASSERT_TRUE(rainbow);
    InOwnPanel(*rainbow,
               [&](MJWnd& page)
               {
                   auto* bar = dynamic_cast<MJColourGradientChild*>(page.GetDlgItem(GradientId));
                   ASSERT_NE(bar, nullptr);
                   EXPECT_GT(bar->GetGradient().GetRatio(1), 42);
                   EXPECT_EQ(bar->GetGradient().GetCount(), 7);
               });
}

TEST_F(ZANBasicEffectsDialogCheck, TextTransitionRevealClickedAndDialDraggedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned RevealId = 3026, DialId = 3038;
    int dragged = -1;
    MJAutoInterface2<ZANObjectInstance> instance = TextInstance();
    std::vector<std::string> previews;
    int shown = 0;
    const auto dial = [](D& dialog)
    { return dynamic_cast<MJAngleControl2*>(PanelControl(dialog, DialId)); };
    std::vector<Step> steps = OpenNamedPanel("Text", "Transition");
    steps.push_back({[](D& dialog)
                     {
                         return PanelControl(dialog, RevealId) != nullptr && Settled(dialog) &&
                                !PanelControl(dialog, DialId)->IsWindowEnabled();
                     },
                     [&](D& dialog)
                     {
                         previews.push_back(PreviewBytes(dialog));
                         shown = dialog.GetShownRequestId();
                         return ClickAt(Centre(PanelControl(dialog, RevealId)->GetWindowRect()));
                     }});
    // The dial, enabled for Reveal, pressed below its centre and dragged
    // round past the right to the top.
    steps.push_back({[&](D& dialog)
                     { return PanelControl(dialog, DialId)->IsWindowEnabled() && Settled(dialog); },
                     [&](D& dialog)
                     {
                         previews.push_back(PreviewBytes(dialog));
                         shown = dialog.GetShownRequestId();
                         const MJDrawRect rect = dial(dialog)->GetWindowRect();
                         const MJDrawPoint centre = Centre(rect);
                         const int r = std::min(rect.Width(), rect.Height()) / 3;
                         QStringList drag{"mousemove", QString::number(centre.x),
                                          QString::number(centre.y + r), "mousedown", "1"};
                         for (const double degrees : {45.0, 0.0, -45.0, -90.0})
                         {
                             const double radians = degrees * 3.14159265358979 / 180;
                             drag << "mousemove"
                                  << QString::number(centre.x + std::lround(r * std::cos(radians)))
                                  << QString::number(centre.y + std::lround(r * std::sin(radians)));
                         }
                         drag << "mouseup"
                              << "1";
                         return drag;
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            // Up, within the pixel the pointer stops on.
            if (std::abs(dial(dialog)->GetAngle() - 270) > 3 || !Rebuilt(dialog, shown))
                return false;
            dragged = dial(dialog)->GetAngle();
            previews.push_back(PreviewBytes(dialog));
            shown = dialog.GetShownRequestId();
            return true;
        },
        "text-transition-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_NE(previews[0], previews[1]) << "the preview shows the Reveal";
    EXPECT_NE(previews[1], previews[2]) << "the preview shows the turned dial";
    // Read back: the Fade clips nothing; the Reveal masks its letters.
    const std::vector<std::string> faded = ReadBack(previews[0], "transition-fade");
    const std::vector<std::string> revealed = ReadBack(previews[1], "transition-reveal");
    if (!faded.empty())
    {
        EXPECT_FALSE(Holds(faded, " clip "));
        EXPECT_TRUE(Holds(revealed, " clip "));
        EXPECT_TRUE(Holds(revealed, "define morph"));
    }
    MJAutoInterface2<ZANEffect> transition = ChosenEffect(instance, "Text/Transition");
    ASSERT_TRUE(transition);
    // The effect's own panel, opened afresh: Reveal, the dial up.
    InOwnPanel(*transition,
               [&](MJWnd& page)
               {
                   EXPECT_NE(page.GetDlgItem(RevealId)->SendMessage(MJBM::GetCheck), 0);
                   auto* angle = dynamic_cast<MJAngleControl2*>(page.GetDlgItem(DialId));
                   ASSERT_NE(angle, nullptr);
                   EXPECT_EQ(angle->GetAngle(), dragged);
                   EXPECT_TRUE(angle->IsWindowEnabled());
               });
}

TEST_F(ZANBasicEffectsDialogCheck, WaveStyleChosenWithTheRealMouseAndKeys)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned StyleId = 1220;
    MJAutoInterface2<ZANObjectInstance> instance = TextInstance();
    std::vector<std::string> previews;
    int shown = 0;
    std::vector<Step> steps = OpenNamedPanel("Text", "Wave");
    // The style's list dropped down, "Continuous" (the third) chosen.
    steps.push_back({[](D& dialog)
                     {
                         return PanelControl(dialog, StyleId) != nullptr && Settled(dialog) &&
                                ListText(*PanelControl(dialog, StyleId), MJCB::GetCurSel,
                                         MJCB::GetLBText) == "Pulse";
                     },
                     [&](D& dialog)
                     {
                         previews.push_back(PreviewBytes(dialog));
                         shown = dialog.GetShownRequestId();
                         QStringList keys =
                             ClickAt(Centre(PanelControl(dialog, StyleId)->GetWindowRect()));
                         keys << "sleep"
                              << "0.2"
                              << "key"
                              << "Down"
                              << "key"
                              << "Down"
                              << "key"
                              << "Return";
                         return keys;
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (ListText(*PanelControl(dialog, StyleId), MJCB::GetCurSel, MJCB::GetLBText) !=
                    "Continuous" ||
                !Rebuilt(dialog, shown))
                return false;
            previews.push_back(PreviewBytes(dialog));
            shown = dialog.GetShownRequestId();
            return true;
        },
        "text-wave-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_NE(previews[0], previews[1]) << "the preview shows the style";
    const std::vector<std::string> pulse = ReadBack(previews[0], "wave-pulse");
    const std::vector<std::string> continuous = ReadBack(previews[1], "wave-continuous");
    if (!pulse.empty())
    {
        EXPECT_NE(pulse, continuous);
    }
    MJAutoInterface2<ZANEffect> wave = ChosenEffect(instance, "Text/Wave");
    ASSERT_TRUE(wave);
    InOwnPanel(*wave,
               [&](MJWnd& page)
               {
                   EXPECT_EQ(ListText(*page.GetDlgItem(StyleId), MJCB::GetCurSel, MJCB::GetLBText),
                             "Continuous");
                   // "Up and down" and aligned, as they were.
                   EXPECT_NE(page.GetDlgItem(3019)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_NE(page.GetDlgItem(3023)->SendMessage(MJBM::GetCheck), 0);
               });
}

TEST_F(ZANBasicEffectsDialogCheck, MarqueePanelShownAndOKClickedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned MessageId = 3140;
    MJAutoInterface2<ZANObjectInstance> instance = TextInstance();
    std::string message, preview;
    std::vector<Step> steps = OpenNamedPanel("Text", "Marquee");
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (PanelControl(dialog, MessageId) == nullptr || !Settled(dialog))
                return false;
            message = PanelControl(dialog, MessageId)->GetWindowText();
            preview = PreviewBytes(dialog);
            return !preview.empty();
        },
        "text-marquee-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(instance, nullptr); }, steps, true);
    EXPECT_EQ(message, "The Marquee effect has no properties to set");
    // Read back: the page's mask clips the line.
    const std::vector<std::string> marquee = ReadBack(preview, "marquee");
    if (!marquee.empty())
    {
        EXPECT_TRUE(Holds(marquee, " clip "));
    }
    // The panel has nothing to change, so OK adds no step of its own: the
    // one step is the Marquee set, and undone the instance is as it was.
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_STREQ(static_cast<const char*>(instance->GetEffect(0)->GetObjectFactory().GetName()),
                 "Text/Marquee");
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 1);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    undo.UndoCommand();
    EXPECT_EQ(instance->GetTotalEffects(), 0);
}

TEST_F(ZANBasicEffectsDialogCheck, BounceVariationDraggedAndBeginChosenWithTheRealMouseAndKeys)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // The speed's variation field (3052), its popup's slider (3064) and the
    // begin list (3128) of the Bounce's panel.
    constexpr unsigned VariationId = 3052, SliderId = 3064, BeginId = 3128;
    const auto combo = [](D& dialog)
    { return dynamic_cast<MJDialogCombo*>(PanelControl(dialog, VariationId)); };
    const auto slider = [&](D& dialog) -> MJWnd*
    {
        MJDialogCombo* field = combo(dialog);
        return field != nullptr && field->IsDroppedDown() && field->GetPopup() != nullptr
                   ? field->GetPopup()->GetDlgItem(SliderId)
                   : nullptr;
    };
    // A preview asked for after the last change, and shown.
    int asked = 0;
    const auto shownSince = [&](D& dialog)
    { return dialog.GetShownRequestId() >= asked && Settled(dialog); };
    std::vector<std::string> effects;
    QStringList movies;
    std::vector<Step> steps = OpenPanel("Swarm", 0, effects);
    steps.push_back({[&](D& dialog) { return combo(dialog) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         return ClickAt(Centre(combo(dialog)->GetWindowRect()));
                     }});
    steps.push_back({[&](D& dialog) { return slider(dialog) != nullptr; },
                     [&](D& dialog)
                     {
                         asked = dialog.GetNextRequestId();
                         return DragToEnd(*slider(dialog), true);
                     }});
    // Let go, the popup's value is committed; Return closes the popup.
    steps.push_back({[&](D& dialog) {
                         return slider(dialog)->SendMessage(MJTBM::GetPos) == 100 &&
                                shownSince(dialog);
                     },
                     [](D&) {
                         return QStringList{"key", "Return"};
                     }});
    steps.push_back({[&](D& dialog) { return !combo(dialog)->IsDroppedDown() && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return ClickAt(Centre(PanelControl(dialog, BeginId)->GetWindowRect()));
                     }});
    // "Random" is chosen: one up is "None visible".
    steps.push_back({[](D&) { return true; },
                     [](D&) {
                         return QStringList{"key", "Up", "key", "Return"};
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (PanelControl(dialog, BeginId)->SendMessage(MJCB::GetCurSel) != 0 ||
                !shownSince(dialog))
                return false;
            movies << PreviewMovie(dialog);
            return true;
        },
        "swarm-bounce-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps, true);
    EXPECT_TRUE(Lists(effects, "Bounce"));
    EXPECT_TRUE(Lists(effects, "Oscilloscope"));
    ASSERT_EQ(movies.size(), 3);
    if (!movies[0].isEmpty())
    {
        EXPECT_TRUE(movies[0].contains("frame 1:"));
        EXPECT_NE(movies[1], movies[0]) << "the variation changes the speeds";
        EXPECT_NE(movies[2], movies[1]) << "the copies begin outside the area";
    }
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> bounce = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(bounce->GetObjectFactory().GetName()), "Swarm/Bounce");
    const auto shows = [&](int begin, int variation)
    {
        InOwnPanel(*bounce,
                   [&](MJWnd& page)
                   {
                       EXPECT_EQ(page.GetDlgItem(BeginId)->SendMessage(MJCB::GetCurSel), begin);
                       auto* field = dynamic_cast<MJDialogCombo*>(page.GetDlgItem(VariationId));
                       ASSERT_NE(field, nullptr);
                       ASSERT_TRUE(field->DropDown());
                       EXPECT_EQ(
                           field->GetPopup()->GetDlgItem(SliderId)->SendMessage(MJTBM::GetPos),
                           variation);
                       field->CancelPopup();
                   });
    };
    shows(0, 100);
    // The type set, then the panel's values as one step of their own.
    ZANUndoList& undo = m_file.GetUndoList();
    ASSERT_EQ(undo.GetCurrentCommandIndex(), 2);
    EXPECT_STREQ(undo.GetCommandDescription(0), "Set effect");
    undo.UndoCommand();
    shows(1, 0);
}

TEST_F(ZANBasicEffectsDialogCheck, OscilloscopeFrequencyDraggedAndLoopClickedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // The frequency X1 slider (3071) and the loop box (3065).
    constexpr unsigned FrequencyId = 3071, LoopId = 3065;
    int asked = 0;
    const auto shownSince = [&](D& dialog)
    { return dialog.GetShownRequestId() >= asked && Settled(dialog); };
    std::vector<std::string> effects;
    QStringList movies;
    std::vector<Step> steps = OpenPanel("Swarm", 1, effects);
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, FrequencyId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return DragToEnd(*PanelControl(dialog, FrequencyId), true);
                     }});
    steps.push_back({[&](D& dialog)
                     {
                         return PanelControl(dialog, FrequencyId)->SendMessage(MJTBM::GetPos) ==
                                    100 &&
                                shownSince(dialog);
                     },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return ClickAt(Centre(PanelControl(dialog, LoopId)->GetWindowRect()));
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (PanelControl(dialog, LoopId)->SendMessage(MJBM::GetCheck) == 0 ||
                !shownSince(dialog))
                return false;
            movies << PreviewMovie(dialog);
            return true;
        },
        "swarm-oscilloscope-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[1], "Oscilloscope");
    ASSERT_EQ(movies.size(), 3);
    if (!movies[0].isEmpty())
    {
        EXPECT_NE(movies[1], movies[0]) << "the frequency moves the figure";
        EXPECT_NE(movies[2], movies[1]) << "the loop folds the motion";
    }
    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    MJAutoInterface2<ZANEffect> scope = m_instance->GetEffect(0);
    EXPECT_STREQ(static_cast<const char*>(scope->GetObjectFactory().GetName()),
                 "Swarm/Oscilloscope");
    InOwnPanel(*scope,
               [&](MJWnd& page)
               {
                   EXPECT_EQ(page.GetDlgItem(FrequencyId)->SendMessage(MJTBM::GetPos), 100);
                   EXPECT_NE(page.GetDlgItem(LoopId)->SendMessage(MJBM::GetCheck), 0);
               });
    EXPECT_EQ(m_file.GetUndoList().GetCurrentCommandIndex(), 2);
}

TEST_F(ZANBasicEffectsDialogCheck, RainDialDraggedAndVariationChangedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // The direction dial (3038), its variation field (3058) and the field's
    // popup slider (3064).
    constexpr unsigned DialId = 3038, VariationId = 3058, SliderId = 3064;
    const auto dial = [](D& dialog)
    { return dynamic_cast<MJAngleControl2*>(PanelControl(dialog, DialId)); };
    const auto combo = [](D& dialog)
    { return dynamic_cast<MJDialogCombo*>(PanelControl(dialog, VariationId)); };
    const auto slider = [&](D& dialog) -> MJWnd*
    {
        MJDialogCombo* field = combo(dialog);
        return field != nullptr && field->IsDroppedDown() && field->GetPopup() != nullptr
                   ? field->GetPopup()->GetDlgItem(SliderId)
                   : nullptr;
    };
    // A point a third of the dial's size out from its centre in the
    // direction (clockwise from the right), on the screen.
    const auto towards = [&](D& dialog, double degrees)
    {
        const MJDrawRect rect = dial(dialog)->GetWindowRect();
        const MJDrawPoint centre = Centre(rect);
        const double radius = std::min(rect.Width(), rect.Height()) / 3.0;
        const double radians = degrees * 3.14159265358979 / 180;
        return MJDrawPoint(centre.x + static_cast<int>(std::lround(radius * std::cos(radians))),
                           centre.y + static_cast<int>(std::lround(radius * std::sin(radians))));
    };
    int asked = 0;
    const auto shownSince = [&](D& dialog)
    { return dialog.GetShownRequestId() >= asked && Settled(dialog); };
    std::vector<std::string> effects;
    QStringList movies;
    std::vector<Step> steps = OpenPanel("Swarm", "Rain", effects);
    // The rain falls to the right: pressed there, the dial is turned down
    // and let go.
    steps.push_back({[&](D& dialog) { return dial(dialog) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         QStringList drag;
                         const MJDrawPoint start = towards(dialog, 0);
                         drag << "mousemove" << QString::number(start.x) << QString::number(start.y)
                              << "mousedown"
                              << "1";
                         for (const double degrees : {30.0, 60.0, 90.0})
                         {
                             const MJDrawPoint at = towards(dialog, degrees);
                             drag << "mousemove" << QString::number(at.x) << QString::number(at.y);
                         }
                         drag << "mouseup"
                              << "1";
                         return drag;
                     }});
    // Down, give or take the pixel the pointer lands on.
    int turned = -1;
    steps.push_back({[&](D& dialog)
                     {
                         const int angle = dial(dialog)->GetAngle();
                         if (angle < 80 || angle > 100 || !shownSince(dialog))
                             return false;
                         turned = angle;
                         return true;
                     },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         return ClickAt(Centre(combo(dialog)->GetWindowRect()));
                     }});
    steps.push_back({[&](D& dialog) { return slider(dialog) != nullptr; },
                     [&](D& dialog)
                     {
                         asked = dialog.GetNextRequestId();
                         return DragToEnd(*slider(dialog), true);
                     }});
    steps.push_back({[&](D& dialog) {
                         return slider(dialog)->SendMessage(MJTBM::GetPos) == 100 &&
                                shownSince(dialog);
                     },
                     [](D&) {
                         return QStringList{"key", "Return"};
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (combo(dialog)->IsDroppedDown() || !Settled(dialog))
                return false;
            movies << PreviewMovie(dialog);
            return true;
        },
        "swarm-rain-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps, true);
    EXPECT_TRUE(Lists(effects, "Rain"));
    ASSERT_EQ(movies.size(), 3);
    if (!movies[0].isEmpty())
    {
        EXPECT_TRUE(movies[0].contains("frame 1:"));
        EXPECT_NE(movies[1], movies[0]) << "the rain falls down";
        EXPECT_NE(movies[2], movies[1]) << "the directions vary";
    }
    MJAutoInterface2<ZANEffect> rain = ChosenEffect(m_instance, "Swarm/Rain");
    ASSERT_TRUE(rain);
    InOwnPanel(*rain,
               [&](MJWnd& page)
               {
                   auto* shown = dynamic_cast<MJAngleControl2*>(page.GetDlgItem(DialId));
                   ASSERT_NE(shown, nullptr);
                   EXPECT_EQ(shown->GetAngle(), turned);
                   auto* field = dynamic_cast<MJDialogCombo*>(page.GetDlgItem(VariationId));
                   ASSERT_NE(field, nullptr);
                   ASSERT_TRUE(field->DropDown());
                   EXPECT_EQ(field->GetPopup()->GetDlgItem(SliderId)->SendMessage(MJTBM::GetPos),
                             100);
                   field->CancelPopup();
               });
}

TEST_F(ZANBasicEffectsDialogCheck, SplatModeScaleAndFactorChangedWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // "Splat Off" (3022), "Randomly scale objects" (3083) and the factor
    // slider (3085).
    constexpr unsigned OffId = 3022, ScaleId = 3083, FactorId = 3085;
    int asked = 0;
    const auto shownSince = [&](D& dialog)
    { return dialog.GetShownRequestId() >= asked && Settled(dialog); };
    std::vector<std::string> effects;
    QStringList movies;
    std::vector<Step> steps = OpenPanel("Swarm", "Splat", effects);
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, OffId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return ClickAt(Centre(PanelControl(dialog, OffId)->GetWindowRect()));
                     }});
    steps.push_back({[&](D& dialog) {
                         return PanelControl(dialog, OffId)->SendMessage(MJBM::GetCheck) != 0 &&
                                shownSince(dialog);
                     },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return ClickAt(Centre(PanelControl(dialog, ScaleId)->GetWindowRect()));
                     }});
    steps.push_back({[&](D& dialog) {
                         return PanelControl(dialog, FactorId)->IsWindowEnabled() &&
                                shownSince(dialog);
                     },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return DragToEnd(*PanelControl(dialog, FactorId), true);
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (PanelControl(dialog, FactorId)->SendMessage(MJTBM::GetPos) != 100 ||
                !shownSince(dialog))
                return false;
            movies << PreviewMovie(dialog);
            return true;
        },
        "swarm-splat-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    EXPECT_TRUE(Lists(effects, "Splat"));
    ASSERT_EQ(movies.size(), 4);
    if (!movies[0].isEmpty())
    {
        EXPECT_NE(movies[1], movies[0]) << "the copies go away instead";
        EXPECT_NE(movies[2], movies[1]) << "the copies are scaled";
        EXPECT_NE(movies[3], movies[2]) << "the scales reach further";
    }
    MJAutoInterface2<ZANEffect> splat = ChosenEffect(m_instance, "Swarm/Splat");
    ASSERT_TRUE(splat);
    InOwnPanel(*splat,
               [&](MJWnd& page)
               {
                   EXPECT_NE(page.GetDlgItem(OffId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_NE(page.GetDlgItem(ScaleId)->SendMessage(MJBM::GetCheck), 0);
                   EXPECT_EQ(page.GetDlgItem(FactorId)->SendMessage(MJTBM::GetPos), 100);
               });
}

TEST_F(ZANBasicEffectsDialogCheck, StarfieldRunBackwardsWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr unsigned BackwardsId = 3022;
    int asked = 0;
    std::vector<std::string> effects;
    QStringList movies;
    std::vector<Step> steps = OpenPanel("Swarm", "Starfield", effects);
    steps.push_back({[](D& dialog)
                     { return PanelControl(dialog, BackwardsId) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         movies << PreviewMovie(dialog);
                         asked = dialog.GetNextRequestId();
                         return ClickAt(Centre(PanelControl(dialog, BackwardsId)->GetWindowRect()));
                     }});
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            if (PanelControl(dialog, BackwardsId)->SendMessage(MJBM::GetCheck) == 0 ||
                dialog.GetShownRequestId() < asked || !Settled(dialog))
                return false;
            movies << PreviewMovie(dialog);
            return true;
        },
        "swarm-starfield-dialog.png"));
    MJDesktopWorkModalDialog<D>([&] { D::RunForInstance(m_instance, nullptr); }, steps);
    EXPECT_TRUE(Lists(effects, "Starfield"));
    ASSERT_EQ(movies.size(), 2);
    if (!movies[0].isEmpty())
    {
        EXPECT_NE(movies[1], movies[0]) << "the stars recede";
    }
    MJAutoInterface2<ZANEffect> stars = ChosenEffect(m_instance, "Swarm/Starfield");
    ASSERT_TRUE(stars);
    InOwnPanel(*stars, [&](MJWnd& page)
               { EXPECT_NE(page.GetDlgItem(BackwardsId)->SendMessage(MJBM::GetCheck), 0); });
}

TEST_F(ZANBasicEffectsDialogCheck, CubeFaceGivenAnObjectAndAnotherFacesPictureWithTheRealMouse)
{
    if (m_xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    // An object the morphs take (published as polygons), and a second
    // definition that the chooser of the check answers with.
    MJAutoInterface2<ZANCheckColourSquare> square(new ZANCheckColourSquare(0x0000FF));
    m_file.InsertObject(square, 1, nullptr);
    MJAutoInterface2<ZANCheckColourSquare> other(new ZANCheckColourSquare(Green));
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
    std::string before, after;
    std::vector<Step> steps = OpenPanel("3D", 0, effects);
    // The Bottom tab, then "Change..." (the chooser answers at once).
    steps.push_back({[&](D& dialog) { return tabs(dialog) != nullptr && Settled(dialog); },
                     [&](D& dialog)
                     {
                         before = KeepPreview(dialog, "cube-before.swf");
                         return clickTab(dialog, 1);
                     }});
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
    steps.push_back(SaveAndClickOK(
        [&](D& dialog)
        {
            const bool done = dial(dialog)->GetAngle() == 0 && Settled(dialog);
            if (done)
                after = KeepPreview(dialog, "cube-after.swf");
            return done;
        },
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
    // The previews, read back: cubes of triangles, the first of the effect's
    // object alone, the last with the chosen object's green on a face.
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    const MeshMovie first = ReadMeshMovie(before);
    const MeshMovie last = ReadMeshMovie(after);
    ExpectMesh(first, "as chosen");
    ExpectMesh(last, "after the changes");
    EXPECT_NE(first.frames, last.frames) << "the preview does not show the changes";
    EXPECT_FALSE(HoldsColour(MovieJson(before), Green));
    EXPECT_TRUE(HoldsColour(MovieJson(after), Green)) << "the chosen object is not in the preview";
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
    MJAutoInterface2<ZANCheckColourSquare> square(new ZANCheckColourSquare(0x0000FF));
    m_file.InsertObject(square, 1, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(square);
    m_file.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 1, nullptr);

    constexpr unsigned StartMeshId = 100, EndMeshId = 101, ReturnId = 1269;
    std::string before, after;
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
         [&](D& dialog)
         {
             before = KeepPreview(dialog, "morph-before.swf");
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
        [&](D& dialog)
        {
            const bool done =
                PanelControl(dialog, ReturnId)->SendMessage(MJBM::GetCheck) != 0 && Settled(dialog);
            if (done)
                after = KeepPreview(dialog, "morph-after.swf");
            return done;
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
    // The previews, read back: both layers' triangles under the mask that
    // clips them; the dragged point and the return change the frames.
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    const MeshMovie first = ReadMeshMovie(before);
    const MeshMovie last = ReadMeshMovie(after);
    ExpectMesh(first, "as chosen");
    ExpectMesh(last, "after the changes");
    for (const MeshMovie* movie : {&first, &last})
        EXPECT_TRUE(std::any_of(movie->frames.begin(), movie->frames.end(),
                                [](const std::string& frame)
                                { return frame.find(" clip ") != std::string::npos; }))
            << "no mask clips the morph";
    EXPECT_NE(first.frames, last.frames) << "the preview does not show the changes";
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
