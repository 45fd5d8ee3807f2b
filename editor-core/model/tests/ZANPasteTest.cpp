/*
 * Exercises pasting from a ZANOleDataSource into projects, timelines and action lists, checking
 * names, sharing, placement, selection, undo and beeps. A source is opened with SetSelectionType,
 * filled with the Add calls and closed with SelectionComplete, and after that it can be pasted
 * repeatedly. The paste calls fill a ZANPointerMap, which the tests use to get from a selected
 * item to what was pasted for it. Where the command argument is null, the paste runs outside the
 * undo list. Results are mostly compared as one string of names or effects, so order and surplus
 * items are checked along with the contents.
 */
#include "editor-core/model/ZANEffectBounds.h"
#include "editor-core/model/ZANOleDataSource.h"

#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "editor-core/model/tests/ZANHintRecorder.h"
#include "platform/gui/MJMessageBeep.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{
using Source = ZANOleDataSource;

// Joins the instance names in row order with single spaces, giving an empty string for a timeline
// without instances. Names may contain spaces themselves, so "c1 1 c1" stands for two instances,
// not three.
std::string InstanceNames(const ZANTimeline& timeline)
{
    std::string names;
    for (int i = 0; i < timeline.GetTotalObjectInstances(); ++i)
        names +=
            (i ? " " : "") +
            std::string(static_cast<const char*>(timeline.GetObjectInstance(i)->GetInstanceName()));
    return names;
}

// "x,y" of the first placement of the instance's first effect.
std::string Position(const ZANObjectInstance& instance)
{
    // The instance must have at least one effect with a placement, because indexes 0 are read
    // without a check.
    const MJGeometry::MJPoint2D& at =
        instance.GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation();
    // The casts drop any fraction, so a translation of 20.4 would read as 20 and differences below
    // one unit go unnoticed.
    return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

// Builds a source as a copy rather than a drag, which is what the false passed to SetSelectionType
// selects. Objects are added in list order, so GetSelectedObject(0) later gives the first one
// named by the caller.
std::unique_ptr<ZANOleDataSource> Copy(Source::SelectionType type,
                                       std::initializer_list<MJAutoInterface2<ZANObject>> objects)
{
    auto source = std::make_unique<ZANOleDataSource>();
    source->SetSelectionType(type, false);
    for (const auto& object : objects)
        source->AddObject(object);
    source->SelectionComplete();
    return source;
}

// Does for instances what Copy does for objects, but lets the caller choose a drag. The same
// instance may be listed twice; both entries are then pasted separately.
std::unique_ptr<ZANOleDataSource>
CopyInstances(std::initializer_list<MJAutoInterface2<ZANObjectInstance>> instances,
              bool drag = false)
{
    auto source = std::make_unique<ZANOleDataSource>();
    source->SetSelectionType(Source::SelectionInstances, drag);
    for (const auto& instance : instances)
        source->AddInstance(instance);
    source->SelectionComplete();
    return source;
}

class ZANPasteTest : public ::testing::Test
{
protected:
    // Google Test constructs the fixture anew for each test, so every test starts with definitions
    // A, B and C at indexes 0 to 2, where A uses B, and edits made by one test cannot reach
    // another.
    ZANClipboardProject m_project;
};
} // namespace

// Definitions pasted into a project are always new ones with numbered names,
// with what they use, tied to one another; the index is ignored.
TEST_F(ZANPasteTest, PastedDefinitionsAreAlwaysNewAndNumbered)
{
    // Only A is selected; B comes into play because A uses it, and C has no part in the paste.
    auto source = Copy(Source::SelectionObjects, {m_project.a});
    ZANPointerMap paste_map;
    EXPECT_TRUE(source->PasteObjects(m_project.file.get(), 0, nullptr, false, paste_map));
    // B, the dependant, still exists in the project and is shared.
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C A 1");
    // The map is keyed by the source's own selected item, not by m_project.a, so the lookup has to
    // go through GetSelectedObject.
    MJAutoInterface2<ZANObject> pasted = paste_map.MapObject(source->GetSelectedObject(0));
    ASSERT_EQ(pasted.Get(), m_project.file->GetObjectA(3).Get());
    EXPECT_EQ(static_cast<ZANUsingTestObject*>(pasted.Get())->m_uses.Get(), m_project.b.Get());
    EXPECT_EQ(&pasted->GetFile(), m_project.file.get());

    // With always copy the dependant is copied too, and the copies are tied.
    ZANPointerMap second;
    // The same source is pasted again with a fresh map, so nothing from the first paste can be
    // found in it. A 1 is taken by now, which makes the new copy A 2. Its dependant is inserted
    // ahead of it, hence B 1 at index 4 and A 2 at index 5.
    EXPECT_TRUE(source->PasteObjects(m_project.file.get(), 0, nullptr, true, second));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C A 1 B 1 A 2");
    EXPECT_EQ(static_cast<ZANUsingTestObject*>(m_project.file->GetObjectA(5).Get())->m_uses.Get(),
              m_project.file->GetObjectA(4).Get());
}

