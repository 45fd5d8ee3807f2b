// The effect preview builder: what a job's scratch project holds, which jobs
// are the same, and requests made while the document changes under them.

#include "editor-basic/views/ZANEffectPreviewBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

namespace
{
// A definition that uses others, as a button or a sprite does.
class ZANUsingTestObject : public ZANTestObject
{
public:
    ZANUsingTestObject() = default;
    ZANUsingTestObject(const ZANUsingTestObject& source, ZANPointerMap& map)
        : ZANTestObject(source, map), m_uses(source.m_uses)
    {
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new ZANUsingTestObject(*this, map));
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, copy);
        return copy;
    }
    void RemapPointers(ZANPointerMap& map) override
    {
        ZANTestObject::RemapPointers(map);
        for (MJAutoInterface2<ZANObject>& used : m_uses)
            used = map.MapObject(used);
    }
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override
    {
        int uses = ZANTestObject::TestUsesObject(object, deep);
        for (MJAutoInterface2<ZANObject>& used : m_uses)
            uses += used->TestUsesObject(object, deep);
        return uses;
    }
    std::vector<MJAutoInterface2<ZANObject>> m_uses;
};

// An effect that holds a definition of its own and the effect it is chained
// from, and reads both when it publishes (as a cube reads its faces and a
// swarm the effect before it).
class ZANHoldingTestEffect : public ZANTestEffect
{
public:
    ZANHoldingTestEffect() : ZANTestEffect(ZANTestCurve) {}

    void GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const override
    {
        objects.push_back(m_held);
    }
    void GetHeldEffects(std::vector<MJAutoInterface2<ZANEffect>>& effects) const override
    {
        if (m_previous)
            effects.push_back(m_previous);
    }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANHoldingTestEffect> copy(new ZANHoldingTestEffect);
        MJAutoInterface2<const ZANEffectBase> base;
        base.Assign(this);
        copy->CopyPlacementsFrom(base);
        copy->m_strength = m_strength;
        copy->m_held = m_held;
        copy->m_previous = m_previous;
        MJAutoInterface2<const ZANEffect> source;
        source.Assign(this);
        map.AddEffectMapping(source, copy);
        return copy;
    }
    void RemapPointers(ZANPointerMap& map) override
    {
        ZANTestEffect::RemapPointers(map);
        m_held = map.MapObject(m_held);
        if (m_previous)
            m_previous = map.MapEffect(m_previous);
    }
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override
    {
        return m_held && (m_held.Get() == object.Get() || m_held->TestUsesObject(object, deep)) ? 1
                                                                                                : 0;
    }
    // On the worker: what the copy reads of what it holds.
    void Publish(ZANPublishContext&, MJFlash::MJSWFSequence*) override
    {
        m_read = static_cast<const char*>(m_held->GetObjectName());
        if (auto* previous = dynamic_cast<ZANTestEffect*>(m_previous.Get()))
            m_read += " " + std::to_string(previous->m_strength);
    }

    MJAutoInterface2<ZANObject> m_held;
    MJAutoInterface2<ZANEffect> m_previous;
    std::string m_read;
};

class ZANEffectPreviewBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.InitialiseHostServices();
        ZANTestObject::RegisterObjectType(m_app.GetObjectManager());
        ZANTestEffect::RegisterAll(m_app);
        ASSERT_TRUE(m_folder.IsCreated());
        // A, B (which uses D), C, D; the instance shows B.
        for (const char* name : {"A", "B", "C", "D"})
        {
            MJAutoInterface2<ZANObject> object(std::string(name) == "B" ? new ZANUsingTestObject
                                                                        : new ZANTestObject);
            object->SetObjectName(name, nullptr);
            m_document.InsertObject(object, m_document.GetTotalObjects(), nullptr);
        }
        dynamic_cast<ZANUsingTestObject&>(*m_document.GetObjectA(1))
            .m_uses.push_back(m_document.GetObjectA(3));
        ZANMovieProperties properties = m_document.GetMovieProperties();
        properties.SetBackgroundColour(0x123456);
        properties.SetFrameRate(30);
        m_document.SetMovieProperties(properties, nullptr);
        m_instance.Attach(new ZANObjectInstance);
        m_instance->SetObject(m_document.GetObjectA(1));
        m_document.GetScene(0)->GetTimeline()->InsertObjectInstance(m_instance, 0, nullptr);
    }

    // Runs the worker's jobs until the one with the id is the completed one.
    int WaitFor(ZANEffectPreviewBuilder& builder, int id, std::string& path)
    {
        ZANMovieProperties properties;
        int done = -1;
        while ((done = builder.GetCompletedPreview(path, properties)) != id)
            std::this_thread::yield();
        return done;
    }

    ZANEditorApp m_app;
    OndrelTestFolder m_folder;
    ZANFile m_document;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};
} // namespace

