#pragma once
// The timeline of a scene: it answers its questions about the surroundings
// (which project, how big the movie is, whether it is still in the project)
// from its scene and the scene's project.

#include "editor-core/model/ZANTimeline.h"

class ZANScene;

class ZANSceneTimeline : public ZANTimeline
{
public:
    // The scene owns the timeline.
    explicit ZANSceneTimeline(ZANScene* scene);
    ~ZANSceneTimeline() override;

    ZANFile* GetFile() override;
    // The movie's width and height from the project's movie properties.
    MJDrawSize GetMovieSize() override;
    // The movie's rectangle grown by 200 on every side.
    MJDrawRect GetMovieBoundingRect() override;
    // The scene's answer; the argument makes no difference here.
    bool TestRemoved(bool recursive) const override;

    MJAutoInterface2<ZANScene> GetScene() const;

private:
    ZANScene* m_scene;
};
