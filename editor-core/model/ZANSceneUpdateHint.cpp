/*
 * Carries the scene, the kind of change and an index to the hint's receivers.
 */
#include "editor-core/model/ZANSceneUpdateHint.h"

#include "editor-core/model/ZANScene.h"

ZANSceneUpdateHint::ZANSceneUpdateHint(MJAutoInterface2<ZANScene> scene, int kind, int index)
    : m_scene(std::move(scene)), m_kind(kind), m_index(index)
{
}

ZANSceneUpdateHint::~ZANSceneUpdateHint() = default;
