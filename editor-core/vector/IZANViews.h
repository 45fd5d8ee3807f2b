#pragma once
// The interfaces of the views and of the object chooser that plug-ins
// supply through the component manager. The plug-ins that implement them
// give them their operations; the core only creates them by category.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "basic/MJEditObserver.h"
#include "editor-core/base/IMJUIComponent.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/vector/MJVEView.h"
#include "ui/MJUINotificationTarget.h"

class ZANAction;
class ZANActionList;
class ZANFile;
class ZANFrame;
class ZANObject;
class ZANObjectInstance;
class ZANTimeline;

class IZANTimelineView : public virtual IMJUIWindowedComponent
{
};

// The stage: a canvas window (its MJVEView) showing one timeline.
class IZANFrameView : public virtual IMJUIWindowedComponent, public MJVEView
{
public:
    // The selection tool's needs: the timeline shown; null when none is.
    virtual ZANTimeline* GetTimeline() = 0;

    // The edit nodes' needs (IZANViews.cpp): the record the view draws the
    // instances with, whose frame the nodes follow (unless a view keeps its
    // own: its display info at its timeline's display frame), and which
    // handles a selected instance gets (bit 4 the main eight, bit 1 a second
    // eight that turn and slant it, bit 16 the main ones stretching and no
    // second ones; none unless a view keeps a mode).
    virtual const ZANDrawInfo& GetDrawInfo() const;
    virtual unsigned GetTransformMode() const;

private:
    mutable ZANDrawInfo m_defaultDrawInfo;
};

// The page that shows a stage above the timeline of what it is attached to.
// It observes the project file of that timeline and takes the commands of
// its page.
class IZANTimelineFrameView : public virtual IMJUIWindowedComponent,
                              public MJEditor::MJEditObserverSingle<ZANFile>,
                              public MJUINotificationTarget
{
public:
    // Attaching another timeline first detaches the one shown.
    virtual void Attach(ZANTimeline* timeline) = 0;
    virtual void Detach() = 0;
    virtual ZANTimeline* GetTimeline() const = 0;
    // Nested: the page repaints once, at the outermost unlock.
    virtual void LockUpdate() = 0;
    virtual void UnlockUpdate() = 0;
};

// The panel that shows and edits the actions of one frame, or the event
// handlers of one instance or one definition. It observes the project file of
// what it shows.
class IZANActionView : public virtual IMJUIWindowedComponent,
                       public MJEditor::MJEditObserverSingle<ZANFile>
{
public:
    // What a view shows and the operations that set it; the defaults show
    // nothing and set nothing.
    enum ActionType : int
    {
        NoActions = 0,
        ActionListActions = 1,
        FrameActions = 2,
        InstanceEventActions = 3,
        ObjectEventActions = 4,
        TimelineActions = 5,
        FileActions = 6
    };

    // The observed file's hints; the default ignores them.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    virtual ActionType GetActionType() const;
    virtual ZANActionList* GetActionList() const;
    virtual MJAutoInterface2<ZANFrame> GetFrame() const;
    virtual MJAutoInterface2<ZANObjectInstance> GetObjectInstance() const;
    virtual MJAutoInterface2<ZANObject> GetObjectA() const;
    virtual ZANTimeline* GetTimeline() const;

    virtual void SetNoActions();
    virtual void SetActionListActions(ZANActionList* list);
    virtual void SetFrameActions(MJAutoInterface2<ZANFrame> frame);
    virtual void SetInstanceEventActions(MJAutoInterface2<ZANObjectInstance> instance);
    virtual void SetObjectEventActions(MJAutoInterface2<ZANObject> object);
    virtual void SetTimelineActions(ZANTimeline* timeline);
    virtual void SetFileActions(ZANFile* file);
    virtual void SelectAction(MJAutoInterface2<ZANAction> action);
    virtual void SelectInstanceEvent(MJAutoInterface2<ZANObjectInstance> instance, int index);
    virtual void SelectObjectEvent(MJAutoInterface2<ZANObject> object, int index);
};

// The page of a project's object definitions; it shows the file it observes.
class IZANObjectView : public virtual IMJUIWindowedComponent,
                       public MJEditor::MJEditObserverSingle<ZANFile>,
                       public MJUINotificationTarget
{
public:
    virtual void LockUpdate() = 0;
    virtual void UnlockUpdate() = 0;
};

// What an object chooser offers and for what: the file's definitions (flag
// 2), "Default object" standing for the default object (flag 4); only
// definitions that accept the effect, that do not use the excluded object
// and that are not the default object. The name and description say what is
// asked for.
struct ZANObjectChooserInfo
{
    static constexpr int ms_list_definitions = 2;
    static constexpr int ms_offer_default = 4;

    int m_flags = 0;
    ZANFile* m_file = nullptr;
    MJAutoInterface2<ZANObject> m_defaultObject;
    MJAutoInterface2<ZANEffect> m_effect;
    MJAutoInterface2<ZANObject> m_excludedObject;
    MJString m_name;
    MJString m_description;
};

// The choice in and out of a chooser: nothing, a definition (which may be
// none when the user picked a group) or the default object.
struct ZANObjectChooserResult
{
    enum Choice : int
    {
        ChoiceNone = 0,
        ChoiceObject = 1,
        ChoiceDefault = 2
    };

    int m_choice = ChoiceNone;
    MJAutoInterface2<ZANObject> m_object;
};

class IZANObjectChooser : public virtual IMJUIComponent
{
public:
    // Keeps a copy of the request (its objects counted).
    virtual void SetChooserInfo(const ZANObjectChooserInfo& info) = 0;
    // Starts from the result's choice; true with the user's choice written
    // into it, false (the result untouched) when the user cancelled.
    virtual bool ChooseObject(ZANObjectChooserResult& result) = 0;
};
