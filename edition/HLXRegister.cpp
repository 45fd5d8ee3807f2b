#include "edition/HLXRegister.h"

#include "edition/HLXActionView.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXObjectChooserDialog.h"
#include "edition/HLXOptions.h"
#include "edition/views/HLXFrameView.h"
#include "edition/views/HLXTimelineFrameView.h"
#include "editor-core/host/ZANComponentManager.h"

void HLXRegisterComponents(MJAutoInterface2<ZANComponentManager> manager)
{
    if (!manager)
        return;
    HLXActionView::RegisterObjectType(manager);
    HLXFrameView::RegisterObjectType(manager);
    HLXMainFrame::RegisterObjectType(manager);
    HLXObjectChooserDialog::RegisterObjectType(manager);
    HLXOptions::RegisterObjectType(manager);
    HLXTimelineFrameView::RegisterObjectType(manager);
}
