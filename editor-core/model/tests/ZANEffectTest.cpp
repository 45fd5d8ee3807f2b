/*
 * Checks how an effect keeps its placements and length through ordering, undo, copying, storing
 * and damaged records, and then how it works inside an object instance: update hints,
 * transformation centres and preview set-up. The first fixture holds a lone effect; the second
 * puts an instance of a box definition on the timeline of a project's first scene, which the hint,
 * centre and preview tests need. Effects and placements refer to each other, so a test has to cut
 * those links before it lets go of them, and a counted effect type shows at tear-down whether that
 * worked. Edits given a command can be undone and redone, while edits given null just take effect.
 */
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectBounds.h"

#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffectTweenSettings.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANFolderBytes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Effects of a counted type that say how many of them are alive.
int g_alive = 0;

class CountedHold : public ZANHoldEffect
{
public:
    CountedHold() { ++g_alive; }
    ~CountedHold() override { --g_alive; }
};

MJAutoInterface2<ZANPlacement> MakePlacement(int frame, int type = ZANPlacement::TypeShow)
{
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    placement->SetType(static_cast<ZANPlacement::Type>(type));
    return placement;
}

// Reads in list order without sorting, so a comparison with its result checks the order of the
// placements as well as their frames.
std::vector<int> Frames(const ZANEffect& effect)
{
    std::vector<int> frames;
    for (int index = 0; index < effect.GetTotalPlacements(); ++index)
        frames.push_back(effect.GetPlacement(index)->GetFrameIndex());
    return frames;
}

// The four bytes of an int in the machine's own order, for building a folder's raw contents:
// Int(8) + Int(0) is a length of 8 followed by a count of 0.
std::string Int(int value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

class ZANEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The count is global to the program, so it starts afresh here; otherwise an effect left
        // over by one test would fail the tests after it.
        g_alive = 0;
        m_effect.Attach(new CountedHold);
    }
    void TearDown() override
    {
        // CleanUp has to come before the release. The placements link back to their effect, so
        // dropping this reference alone would leave them holding each other and the count at 1.
        m_effect->CleanUp();
        m_effect = nullptr;
        EXPECT_EQ(g_alive, 0) << "an effect was kept alive by its placements";
    }
    // Placements at these frames, in this order, without undo.
    void Fill(std::initializer_list<int> frames)
    {
        // Explicit indices keep the order given, whatever the frames are. Passing -1 instead would
        // let the effect choose the position by frame.
        int index = 0;
        for (int frame : frames)
            m_effect->InsertPlacement(MakePlacement(frame), index++, nullptr);
    }

    MJAutoInterface2<ZANEffectBase> m_effect;
};
} // namespace

TEST_F(ZANEffectTest, NewEffect)
{
    EXPECT_EQ(m_effect->GetEffectLength(), 1);
    EXPECT_EQ(m_effect->GetTotalPlacements(), 0);
    EXPECT_FALSE(m_effect->GetObjectInstance());
    EXPECT_TRUE(m_effect->CanApplyTo(nullptr));
    EXPECT_EQ(m_effect->TestUsesObject(nullptr, true), 0);
    // Starts at a value no search would give here, so the -1 below proves that a failed search
    // writes the index too.
    int index = 7;
    EXPECT_FALSE(m_effect->FindPreviousPlacement(0, index));
    EXPECT_EQ(index, -1);
}

TEST_F(ZANEffectTest, FindPreviousPlacement)
{
    Fill({5, 10});
    struct Case
    {
        int frame;
        int index;
    };
    // The answer is the last placement at or before the frame: with 5 and 10 stored, frame 9 still
    // belongs to index 0, frame 10 itself to index 1, and frame 4 comes before both.
    for (Case c : {Case{4, -1}, Case{5, 0}, Case{9, 0}, Case{10, 1}, Case{30, 1}})
    {
        SCOPED_TRACE(c.frame);
        int index = 99;
        MJAutoInterface2<const ZANPlacement> found =
            m_effect->FindPreviousPlacement(c.frame, index);
        EXPECT_EQ(index, c.index);
        if (c.index < 0)
        {
            EXPECT_FALSE(found);
        }
        else
        {
            EXPECT_EQ(found.Get(), m_effect->GetPlacement(c.index).Get());
        }
    }
}