// Only the used definitions, in the document's order, their references
// turned to the copies; the document's background colour and otherwise a
// new project's properties; the effect on a new instance from frame 0; and
// the document untouched.
TEST_F(ZANEffectPreviewBuilderTest, TheJobsProjectHoldsCopiesOfWhatIsUsed)
{
    ZANFile project;
    const int defaultRate = project.GetMovieProperties().GetFrameRate();
    MJAutoInterface2<ZANEffect> effect = ZANMakeTestEffect(ZANTestCurve, {12, 20}, 15, 4);
    std::vector<MJAutoInterface2<ZANEffect>> held;
    ZANEffectPreviewBuilder::FillPreviewProject(m_instance, effect, false, project, held);
    EXPECT_TRUE(held.empty());

    ASSERT_EQ(project.GetTotalObjects(), 2);
    EXPECT_EQ(project.GetObjectA(0)->GetObjectName(), MJString("B"));
    EXPECT_EQ(project.GetObjectA(1)->GetObjectName(), MJString("D"));
    EXPECT_NE(project.GetObjectA(0).Get(), m_document.GetObjectA(1).Get());
    EXPECT_EQ(dynamic_cast<ZANUsingTestObject&>(*project.GetObjectA(0)).m_uses[0].Get(),
              project.GetObjectA(1).Get());
    EXPECT_EQ(project.GetMovieProperties().GetBackgroundColour(), 0x123456u);
    EXPECT_NE(defaultRate, 30);
    EXPECT_EQ(project.GetMovieProperties().GetFrameRate(), 30) << "the movie's frame rate";

    ZANTimeline* timeline = project.GetScene(0)->GetTimeline();
    ASSERT_EQ(timeline->GetTotalObjectInstances(), 1);
    MJAutoInterface2<ZANObjectInstance> shown = timeline->GetObjectInstance(0);
    EXPECT_EQ(shown->GetObjectA().Get(), project.GetObjectA(0).Get());
    ASSERT_EQ(shown->GetTotalEffects(), 1);
    EXPECT_EQ(shown->GetEffect(0)->GetPlacement(0)->GetFrameIndex(), 0);
    EXPECT_EQ(dynamic_cast<ZANTestEffect&>(*shown->GetEffect(0)).m_strength, 4);

    EXPECT_EQ(m_instance->GetTotalEffects(), 0);
    EXPECT_EQ(effect->GetPlacement(0)->GetFrameIndex(), 12);
    EXPECT_FALSE(effect->GetObjectInstance());
    effect->CleanUp();
}

// The same file is the same job; names are compared exactly.
TEST_F(ZANEffectPreviewBuilderTest, JobsForTheSameFileAreTheSame)
{
    struct Case
    {
        const char* first;
        const char* second;
        bool same;
    };
    const std::vector<Case> cases = {
        {"/tmp/MJTa", "/tmp/MJTa", true},
        {"/tmp/MJTa", "/tmp/MJTA", false},
        {"/tmp/MJTa", "/tmp/MJTb", false},
    };
    ZANEffectPreviewBuilder builder;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.first) + " " + test.second);
        ZANEffectPreviewBuilder::EffectPreviewCommand a(&builder, test.first, 1);
        ZANEffectPreviewBuilder::EffectPreviewCommand b(&builder, test.second, 2);
        EXPECT_EQ(builder.IsSameCommand(&a, &b), test.same);
    }
    MJPreviewBuilder::Command other;
    ZANEffectPreviewBuilder::EffectPreviewCommand a(&builder, "/tmp/MJTa", 1);
    EXPECT_FALSE(builder.IsSameCommand(&a, &other));
    EXPECT_FALSE(builder.IsSameCommand(&other, &other));
}

// Before any job has finished the answer is -1 and an empty path; then the
// finished job's id, file and movie properties.
TEST_F(ZANEffectPreviewBuilderTest, TheFinishedPreviewIsCollected)
{
    ZANEffectPreviewBuilder builder;
    std::string path = "stale";
    ZANMovieProperties properties;
    EXPECT_EQ(builder.GetCompletedPreview(path, properties), -1);
    EXPECT_EQ(path, "");

    const std::string file = m_folder.Join("preview.swf");
    MJAutoInterface2<ZANEffect> effect = ZANMakeTestEffect(ZANTestFade, {0}, 8, 1);
    builder.BuildPreview(m_instance, effect, false, file, 7);
    effect->CleanUp();
    EXPECT_EQ(builder.GetCompletedPreview(path, properties), -1); // not begun yet
    ASSERT_TRUE(builder.BeginBuildingThread());
    EXPECT_EQ(WaitFor(builder, 7, path), 7);
    EXPECT_EQ(path, file);
    EXPECT_TRUE(MJOSFile::IsFile(file));
    builder.GetCompletedPreview(path, properties);
    EXPECT_EQ(properties.GetBackgroundColour(), 0x123456u);
}

