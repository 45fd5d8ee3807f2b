#include "edition/HLXRegister.h"

#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "editor-core/host/ZANComponentManager.h"

void HLXRegisterComponents(MJAutoInterface2<ZANComponentManager> manager)
{
    if (!manager)
        return;
    // The edition's action view, frame view, object chooser and timeline
    // frame view take their places in this order once they are written.
    HLXMainFrame::RegisterObjectType(manager);
    HLXOptions::RegisterObjectType(manager);
}
