#include "editor-core/model/ZANOleDataSource.h"

#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
using Source = ZANOleDataSource;

// A back-end that shares the clipboard with a pretend desktop.
class ZANSharingBackend : public MJHeadlessBackend
{
public:
    bool SharesClipboard() const override { return true; }
    void PublishClipboard(const MJClipboardText& content) override { published.push_back(content); }
    std::vector<MJClipboardText> published;
};

class ZANOleDataSourceTest : public MJGuiTest
{
protected:
    void TearDown() override
    {
        MJClipboard::Reset();
        MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>());
        MJGuiTest::TearDown();
    }

    // What a paste finds behind the clipboard's content.
    static ZANOleDataSource* FindOnClipboard()
    {
        MJDataObject data;
        data.AttachClipboard();
        ZANOleDataSource::DataLock lock(&data);
        return lock.GetDataSource();
    }

    static void PutBlock(const std::string& block)
    {
        ASSERT_TRUE(MJClipboard::Open(nullptr));
        ASSERT_TRUE(MJClipboard::Empty());
        ASSERT_TRUE(MJClipboard::SetData(ZANOleDataSource::GetClipboardFormat(), block));
        ASSERT_TRUE(MJClipboard::Close());
    }

    static std::string TokenBlock(std::uint32_t token)
    {
        std::string block(4, '\0');
        for (int i = 0; i < 4; ++i)
            block[static_cast<std::size_t>(i)] = static_cast<char>((token >> (8 * i)) & 0xFF);
        return block;
    }

    ZANClipboardProject m_project;
};

std::string Names(const ZANOleDataSource::ObjectVector& objects)
{
    std::string names;
    for (const auto& object : objects)
        names += (names.empty() ? "" : " ") +
                 std::string(static_cast<const char*>(object->GetObjectName()));
    return names;
}
} // namespace

// A definition is held once, and one copied as a dependant becomes a
// selected one when it is added itself; the copies refer to one another.
TEST_F(ZANOleDataSourceTest, DefinitionsAndTheirDependantsAreHeldOnce)
{
    struct Case
    {
        std::vector<const char*> added;
        const char* selected;
        const char* dependants;
    };
    const Case cases[] = {
        {{"A", "B"}, "A B", ""},           {{"B", "A"}, "B A", ""},  {{"A"}, "A", "B"},
        {{"A", "A", "B", "B"}, "A B", ""}, {{"C", "A"}, "C A", "B"},
    };
    for (const Case& test : cases)
    {
        auto source = std::make_unique<ZANOleDataSource>();
        source->SetSelectionType(Source::SelectionObjects, false);
        for (const char* name : test.added)
        {
            MJAutoInterface2<ZANObject> object =
                *name == 'A'   ? MJAutoInterface2<ZANObject>(m_project.a)
                : *name == 'B' ? MJAutoInterface2<ZANObject>(m_project.b)
                               : MJAutoInterface2<ZANObject>(m_project.c);
            source->AddObject(object);
        }
        source->SelectionComplete();
        EXPECT_EQ(Names(source->GetSelectedObjectsVector()), test.selected);
        EXPECT_EQ(Names(source->GetDependentObjectsVector()), test.dependants);
        // Every held definition is a copy, and A's copy uses B's copy.
        MJAutoInterface2<ZANObject> a_copy = source->GetCopyMap().MapObject(m_project.a);
        MJAutoInterface2<ZANObject> b_copy = source->GetCopyMap().MapObject(m_project.b);
        ASSERT_TRUE(a_copy);
        EXPECT_NE(a_copy.Get(), m_project.a.Get());
        EXPECT_EQ(static_cast<ZANUsingTestObject*>(a_copy.Get())->m_uses.Get(), b_copy.Get());
        EXPECT_EQ(m_project.a->m_uses.Get(), m_project.b.Get());
    }
}

// A scene holds copies of what its instances use, and once complete its
// instances stand on those copies, not on the project's definitions; an
// instance holds a copy of its own definition.
TEST_F(ZANOleDataSourceTest, ScenesAndInstancesHoldCopiesOfWhatTheyUse)
{
    MJAutoInterface2<ZANObjectInstance> first = m_project.AddInstance(m_project.a, "a1");
    m_project.AddInstance(m_project.c, "c1");

    ZANOleDataSource scenes;
    scenes.SetSelectionType(Source::SelectionScenes, false);
    scenes.AddScene(m_project.file->GetScene(0));
    scenes.SelectionComplete();
    ASSERT_EQ(scenes.GetTotalSelectedScenes(), 1);
    EXPECT_EQ(Names(scenes.GetDependentObjectsVector()), "A B C");
    ZANTimeline* copied = scenes.GetSelectedScene(0)->GetTimeline();
    ASSERT_EQ(copied->GetTotalObjectInstances(), 2);
    EXPECT_EQ(copied->GetObjectInstance(0)->GetObjectA().Get(), scenes.GetDependantObject(0).Get());
    EXPECT_EQ(copied->GetObjectInstance(1)->GetObjectA().Get(), scenes.GetDependantObject(2).Get());

    ZANOleDataSource instances;
    instances.SetSelectionType(Source::SelectionInstances, false);
    instances.AddInstance(first);
    instances.SelectionComplete();
    EXPECT_EQ(Names(instances.GetDependentObjectsVector()), "A B");
    EXPECT_EQ(instances.GetSelectedInstance(0)->GetObjectA().Get(),
              instances.GetDependantObject(0).Get());
    // Later edits of the project leave the snapshot alone.
    first->SetInstanceName("renamed", nullptr);
    EXPECT_EQ(instances.GetSelectedInstance(0)->GetInstanceName(), MJString("a1"));
}