TEST_F(ZANEffectTest, InsertingByFrameKeepsFrameOrderAndGoesAfterEqualFrames)
{
    Fill({5, 10});
    MJAutoInterface2<ZANPlacement> same = MakePlacement(5);
    // An index of -1 asks for the position to be found by frame. The new 5 goes between the stored
    // 5 and 10, to index 1.
    m_effect->InsertPlacement(same, -1, nullptr);
    EXPECT_EQ(m_effect->FindPlacementIndex(same), 1) << "after the placement at the same frame";
    m_effect->InsertPlacement(MakePlacement(2), -1, nullptr);
    m_effect->InsertPlacement(MakePlacement(12), -1, nullptr);
    EXPECT_EQ(Frames(*m_effect), (std::vector<int>{2, 5, 5, 10, 12}));
    // Identity, not equality.
    EXPECT_EQ(m_effect->FindPlacementIndex(MakePlacement(5)), -1);
    // The placement at frame 2 went in front of it and pushed it from 1 to 2; the one at frame 12
    // went to the end and did not.
    EXPECT_EQ(m_effect->FindPlacementIndex(same), 2);
    // Every placement points back at its effect.
    for (int index = 0; index < m_effect->GetTotalPlacements(); ++index)
        EXPECT_EQ(m_effect->GetPlacement(index)->GetEffect().Get(), m_effect.Get());
}

TEST_F(ZANEffectTest, PlainRemoveAndChangeHandBackTheOldPlacementWithItsLink)
{
    Fill({1, 2, 3});
    MJAutoInterface2<ZANPlacement> second = m_effect->GetPlacement(1);
    MJAutoInterface2<ZANPlacement> removed = m_effect->RemovePlacement(1, nullptr);
    EXPECT_EQ(removed.Get(), second.Get());
    EXPECT_EQ(removed->GetEffect().Get(), m_effect.Get());
    EXPECT_EQ(Frames(*m_effect), (std::vector<int>{1, 3}));

    MJAutoInterface2<ZANPlacement> first = m_effect->GetPlacement(0);
    MJAutoInterface2<ZANPlacement> old = m_effect->ChangePlacement(MakePlacement(0), 0, nullptr);
    EXPECT_EQ(old.Get(), first.Get());
    EXPECT_EQ(old->GetEffect().Get(), m_effect.Get());
    EXPECT_EQ(m_effect->GetPlacement(0)->GetEffect().Get(), m_effect.Get());
    EXPECT_EQ(Frames(*m_effect), (std::vector<int>{0, 3}));
    // The lengths are stored as given.
    m_effect->SetEffectLength(-4, nullptr);
    EXPECT_EQ(m_effect->GetEffectLength(), -4);
    // Both placements left the list but kept their link to the effect. The effect's own CleanUp no
    // longer reaches them, so they are cut loose here; otherwise the effect would still be counted
    // in TearDown.
    removed->CleanUp();
    old->CleanUp();
}

