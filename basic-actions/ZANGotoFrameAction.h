#pragma once
// "Go to Frame": the player jumps to the next or previous frame, to the first
// frame of the next or previous scene, to a frame of a chosen scene by number
// or to a frame by label, and then plays on or stops.

#include "MJUTIL/MJString.h"
#include "basic-actions/ZANBasicAction.h"
#include "editor-core/model/ZANScene.h"
#include "platform/os/MJOSGUID.h"

class ZANGotoFrameActionProperties
{
public:
    enum Type
    {
        NextFrame = 0,
        PreviousFrame = 1,
        NextScene = 2,
        PreviousScene = 3,
        FrameByIndex = 4,
        FrameByLabel = 5
    };

    bool operator==(const ZANGotoFrameActionProperties& other) const;

    // The scene is stored by its index in the action's project; an index
    // that names no scene of it reads as none.
    void Read(ZANStructuredFile* file, ZANActionList* list);
    void Write(ZANStructuredFile* file, ZANActionList* list) const;

    bool m_play = true;
    int m_type = NextFrame;
    // The target of FrameByIndex; none: the first scene.
    MJAutoInterface2<ZANScene> m_scene;
    // Counted from 1 within the scene.
    int m_frame = 0;
    MJString m_label;
};

class ZANGotoFrameAction : public ZANBasicAction<ZANGotoFrameAction, ZANGotoFrameActionProperties>
{
public:
    using Properties = ZANGotoFrameActionProperties;
    using Type = ZANGotoFrameActionProperties::Type;

    ZANGotoFrameAction();
    ~ZANGotoFrameAction() override;

    static const MJOSGUID& GetGUID();

    const ZANActionInfo& GetObjectFactory() const override;
    MJString GetDescription() const override;
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control) override;
    // Lets the scene go.
    void CleanUp() override;
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance> instance) override;
    // A copy shares the source's scene until this maps it.
    void RemapPointers(ZANPointerMap& map) override;

    // The number of frames the published movie has before the scene of that
    // project index: the frames of the scenes before it, of those the run
    // publishes. -1 when the run does not publish that scene.
    int GetFirstFrameOfScene(const ZANPublishContext& context, int sceneIndex) const;

private:
    static ZANAction* Create();
};
