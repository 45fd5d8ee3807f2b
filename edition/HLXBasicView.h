#pragma once
// The edition's document view: one thing of the movie at a time under a
// caption strip that names it, chosen from the Organiser: a scene's stage
// and timeline, the editor of the one selected definition with the bar of
// its uses below it, or the page of one action. Commands go to what is shown
// first, then to the basic view's own.

#include <memory>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJEditObserver.h"
#include "controls/MJSmoothResizer.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJDialog.h"

class ZANAction;
class ZANActionEditControl;
class ZANObject;
class ZANObjectEditControl;
class ZANObjectInstance;
class ZANTimeline;

// The bar below a definition's editor: where the definition is used. No use:
// a text that says so; one: a button that goes to it; several: a list of
// them, "instance in owner", that goes to the one chosen.
class HLXObjectCommandControl : public MJDialogWnd
{
public:
    static constexpr unsigned ms_template_id = 12005;
    static constexpr unsigned ms_usages_id = 12011;
    static constexpr unsigned ms_return_id = 12012;
    static constexpr unsigned ms_text_id = 12013;

    HLXObjectCommandControl();
    ~HLXObjectCommandControl() override;

    bool Create(MJWnd* parent);
    // Holds the object (the previous one let go) and refreshes the controls.
    void SetObject(MJAutoInterface2<ZANObject> object);
    void ClearObject();
    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }
    const std::vector<MJAutoInterface2<ZANObjectInstance>>& GetUsages() const { return m_usages; }
    const MJString& GetText() const { return m_text; }
    // The usage's instance made the only selected one of its timeline, and
    // that timeline shown; an index outside the usages does nothing.
    void GoToUsage(int index);

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;

private:
    void UpdateControls();
    void CollectUsages();
    void AddTimelineUsages(ZANTimeline* timeline, const MJString& label);

    MJAutoInterface2<ZANObject> m_object;
    std::vector<MJAutoInterface2<ZANObjectInstance>> m_usages;
    MJString m_text;
};

class HLXBasicView : public ZANBasicView,
                     public MJEditor::MJEditUpdateTarget,
                     public MJSmoothResizeWnd
{
public:
    enum Mode : int
    {
        SceneMode = 0,
        DefinitionMode = 1,
        ActionMode = 2
    };
    static constexpr int ms_caption_height = 20;
    static constexpr unsigned ms_view_id = 1;
    static constexpr unsigned ms_timeline_frame_view_id = 10;

    explicit HLXBasicView(ZANBasicMainFrame* frame);
    ~HLXBasicView() override;

    int GetMode() const { return m_mode; }
    // Nothing when the mode is already that; else the view shows it and the
    // Organiser follows.
    void SetMode(int mode);
    int GetContextMode() const { return m_contextMode; }
    MJAutoInterface2<ZANAction> GetAction() const { return m_action; }
    // Shows the action's page; kind 0 for an action of a scene's list, 1 of
    // a definition's. Nothing when it shows that action so already.
    void SetAction(MJAutoInterface2<ZANAction> action, int kind);

    const MJString& GetCaption() const { return m_caption; }
    IZANTimelineFrameView* GetTimelineFrameView() const { return m_timelineFrameView.Get(); }
    ZANObjectEditControl* GetObjectEditControl() const { return m_objectEditControl.get(); }
    ZANActionEditControl* GetActionEditControl() const { return m_actionEditControl.Get(); }
    HLXObjectCommandControl& GetCommandBar() { return m_commandBar; }
    // The component that takes the commands first.
    MJUINotificationTarget* GetActiveChildTarget() const { return GetActiveChild(); }
    // How often the contents were rebuilt.
    int GetTotalContentUpdates() const { return m_contentUpdates; }
    const MJDrawRect& GetCaptionArea() const { return m_captionArea; }
    const MJDrawRect& GetMainArea() const { return m_mainArea; }

    bool CreateViewWindow(MJWnd* parent) override;
    // The selected definition's editor; the Organiser follows.
    void ShowObjectDefinitions() override;
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // MJSmoothResizeWnd
    void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) override;
    void SmoothUpdate() override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    void AttachToFile();
    void DetachFromFile();
    void UpdateContents();
    void UpdateCaption();
    void DrawCaption(MJDC& dc);
    void Relayout();
    // Makes the component the active child target, activating it when the
    // view itself is in its parent's active chain.
    void MakeActiveChild(MJUINotificationTarget* target);
    // The active child target is let go before the control it names goes.
    void DeleteObjectEditControl();
    void DeleteActionEditControl();
    void FollowInOrganiser();

    int m_mode = SceneMode;
    int m_contextMode = SceneMode;
    MJAutoInterface2<IZANTimelineFrameView> m_timelineFrameView;
    std::unique_ptr<ZANObjectEditControl> m_objectEditControl;
    MJAutoPtr2<ZANActionEditControl> m_actionEditControl;
    MJAutoInterface2<ZANAction> m_action;
    HLXObjectCommandControl m_commandBar;
    int m_barHeight = 0;
    MJDrawRect m_captionArea;
    MJDrawRect m_mainArea;
    MJDrawRect m_editArea;
    MJDrawRect m_barArea;
    MJString m_caption;
    MJFont m_captionFont;
    bool m_captionFontMade = false;
    bool m_attached = false;
    int m_contentUpdates = 0;
};
