// A swarm that begins from the swarm before it, previewed on the effect
// preview builder's worker while the user changes and draws the effect
// before and then deletes it: the preview's copy carries that effect's final
// copies as data, so the worker never reads the document (the thread
// sanitizer build runs this with the builder's own tests).

#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "editor-basic/views/ZANEffectPreviewBuilder.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ZANSwarmPreviewBuilder, AFromPreviousPreviewReadsNothingOfTheDocument)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANTestObject::RegisterObjectType(app.GetObjectManager());
    OndrelTestFolder folder;
    ASSERT_TRUE(folder.IsCreated());
    ZANFile document;
    MJAutoInterface2<ZANObject> object(new ZANTestObject);
    document.InsertObject(object, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    document.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);

    MJAutoInterface2<ZANMorvelinBounceEffect> bounce(new ZANMorvelinBounceEffect);
    bounce->InsertPlacement(MJAutoInterface2<ZANPlacement>(new ZANPlacement), 0, nullptr);
    bounce->SetEffectLength(10, nullptr);
    MJAutoInterface2<ZANMorvelinOscilliscopeEffect> scope(new ZANMorvelinOscilliscopeEffect);
    MJAutoInterface2<ZANPlacement> later(new ZANPlacement);
    later->SetFrameIndex(10);
    scope->InsertPlacement(later, 0, nullptr);
    scope->SetEffectLength(10, nullptr);
    MJAutoPtr2<ZANMorvelinOscilliscopeEffectProperties> record(
        new ZANMorvelinOscilliscopeEffectProperties);
    record->m_flags = ZANMorvelinOscilliscopeEffectProperties::ms_begin_previous;
    scope->SetProperties(record, nullptr);
    instance->InsertEffect(MJAutoInterface2<ZANEffect>(bounce), 0, nullptr);
    instance->InsertEffect(MJAutoInterface2<ZANEffect>(scope), 1, nullptr);

    ZANEffectPreviewBuilder builder;
    ASSERT_TRUE(builder.BeginBuildingThread());
    const std::string file = folder.Join("swarm.swf");
    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(200, 200, 32, nullptr));
    constexpr int requests = 12;
    for (int id = 1; id <= requests; ++id)
    {
        // What the panel previews: a copy of the edited effect.
        ZANPointerMap map(true);
        MJAutoInterface2<ZANEffect> edited = scope->CreateCopy(map);
        builder.BuildPreview(instance, edited, false, file, id);
        edited->CleanUp();
        // The user changes the Bounce and the stage draws it meanwhile.
        MJAutoPtr2<ZANMorvelinBounceEffectProperties> faster(new ZANMorvelinBounceEffectProperties);
        faster->m_speed.m_value = 10 + id;
        bounce->SetProperties(faster, nullptr);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = 5;
        bounce->DrawInstance(info);
    }
    // Then deletes it.
    instance->RemoveEffect(0, nullptr);
    bounce->CleanUp();
    bounce = nullptr;
    std::string path;
    ZANMovieProperties properties;
    int done = -1;
    while ((done = builder.GetCompletedPreview(path, properties)) != requests)
        std::this_thread::yield();
    EXPECT_EQ(path, file);
    scope->CleanUp();
}