// A scene pasted into its own project shares the definitions that still
// exist; with always copy, or into another project, it brings numbered copies.
TEST_F(ZANPasteTest, ScenesShareDefinitionsUnlessCopiesAreAskedFor)
{
    // The scene needs an instance of A, since the definitions a scene brings along are found
    // through what its instances use.
    m_project.AddInstance(m_project.a, "a1");
    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionScenes, false);
    source.AddScene(m_project.file->GetScene(0));
    source.SelectionComplete();

    ZANPointerMap shared;
    // Index 1 puts the copy behind the original scene, so GetScene(1) is the pasted one and scene
    // 0 stays the source.
    EXPECT_TRUE(source.PasteScenes(m_project.file.get(), 1, nullptr, false, shared));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    ASSERT_EQ(m_project.file->GetTotalScenes(), 2);
    MJAutoInterface2<ZANScene> scene = m_project.file->GetScene(1);
    EXPECT_EQ(shared.MapScene(source.GetSelectedScene(0)).Get(), scene.Get());
    EXPECT_EQ(scene->GetSceneName(), MJString("Scene 2"));
    EXPECT_EQ(scene->GetFile(), m_project.file.get());
    EXPECT_EQ(scene->GetTimeline()->GetObjectInstance(0)->GetObjectA().Get(), m_project.a.Get());

    ZANPointerMap copied;
    // Here A 1 comes at index 3 and B 1 at index 4, the reverse of the order in which a paste of
    // definitions adds a dependant. The indexes used below rely on this order.
    EXPECT_TRUE(source.PasteScenes(m_project.file.get(), 2, nullptr, true, copied));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C A 1 B 1");
    MJAutoInterface2<ZANObject> a2 = m_project.file->GetObjectA(3);
    EXPECT_EQ(m_project.file->GetScene(2)->GetTimeline()->GetObjectInstance(0)->GetObjectA().Get(),
              a2.Get());
    EXPECT_EQ(static_cast<ZANUsingTestObject*>(a2.Get())->m_uses.Get(),
              m_project.file->GetObjectA(4).Get());

    // The second project has its own A, B and C. The source's definitions are not matched to them
    // by name; they arrive as A 1 and B 1 although always copy is false.
    ZANClipboardProject other;
    ZANPointerMap across;
    EXPECT_TRUE(source.PasteScenes(other.file.get(), 0, nullptr, false, across));
    EXPECT_EQ(ZANObjectNames(*other.file), "A B C A 1 B 1");
    EXPECT_EQ(other.file->GetScene(0)->GetTimeline()->GetObjectInstance(0)->GetObjectA().Get(),
              other.file->GetObjectA(3).Get());
}

