#include "editor-basic/views/ZANEffectPreviewBuilder.h"

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/os/MJOSThread.h"

#include <algorithm>
#include <vector>

namespace
{
// The effects the effect holds, and those they hold in turn, each once; and
// the definitions all of them hold.
void GatherHeld(const MJAutoInterface2<ZANEffect>& effect,
                std::vector<MJAutoInterface2<ZANEffect>>& effects,
                std::vector<MJAutoInterface2<ZANObject>>& objects)
{
    std::vector<MJAutoInterface2<ZANEffect>> pending = {effect};
    while (!pending.empty())
    {
        MJAutoInterface2<ZANEffect> next = pending.back();
        pending.pop_back();
        next->GetHeldObjects(objects);
        std::vector<MJAutoInterface2<ZANEffect>> held;
        next->GetHeldEffects(held);
        for (const MJAutoInterface2<ZANEffect>& one : held)
        {
            const auto same = [&one](const MJAutoInterface2<ZANEffect>& known)
            { return known.Get() == one.Get(); };
            if (!one || one.Get() == effect.Get() ||
                std::any_of(effects.begin(), effects.end(), same))
                continue;
            effects.push_back(one);
            pending.push_back(one);
        }
    }
}
} // namespace

ZANEffectPreviewBuilder::EffectPreviewCommand::EffectPreviewCommand(
    ZANEffectPreviewBuilder* builder, const std::string& path, int id)
    : m_retired(builder->m_retired), m_path(path), m_id(id), m_project(std::make_unique<ZANFile>())
{
}

ZANEffectPreviewBuilder::EffectPreviewCommand::~EffectPreviewCommand()
{
    // The worker lets go of finished and replaced jobs; their projects go
    // back to the thread that made them. A job freed on that thread (the
    // builder's end) frees its project at once.
    if (MJOSThread::GetCurrentThreadId() != m_retired->m_ownerThread)
    {
        std::lock_guard<std::mutex> guard(m_retired->m_lock);
        m_retired->m_projects.push_back(std::move(m_project));
        for (MJAutoInterface2<ZANEffect>& held : m_heldEffects)
            m_retired->m_effects.push_back(std::move(held));
        m_heldEffects.clear();
        return;
    }
    m_project.reset();
    for (MJAutoInterface2<ZANEffect>& held : m_heldEffects)
        held->CleanUp();
}

ZANEffectPreviewBuilder::ZANEffectPreviewBuilder() : m_retired(std::make_shared<RetiredProjects>())
{
    m_retired->m_ownerThread = MJOSThread::GetCurrentThreadId();
}

ZANEffectPreviewBuilder::~ZANEffectPreviewBuilder()
{
    StopBuildingThread(DefaultStopLimitMs);
    FreeRetiredProjects();
    // The jobs left are freed by the base, on this thread, with their
    // projects.
}

void ZANEffectPreviewBuilder::FreeRetiredProjects()
{
    std::vector<std::unique_ptr<ZANFile>> retired;
    std::vector<MJAutoInterface2<ZANEffect>> effects;
    {
        std::lock_guard<std::mutex> guard(m_retired->m_lock);
        retired.swap(m_retired->m_projects);
        effects.swap(m_retired->m_effects);
    }
    retired.clear();
    for (MJAutoInterface2<ZANEffect>& held : effects)
        held->CleanUp();
}

void ZANEffectPreviewBuilder::BuildPreview(MJAutoInterface2<ZANObjectInstance> instance,
                                           MJAutoInterface2<ZANEffect> effect, bool boundsFromMovie,
                                           const std::string& path, int id)
{
    FreeRetiredProjects();
    MJAutoPtr2<Command> holder(new EffectPreviewCommand(this, path, id));
    auto* job = static_cast<EffectPreviewCommand*>(holder.Get());
    FillPreviewProject(instance, effect, boundsFromMovie, job->GetProject(), job->GetHeldEffects());
    StartBuildPreview(holder);
    // A job the builder would not take goes with the holder.
}

int ZANEffectPreviewBuilder::GetCompletedPreview(std::string& path, ZANMovieProperties& properties)
{
    FreeRetiredProjects();
    Lock lock(*this);
    const auto* done = dynamic_cast<const EffectPreviewCommand*>(GetCompletedCommand(lock));
    if (done == nullptr)
    {
        path.clear();
        return -1;
    }
    path = done->GetPath();
    properties = done->GetProject().GetMovieProperties();
    return done->GetId();
}

