#pragma once
// The edition's stage, "Ondrel Frame View": the basic stage without its zoom
// field, with the object and definition handles shown, the drawing-tool and
// insert commands of the edition and the timeline's commands, and
// HLXSelectionTool as its default tool. Project items dragged onto it land on
// its timeline: definitions as new instances centred where they were
// dropped, instances at the end of its instances.

#include "controls/MJOleDropTarget.h"
#include "edition/views/HLXShapeFormatEditController.h"
#include "edition/views/HLXTextGlobalEditController.h"
#include "editor-basic/views/ZANFrameView.h"

class HLXFrameView : public ZANFrameView,
                     public HLXTextGlobalEditController,
                     public HLXShapeFormatEditController,
                     public MJOleDropTarget
{
public:
    // D75DDA21-B3E0-479E-AA7A-455E83A54390, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Ondrel Frame View", priority 999.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 999;
    // The object handles and the definition handles, stretching.
    static constexpr unsigned ms_transform_mode = 23;

    HLXFrameView();
    HLXFrameView(const HLXFrameView&) = delete;
    HLXFrameView& operator=(const HLXFrameView&) = delete;
    ~HLXFrameView() override;

    static MJAutoInterface2<IMJUIComponent> Create();
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    // The stage's timeline is the one whose selection the format commands edit.
    ZANTimeline* GetTimeline() override { return ZANFrameView::GetTimeline(); }

    // The basic stage's commands, then the edition's tool commands, then the
    // shown timeline's commands, then the format commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    // Both install a new HLXSelectionTool.
    void SetDefaultViewTool() override;
    void EndEditInPlace() override;

    // MJDropTarget: the drop handler of the stage's timeline, at its end.
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    unsigned OnDrop(MJWnd& window, MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                    unsigned keyState, MJDrawPoint point) override;

protected:
    // Registers the stage as a drop target once its window exists.
    int OnCreate(MJCreateParams& params) override;

private:
    // The format commands of the selected instances; the last step.
    bool ProcessFormatNotification(MJUIEventNotification* notification);
};
