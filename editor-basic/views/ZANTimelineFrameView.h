#pragma once
// ZANTimelineFrameView: a stage above its timeline. The component is registered and makes its
// window; the window stays empty until its content is built.

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/vector/IZANViews.h"

class ZANComponentManager;

class ZANTimelineFrameView : public ZANBasicEmptyComponent<IZANTimelineFrameView>
{
public:
    // C47FA5B0-A00D-45F6-A38D-A6D93B735EB9, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Timeline Frame View", priority 100.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
};
