// The selection sources over a project's and a timeline's selections, and
// what the command handlers read of them.

#include "editor-basic/shell/ZANSelectionSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/MJEditObserver.h"
#include "editor-basic/shell/ZANTimelineSelectionSource.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"

namespace
{
using Source = ZANSelectionSource;
using Items = Source::SelectionItems;

// Counts the hint lists a selection sends and the hints in them.
class HintCounter : public MJEditor::MJEditUpdateTarget
{
public:
    // One call is one list however many hints it carries: dropping three selected items together
    // gives 1 list and 3 hints.
    void Update(const MJEditor::MJUpdateHintList& hints) override
    {
        ++m_lists;
        m_hints += hints.GetTotalHints();
    }
    int m_lists = 0;
    int m_hints = 0;
};

// A project with two more scenes, three definitions, and on the first
// scene's timeline ten frames and three instances, each with a key frame.
class ZANSelectionSourceTest : public ::testing::Test
{
protected:
    // Builds the indices the tests count on: objects A, B and C at 0 to 2, scenes 0 to 2, frames 0
    // to 9, and instance i placing object i.
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
            m_file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject(name)),
                                m_file.GetTotalObjects(), nullptr);
        // A new file already has a scene, so these two become scenes 1 and 2.
        for (int i = 0; i < 2; ++i)
            m_file.InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(nullptr)),
                               m_file.GetTotalScenes(), nullptr);
        m_timeline = m_file.GetScene(0)->GetTimeline();
        // Nine frames join the one the timeline starts with, which makes 9 the last valid index.
        m_timeline->InsertFrames(9, 1, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            instance->SetObject(m_file.GetObjectA(i));
            // The hold effect is the first one on its instance, which is why Effect(i) can ask for
            // index 0.
            MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
            hold->InsertPlacement(MJAutoInterface2<ZANPlacement>(new ZANPlacement), 0, nullptr);
            instance->InsertEffect(hold, -1, nullptr);
            m_timeline->InsertObjectInstance(instance, i, nullptr);
        }
    }

    MJAutoInterface2<ZANObjectInstance> Instance(int i) { return m_timeline->GetObjectInstance(i); }
    MJAutoInterface2<ZANEffect> Effect(int i) { return Instance(i)->GetEffect(0); }

    ZANFile m_file;
    // Borrowed from scene 0 of m_file, so that scene has to stay in the file while a test uses
    // this.
    ZANTimeline* m_timeline = nullptr;
};

// Picks one field out of every item, keeping order and length, so that a whole selection can be
// compared by identity in one check. T follows from the member pointer passed in. The pointers are
// borrowed from the items and their owners.
template <typename T>
std::vector<T*> Pointers(const Items& items, MJAutoInterface2<T> Source::SelectionItem::*field)
{
    std::vector<T*> pointers;
    for (const Source::SelectionItem& item : items)
        pointers.push_back((item.*field).Get());
    return pointers;
}
} // namespace

