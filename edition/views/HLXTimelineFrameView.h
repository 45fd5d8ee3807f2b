#pragma once
// The edition's page of a timeline over its stage, "Ondrel Timeline Frame
// View": the basic page, whose stage the component manager makes as the
// edition's, with the edition's tool commands and the format commands.

#include "edition/views/HLXShapeFormatEditController.h"
#include "edition/views/HLXTextGlobalEditController.h"
#include "editor-basic/views/ZANTimelineFrameView.h"

class HLXTimelineFrameView : public ZANTimelineFrameView,
                             public HLXTextGlobalEditController,
                             public HLXShapeFormatEditController
{
public:
    // 7BF80947-8B11-444A-B045-7CFC7DC827FC, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Ondrel Timeline Frame View", priority 999.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 999;

    HLXTimelineFrameView();
    HLXTimelineFrameView(const HLXTimelineFrameView&) = delete;
    HLXTimelineFrameView& operator=(const HLXTimelineFrameView&) = delete;
    ~HLXTimelineFrameView() override;

    static MJAutoInterface2<IMJUIComponent> Create();
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    // The page's timeline is the one whose selection the format commands edit.
    using ZANTimelineFrameView::GetTimeline;
    ZANTimeline* GetTimeline() override { return ZANTimelineFrameView::GetTimeline(); }

    // The basic page's routing, then the edition's tool commands for its
    // stage, then the format commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

private:
    // The format commands of the selected instances; the last step.
    bool ProcessFormatNotification(MJUIEventNotification* notification);
};