// Dragged items are the live ones of their project. Dropped into that
// project they share its definitions; dropped into another they bring copies
// of what they use, so that project never refers to the first one's.
TEST_F(ZANPasteTest, ADropIntoAnotherProjectCopiesWhatTheItemsUse)
{
    m_project.AddInstance(m_project.a, "a1");
    MJAutoInterface2<ZANObjectInstance> instance = m_project.Timeline()->GetObjectInstance(0);
    // Three drags of the same project are prepared side by side, one for each kind of item, so
    // that the same live objects are dropped into both projects below.
    ZANOleDataSource scenes;
    scenes.SetSelectionType(Source::SelectionScenes, true);
    scenes.AddScene(m_project.file->GetScene(0));
    scenes.SelectionComplete();
    ZANOleDataSource instances;
    instances.SetSelectionType(Source::SelectionInstances, true);
    instances.AddInstance(instance);
    instances.SelectionComplete();
    ZANOleDataSource objects;
    objects.SetSelectionType(Source::SelectionObjects, true);
    objects.AddObject(m_project.a);
    objects.SelectionComplete();

    // Within the project: shared.
    ZANPointerMap own;
    // Pasting at row 1 leaves the dragged instance at row 0, so row 1 is the new one. It refers to
    // A itself, and the unchanged list of names shows that no copy was made on the way.
    EXPECT_TRUE(instances.PasteInstances(m_project.Timeline(), 1, nullptr, false,
                                         MJGeometry::MJPoint2D(0, 0), own));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    EXPECT_EQ(m_project.Timeline()->GetObjectInstance(1)->GetObjectA().Get(), m_project.a.Get());

    // Into another project: every definition used is one of that project's.
    const auto owned_by = [](ZANFile& file, const ZANObject* object)
    { return file.FindObjectIndex(object) != -1; };
    // All three drops go into this one project with separate maps, so no drop can find the copies
    // of another through its map. The loops afterwards check the project as a whole instead of the
    // single pasted items.
    ZANClipboardProject other;
    ZANPointerMap scene_map;
    EXPECT_TRUE(scenes.PasteScenes(other.file.get(), 0, nullptr, false, scene_map));
    ZANPointerMap instance_map;
    EXPECT_TRUE(instances.PasteInstances(other.Timeline(), 0, nullptr, false,
                                         MJGeometry::MJPoint2D(0, 0), instance_map));
    ZANPointerMap object_map;
    EXPECT_TRUE(objects.PasteObjects(other.file.get(), 0, nullptr, false, object_map));
    for (int s = 0; s < other.file->GetTotalScenes(); ++s)
    {
        ZANTimeline* timeline = other.file->GetScene(s)->GetTimeline();
        for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
        {
            // Marks a failure with scene and row, so "1/0" means the first instance of the second
            // scene.
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            EXPECT_TRUE(owned_by(*other.file, timeline->GetObjectInstance(i)->GetObjectA().Get()));
        }
    }
    for (int o = 0; o < other.file->GetTotalObjects(); ++o)
    {
        // Not every definition has to be a ZANUsingTestObject, and one that is may use nothing, so
        // both the cast and m_uses are tested for null before ownership is checked.
        auto* object = dynamic_cast<ZANUsingTestObject*>(other.file->GetObjectA(o).Get());
        if (object != nullptr && object->m_uses.Get() != nullptr)
        {
            EXPECT_TRUE(owned_by(*other.file, object->m_uses.Get())) << o;
        }
    }
    // The dragged items themselves are untouched.
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    EXPECT_EQ(instance->GetObjectA().Get(), m_project.a.Get());
}

// Each paste of one clipboard content moves its copies one offset further;
// a new content starts again at one offset; no offset leaves them alone.
TEST_F(ZANPasteTest, RepeatedInstancePastesCascadeByTheOffset)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c1");
    ZANTimeline* timeline = m_project.Timeline();
    const MJGeometry::MJPoint2D d(20, 20);
    auto source = CopyInstances({instance});
    // One source is pasted three times with the offset (20,20), so the copies land at 20, 40 and
    // 60. The distance follows the number of pastes, not the position of the previous copy, and
    // the original stays at 0,0.
    for (int paste = 1; paste <= 3; ++paste)
    {
        ZANPointerMap paste_map;
        EXPECT_TRUE(source->PasteInstances(timeline, 0, nullptr, false, d, paste_map));
        MJAutoInterface2<ZANObjectInstance> pasted =
            paste_map.MapInstance(source->GetSelectedInstance(0));
        ASSERT_TRUE(pasted);
        EXPECT_EQ(Position(*pasted), std::to_string(20 * paste) + "," + std::to_string(20 * paste));
        // The selection holds one item after each round, so a paste replaces what the previous one
        // had selected instead of adding to it.
        EXPECT_EQ(timeline->GetObjectInstanceSelection().GetTotalItems(), 1);
        EXPECT_EQ(timeline->GetObjectInstanceSelection().GetItem(0).Get(), pasted.Get());
        EXPECT_EQ(pasted->GetObjectA().Get(), m_project.c.Get());
    }
    // Each paste goes in at row 0 and pushes the earlier ones down, so the newest copy, c1 3,
    // reads first and the original last.
    EXPECT_EQ(InstanceNames(*timeline), "c1 3 c1 2 c1 1 c1");
    EXPECT_EQ(Position(*instance), "0,0");

    auto again = CopyInstances({instance});
    ZANPointerMap first;
    again->PasteInstances(timeline, 0, nullptr, false, d, first);
    EXPECT_EQ(Position(*first.MapInstance(again->GetSelectedInstance(0))), "20,20");
    ZANPointerMap still;
    // This is the second paste of the content, yet the copy lands on the original's position: with
    // a zero offset neither the earlier paste nor its 20,20 has an effect.
    again->PasteInstances(timeline, 0, nullptr, false, MJGeometry::MJPoint2D(0, 0), still);
    EXPECT_EQ(Position(*still.MapInstance(again->GetSelectedInstance(0))), "0,0");
}

