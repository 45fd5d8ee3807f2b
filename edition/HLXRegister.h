#pragma once
// The edition's components, registered with the component manager in a fixed
// order: the frame view, the main frame and the timeline frame view at
// priority 999, so that they win over the basic editor's whichever plug-in
// loads first, and the option set "Ondrel Options" beside the basic editor's.
// The edition registers no object, effect or action types and has nothing to
// free at shut-down.

#include "MJUTIL/MJAutoInterface2.h"

class ZANComponentManager;

// Nothing without a manager. A second call registers nothing new: the class
// GUIDs are taken.
void HLXRegisterComponents(MJAutoInterface2<ZANComponentManager> manager);
