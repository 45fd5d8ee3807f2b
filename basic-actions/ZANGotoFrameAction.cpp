/*
 * Turns one stored jump into a record of the project file, a sentence for the editor and player
 * actions for the movie. The published scenes follow each other in one run of frames, so a jump to
 * a scene becomes a frame number of the whole run: GetFirstFrameOfScene counts what lies before
 * the scene and Publish adds the position inside it. In memory the target scene is a reference, in
 * the file an index, and copies have the reference mapped afterwards.
 */
#include "basic-actions/ZANGotoFrameAction.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoFrameEditControl.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJFAction.h"

#include <algorithm>

namespace
{
const MJOSGUID ms_goto_frame_GUID = {
    0xFE26D381, 0xC8CB, 0x43BF, {0xAD, 0x49, 0xE9, 0xD3, 0x25, 0x78, 0x76, 0xFD}};
constexpr int IconIndex = 0;
} // namespace

bool ZANGotoFrameActionProperties::operator==(const ZANGotoFrameActionProperties& other) const
{
    // Scenes compare by identity, so two scenes of the same name are different targets. The page's
    // commit drops an edit when the records are equal: a new field left out here could not be
    // edited on its own.
    return m_play == other.m_play && m_type == other.m_type &&
           m_scene.Get() == other.m_scene.Get() && m_frame == other.m_frame &&
           m_label == other.m_label;
}

void ZANGotoFrameActionProperties::Read(ZANStructuredFile* file, ZANActionList* list)
{
    // The values come in the order in which Write stores them; a change to one method needs the
    // same change in the other.
    file->ReadBool(m_play);
    file->ReadInt(m_type);
    file->ReadInt(m_frame);
    file->ReadString(m_label);
    int sceneIndex = -1;
    file->ReadInt(sceneIndex, -1);
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    m_scene = nullptr;
    // With three scenes the indexes 0 to 2 are taken, while 3, or the -1 written for no scene,
    // leaves the target empty.
    if (project != nullptr && sceneIndex >= 0 && sceneIndex < project->GetTotalScenes())
        m_scene = project->GetScene(sceneIndex);
}

void ZANGotoFrameActionProperties::Write(ZANStructuredFile* file, ZANActionList* list) const
{
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    const int sceneIndex =
        project != nullptr && m_scene ? project->FindSceneIndex(m_scene.Get()) : -1;
    file->WriteBool(m_play);
    file->WriteInt(m_type);
    file->WriteInt(m_frame);
    file->WriteString(m_label);
    file->WriteInt(sceneIndex);
}

ZANGotoFrameAction::ZANGotoFrameAction() = default;

ZANGotoFrameAction::~ZANGotoFrameAction() = default;

const MJOSGUID& ZANGotoFrameAction::GetGUID()
{
    return ms_goto_frame_GUID;
}

ZANAction* ZANGotoFrameAction::Create()
{
    return new ZANGotoFrameAction;
}

const ZANActionInfo& ZANGotoFrameAction::GetObjectFactory() const
{
    // The registry keeps a pointer to this record after the temporary instance that supplied it is
    // gone, so the record must be static and not a member.
    static const ZANActionInfo info(ms_goto_frame_GUID, &Create, "Go to Frame",
                                    ZANBasicActionsBitmapIcons, 0, IconIndex,
                                    &ZANGetBasicActionsModule());
    return info;
}

MJString ZANGotoFrameAction::GetDescription() const
{
    const Properties& properties = GetProperties();
    MJString text;
    switch (properties.m_type)
    {
    case Properties::PreviousFrame:
        return "Go to previous frame";
    case Properties::NextScene:
        return "Go to next scene";
    case Properties::PreviousScene:
        return "Go to previous scene";
    case Properties::FrameByIndex:
    {
        // A scene removed from the project is none, as the page shows it, the
        // file stores it and the movie plays it; the action keeps the scene
        // so that undoing the removal brings the target back.
        const ZANActionList* list = GetActionList();
        const ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
        // Without a project there is nothing to look the scene up in, and its name is shown as it
        // is.
        const bool named =
            properties.m_scene &&
            (project == nullptr || project->FindSceneIndex(properties.m_scene.Get()) >= 0);
        text.Format("Go to %s frame %d",
                    named ? static_cast<const char*>(properties.m_scene->GetSceneName())
                          : "<no scene>",
                    properties.m_frame);
        return text;
    }
    case Properties::FrameByLabel:
        text.Format("Go to label '%s'", static_cast<const char*>(properties.m_label));
        return text;
    // Read does not check the type, so a number outside the enum can arrive here; it counts as
    // next frame, in Publish too.
    default:
        return "Go to next frame";
    }
}