TEST_F(ZANEffectTest, UndoableEditsDoUndoAndRedo)
{
    Fill({5, 10});
    MJAutoInterface2<ZANPlacement> first = m_effect->GetPlacement(0);
    MJAutoInterface2<ZANPlacement> second = m_effect->GetPlacement(1);
    MJAutoInterface2<ZANPlacement> added = MakePlacement(7);
    MJAutoInterface2<ZANPlacement> replacement = MakePlacement(3);
    // For one edit: the placement it must hand back, null where it hands back none, and the frames
    // and length it must leave, both when first made and when redone.
    struct Case
    {
        const char* name;
        std::function<MJAutoInterface2<ZANPlacement>(MJEditor::MJCommand*)> edit;
        MJAutoInterface2<ZANPlacement> answer;
        std::vector<int> frames;
        int length;
    };
    const Case cases[] = {
        {"insert by frame",
         [&](MJEditor::MJCommand* command)
         {
             m_effect->InsertPlacement(added, -1, command);
             return MJAutoInterface2<ZANPlacement>();
         },
         {},
         {5, 7, 10},
         1},
        {"remove",
         [&](MJEditor::MJCommand* command) { return m_effect->RemovePlacement(0, command); },
         first,
         {10},
         1},
        {"change",
         [&](MJEditor::MJCommand* command)
         { return m_effect->ChangePlacement(replacement, 0, command); },
         first,
         {3, 10},
         1},
        {"length",
         [&](MJEditor::MJCommand* command)
         {
             m_effect->SetEffectLength(12, command);
             return MJAutoInterface2<ZANPlacement>();
         },
         {},
         {5, 10},
         12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a command of its own, so Undo and Do below act on that one edit and
        // nothing from the cases before.
        MJEditor::MJCommand command;
        EXPECT_EQ(c.edit(&command).Get(), c.answer.Get());
        EXPECT_EQ(Frames(*m_effect), c.frames);
        EXPECT_EQ(m_effect->GetEffectLength(), c.length);
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(Frames(*m_effect), (std::vector<int>{5, 10}));
        // Compared by pointer: undo must put back the placement that was taken out, not an equal
        // copy, or references held elsewhere would point at a placement the effect no longer has.
        EXPECT_EQ(m_effect->GetPlacement(0).Get(), first.Get()) << "the very same placements";
        EXPECT_EQ(m_effect->GetPlacement(1).Get(), second.Get());
        EXPECT_EQ(m_effect->GetEffectLength(), 1);
        ASSERT_TRUE(command.Do());
        EXPECT_EQ(Frames(*m_effect), c.frames);
        EXPECT_EQ(m_effect->GetEffectLength(), c.length);
        // Ends the case undone, since the cases share one effect and the next counts on finding
        // frames 5 and 10 and a length of 1.
        ASSERT_TRUE(command.Undo());
        command.Commit();
    }
    EXPECT_EQ(first->GetEffect().Get(), m_effect.Get());
    // These two were linked to the effect when inserted and are now outside its list, so the
    // effect's CleanUp in TearDown will not cut their links.
    added->CleanUp();
    replacement->CleanUp();
}

TEST_F(ZANEffectTest, CleanUpCutsTheRingsSoTheEffectGoes)
{
    Fill({1, 2});
    MJAutoInterface2<ZANPlacement> kept = m_effect->GetPlacement(0);
    m_effect->CleanUp();
    // The test still holds this placement, so the effect can go below only if the placement's link
    // has really been cut.
    EXPECT_FALSE(kept->GetEffect());
    EXPECT_EQ(m_effect->GetTotalPlacements(), 2) << "the placements stay";
    m_effect = nullptr;
    EXPECT_EQ(g_alive, 0);

    // RemoveAllPlacements cuts the links too.
    m_effect.Attach(new CountedHold);
    Fill({4});
    kept = m_effect->GetPlacement(0);
    m_effect->RemoveAllPlacements();
    EXPECT_EQ(m_effect->GetTotalPlacements(), 0);
    EXPECT_FALSE(kept->GetEffect());
}

TEST_F(ZANEffectTest, CopiesTakeCopiedPlacementsAndTheLength)
{
    Fill({3, 8});
    m_effect->GetPlacement(1)->SetMorphRatio(20);
    m_effect->SetEffectLength(9, nullptr);
    ZANPointerMap map;
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(dynamic_cast<ZANHoldEffect*>(copy.Get()));
    // The copy is entered in the map under its original, so that others copied with the same map
    // can find it.
    EXPECT_EQ(map.MapEffect(MJAutoInterface2<const ZANEffect>(m_effect)).Get(), copy.Get());
    EXPECT_EQ(Frames(*copy), (std::vector<int>{3, 8}));
    EXPECT_EQ(copy->GetEffectLength(), 9);
    EXPECT_FALSE(copy->GetObjectInstance());
    for (int index = 0; index < 2; ++index)
    {
        // Copied placements must be new objects that link to the copy. Shared ones would let an
        // edit of one effect change the other.
        EXPECT_NE(copy->GetPlacement(index).Get(), m_effect->GetPlacement(index).Get());
        EXPECT_EQ(copy->GetPlacement(index)->GetEffect().Get(), copy.Get());
    }
    EXPECT_EQ(copy->GetPlacement(1)->GetMorphRatio(), 20);
    // The copy and its placements form a ring of their own, which TearDown does not know about.
    copy->CleanUp();
}

TEST_F(ZANEffectTest, PlacementsWrittenAndReadBack)
{
    Fill({2, 6});
    // A value other than the one MakePlacement gives by default, so a type lost on the way would
    // show.
    m_effect->GetPlacement(1)->SetType(ZANPlacement::TypeHide);
    m_effect->SetEffectLength(5, nullptr);
    MJOSTestFolder folder;
    const std::string path = folder.Join("effect.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        m_effect->WriteEffect(&file);
        file.Close();
    }
    // Read into a fresh effect of length 1 without placements, so frames 2 and 6 and the length 5
    // can have come only from the file.
    MJAutoInterface2<ZANEffectBase> read(new CountedHold);
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    read->ReadEffect(&file);
    file.Close();
    EXPECT_EQ(Frames(*read), (std::vector<int>{2, 6}));
    EXPECT_EQ(read->GetPlacement(1)->GetType(), ZANPlacement::TypeHide);
    EXPECT_EQ(read->GetPlacement(0)->GetEffect().Get(), read.Get());
    EXPECT_EQ(read->GetEffectLength(), 5);
    // This effect is counted as well: left linked to its placements it would keep the count above
    // 0 in TearDown.
    read->CleanUp();
}

TEST_F(ZANEffectTest, ReadingPlacementsNeverLeavesAnEffectWithout)
{
    MJOSTestFolder folder;
    MJAutoInterface2<ZANPlacement> stored = MakePlacement(4);
    stored->SetMorphRatio(3);
    std::string one_placement;
    {
        const std::string path = folder.Join("placement.zan");
        // The bytes of a placement's own folder cannot be spliced in, so the
        // damaged record is written whole: count 3, one placement.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        {
            ZANStructuredFolder placements(file, 0);
            // The record begins with the effect's length, 6, followed by the number of placements
            // claimed, 3.
            file.WriteInt(6);
            file.WriteInt(3);
            stored->WritePlacement(&file);
        }
        file.Close();
        ZANStructuredFile reading(nullptr);
        ASSERT_TRUE(reading.OpenRead(path.c_str(), nullptr));
        // Reading runs out after the first of the three claimed placements. That is no reason to
        // drop the record: the one placement and the length read before it are kept.
        m_effect->ReadPlacements(&reading);
        reading.Close();
    }
    EXPECT_EQ(Frames(*m_effect), (std::vector<int>{4})) << "what was read stays";
    EXPECT_EQ(m_effect->GetPlacement(0)->GetMorphRatio(), 3);
    EXPECT_EQ(m_effect->GetEffectLength(), 6);

    // The values are the raw contents of the folder to be read; the folder flag tells whether
    // there is a folder at all.
    struct Case
    {
        const char* name;
        bool hide;
        std::string values;
        bool folder;
        int length;
    };
    // Without values the length stays at its initial 1. With a length of 8 and a count of 0 the
    // length is taken over, and only the placement has to be supplied.
    const Case cases[] = {
        {"no values", false, "", true, 1},
        {"no folder", false, "", false, 1},
        {"a length, no placements", false, Int(8) + Int(0), true, 8},
        {"hide, no values", true, "", true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJAutoInterface2<ZANEffectBase> effect;
        if (c.hide)
            effect.Attach(new ZANHideEffect);
        else
            effect.Attach(new ZANHoldEffect);
        ZANFolderBytes::Read(
            folder, c.values, [&](ZANStructuredFile& file) { effect->ReadPlacements(&file); },
            c.folder);
        ASSERT_EQ(effect->GetTotalPlacements(), 1);
        // The supplied placement follows the kind of effect: a hide effect gets one that hides, a
        // hold effect one that shows.
        EXPECT_EQ(effect->GetPlacement(0)->GetType(),
                  c.hide ? ZANPlacement::TypeHide : ZANPlacement::TypeShow);
        EXPECT_EQ(effect->GetPlacement(0)->GetFrameIndex(), 0) << "the first effect of none";
        EXPECT_EQ(effect->GetPlacement(0)->GetEffect().Get(), effect.Get());
        EXPECT_EQ(effect->GetEffectLength(), c.length);
        effect->CleanUp();
    }
}

// A movie counts its frames in 16 bits: a record claiming a length or a
// frame beyond is damage, reported; a length is the effect's whole record,
// refused, and a frame only its placement's, dropped with those after it.
TEST_F(ZANEffectTest, LengthsAndFramesNoMovieHoldsAreDamage)
{
    MJOSTestFolder folder;
    struct Case
    {
        const char* name;
        int length;
        std::vector<int> stored;
        bool refused;
        std::vector<int> frames;
    };
    const int most = ZANMaximumFrames;
    // Frames count from 0, so most is a valid length but most - 1 the last valid frame. In {2,
    // most, 7} the second is damage and takes the valid 7 with it, leaving {2}. Where the first is
    // damage, as with {-1}, nothing is left, so the effect gets a placement at frame 0.
    const Case cases[] = {
        {"the longest", most, {0, most - 1}, false, {0, most - 1}},
        {"empty", 0, {4}, false, {4}},
        {"one frame too long", most + 1, {0}, true, {}},
        {"claims 2^31 - 1 frames", INT_MAX, {0}, true, {}},
        {"negative", -3, {0}, true, {}},
        {"a frame past the last", 5, {2, most, 7}, false, {2}},
        {"a frame far past", 5, {INT_MAX - 2}, false, {0}},
        {"a frame before the first", 5, {-1}, false, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written whole: the placements hold folders of their own.
        const std::string path = folder.Join("limits.zan");
        {
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            {
                ZANStructuredFolder placements(file, 0);
                file.WriteInt(c.length);
                file.WriteInt(static_cast<int>(c.stored.size()));
                for (int frame : c.stored)
                    MakePlacement(frame)->WritePlacement(&file);
            }
            file.Close();
        }
        MJReportList report;
        MJAutoInterface2<ZANEffectBase> effect(new ZANHoldEffect);
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), &report));
        if (c.refused)
        {
            EXPECT_THROW(effect->ReadPlacements(&file), ZANStructuredFile::ReadFailedException);
        }
        else
        {
            EXPECT_NO_THROW(effect->ReadPlacements(&file));
        }
        file.Close();
        // The size alone does not show all damage: a stored {-1} comes back as {0}, one placement
        // each, and only the first frame tells them apart. Refused cases have an empty list and
        // are decided first, so front() is never called on it.
        const bool damaged = c.refused || c.frames.size() < c.stored.size() ||
                             (!c.stored.empty() && c.frames.front() != c.stored.front());
        // One report per record, even where several placements are dropped together.
        EXPECT_EQ(report.GetTotalItems(), damaged ? 1 : 0);
        if (!c.refused)
        {
            EXPECT_EQ(Frames(*effect), c.frames);
            EXPECT_EQ(effect->GetEffectLength(), c.length);
        }
        // A start of at most most - 1 plus a length of at most most stays below twice most. This
        // is checked for refused records too, since the effect lives on after the exception.
        EXPECT_LE(ZANGetEffectEnd(*effect), 2 * most);
        effect->CleanUp();
    }
}

