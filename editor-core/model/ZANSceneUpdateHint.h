#pragma once
// A change of a project's list of scenes, or of one scene's name.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJUpdateHint.h"

class ZANScene;

class ZANSceneUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Type
    {
        // Index of the new scene.
        SceneInserted = 0,
        // Index the scene had.
        SceneRemoved = 1,
        // Names the scene now first, index 0.
        ScenesReordered = 2,
        // Index 0.
        SceneRenamed = 3
    };

    ZANSceneUpdateHint(MJAutoInterface2<ZANScene> scene, int kind, int index);
    ~ZANSceneUpdateHint() override;

    const MJAutoInterface2<ZANScene>& GetScene() const { return m_scene; }
    int GetType() const { return m_kind; }
    int GetIndex() const { return m_index; }

private:
    MJAutoInterface2<ZANScene> m_scene;
    int m_kind;
    int m_index;
};