void ZANEffectPreviewBuilder::FillPreviewProject(
    MJAutoInterface2<ZANObjectInstance> instance, MJAutoInterface2<ZANEffect> effect,
    bool boundsFromMovie, ZANFile& project, std::vector<MJAutoInterface2<ZANEffect>>& heldCopies)
{
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    // A definition in no document (a test's own) has nothing to copy beside
    // it.
    const auto* base = dynamic_cast<const ZANObjectBase*>(object.Get());
    ZANFile* document =
        base != nullptr ? base->GetFilePointer() : (object ? &object->GetFile() : nullptr);
    ZANPointerMap map(true);

    // Whatever the effect reads beside the instance's object comes along:
    // the worker must meet nothing of the document.
    std::vector<MJAutoInterface2<ZANEffect>> heldEffects;
    std::vector<MJAutoInterface2<ZANObject>> heldObjects;
    GatherHeld(effect, heldEffects, heldObjects);
    const auto needed = [&](const MJAutoInterface2<ZANObject>& definition)
    {
        if (instance->TestUsesObject(definition, false) != 0 ||
            effect->TestUsesObject(definition, true) != 0)
            return true;
        for (const MJAutoInterface2<ZANEffect>& held : heldEffects)
            if (held->TestUsesObject(definition, true) != 0)
                return true;
        for (const MJAutoInterface2<ZANObject>& held : heldObjects)
            if (held && (held.Get() == definition.Get() || held->TestUsesObject(definition, true)))
                return true;
        return false;
    };

    int next = 0;
    if (document != nullptr)
        for (int i = 0; i < document->GetTotalObjects(); ++i)
        {
            MJAutoInterface2<ZANObject> definition = document->GetObjectA(i);
            if (!needed(definition))
                continue;
            project.InsertObject(definition->CreateCopy(map), next++, nullptr);
        }
    // A held definition that is in no document is copied all the same.
    for (const MJAutoInterface2<ZANObject>& held : heldObjects)
        if (held && map.MapObject(held).Get() == held.Get())
            project.InsertObject(held->CreateCopy(map), next++, nullptr);

    // The movie's frame rate too, so that times in the effect's settings
    // play at the speed of the movie.
    ZANMovieProperties properties = project.GetMovieProperties();
    if (document != nullptr)
    {
        properties.SetBackgroundColour(document->GetMovieProperties().GetBackgroundColour());
        // A movie without a rate (0) previews at a new project's.
        if (const int rate = document->GetMovieProperties().GetFrameRate(); rate > 0)
            properties.SetFrameRate(rate);
    }
    project.SetMovieProperties(properties, nullptr);

    const std::size_t firstHeld = heldCopies.size();
    for (const MJAutoInterface2<ZANEffect>& held : heldEffects)
        heldCopies.push_back(held->CreateCopy(map));
    MJAutoInterface2<ZANEffect> copy = effect->CreateCopy(map);
    for (int i = 0; i < project.GetTotalObjects(); ++i)
        project.GetObjectA(i)->RemapPointers(map);
    for (std::size_t i = firstHeld; i < heldCopies.size(); ++i)
        heldCopies[i]->RemapPointers(map);
    copy->RemapPointers(map);

    MJAutoInterface2<ZANObjectInstance> preview(new ZANObjectInstance());
    preview->SetObject(map.MapObject(object));
    project.GetScene(0)->GetTimeline()->InsertObjectInstance(preview, 0, nullptr);
    copy->SetupPreview(preview, boundsFromMovie);
}

bool ZANEffectPreviewBuilder::IsSameCommand(const Command* first, const Command* second)
{
    const auto* a = dynamic_cast<const EffectPreviewCommand*>(first);
    const auto* b = dynamic_cast<const EffectPreviewCommand*>(second);
    return a != nullptr && b != nullptr && a->GetPath() == b->GetPath();
}

void ZANEffectPreviewBuilder::BuildCommand(Command& command)
{
    auto* job = dynamic_cast<EffectPreviewCommand*>(&command);
    if (job == nullptr)
        return;
    job->GetProject().PublishPreview(job->GetPath().c_str(), nullptr, nullptr,
                                     ZANFile::PublishModePreview);
}