// The frame after an effect is its start plus its length, held at the int's
// end where an effect made in memory reaches past it.
TEST_F(ZANEffectTest, TheEndOfAnEffectNeverOverflows)
{
    EXPECT_EQ(ZANGetEffectEnd(*m_effect), 1) << "no placement: from frame 0";
    Fill({INT_MAX - 3});
    // INT_MAX - 3 plus 3 is exactly INT_MAX, the largest end that needs no holding back; the next
    // length would overflow if it were simply added.
    m_effect->SetEffectLength(3, nullptr);
    EXPECT_EQ(ZANGetEffectEnd(*m_effect), INT_MAX);
    m_effect->SetEffectLength(INT_MAX, nullptr);
    EXPECT_EQ(ZANGetEffectEnd(*m_effect), INT_MAX);
}

TEST_F(ZANEffectTest, TweeningAboutTheCentreKeepsTheCentreInPlace)
{
    // The origin mode needs no object: the centre is the offset alone.
    ZANEffectTweenSettings settings;
    settings.SetCentreMode(ZANEffectTweenSettings::CentreOrigin);
    settings.SetCentreOffset(MJDrawPoint(30, 40));
    settings.SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateDirect);
    const MJDrawPoint centre = m_effect->GetTransformationCentre(settings);
    EXPECT_EQ(centre, MJDrawPoint(30, 40));
    const MJGeometry::MJPoint2D q(30.0, 40.0);

    // a moves the object by (100, 50); b turns it a quarter about the point
    // where a puts the centre.
    MJGeometry::MJSimpleTransformation a;
    a.SetTranslation(MJGeometry::MJPoint2D(100.0, 50.0));
    // a moves the centre (30, 40) to (130, 90), the point that must stay still through the whole
    // tween.
    const MJGeometry::MJPoint2D where = a.ConvertToTransformation2D().Transform(q);
    MJGeometry::MJSimpleTransformation b;
    // The arc cosine of 0 is a quarter turn in radians.
    b.SetRotation(std::acos(0.0));
    const MJGeometry::MJPoint2D turned = b.ConvertToTransformation2D().Transform(q);
    // The turn alone carries the centre elsewhere. The translation makes up the difference, so b
    // puts it at (130, 90) just as a does.
    b.SetTranslation(MJGeometry::MJPoint2D(where.x - turned.x, where.y - turned.y));
    ASSERT_NEAR(b.ConvertToTransformation2D().Transform(q).x, where.x, 1e-9);

    for (double t : {0.0, 0.25, 0.5, 1.0})
    {
        SCOPED_TRACE(t);
        // TweenWith writes its result into its first argument, so every t has to start from a
        // fresh copy of a.
        MJGeometry::MJSimpleTransformation tweened = a;
        m_effect->TweenWith(tweened, b, t, settings);
        const MJGeometry::MJPoint2D image = tweened.ConvertToTransformation2D().Transform(q);
        // Both ends agree on the centre, so every step between must as well. Tweening rotation and
        // translation separately would meet this at 0 and 1 but let the centre drift at 0.25 and
        // 0.5.
        EXPECT_NEAR(image.x, where.x, 1e-9);
        EXPECT_NEAR(image.y, where.y, 1e-9);
        EXPECT_NEAR(tweened.GetRotation(), t * std::acos(0.0), 1e-9);
    }
}