// A timeline too short for a pasted instance gets exactly the missing frames,
// in the paste's command: one undo takes the whole paste back.
TEST_F(ZANPasteTest, InstancesLengthenTheTimelineExactlyUnderTheCommand)
{
    // The pairs are start frame and length. The last effect starts at 8 and lasts 7 frames, so the
    // project's timeline becomes 8 + 7 = 15 frames long.
    MJAutoInterface2<ZANObjectInstance> instance =
        m_project.AddInstance(m_project.c, "c1", {{3, 4}, {8, 7}});
    ASSERT_EQ(m_project.Timeline()->GetTotalFrames(), 15);
    auto source = CopyInstances({instance});

    ZANClipboardProject target;
    // Ten frames are five too few for the instance, so the paste has to add frames as well as the
    // row and the definition.
    target.Frames(10);
    ZANTimeline* timeline = target.Timeline();
    ZANUndoList& undo = target.file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    // StartCommand takes the command through the smart pointer and returns the pointer to use from
    // here on. The paste must run between StartCommand and CommitCommand, as the undo below relies
    // on the committed command having recorded all its changes.
    MJEditor::MJCommand* command = undo.StartCommand(made);
    ZANPointerMap paste_map;
    EXPECT_TRUE(source->PasteInstances(timeline, 0, command, false, MJGeometry::MJPoint2D(0, 0),
                                       paste_map));
    undo.CommitCommand(command);
    EXPECT_EQ(timeline->GetTotalFrames(), 15);
    ASSERT_EQ(timeline->GetTotalObjectInstances(), 1);
    // Another project: its definition came along as a numbered copy.
    EXPECT_EQ(ZANObjectNames(*target.file), "A B C C 1");
    EXPECT_EQ(timeline->GetObjectInstance(0)->GetObjectA().Get(), target.file->GetObjectA(3).Get());

    // A single undo takes back three different changes: the five added frames, the instance and
    // the copied definition C 1.
    undo.UndoCommand();
    EXPECT_EQ(timeline->GetTotalFrames(), 10);
    EXPECT_EQ(timeline->GetTotalObjectInstances(), 0);
    EXPECT_EQ(ZANObjectNames(*target.file), "A B C");
}

// Effects keep their distances between rows and frames: rows 4 and 6 pasted
// at row 0 land on rows 0 and 2; a row past the last instance is skipped.
TEST_F(ZANPasteTest, EffectsLandOnRowsRelativeToTheFirst)
{
    m_project.Frames(20);
    std::vector<MJAutoInterface2<ZANObjectInstance>> rows;
    // The empty effect list gives seven bare rows, so that every effect found later was either
    // inserted here or pasted.
    for (int i = 0; i < 7; ++i)
        rows.push_back(m_project.AddInstance(m_project.c, "r", {}));
    rows[4]->InsertEffect(ZANMakeTimingEffect(false, {6}, 2), -1, nullptr);
    rows[6]->InsertEffect(ZANMakeTimingEffect(false, {9}, 3), -1, nullptr);
    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionEffects, false);
    // The lower row is added last on purpose: rows and frames are measured from the smallest in
    // the selection, not from the first item added.
    source.AddEffect(rows[6]->GetEffect(0));
    source.AddEffect(rows[4]->GetEffect(0));
    source.SelectionComplete();

    int high_row = 0, low_row = 0, high_frame = 0, low_frame = 0;
    // The highest frame is the start of the last effect, 9, not its end at 12, because the span
    // only serves to find the distances between starts.
    source.GetEffectsSpan(m_project.Timeline(), high_row, low_row, high_frame, low_frame);
    EXPECT_EQ(std::vector<int>({high_row, low_row, high_frame, low_frame}),
              std::vector<int>({6, 4, 9, 6}));

    ZANPointerMap paste_map;
    // Row 0 and frame 1 stand for the span's low corner, row 4 and frame 6. The effect at row 4,
    // frame 6 goes to row 0, frame 1; the one at row 6, frame 9 goes to row 2, frame 4. Row 1
    // between them stays empty.
    EXPECT_TRUE(source.PasteEffects(m_project.Timeline(), 0, 1, nullptr, false, paste_map));
    EXPECT_EQ(ZANDescribeEffects(*rows[0]), "1+2");
    EXPECT_EQ(ZANDescribeEffects(*rows[1]), "");
    EXPECT_EQ(ZANDescribeEffects(*rows[2]), "4+3");
    EXPECT_EQ(m_project.Timeline()->GetEffectSelection().GetTotalItems(), 2);

    ZANPointerMap beyond;
    // The first effect goes to row 5, the second would need row 7, and the last row is 6. The
    // paste still returns true, row 6 keeps its own 9+3, and only the one pasted effect is
    // selected.
    EXPECT_TRUE(source.PasteEffects(m_project.Timeline(), 5, 0, nullptr, false, beyond));
    EXPECT_EQ(ZANDescribeEffects(*rows[5]), "0+2");
    EXPECT_EQ(ZANDescribeEffects(*rows[6]), "9+3");
    EXPECT_EQ(m_project.Timeline()->GetEffectSelection().GetTotalItems(), 1);
}

