/*
 * Keeps a scene's name beside the timeline it owns, and hands clean-up, copying and storage on to
 * that timeline. A rename given a command becomes an edit action and a hint; the action later sets
 * the name through the same method without a command. Reading and writing keep one order: folder,
 * name, timeline.
 */
#include "editor-core/model/ZANScene.h"

#include "basic/MJCommand.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANSceneTimeline.h"
#include "editor-core/model/ZANSceneUpdateHint.h"
#include "editor-core/model/ZANStructuredFile.h"

ZANScene::ZANScene(ZANFile* file)
    : m_file(file), m_timeline(std::make_unique<ZANSceneTimeline>(this))
{
    m_timeline->InsertFrames(1, 0, nullptr);
    m_timeline->GetFrameSelection().Select(0, 0);
}

ZANScene::~ZANScene() = default;

ZANTimeline* ZANScene::GetTimeline()
{
    return m_timeline.get();
}

const ZANTimeline* ZANScene::GetTimeline() const
{
    return m_timeline.get();
}

void ZANScene::SetSceneName(const MJString& name, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        m_name = name;
        return;
    }
    // The edit action and the hint both get this handle to the scene.
    MJAutoInterface2<ZANScene> self;
    self.Assign(this);
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSetEditAction<MJAutoInterface2<ZANScene>, MJString>(self, name));
    command->InsertDo(action);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANSceneUpdateHint(self, ZANSceneUpdateHint::SceneRenamed, 0));
    command->AddHint(hint);
}

void ZANScene::CleanUp()
{
    m_timeline->CleanUp();
}

MJAutoInterface2<ZANScene> ZANScene::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANScene> copy(new ZANScene(m_file));
    MJAutoInterface2<const ZANScene> self;
    self.Assign(this);
    // Recorded before the timeline is copied, so that the map already knows the new scene while
    // CopyFrom uses it.
    map.AddSceneMapping(self, copy);
    copy->m_timeline->CopyFrom(*m_timeline, map);
    copy->m_timeline->GetFrameSelection().Select(0, 0);
    copy->m_name = m_name;
    return copy;
}

void ZANScene::RemapPointers(ZANPointerMap& map)
{
    m_timeline->RemapPointers(map);
}

bool ZANScene::TestRemoved() const
{
    // A negative index means that the file does not list the scene.
    return m_file == nullptr || m_file->FindSceneIndex(this) < 0;
}

void ZANScene::ReadScene(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    // A missing name does not stop the load: the default is taken and the timeline is read next.
    file->ReadString(m_name, MJString("Scene"));
    m_timeline->ReadTimeline(file);
}

void ZANScene::WriteScene(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteString(m_name);
    m_timeline->WriteTimeline(file);
}
