#pragma once
// The interfaces of the views and of the object chooser that plug-ins
// supply through the component manager. The plug-ins that implement them
// give them their operations; the core only creates them by category.

#include "editor-core/host/IMJUIComponent.h"
#include "editor-core/vector/MJVEView.h"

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
};

class IZANTimelineFrameView : public virtual IMJUIWindowedComponent
{
};

class IZANActionView : public virtual IMJUIWindowedComponent
{
};

class IZANObjectView : public virtual IMJUIWindowedComponent
{
};

class IZANObjectChooser : public virtual IMJUIComponent
{
};