// An effect wanted inside another moves past it, and on past every effect
// until a gap long enough, or to the end, lengthening the timeline.
TEST_F(ZANPasteTest, EffectsFindRoomAmongTheTargetsEffects)
{
    MJAutoInterface2<ZANObjectInstance> donor = m_project.AddInstance(m_project.c, "d", {{0, 3}});
    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionEffects, false);
    source.AddEffect(donor->GetEffect(0));
    source.SelectionComplete();

    // One target layout with the frame asked for, the effects expected afterwards as start+length,
    // and the expected frame count. The pairs live in arrays whose lifetime is tied to the cases
    // array, and copying a Case would not copy them, so the loop takes each by reference.
    struct Case
    {
        std::initializer_list<std::pair<int, int>> existing;
        int at;
        const char* effects;
        int frames;
    };
    // The pasted effect is 3 frames long. In the first case frame 2 lies in 0+4, the gap from 4 to
    // 6 holds only 2 frames, and so it goes to 9 and ends at 12. In the second the gap from 4 to 7
    // is just long enough. In the third frame 10 is free but past the end, so the timeline grows
    // to 13.
    const Case cases[] = {
        {{{0, 4}, {6, 3}}, 2, "0+4 6+3 9+3", 12},
        {{{0, 4}, {7, 3}}, 2, "0+4 4+3 7+3", 10},
        {{{0, 4}}, 10, "0+4 10+3", 13},
        {{}, 0, "0+3", 3},
    };
    for (const Case& test : cases)
    {
        ZANClipboardProject target;
        MJAutoInterface2<ZANObjectInstance> instance =
            target.AddInstance(target.c, "t", test.existing);
        ZANPointerMap paste_map;
        EXPECT_TRUE(source.PasteEffects(target.Timeline(), 0, test.at, nullptr, false, paste_map));
        EXPECT_EQ(ZANDescribeEffects(*instance), test.effects) << "at " << test.at;
        EXPECT_EQ(target.Timeline()->GetTotalFrames(), std::max(test.frames, 1))
            << "at " << test.at;
    }
}

// A pasted instance whose effect ends past what a movie holds (or past the
// int) lengthens the timeline only to the frames a movie can hold; a pasted
// effect as long as a movie holds lengthens it to that.
TEST_F(ZANPasteTest, PastesLengthenTheTimelineOnlyAsFarAsAMovieHolds)
{
    MJAutoInterface2<ZANObjectInstance> donor = m_project.AddInstance(m_project.c, "d", {{0, 3}});
    // The effect starts at frame 0 and so ends at INT_MAX - 5, close enough to the limit of int
    // that adding even a small number to that end would overflow.
    donor->GetEffect(0)->SetEffectLength(INT_MAX - 5, nullptr);
    auto instances = CopyInstances({donor});
    ZANClipboardProject target;
    ZANPointerMap instance_map;
    EXPECT_TRUE(instances->PasteInstances(target.Timeline(), 0, nullptr, false,
                                          MJGeometry::MJPoint2D(0, 0), instance_map));
    EXPECT_EQ(target.Timeline()->GetTotalFrames(), ZANMaximumFrames);

    // Starting at frame 0, this effect ends exactly on the limit, so the boundary itself is
    // covered too.
    donor->GetEffect(0)->SetEffectLength(ZANMaximumFrames, nullptr);
    ZANOleDataSource effects;
    effects.SetSelectionType(Source::SelectionEffects, false);
    effects.AddEffect(donor->GetEffect(0));
    effects.SelectionComplete();
    ZANClipboardProject other;
    other.AddInstance(other.c, "t", {});
    ZANPointerMap effect_map;
    EXPECT_TRUE(effects.PasteEffects(other.Timeline(), 0, 0, nullptr, false, effect_map));
    EXPECT_EQ(other.Timeline()->GetTotalFrames(), ZANMaximumFrames);
}