namespace
{
// A definition of a chosen size.
class BoxObject : public ZANTestObject
{
public:
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    // Left, top, right and bottom in twips. Tests may change it at any time, as the getter returns
    // the current value.
    MJDrawRect m_rect{0, 0, 100, 50};
};

// A Hold whose preview rectangle is given, so that preview set-up can be
// shown on a known rectangle.
class FixedPreviewHold : public ZANHoldEffect
{
public:
    MJDrawRect m_preview;

protected:
    MJDrawRect GetPreviewBoundingRect() override
    {
        // An empty rectangle means none was given and leaves the choice to the real hold effect.
        return m_preview.IsEmpty() ? ZANHoldEffect::GetPreviewBoundingRect() : m_preview;
    }
};

// An instance of a box definition in the first scene of a project.
class ZANEffectInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_box.Attach(new BoxObject);
        m_file.InsertObject(m_box, 0, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(m_box);
        // The instance is told its timeline but is not inserted into it, which is enough for the
        // effects to reach the scene and the project.
        m_instance->SetTimeline(m_file.GetScene(0)->GetTimeline());
    }
    void TearDown() override
    {
        m_instance->RemoveAllEffects();
        m_instance->CleanUp();
    }
    // A Hold of the instance with placements at these frames.
    template <typename Effect = ZANHoldEffect>
    MJAutoInterface2<Effect> AddEffect(std::initializer_list<int> frames, int length = 1)
    {
        // The effect is filled before it joins the instance and is then appended behind those
        // already there: the first call gives effect 0, the next effect 1.
        MJAutoInterface2<Effect> effect(new Effect);
        int index = 0;
        for (int frame : frames)
            effect->InsertPlacement(MakePlacement(frame), index++, nullptr);
        effect->SetEffectLength(length, nullptr);
        m_instance->InsertEffect(effect, m_instance->GetTotalEffects(), nullptr);
        return effect;
    }

