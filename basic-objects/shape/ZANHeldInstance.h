#pragma once
// What the stage's creation tools do once their new object is in the file:
// an instance of it, shown from frame 0 by a hold effect, at the end of the
// timeline's instances.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "geometry/MJPoint2D.h"

class ZANTimeline;
namespace MJEditor
{
class MJCommand;
}

// The new instance of the object under the name, its placement at frame 0
// translated to the position (twips); only its insertion into the timeline
// goes into the command.
MJAutoInterface2<ZANObjectInstance> ZANInsertHeldInstance(ZANTimeline& timeline,
                                                          MJAutoInterface2<ZANObject> object,
                                                          const MJString& name,
                                                          const MJGeometry::MJPoint2D& position,
                                                          MJEditor::MJCommand* command);