// New instances of definitions: a definition still in the project is shared,
// the instance takes the definition's name while it is free, and each is
// held by a Hold at frame 0 and selected.
TEST_F(ZANPasteTest, NewInstancesOfDefinitions)
{
    // An instance already called C takes that name, so the new instance of C has to become C 1,
    // while the name A is still free.
    m_project.AddInstance(m_project.c, "C");
    auto source = Copy(Source::SelectionObjects, {m_project.a, m_project.c});
    ZANPointerMap paste_map;
    ZANOleDataSource::InstanceVector made;
    // The instances go in from row 0 in the order of the selection, which is also the order of the
    // vector made: A, then C 1, above the existing C.
    EXPECT_TRUE(source->PasteNewInstances(m_project.Timeline(), 0, nullptr, paste_map, made));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(InstanceNames(*m_project.Timeline()), "A C 1 C");
    EXPECT_EQ(made[0]->GetObjectA().Get(), m_project.a.Get());
    ASSERT_EQ(made[0]->GetTotalEffects(), 1);
    EXPECT_NE(dynamic_cast<ZANHoldEffect*>(made[0]->GetEffect(0).Get()), nullptr);
    EXPECT_EQ(made[0]->GetEffect(0)->GetPlacement(0)->GetFrameIndex(), 0);
    EXPECT_EQ(m_project.Timeline()->GetObjectInstanceSelection().GetTotalItems(), 2);

    // A drag's copy map knows no sources: every held definition is copied.
    ZANOleDataSource drag;
    // This differs from PasteInstances, where an instance dragged within its own project goes on
    // sharing its definition. Here C is copied as C 1 at index 3 although the original is still in
    // the project.
    drag.SetSelectionType(Source::SelectionObjects, true);
    drag.AddObject(m_project.c);
    drag.SelectionComplete();
    ZANPointerMap dropped;
    ZANOleDataSource::InstanceVector dropped_instances;
    EXPECT_TRUE(
        drag.PasteNewInstances(m_project.Timeline(), 0, nullptr, dropped, dropped_instances));
    EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C C 1");
    ASSERT_EQ(dropped_instances.size(), 1u);
    EXPECT_EQ(dropped_instances[0]->GetObjectA().Get(), m_project.file->GetObjectA(3).Get());
}

// Once the project the items came from is closed, a paste pastes nothing and
// says so; nothing freed is read (the sanitizer watches).
TEST_F(ZANPasteTest, NothingIsPastedFromAClosedProject)
{
    MJAutoInterface2<ZANObjectInstance> target = m_project.AddInstance(m_project.c, "c1");
    ZANActionList target_actions(target);
    // Copied and dragged sources are both tried, since a drag refers to the live items of the
    // project that is about to go.
    for (bool drag : {false, true})
    {
        // The project is held by pointer and its file reset separately, so the file can go while
        // the sources, the instance and the handler list still exist.
        auto closing = std::make_unique<ZANClipboardProject>();
        MJAutoInterface2<ZANObjectInstance> instance = closing->AddInstance(closing->a, "a1");
        auto source = CopyInstances({instance}, drag);
        ZANActionList handler(instance);
        handler.InsertAction(ZANMakeTestAction("go"), 0, nullptr);
        auto actions = std::make_unique<ZANOleDataSource>();
        actions->SetSelectionType(Source::SelectionActions, drag);
        actions->AddAction(handler.GetAction(0));
        actions->SelectionComplete();
        auto scenes = std::make_unique<ZANOleDataSource>();
        scenes->SetSelectionType(Source::SelectionScenes, drag);
        scenes->AddScene(closing->file->GetScene(0));
        scenes->SelectionComplete();
        EXPECT_FALSE(source->IsSourceClosed());
        closing->file.reset();
        EXPECT_TRUE(source->IsSourceClosed());

        ZANPointerMap paste_map;
        // The three refused pastes can share one map, as none of them is expected to paste
        // anything. The counts below are compared with the state before the loop, so both rounds
        // must leave the target unchanged.
        EXPECT_FALSE(source->PasteInstances(m_project.Timeline(), 0, nullptr, false,
                                            MJGeometry::MJPoint2D(0, 0), paste_map));
        EXPECT_FALSE(scenes->PasteScenes(m_project.file.get(), 0, nullptr, false, paste_map));
        EXPECT_TRUE(actions->IsSourceClosed());
        EXPECT_FALSE(actions->PasteActions(&target_actions, 0, nullptr, paste_map));
        EXPECT_EQ(target_actions.GetTotalActions(), 0);
        EXPECT_EQ(m_project.Timeline()->GetTotalObjectInstances(), 1);
        EXPECT_EQ(m_project.file->GetTotalScenes(), 1);
        EXPECT_EQ(ZANObjectNames(*m_project.file), "A B C");
        // The sources are released before the handler list whose action they were given is cleaned
        // up. Left to the end of the scope, they would be destroyed only after CleanUp had run.
        source.reset();
        scenes.reset();
        actions.reset();
        handler.CleanUp();
    }
    target_actions.CleanUp();
}

