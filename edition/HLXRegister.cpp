#include "edition/HLXRegister.h"

#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/views/HLXFrameView.h"
#include "edition/views/HLXTimelineFrameView.h"
#include "editor-core/host/ZANComponentManager.h"

void HLXRegisterComponents(MJAutoInterface2<ZANComponentManager> manager)
{
    if (!manager)
        return;
    // The edition's action view and object chooser take their places before
    // the frame view and the timeline frame view once they are written.
    HLXFrameView::RegisterObjectType(manager);
    HLXMainFrame::RegisterObjectType(manager);
    HLXOptions::RegisterObjectType(manager);
    HLXTimelineFrameView::RegisterObjectType(manager);
}
