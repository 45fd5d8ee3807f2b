#pragma once
// ZANActionView: the action panel: the actions of the selected frame, instance or definition. The
// component is registered and makes its window; the window stays empty until its content is built.

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/vector/IZANViews.h"

class ZANComponentManager;

class ZANActionView : public ZANBasicEmptyComponent<IZANActionView>
{
public:
    // 8D20300A-793E-4FD8-99C5-DF5AF109DD7A, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Action View", priority 300.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 300;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> CreateInstance();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
};