    // Declared first and so destroyed last: the project, the definition and the instance are gone
    // before the application object goes.
    ZANEditorApp m_app;
    ZANFile m_file;
    MJAutoInterface2<BoxObject> m_box;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};

// Gives null, with a failed expectation, unless the command holds exactly one hint. A hint of
// another type comes back as null through the cast, so callers must check before using it.
const ZANObjectInstanceUpdateHint* OnlyHint(const MJEditor::MJCommand& command)
{
    const MJEditor::MJUpdateHintList& hints = command.GetUpdateHintList();
    EXPECT_EQ(1, hints.GetTotalHints());
    if (hints.GetTotalHints() != 1)
        return nullptr;
    bool reversed = false;
    return dynamic_cast<const ZANObjectInstanceUpdateHint*>(hints.GetHint(0, reversed));
}
} // namespace

TEST_F(ZANEffectInstanceTest, EditsTellTheInstanceWhichEffectAndPlacementChanged)
{
    // Takes index 0, so the effect under test has index 1 and a hint that always named the first
    // effect would be caught.
    AddEffect({0}, 5);
    MJAutoInterface2<ZANHoldEffect> effect = AddEffect({5, 10}, 8);
    ASSERT_EQ(m_instance->FindEffectIndex(MJAutoInterface2<const ZANEffect>(effect)), 1);
    struct Case
    {
        const char* name;
        std::function<void(MJEditor::MJCommand*)> edit;
        int type;
        int placement;
    };
    // Frame 12 goes behind 5 and 10, so the insert is announced for placement 2. A change of
    // length concerns no single placement and gives 0.
    const Case cases[] = {
        {"length", [&](MJEditor::MJCommand* c) { effect->SetEffectLength(3, c); }, 2, 0},
        {"insert",
         [&](MJEditor::MJCommand* c) { effect->InsertPlacement(MakePlacement(12), -1, c); }, 4, 2},
        {"remove", [&](MJEditor::MJCommand* c) { effect->RemovePlacement(1, c); }, 5, 1},
        {"change", [&](MJEditor::MJCommand* c) { effect->ChangePlacement(MakePlacement(6), 1, c); },
         6, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJEditor::MJCommand command;
        c.edit(&command);
        const ZANObjectInstanceUpdateHint* hint = OnlyHint(command);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetObjectInstance().Get(), m_instance.Get());
        EXPECT_EQ(hint->GetType(), c.type);
        EXPECT_EQ(hint->GetFirstValue(), 1) << "the effect's index in the instance";
        EXPECT_EQ(hint->GetSecondValue(), c.placement);
        // Undo restores and announces the same change again.
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(Frames(*effect), (std::vector<int>{5, 10}));
        EXPECT_EQ(effect->GetEffectLength(), 8);
        // Undo must reuse the hint it has: a second one would break the count of one in OnlyHint,
        // and a new one would differ from the pointer kept above.
        EXPECT_EQ(OnlyHint(command), hint);
        command.Commit();
    }
}

