#include "editor-core/model/ZANFile.h"

#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"

bool ZANFile::Publish(MJProgress2* progress, MJReport* report)
{
    return PublishPreviewScene({}, GetPublishOptions().PublishPath, progress, report,
                               PublishModeMovie);
}

bool ZANFile::PublishPreview(const char* path, MJProgress2* progress, MJReport* report,
                             PublishMode mode)
{
    return PublishPreviewScene({}, path, progress, report, mode);
}

// The walk itself follows; until then nothing is written and the caller is told.
bool ZANFile::PublishPreviewScene(MJAutoInterface2<ZANScene>, const char*, MJProgress2*,
                                  MJReport* report, PublishMode)
{
    if (report != nullptr)
        report->ReportError("The movie could not be published.");
    return false;
}

bool ZANFile::DoRepeatCounterScript(MJSWFEditorMovie&, MJReport*)
{
    return false;
}
