#pragma once
// The interfaces of the views and of the object chooser that plug-ins
// supply through the component manager. The plug-ins that implement them
// give them their operations; the core only creates them by category.

#include "editor-core/host/IMJUIComponent.h"

class IZANTimelineView : public virtual IMJUIWindowedComponent
{
};

class IZANFrameView : public virtual IMJUIWindowedComponent
{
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