TEST_F(ZANEffectInstanceTest, CentreModes)
{
    struct Case
    {
        MJDrawRect rect;
        int mode;
        MJDrawPoint offset;
        MJDrawPoint centre;
    };
    // Halves are cut toward zero: the middle of -3 and 0 is -1.5 and comes out as -1. Mode 0x100
    // ignores the rectangle, so a box starting at (10, 20) with offset (-5, 5) still gives (-5,
    // 5).
    const Case cases[] = {
        {{-3, -3, 0, 0}, 0x50, {0, 0}, {-1, -1}},
        {{-3, -3, 0, 0}, 0xA0, {10, 20}, {10, 20}},
        {{-3, -3, 0, 0}, 0x00, {0, 0}, {-3, -3}},
        {{0, 0, 100, 50}, 0x10, {0, 0}, {50, 0}},
        {{0, 0, 100, 50}, 0x20, {0, 0}, {100, 0}},
        {{0, 0, 100, 50}, 0x40, {0, 0}, {0, 25}},
        {{0, 0, 100, 50}, 0x60, {0, 0}, {100, 25}},
        {{0, 0, 100, 50}, 0x80, {0, 0}, {0, 50}},
        {{0, 0, 100, 50}, 0x90, {0, 0}, {50, 50}},
        {{0, 0, 100, 50}, 0x100, {0, 0}, {0, 0}},
        {{10, 20, 100, 50}, 0x100, {-5, 5}, {-5, 5}},
        // The unnamed parts take the middle.
        {{0, 0, 100, 50}, 0x30, {0, 0}, {50, 0}},
        {{0, 0, 100, 50}, 0xC0, {0, 0}, {0, 25}},
    };
    MJAutoInterface2<ZANHoldEffect> effect = AddEffect({0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Changed in the definition while the effect is already in place, so the centre has to be
        // worked out from the current rectangle at every call.
        m_box->m_rect = c.rect;
        ZANEffectTweenSettings settings;
        settings.SetCentreMode(static_cast<ZANEffectTweenSettings::CentreMode>(c.mode));
        settings.SetCentreOffset(c.offset);
        EXPECT_EQ(effect->GetTransformationCentre(settings), c.centre);
    }
}

TEST_F(ZANEffectInstanceTest, PreviewStartsAtFrameZeroOnAStageThatFitsTheEffect)
{
    // Not made through AddEffect, because SetupPreview itself puts the effect into the instance,
    // which the count of one below confirms.
    MJAutoInterface2<FixedPreviewHold> effect(new FixedPreviewHold);
    effect->m_preview = MJDrawRect(400, 200, 1400, 900);
    for (int frame : {20, 27, 35})
    {
        MJAutoInterface2<ZANPlacement> placement = MakePlacement(frame);
        placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(frame * 100.0, 500.0));
        effect->InsertPlacement(placement, -1, nullptr);
    }
    effect->SetEffectLength(16, nullptr);
    effect->SetupPreview(m_instance, false);

    ASSERT_EQ(m_instance->GetTotalEffects(), 1);
    EXPECT_EQ(m_instance->GetEffect(0).Get(), effect.Get());
    // The first frame, 20, is taken off all of them: 20, 27 and 35 become 0, 7 and 15, and the
    // distances between them stay.
    EXPECT_EQ(Frames(*effect), (std::vector<int>{0, 7, 15}));
    // The rectangle is 1000 by 700 twips, and at 20 twips to the pixel that makes 50 by 35.
    EXPECT_EQ(m_file.GetMovieProperties().GetMovieWidth(), 50);
    EXPECT_EQ(m_file.GetMovieProperties().GetMovieHeight(), 35);
    // Moved up and left by the rectangle's corner.
    const double x[] = {1600.0, 2300.0, 3100.0};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(effect->GetPlacement(index)->GetTransformation().GetTranslation(),
                  MJGeometry::MJPoint2D(x[index], 300.0));
    EXPECT_GE(m_file.GetScene(0)->GetTimeline()->GetTotalFrames(), 16);
}

