#pragma once
// One stretch of the movie with its own timeline. A scene is in its project
// while the project lists it.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "basic/MJEditActionTemplates.h"

#include <memory>

namespace MJEditor
{
class MJCommand;
}
class ZANFile;
class ZANPointerMap;
class ZANSceneTimeline;
class ZANStructuredFile;
class ZANTimeline;

class ZANScene : public MJReferenceClass2
{
public:
    // An empty name and a timeline of one frame, frame 0 selected.
    explicit ZANScene(ZANFile* file);
    ZANScene(const ZANScene&) = delete;
    ZANScene& operator=(const ZANScene&) = delete;
    ~ZANScene() override;

    ZANFile* GetFile() const { return m_file; }
    void SetFile(ZANFile* file) { m_file = file; }
    ZANTimeline* GetTimeline();
    const ZANTimeline* GetTimeline() const;

    const MJString& GetSceneName() const { return m_name; }
    // With a command: undoable, announced as SceneRenamed. Without: assigned,
    // nothing sent.
    void SetSceneName(const MJString& name, MJEditor::MJCommand* command);

    // Cuts the reference cycles inside the timeline; called before a scene is
    // let go by its file or by an edit action that holds it outside the file.
    void CleanUp();

    // A scene of the same file, with a copy of the timeline (recorded in the
    // map), frame 0 selected and the same name; it is in no scene list.
    MJAutoInterface2<ZANScene> CreateCopy(ZANPointerMap& map) const;
    void RemapPointers(ZANPointerMap& map);

    // True when the scene has no file or its file does not list it.
    bool TestRemoved() const;

    // Project file storage: one unnamed folder with the name ("Scene" when
    // missing), then the timeline.
    void ReadScene(ZANStructuredFile* file);
    void WriteScene(ZANStructuredFile* file);

private:
    template <typename Owner, typename Value> friend class MJEditor::MJSetEditAction;
    void SetEditActionGet(MJString& name) const { name = m_name; }
    void SetEditActionSet(const MJString& name) { SetSceneName(name, nullptr); }

    ZANFile* m_file;
    std::unique_ptr<ZANSceneTimeline> m_timeline;
    MJString m_name;
};