// The actions are pasted back into the list they came from, at index 1 and thus between the two
// originals, which shows both that their order is kept and that new actions are made.
TEST_F(ZANPasteTest, ActionsArePastedAsCopiesInOrder)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c1");
    ZANActionList list(instance);
    list.InsertAction(ZANMakeTestAction("one"), 0, nullptr);
    list.InsertAction(ZANMakeTestAction("two"), 1, nullptr);
    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionActions, false);
    source.AddAction(list.GetAction(0));
    source.AddAction(list.GetAction(1));
    source.SelectionComplete();
    ZANPointerMap paste_map;
    EXPECT_TRUE(source.PasteActions(&list, 1, nullptr, paste_map));
    ASSERT_EQ(list.GetTotalActions(), 4);
    // The cast to ZANTestAction is unchecked and holds because this test puts only such actions
    // into the list. A space follows each text, so the expected string ends with one.
    std::string texts;
    for (int i = 0; i < 4; ++i)
        texts += std::string(static_cast<const char*>(
                     static_cast<const ZANTestAction*>(list.GetAction(i).Get())->m_text)) +
                 " ";
    EXPECT_EQ(texts, "one one two two ");
    // Both actions read "one", so the text alone cannot tell a copy from the original inserted
    // twice; comparing the pointers does.
    EXPECT_NE(list.GetAction(1).Get(), list.GetAction(0).Get());
    list.CleanUp();
}

namespace
{
// A timeline of a project that refuses one definition, as a sprite refuses
// what uses it.
class ZANRefusingTimeline : public ZANInstanceTestTimeline
{
public:
    // Neither pointer is owned, so the file and the refused definition must outlive the timeline.
    // The definition is compared by address only, so a copy of it would be accepted.
    ZANRefusingTimeline(ZANFile* file, const ZANObject* refused)
        : ZANInstanceTestTimeline(5), m_file(file), m_refused(refused)
    {
    }
    // CleanUp is called here and not left to the base destructor, where virtual calls would no
    // longer reach this class's GetFile.
    ~ZANRefusingTimeline() override { CleanUp(); }
    ZANFile* GetFile() override { return m_file; }
    bool CanInsertObject(const MJAutoInterface2<ZANObject>& object) override
    {
        return object.Get() != m_refused;
    }
    ZANFile* m_file;
    const ZANObject* m_refused;
};
} // namespace

// Refused items are skipped, the rest is pasted, and one warning beep
// follows however many were refused.
TEST_F(ZANPasteTest, RefusedItemsAreSkippedWithOneBeep)
{
    MJAutoInterface2<ZANObjectInstance> a1 = m_project.AddInstance(m_project.a, "a1");
    MJAutoInterface2<ZANObjectInstance> c1 = m_project.AddInstance(m_project.c, "c1");
    MJAutoInterface2<ZANObjectInstance> a2 = m_project.AddInstance(m_project.a, "a2");
    ZANRefusingTimeline timeline(m_project.file.get(), m_project.a.Get());

    // Two of the three instances use the refused A, one before and one after c1, so the paste has
    // to go on after a refusal and still beep only once. The copy is named c1 1 even though this
    // timeline has no c1.
    auto instances = CopyInstances({a1, c1, a2});
    // The beep count is a running total, so the tests compare it with a value read just before the
    // paste.
    unsigned beeps = MJGetMessageBeepCount();
    ZANPointerMap paste_map;
    EXPECT_TRUE(instances->PasteInstances(&timeline, 0, nullptr, false, MJGeometry::MJPoint2D(0, 0),
                                          paste_map));
    EXPECT_EQ(InstanceNames(timeline), "c1 1");
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
    EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Exclamation);

    auto objects = Copy(Source::SelectionObjects, {m_project.a, m_project.c});
    beeps = MJGetMessageBeepCount();
    ZANPointerMap new_map;
    ZANOleDataSource::InstanceVector made;
    EXPECT_TRUE(objects->PasteNewInstances(&timeline, 0, nullptr, new_map, made));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);

    // Nothing refused: no beep.
    auto only_c = CopyInstances({c1});
    beeps = MJGetMessageBeepCount();
    ZANPointerMap quiet;
    only_c->PasteInstances(&timeline, 0, nullptr, false, MJGeometry::MJPoint2D(0, 0), quiet);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);
}