// The project of the first item for every item type; effects and types of
// other sources tell none, nor does an empty list or a missing source.
TEST_F(ZANSelectionSourceTest, TheFileOfEachItemType)
{
    // Put on a frame of the project, so that there is a project to find for the action.
    MJAutoInterface2<ZANAction> action(ZANMakeTestAction("go"));
    m_timeline->GetFrame(2)->GetActionList().InsertAction(action, 0, nullptr);

    // All fields are filled at once, so the same item serves every type below and the type alone
    // decides which of them counts.
    Source::SelectionItem item;
    item.file = &m_file;
    item.scene = m_file.GetScene(1);
    item.frame = m_timeline->GetFrame(2);
    item.object = m_file.GetObjectA(1);
    item.instance = Instance(0);
    item.effect = Effect(0);
    item.action = action;
    item.eventIndex = 0;
    // A source that answers one item of whatever type it is told.
    class OneItem final : public Source
    {
    public:
        explicit OneItem(Source::SelectionItem item) : m_item(std::move(item)) {}
        // Replaces whatever the caller's list held. With m_count at 0 the type is still told but
        // the list comes back empty.
        void GetSelection(SelectionItemType& type, SelectionItems& items) override
        {
            type = m_type;
            items.assign(m_count, m_item);
        }
        void SetSelection(SelectionItemType, SelectionItems&) override {}
        SelectionItemType m_type = SelectionItemNone;
        std::size_t m_count = 1;

    private:
        Source::SelectionItem m_item;
    } source(item);
    // The handler reads through the pointer at each call, so changes to source.m_type and
    // source.m_count below take effect without a new handler. The source must outlive it.
    ZANSelectionSourceCommandHandler handler(&source);

    // The effect row expects no file although the item's file and effect are both set. The value
    // 100 stands for a type this code doesn't know.
    const struct
    {
        Source::SelectionItemType type;
        bool hasFile;
    } cases[] = {
        {Source::SelectionItemNone, false},
        {Source::SelectionItemFile, true},
        {Source::SelectionItemScene, true},
        {Source::SelectionItemFrame, true},
        {Source::SelectionItemObject, true},
        {Source::SelectionItemObjectEvent, true},
        {Source::SelectionItemInstance, true},
        {Source::SelectionItemInstanceEvent, true},
        {Source::SelectionItemEffect, false},
        {Source::SelectionItemAction, true},
        {static_cast<Source::SelectionItemType>(100), false},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(static_cast<int>(expected.type));
        source.m_type = expected.type;
        Source::SelectionItemType type = Source::SelectionItemNone;
        Items items;
        // A non-null marker that is never dereferenced. It shows that the handler writes null
        // itself when there is no file, instead of leaving the argument alone.
        ZANFile* file = reinterpret_cast<ZANFile*>(1);
        handler.GetSelectionAndFile(type, items, file);
        EXPECT_EQ(type, expected.type);
        EXPECT_EQ(items.size(), 1u);
        EXPECT_EQ(file, expected.hasFile ? &m_file : nullptr);
    }
    // A type with no items: no file.
    source.m_type = Source::SelectionItemScene;
    source.m_count = 0;
    Source::SelectionItemType type = Source::SelectionItemNone;
    Items items;
    // Starts out as the real file, so the null checked below must have been written by the call.
    ZANFile* file = &m_file;
    handler.GetSelectionAndFile(type, items, file);
    EXPECT_EQ(type, Source::SelectionItemScene);
    EXPECT_EQ(file, nullptr);

    // Without a source: nothing, and setting changes nothing.
    ZANSelectionSourceCommandHandler none;
    // All three outputs start filled, so the checks prove that a handler without a source clears
    // them.
    items.assign(2, item);
    file = &m_file;
    type = Source::SelectionItemScene;
    none.GetSelectionAndFile(type, items, file);
    EXPECT_EQ(type, Source::SelectionItemNone);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(file, nullptr);
    // This call passes a single item, where other tests pass a list. The item names scene 1, so
    // the selection would hold one scene if it were acted on.
    none.SetSelection(Source::SelectionItemScene, item);
    EXPECT_EQ(m_file.GetSceneSelection().GetTotalItems(), 0);
}