// An effect longer than a movie holds (made in memory: a file's is refused)
// lengthens the preview's timeline only to the frames a movie can hold.
TEST_F(ZANEffectInstanceTest, PreviewLengthensTheTimelineOnlyAsFarAsAMovieHolds)
{
    MJAutoInterface2<ZANHoldEffect> effect(new ZANHoldEffect);
    effect->SetEffectLength(INT_MAX, nullptr);
    effect->SetupPreview(m_instance, true);
    EXPECT_EQ(m_file.GetScene(0)->GetTimeline()->GetTotalFrames(), ZANMaximumFrames);
}

TEST_F(ZANEffectInstanceTest, PreviewOfTheWholeStageOrOfThePlacementsBounds)
{
    {
        // No placement: one is made at frame 0; the whole stage keeps the
        // movie's size and moves nothing.
        MJAutoInterface2<ZANHoldEffect> effect(new ZANHoldEffect);
        // A copy, not a reference, so the sizes below are compared with those from before the
        // preview was set up.
        const ZANMovieProperties before = m_file.GetMovieProperties();
        effect->SetupPreview(m_instance, true);
        ASSERT_EQ(effect->GetTotalPlacements(), 1);
        EXPECT_EQ(effect->GetPlacement(0)->GetType(), ZANPlacement::TypeShow);
        EXPECT_EQ(effect->GetPlacement(0)->GetFrameIndex(), 0);
        EXPECT_EQ(effect->GetPlacement(0)->GetTransformation(), ZANTransformation());
        EXPECT_EQ(m_file.GetMovieProperties().GetMovieWidth(), before.GetMovieWidth());
        EXPECT_EQ(m_file.GetMovieProperties().GetMovieHeight(), before.GetMovieHeight());
        // Clears the instance for the second half, whose effect would otherwise join the one just
        // previewed.
        m_instance->RemoveAllEffects();
    }
    // A 100 by 50 box at 0 and at (200, 0): bounds (0, 0)-(300, 50), grown by
    // a tenth of 300 on every side.
    MJAutoInterface2<ZANHoldEffect> effect(new ZANHoldEffect);
    effect->InsertPlacement(MakePlacement(0), -1, nullptr);
    MJAutoInterface2<ZANPlacement> moved = MakePlacement(4);
    moved->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(200.0, 0.0));
    effect->InsertPlacement(moved, -1, nullptr);
    effect->SetupPreview(m_instance, false);
    // The margin is 30 on each side, so 300 by 50 grows to 360 by 110 twips. That is 18 pixels
    // across, and the 5.5 down is cut to 5.
    EXPECT_EQ(m_file.GetMovieProperties().GetMovieWidth(), 360 / 20);
    EXPECT_EQ(m_file.GetMovieProperties().GetMovieHeight(), 110 / 20);
    // The grown rectangle begins at (-30, -30), so taking off its corner moves both placements
    // right and down by 30.
    EXPECT_EQ(effect->GetPlacement(0)->GetTransformation().GetTranslation(),
              MJGeometry::MJPoint2D(30.0, 30.0));
    EXPECT_EQ(moved->GetTransformation().GetTranslation(), MJGeometry::MJPoint2D(230.0, 30.0));
}

TEST_F(ZANEffectInstanceTest, AnEffectReadWithoutPlacementsStartsAfterThePreviousOne)
{
    AddEffect({3}, 5);
    MJOSTestFolder folder;
    for (bool hide : {true, false})
    {
        SCOPED_TRACE(hide);
        MJAutoInterface2<ZANEffectBase> effect;
        if (hide)
            effect.Attach(new ZANHideEffect);
        else
            effect.Attach(new ZANHoldEffect);
        // Inserted before it is read: the start frame comes from the effect in front of it, which
        // it can find only through the instance.
        m_instance->InsertEffect(effect, 1, nullptr);
        ZANFolderBytes::Read(folder, "",
                             [&](ZANStructuredFile& file) { effect->ReadPlacements(&file); });
        ASSERT_EQ(effect->GetTotalPlacements(), 1);
        EXPECT_EQ(effect->GetPlacement(0)->GetType(),
                  hide ? ZANPlacement::TypeHide : ZANPlacement::TypeShow);
        // The effect in front starts at frame 3 and lasts 5, so frame 8 is the first one after it.
        EXPECT_EQ(effect->GetPlacement(0)->GetFrameIndex(), 8);
        // Frees index 1 for the next pass, and cuts the links of the effect that RemoveEffect
        // hands back.
        m_instance->RemoveEffect(1, nullptr)->CleanUp();
    }
}
