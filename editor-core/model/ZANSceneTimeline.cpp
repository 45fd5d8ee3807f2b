/*
 * Answers the timeline's questions about project, movie size and removal by asking the scene that
 * owns it, so nothing is stored here that could go stale.
 */
#include "editor-core/model/ZANSceneTimeline.h"

#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"

ZANSceneTimeline::ZANSceneTimeline(ZANScene* scene) : m_scene(scene) {}

ZANSceneTimeline::~ZANSceneTimeline() = default;

ZANFile* ZANSceneTimeline::GetFile()
{
    return m_scene->GetFile();
}

MJDrawSize ZANSceneTimeline::GetMovieSize()
{
    // The file is used unchecked, so the scene must belong to one when this is called.
    const ZANMovieProperties& properties = GetFile()->GetMovieProperties();
    return MJDrawSize(properties.GetMovieWidth(), properties.GetMovieHeight());
}

MJDrawRect ZANSceneTimeline::GetMovieBoundingRect()
{
    // A movie of 550 by 400 gives the corners (-200, -200) and (750, 600).
    const MJDrawSize size = GetMovieSize();
    // Room around the movie for what stands partly off the stage.
    return MJDrawRect(-200, -200, size.cx + 200, size.cy + 200);
}

bool ZANSceneTimeline::TestRemoved(bool recursive) const
{
    return m_scene->TestRemoved();
}

MJAutoInterface2<ZANScene> ZANSceneTimeline::GetScene() const
{
    MJAutoInterface2<ZANScene> scene;
    scene.Assign(m_scene);
    return scene;
}