bool ZANGotoFrameAction::CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control)
{
    return MakeEditControl<ZANGotoFrameEditControl>(control);
}

void ZANGotoFrameAction::CleanUp()
{
    GetMutableProperties().m_scene = nullptr;
    ZANActionBase::CleanUp();
}

void ZANGotoFrameAction::RemapPointers(ZANPointerMap& map)
{
    Properties& properties = GetMutableProperties();
    if (properties.m_scene)
    {
        MJAutoInterface2<const ZANScene> source;
        source.Assign(properties.m_scene.Get());
        properties.m_scene = map.MapScene(source);
    }
}

int ZANGotoFrameAction::GetFirstFrameOfScene(const ZANPublishContext& context, int sceneIndex) const
{
    ZANActionList* list = GetActionList();
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    // Publish passes its own index plus or minus one unchecked: the scene before the first arrives
    // as -1 and the one after the last as the total, and both are turned away here.
    if (project == nullptr || sceneIndex < 0 || sceneIndex >= project->GetTotalScenes())
        return -1;
    // A run of one scene (a scene preview) holds that scene alone.
    if (MJAutoInterface2<ZANScene> published = context.GetScene())
        return project->FindSceneIndex(published.Get()) == sceneIndex ? 0 : -1;
    // With scenes of 10, 20 and 5 frames, index 2 gives 30 and index 0 gives 0.
    int frames = 0;
    for (int index = 0; index < sceneIndex; ++index)
    {
        const ZANTimeline* timeline = project->GetScene(index)->GetTimeline();
        frames += timeline != nullptr ? timeline->GetTotalFrames() : 0;
    }
    return frames;
}

void ZANGotoFrameAction::Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                                 MJFlash::MJSWFFrame*, MJAutoInterface2<ZANObjectInstance>)
{
    if (actions == nullptr)
        return;
    const Properties& properties = GetProperties();
    ZANActionList* list = GetActionList();
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    int target = -1;
    switch (properties.m_type)
    {
    case Properties::PreviousFrame:
        actions->Append(new MJFlash::MJFSimpleAction(0x05));
        return;
    case Properties::NextScene:
    case Properties::PreviousScene:
    {
        // Only a scene's own timeline has a next or previous scene.
        MJAutoInterface2<ZANScene> own = list != nullptr ? list->GetScene() : nullptr;
        if (!own || project == nullptr)
            return;
        const int step = properties.m_type == Properties::NextScene ? 1 : -1;
        const int first = GetFirstFrameOfScene(context, project->FindSceneIndex(own.Get()) + step);
        // With no such scene in the run nothing is appended, and the action has no effect in the
        // movie.
        if (first < 0)
            return;
        // The count of frames before the scene is one less than its first frame's number: 30
        // before it make the target 31.
        target = first + 1;
        break;
    }
    case Properties::FrameByIndex:
    {
        int sceneIndex = 0;
        // No scene, or one the project no longer has, falls back to the first, as the -1 of a
        // failed search is raised to 0.
        if (properties.m_scene && project != nullptr)
            sceneIndex = std::max(0, project->FindSceneIndex(properties.m_scene.Get()));
        const int first = GetFirstFrameOfScene(context, sceneIndex);
        if (first < 0)
            return;
        // The stored frame counts from 1 already, so nothing more is added: 30 frames before the
        // scene and frame 4 give 34.
        target = first + properties.m_frame;
        break;
    }
    case Properties::FrameByLabel:
        // The jump takes its target from the player's stack, so the push has to come first; a
        // string there is looked up as a label, a number is a frame.
        actions->Append(new MJFlash::MJFPushAction(static_cast<const char*>(properties.m_label)));
        actions->Append(new MJFlash::MJFGotoFrame2Action(properties.m_play));
        return;
    default:
        actions->Append(new MJFlash::MJFSimpleAction(MJFlash::MJFSimpleAction::kNextFrame));
        return;
    }
    actions->Append(new MJFlash::MJFPushAction(static_cast<double>(target),
                                               MJFlash::MJFPushAction::kAutomaticNumber));
    actions->Append(new MJFlash::MJFGotoFrame2Action(properties.m_play));
}