// Effects from several rows are held in order of their first frame, equal
// first frames in the order added, each with its row and every frame.
TEST_F(ZANOleDataSourceTest, EffectsAreOrderedByFirstFrameAndKeepTheirRows)
{
    m_project.Frames(20);
    MJAutoInterface2<ZANObjectInstance> row0 = m_project.AddInstance(m_project.c, "r0", {});
    MJAutoInterface2<ZANObjectInstance> row1 = m_project.AddInstance(m_project.c, "r1", {});
    MJAutoInterface2<ZANObjectInstance> row2 = m_project.AddInstance(m_project.c, "r2", {});
    row0->InsertEffect(ZANMakeTimingEffect(true, {5, 7}, 4), -1, nullptr);
    row1->InsertEffect(ZANMakeTimingEffect(false, {2}, 2), -1, nullptr);
    row2->InsertEffect(ZANMakeTimingEffect(false, {5}, 1), -1, nullptr);

    ZANOleDataSource source;
    source.SetSelectionType(Source::SelectionEffects, false);
    source.AddEffect(row0->GetEffect(0));
    source.AddEffect(row1->GetEffect(0));
    source.AddEffect(row2->GetEffect(0));
    source.SelectionComplete();
    ASSERT_EQ(source.GetTotalSelectedEffects(), 3);
    std::string held;
    for (int i = 0; i < 3; ++i)
    {
        const ZANOleDataSource::EffectItem* item = source.GetSelectedEffect(i);
        held += "row" + std::to_string(item->instance_index) + ":";
        for (int frame : item->frames)
            held += std::to_string(frame) + ",";
        EXPECT_NE(item->effect.Get(), nullptr);
        held += " ";
    }
    EXPECT_EQ(held, "row1:2, row0:5,7, row2:5, ");
    EXPECT_NE(source.GetSelectedEffect(1)->effect.Get(), row0->GetEffect(0).Get());
    // An effect's uses are its own: the instance's definition is not one.
    EXPECT_EQ(Names(source.GetDependentObjectsVector()), "");
}

// Adds of another kind, after completion, and effects in drag mode are
// ignored; setting the type again reopens the source and keeps its items.
TEST_F(ZANOleDataSourceTest, AddsOutsideTheirStateAreIgnored)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.c, "c1");
    ZANOleDataSource source;
    source.AddObject(m_project.c);
    EXPECT_EQ(source.GetTotalSelectedObjects(), 0);
    source.SetSelectionType(Source::SelectionObjects, false);
    source.AddInstance(instance);
    source.AddScene(m_project.file->GetScene(0));
    EXPECT_EQ(source.GetTotalSelectedInstances(), 0);
    EXPECT_EQ(source.GetTotalSelectedScenes(), 0);
    source.AddObject(m_project.c);
    source.SelectionComplete();
    source.AddObject(m_project.a);
    EXPECT_EQ(Names(source.GetSelectedObjectsVector()), "C");
    source.SetSelectionType(Source::SelectionObjects, false);
    EXPECT_FALSE(source.IsComplete());
    source.AddObject(m_project.a);
    EXPECT_EQ(Names(source.GetSelectedObjectsVector()), "C A");

    ZANOleDataSource drag;
    drag.SetSelectionType(Source::SelectionEffects, true);
    drag.AddEffect(instance->GetEffect(0));
    EXPECT_EQ(drag.GetTotalSelectedEffects(), 0);
}