// Requests while the document keeps changing: every job works on copies, so
// the worker never meets the document (run it under the thread sanitizer to
// see), and the last request is the one that ends up shown.
TEST_F(ZANEffectPreviewBuilderTest, RequestsWhileTheDocumentChanges)
{
    ZANEffectPreviewBuilder builder;
    ASSERT_TRUE(builder.BeginBuildingThread());
    const std::string file = m_folder.Join("preview.swf");
    MJAutoInterface2<ZANEffect> effect = ZANMakeTestEffect(ZANTestCurve, {0, 10}, 20, 1);
    constexpr int requests = 60;
    for (int id = 1; id <= requests; ++id)
    {
        builder.BuildPreview(m_instance, effect, false, id % 2 ? file : file + "2", id);
        // The document changes between requests, as the user edits.
        MJAutoInterface2<ZANObject> extra(new ZANTestObject);
        m_document.InsertObject(extra, 0, nullptr);
        if (id % 3 == 0)
            m_document.RemoveObject(0, nullptr);
        effect->SetEffectLength(20 + id, nullptr);
        std::string path;
        ZANMovieProperties properties;
        builder.GetCompletedPreview(path, properties);
    }
    std::string path;
    EXPECT_EQ(WaitFor(builder, requests, path), requests);
    EXPECT_EQ(path, file + "2");
    effect->CleanUp();
}

// An effect that holds a definition and another effect previews them from
// copies in the job's project: the worker reads neither the document's
// definition nor the document's effect (under the thread sanitizer, the
// renaming and removal below would be seen racing with it otherwise).
TEST_F(ZANEffectPreviewBuilderTest, WhatTheEffectHoldsIsCopiedIntoTheJobsProject)
{
    MJAutoInterface2<ZANHoldingTestEffect> effect(new ZANHoldingTestEffect);
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    effect->InsertPlacement(placement, 0, nullptr);
    effect->SetEffectLength(5, nullptr);
    effect->m_held = m_document.GetObjectA(2); // C
    MJAutoInterface2<ZANEffect> previous = ZANMakeTestEffect(ZANTestFade, {0}, 3, 9);
    effect->m_previous = previous;

    auto project = std::make_unique<ZANFile>();
    std::vector<MJAutoInterface2<ZANEffect>> held;
    ZANEffectPreviewBuilder::FillPreviewProject(m_instance, effect, false, *project, held);
    ASSERT_EQ(held.size(), 1u);
    std::vector<std::string> names;
    for (int i = 0; i < project->GetTotalObjects(); ++i)
        names.push_back(static_cast<const char*>(project->GetObjectA(i)->GetObjectName()));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "D"}));
    auto& copy = dynamic_cast<ZANHoldingTestEffect&>(
        *project->GetScene(0)->GetTimeline()->GetObjectInstance(0)->GetEffect(0));
    EXPECT_EQ(copy.m_held.Get(), project->GetObjectA(1).Get());
    EXPECT_EQ(copy.m_previous.Get(), held[0].Get());
    EXPECT_NE(copy.m_previous.Get(), previous.Get());
    EXPECT_EQ(dynamic_cast<ZANTestEffect&>(*copy.m_previous).m_strength, 9);
    project.reset();
    held[0]->CleanUp();

    ZANEffectPreviewBuilder builder;
    ASSERT_TRUE(builder.BeginBuildingThread());
    const std::string file = m_folder.Join("held.swf");
    constexpr int requests = 20;
    for (int id = 1; id <= requests; ++id)
    {
        builder.BuildPreview(m_instance, effect, false, file, id);
        // The user renames the held definition and edits the chained
        // effect while the worker publishes.
        m_document.GetObjectA(2)->SetObjectName(("C" + std::to_string(id)).c_str(), nullptr);
        dynamic_cast<ZANTestEffect&>(*previous).m_strength = id;
    }
    // Then deletes the definition outright.
    MJAutoInterface2<ZANObject> removed = m_document.RemoveObject(2, nullptr);
    effect->m_held = MJAutoInterface2<ZANObject>();
    effect->m_previous = MJAutoInterface2<ZANEffect>();
    removed = MJAutoInterface2<ZANObject>();
    std::string path;
    EXPECT_EQ(WaitFor(builder, requests, path), requests);
    EXPECT_EQ(path, file);
    effect->CleanUp();
    previous->CleanUp();
}

// A movie of 7 frames a second previews at 7.
TEST_F(ZANEffectPreviewBuilderTest, ThePreviewRunsAtTheMoviesFrameRate)
{
    ZANMovieProperties movie = m_document.GetMovieProperties();
    movie.SetFrameRate(7);
    m_document.SetMovieProperties(movie, nullptr);
    ZANEffectPreviewBuilder builder;
    MJAutoInterface2<ZANEffect> effect = ZANMakeTestEffect(ZANTestFade, {0}, 8, 1);
    builder.BuildPreview(m_instance, effect, false, m_folder.Join("seven.swf"), 3);
    effect->CleanUp();
    ASSERT_TRUE(builder.BeginBuildingThread());
    std::string path;
    EXPECT_EQ(WaitFor(builder, 3, path), 3);
    ZANMovieProperties properties;
    builder.GetCompletedPreview(path, properties);
    EXPECT_EQ(properties.GetFrameRate(), 7);
}