// Set items come out in reverse, the last given first; an empty list empties
// the selection with one removal hint per item, and none when it was empty.
TEST_F(ZANSelectionSourceTest, AFileSourceSetsAndReadsBack)
{
    // Tests a full cycle: select three objects, read them back, empty the selection, then empty it
    // again.
    ZANFileSelectionSource objects(&m_file, Source::SelectionItemObject);
    ZANSelectionSourceCommandHandler handler(&objects);
    // Only the field that belongs to the type being set is filled in.
    Items items(3);
    for (int i = 0; i < 3; ++i)
        items[static_cast<std::size_t>(i)].object = m_file.GetObjectA(i);
    HintCounter counter;
    m_file.GetObjectSelection().AddObserver(&counter);
    handler.SetSelection(Source::SelectionItemObject, items);

    Source::SelectionItemType type = Source::SelectionItemNone;
    Items read;
    handler.GetSelection(type, read);
    // Given as A, B, C, the objects are read back as C, B, A.
    EXPECT_EQ(type, Source::SelectionItemObject);
    EXPECT_EQ(Pointers(read, &Source::SelectionItem::object),
              (std::vector<ZANObject*>{m_file.GetObjectA(2).Get(), m_file.GetObjectA(1).Get(),
                                       m_file.GetObjectA(0).Get()}));

    // Starts the counts again at 0 without registering anew: the selection still observes through
    // the same object, whose address hasn't changed.
    counter = HintCounter();
    Items none;
    handler.SetSelection(Source::SelectionItemObject, none);
    EXPECT_EQ(m_file.GetObjectSelection().GetTotalItems(), 0);
    // The whole removal arrives as one list with a hint for each of the three objects.
    EXPECT_EQ(counter.m_lists, 1);
    EXPECT_EQ(counter.m_hints, 3);
    // The selection is already empty, so the counts must stay where the previous call left them.
    handler.SetSelection(Source::SelectionItemObject, none);
    EXPECT_EQ(counter.m_lists, 1) << "nothing was selected: no observer called";
    // The counter is a local and dies before m_file, so it has to be taken off the selection
    // first.
    m_file.GetObjectSelection().RemoveObserver(&counter);

    // Scenes the same way; a source of another type reads nothing and sets
    // the scene selection.
    ZANFileSelectionSource other(&m_file, Source::SelectionItemFrame);
    Items scenes(2);
    scenes[0].scene = m_file.GetScene(0);
    scenes[1].scene = m_file.GetScene(2);
    // Neither the source's type nor the call's type is one a project's selections hold, yet the
    // scenes given are selected. A timeline source differs here: it ignores a type it doesn't
    // serve.
    other.SetSelection(Source::SelectionItemFrame, scenes);
    // The list comes back empty, but the type reported is still the one the source was built with.
    other.GetSelection(type, read);
    EXPECT_EQ(type, Source::SelectionItemFrame);
    EXPECT_TRUE(read.empty());
    ZANFileSelectionSource sceneSource(&m_file, Source::SelectionItemScene);
    // Read through a source of the right type, scenes 0 and 2 show up in reverse, which proves the
    // call above reached the scene selection.
    sceneSource.GetSelection(type, read);
    EXPECT_EQ(Pointers(read, &Source::SelectionItem::scene),
              (std::vector<ZANScene*>{m_file.GetScene(2).Get(), m_file.GetScene(0).Get()}));
}

// Instances and effects have separate selections on one timeline. The test sets and reads each,
// then uses a source of one type to change the other.
TEST_F(ZANSelectionSourceTest, ATimelineSourceOverInstancesAndEffects)
{
    ZANTimelineSelectionSource instances(m_timeline, Source::SelectionItemInstance);
    Items items(3);
    for (int i = 0; i < 3; ++i)
        items[static_cast<std::size_t>(i)].instance = Instance(i);
    instances.SetSelection(Source::SelectionItemInstance, items);
    Source::SelectionItemType type = Source::SelectionItemNone;
    Items read;
    instances.GetSelection(type, read);
    EXPECT_EQ(type, Source::SelectionItemInstance);
    EXPECT_EQ(
        Pointers(read, &Source::SelectionItem::instance),
        (std::vector<ZANObjectInstance*>{Instance(2).Get(), Instance(1).Get(), Instance(0).Get()}));
    // Read back as it was read, in selection order.
    instances.SetSelection(Source::SelectionItemInstance, read);
    // Each set and read turns the order round: 0, 1, 2 was read as 2, 1, 0, and setting that list
    // gives 0, 1, 2 again. Code that reads a selection and puts it back reverses it.
    Items again;
    instances.GetSelection(type, again);
    EXPECT_EQ(
        Pointers(again, &Source::SelectionItem::instance),
        (std::vector<ZANObjectInstance*>{Instance(0).Get(), Instance(1).Get(), Instance(2).Get()}));

    // Empty an empty effect selection: no observer hears of it.
    ZANTimelineSelectionSource effects(m_timeline, Source::SelectionItemEffect);
    // The list still holds the three instances read before, so an empty result shows that the
    // source clears it.
    effects.GetSelection(type, read);
    EXPECT_EQ(type, Source::SelectionItemEffect);
    EXPECT_TRUE(read.empty());
    // Attached before the empty set, so that any list sent for it would be counted.
    HintCounter counter;
    m_timeline->GetEffectSelection().AddObserver(&counter);
    Items none;
    effects.SetSelection(Source::SelectionItemEffect, none);
    EXPECT_EQ(counter.m_lists, 0);
    Items effectItems(1);
    effectItems[0].effect = Effect(1);
    effects.SetSelection(Source::SelectionItemEffect, effectItems);
    // Still counted from 0, so the one list comes from selecting the effect.
    EXPECT_EQ(counter.m_lists, 1);
    // Taken off before the local counter goes out of scope, since the timeline lives on.
    m_timeline->GetEffectSelection().RemoveObserver(&counter);

    // The type of the call decides: an effect source empties the instances.
    effects.SetSelection(Source::SelectionItemInstance, none);
    // The three instances are gone while the one effect stays selected: the type the source was
    // built with plays no part in setting.
    EXPECT_EQ(m_timeline->GetObjectInstanceSelection().GetTotalItems(), 0);
    EXPECT_EQ(m_timeline->GetEffectSelection().GetTotalItems(), 1);
}