// A drag holds the live items and copies nothing; letting it go leaves the
// items as they were.
TEST_F(ZANOleDataSourceTest, DragModeHoldsTheLiveItems)
{
    MJAutoInterface2<ZANObjectInstance> instance = m_project.AddInstance(m_project.a, "a1");
    {
        ZANOleDataSource drag;
        drag.SetSelectionType(Source::SelectionInstances, true);
        drag.AddInstance(instance);
        drag.SelectionComplete();
        EXPECT_TRUE(drag.GetDragMode());
        ASSERT_EQ(drag.GetTotalSelectedInstances(), 1);
        EXPECT_EQ(drag.GetSelectedInstance(0).Get(), instance.Get());
        EXPECT_EQ(drag.GetTotalDependantObjects(), 0);
    }
    EXPECT_EQ(instance->GetObjectA().Get(), m_project.a.Get());
    ASSERT_EQ(instance->GetTotalEffects(), 1);
    EXPECT_EQ(instance->GetEffect(0)->GetObjectInstance().Get(), instance.Get());
    EXPECT_EQ(m_project.a->m_uses.Get(), m_project.b.Get());
}

// Through the clipboard: the block carries the source's token, which finds
// the source while it lives; after the flush at exit the format is still
// offered, but nothing is found behind it.
TEST_F(ZANOleDataSourceTest, TheClipboardCarriesATokenThatFindsTheLiveSource)
{
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), 0);
    auto* source = new ZANOleDataSource;
    source->SetSelectionType(Source::SelectionObjects, false);
    source->AddObject(m_project.c);
    source->SelectionComplete();
    source->SetClipboard();

    const unsigned format = ZANOleDataSource::GetClipboardFormat();
    EXPECT_EQ(format, MJClipboard::RegisterFormat("ZANFormat"));
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), Source::SelectionObjects);
    std::string block;
    ASSERT_TRUE(MJClipboard::GetData(format, block));
    EXPECT_EQ(block, TokenBlock(source->GetToken()));
    EXPECT_EQ(FindOnClipboard(), source);
    MJDataObject data;
    data.AttachClipboard();
    EXPECT_EQ(ZANOleDataSource::GetSelectionType(&data), Source::SelectionObjects);

    // The drop of a drag reads the dragged source itself.
    ZANOleDataSource drag;
    drag.SetSelectionType(Source::SelectionScenes, true);
    drag.SelectionComplete();
    MJDataObject dropped(drag);
    EXPECT_EQ(ZANOleDataSource::DataLock(&dropped).GetDataSource(), &drag);
    EXPECT_EQ(ZANOleDataSource::GetSelectionType(&dropped), Source::SelectionScenes);

    MJDataSource::FlushClipboard();
    EXPECT_TRUE(MJClipboard::IsFormatAvailable(format));
    EXPECT_EQ(FindOnClipboard(), nullptr);
    EXPECT_EQ(ZANOleDataSource::GetSelectionType(&data), 0);
    EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), 0);
}

// Blocks that name no live data source of ours give none, even while one is
// alive: a stale token, the token of another kind of source, the source's
// address in place of a token (whole or cut to four bytes), junk.
TEST_F(ZANOleDataSourceTest, StaleOrForeignBlocksGiveNoSource)
{
    auto live = std::make_unique<ZANOleDataSource>();
    live->SetSelectionType(Source::SelectionObjects, false);
    live->SelectionComplete();
    std::uint32_t stale = 0;
    {
        ZANOleDataSource gone;
        stale = gone.GetToken();
    }
    MJDataSource plain;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(live.get());
    std::string whole(sizeof address, '\0');
    std::memcpy(whole.data(), &address, sizeof address);

    const std::string blocks[] = {
        TokenBlock(stale),
        TokenBlock(plain.GetToken()),
        whole,
        whole.substr(0, 4),
        "",
        TokenBlock(live->GetToken()) + "x",
        TokenBlock(0xFFFFFFFFu),
    };
    for (const std::string& block : blocks)
    {
        PutBlock(block);
        EXPECT_EQ(FindOnClipboard(), nullptr) << "block of " << block.size() << " bytes";
        EXPECT_EQ(ZANOleDataSource::GetCurrentClipboardType(), 0);
    }
    // The live source's own token does find it.
    PutBlock(TokenBlock(live->GetToken()));
    EXPECT_EQ(FindOnClipboard(), live.get());
}

// Under a desktop the private format stays inside the program: the desktop's
// clipboard gets no text from a copy of project items.
TEST_F(ZANOleDataSourceTest, ThePrivateFormatNeverReachesTheDesktop)
{
    auto backend = std::make_unique<ZANSharingBackend>();
    ZANSharingBackend& desktop = *backend;
    MJWindowManager::SetBackend(std::move(backend));
    auto* source = new ZANOleDataSource;
    source->SetSelectionType(Source::SelectionObjects, false);
    source->AddObject(m_project.c);
    source->SelectionComplete();
    source->SetClipboard();
    ASSERT_FALSE(desktop.published.empty());
    EXPECT_FALSE(desktop.published.back().text);
    EXPECT_FALSE(desktop.published.back().rtf);
    EXPECT_EQ(FindOnClipboard(), source);
}
