#pragma once
// The edition's action view: the basic action view, except that the
// actions of a frame, an instance event or an object event may be shown in
// the Organiser's " Actions " tab instead, as the edition's options say.

#include "editor-basic/shell/ZANActionView.h"

class HLXActionView : public ZANActionView
{
public:
    // 8C40E1D8-C66D-46C9-9FD3-2325F0946D14, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Ondrel Action View", priority 999.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 999;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> CreateInstance();

    HLXActionView() = default;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }

    void SetFrameActions(MJAutoInterface2<ZANFrame> frame) override;
    void SetInstanceEventActions(MJAutoInterface2<ZANObjectInstance> instance) override;
    void SetObjectEventActions(MJAutoInterface2<ZANObject> object) override;

private:
    // The Organiser's tree, with its " Actions " tab shown, when the options
    // send the actions there; none when the action view shows them.
    static class HLXTreeControl* ActionsTree();
};