// Frames are selected as one range with a lowest and a highest index, not as a list of items. The
// test covers how a range is read out as frames and how a list of frames is turned into a range.
TEST_F(ZANSelectionSourceTest, ATimelineSourceOverFrames)
{
    ZANTimelineSelectionSource frames(m_timeline, Source::SelectionItemFrame);
    ZANFrameSelection& selection = m_timeline->GetFrameSelection();
    // Makes the start certain, whatever a new timeline has selected.
    selection.ClearSelection();
    Source::SelectionItemType type = Source::SelectionItemNone;
    Items read;
    frames.GetSelection(type, read);
    EXPECT_EQ(type, Source::SelectionItemFrame);
    EXPECT_TRUE(read.empty());

    // Chosen from 7 back to 4: the frames 4 to 7 in order.
    selection.Select(7, 4);
    frames.GetSelection(type, read);
    // Rising order, although the range was chosen backwards and though instances and objects come
    // out reversed.
    std::vector<ZANFrame*> expected;
    for (int i = 4; i <= 7; ++i)
        expected.push_back(m_timeline->GetFrame(i).Get());
    EXPECT_EQ(Pointers(read, &Source::SelectionItem::frame), expected);

    // The range starts at the lowest frame given and goes on while the next index was given too.
    // {4, 2, 3} makes 2 to 4 whatever the order, {2, 5} stops at 2 because 3 is missing, and the
    // repeated 3 counts once.
    const struct
    {
        std::vector<int> given;
        int min;
        int max;
    } cases[] = {
        {{4, 2, 3}, 2, 4}, {{2, 5}, 2, 2}, {{6}, 6, 6}, {{3, 3}, 3, 3}, {{9, 8, 7, 6, 5}, 5, 9}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(test.given));
        Items items;
        for (int index : test.given)
        {
            Source::SelectionItem item;
            item.frame = m_timeline->GetFrame(index);
            items.push_back(item);
        }
        // Each case replaces the range of the one before: {6} must give 6 to 6, not 2 to 6 after
        // the case that left 2.
        frames.SetSelection(Source::SelectionItemFrame, items);
        EXPECT_EQ(selection.GetMinFrameIndex(), test.min);
        EXPECT_EQ(selection.GetMaxFrameIndex(), test.max);
    }
    Items none;
    // An empty list has no lowest frame, so it clears the range.
    frames.SetSelection(Source::SelectionItemFrame, none);
    EXPECT_TRUE(selection.IsEmpty());

    // A type the source does not serve reads nothing and changes nothing.
    selection.Select(1, 1);
    ZANTimelineSelectionSource other(m_timeline, Source::SelectionItemScene);
    // The list still holds frames 4 to 7 from the earlier read and has to come back empty.
    other.GetSelection(type, read);
    EXPECT_EQ(type, Source::SelectionItemScene);
    EXPECT_TRUE(read.empty());
    // An empty list would clear the range if it were taken as frames, so frame 1 still being
    // selected shows the call was ignored.
    other.SetSelection(Source::SelectionItemScene, none);
    EXPECT_EQ(selection.GetMinFrameIndex(), 1);
}
