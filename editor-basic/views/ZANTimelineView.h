#pragma once
// ZANTimelineView: the timeline: its frames, instances, effects and sound track. The component is
// registered and makes its window; the window stays empty until its content is built.

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/vector/IZANViews.h"

class ZANComponentManager;

class ZANTimelineView : public ZANBasicEmptyComponent<IZANTimelineView>
{
public:
    // CC0E579C-E34F-4D17-8333-D058B2F12B4D, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Timeline View", priority 100.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
};
