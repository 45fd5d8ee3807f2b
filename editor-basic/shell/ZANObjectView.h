#pragma once
// ZANObjectView: the page of a project's object definitions. The component is registered and makes
// its window; the window stays empty until its content is built.

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/vector/IZANViews.h"

class ZANComponentManager;

class ZANObjectView : public ZANBasicEmptyComponent<IZANObjectView>
{
public:
    // 6E1CFEE5-A52B-41FC-BB2D-AE1FFE39C0B3, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Object View", priority 100.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    void Update(const MJEditor::MJUpdateHintList&) override {}
    void LockUpdate() override {}
    void UnlockUpdate() override {}
    bool ProcessUINotification(MJUIEventNotification*) override { return false; }
};