// An effect the target definition refuses is skipped without a beep; with no
// effect items the span is the whole timeline's.
TEST_F(ZANPasteTest, EffectsTheTargetRefusesAreSkipped)
{
    MJAutoInterface2<ZANObjectInstance> donor = m_project.AddInstance(m_project.c, "d", {});
    m_project.Frames(10);
    // A tween with placements at frames 0 and 2 and a length of 3, the kind of effect that
    // m_refuseTweens makes the picky definition turn down.
    donor->InsertEffect(ZANMakeTimingEffect(true, {0, 2}, 3), -1, nullptr);
    MJAutoInterface2<ZANPickyTestObject> picky(new ZANPickyTestObject);
    picky->SetObjectName("P", nullptr);
    picky->m_refuseTweens = true;
    m_project.file->InsertObject(picky, 3, nullptr);
    MJAutoInterface2<ZANObjectInstance> refusing(new ZANObjectInstance);
    refusing->SetObject(picky);
    m_project.Timeline()->InsertObjectInstance(refusing, 1, nullptr);

    ZANOleDataSource empty;
    empty.SetSelectionType(Source::SelectionEffects, false);
    empty.SelectionComplete();
    // Starting from -1, a value GetEffectsSpan would not be expected to give, shows that all four
    // results are written. With no effects the highs are 0 and the lows are the counts, 2 rows and
    // 10 frames, so here low exceeds high.
    int high_row = -1, low_row = -1, high_frame = -1, low_frame = -1;
    empty.GetEffectsSpan(m_project.Timeline(), high_row, low_row, high_frame, low_frame);
    EXPECT_EQ(std::vector<int>({high_row, low_row, high_frame, low_frame}),
              std::vector<int>({0, 2, 0, 10}));

    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionEffects, false);
    source.AddEffect(donor->GetEffect(0));
    source.SelectionComplete();
    const unsigned beeps = MJGetMessageBeepCount();
    ZANPointerMap paste_map;
    // The paste returns true although its only effect is skipped, so the return value does not
    // tell whether anything was added; the selection count does.
    EXPECT_TRUE(source.PasteEffects(m_project.Timeline(), 1, 4, nullptr, false, paste_map));
    EXPECT_EQ(ZANDescribeEffects(*refusing), "");
    EXPECT_EQ(m_project.Timeline()->GetEffectSelection().GetTotalItems(), 0);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);

    picky->m_refuseTweens = false;
    ZANPointerMap accepted;
    // The same source still works after the refusal. Pasted at frame 4, the placements at 0 and 2
    // move to 4 and 6, and the length stays 3.
    EXPECT_TRUE(source.PasteEffects(m_project.Timeline(), 1, 4, nullptr, false, accepted));
    EXPECT_EQ(ZANDescribeEffects(*refusing), "4[4,6]+3");
}

// The selection changes of a paste are no undoable steps: without a command
// the selection's observers hear of them once, when the paste ends; under a
// command their hints join the command's and the observers hear nothing yet.
TEST_F(ZANPasteTest, SelectionChangesArriveOnceAtTheEndOrWithTheCommand)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c1");
    ZANTimeline::InstanceSelection& selection = m_project.Timeline()->GetObjectInstanceSelection();
    // Selected before the observer is added, so this change is not logged. It also gives the paste
    // something to deselect: the selection ends with the two copies, not three items.
    selection.Select(instance.Get(), false, true);
    ZANHintLog log;
    selection.AddObserver(&log);
    auto source = CopyInstances({instance, instance});

    ZANPointerMap direct;
    source->PasteInstances(m_project.Timeline(), 0, nullptr, false, MJGeometry::MJPoint2D(0, 0),
                           direct);
    // Deselecting c1 and selecting two copies reaches the observer as one notification. Take also
    // empties the log, so the next check sees only what the second paste causes.
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(selection.GetTotalItems(), 2);

    MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
    MJEditor::MJCommand* command = m_project.file->GetUndoList().StartCommand(made);
    // Read after StartCommand, so that only hints added by the paste can raise the count.
    const int hints = command->GetUpdateHintList().GetTotalHints();
    ZANPointerMap under;
    source->PasteInstances(m_project.Timeline(), 0, command, false, MJGeometry::MJPoint2D(0, 0),
                           under);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_GT(command->GetUpdateHintList().GetTotalHints(), hints);
    // The selection is tied to the command's hint list only while the paste runs. If the link
    // remained, later selection changes would go on adding hints to that command instead of
    // reaching the observers.
    EXPECT_EQ(selection.GetOuterHintList(), nullptr);
    m_project.file->GetUndoList().CommitCommand(command);
    // The log is a local variable and the selection belongs to the fixture's project, which
    // outlives it, so the observer has to be removed before the test returns.
    selection.RemoveObserver(&log);
}
