// libFuzzer target of the metafile import: the input is a metafile (enhanced
// or placeable). What the graphics library reads is imported as a shape
// object into a project with a timeline and into one without; the new shape
// must then bear its bounds, drawing and publishing, and undoing the import
// must leave the project as it was. A file the reader refuses adds nothing.

#include "basic-objects/shape/ZANShapeFileImporter.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "gfx/MJMetaFile.h"
#include "platform/gui/MJDialogService.h"

#include <cstdlib>
#include <memory>

namespace
{
ZANEditorApp& App()
{
    static ZANEditorApp* app = []
    {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        return made;
    }();
    return *app;
}

void Exercise(ZANShapeObject& shape)
{
    const MJDrawRect box = shape.GetBoundingRectTwips();
    shape.GetItemList()->HitTest(
        MJDrawPoint(box.left + box.Width() / 2, box.top + box.Height() / 2));
    MJVEDrawBuffer buffer;
    if (buffer.Create(32, 32, 32, nullptr))
    {
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        shape.DrawInstance(MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance), info);
    }
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    shape.BeginPublish();
    shape.GetFlashObject(context);
    shape.EndPublish();
}
} // namespace

// Once before the inputs: the host, and the font library's caches that the
// first drawing and publishing fill (kept for the whole run, not leaks of an
// input).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App();
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    ZANFile file;
    ZANShapeFileImporter importer(file.GetScene(0)->GetTimeline());
    if (importer.Import(MJMetaFile(), MJString("empty.emf")) &&
        importer.GetShapeObject() != nullptr)
        Exercise(*importer.GetShapeObject());
    MJDialogService::SetScript(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MJMetaFile metafile;
    if (!metafile.LoadFromMemory(data, size))
        return 0;
    // Messages go nowhere: nobody is there to answer them.
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    for (const bool withTimeline : {true, false})
    {
        ZANFile file;
        ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
        const int objects = file.GetTotalObjects();
        const int instances = timeline->GetTotalObjectInstances();
        std::unique_ptr<ZANShapeFileImporter> made =
            withTimeline ? std::make_unique<ZANShapeFileImporter>(timeline)
                         : std::make_unique<ZANShapeFileImporter>(&file);
        ZANShapeFileImporter& importer = *made;
        if (!importer.Import(metafile, MJString("fuzz.emf")))
        {
            if (file.GetTotalObjects() != objects || file.GetUndoList().GetTotalCommands() != 0)
                std::abort();
            continue;
        }
        if (importer.GetShapeObject() == nullptr || file.GetTotalObjects() != objects + 1 ||
            file.GetUndoList().GetTotalCommands() != 1)
            std::abort();
        Exercise(*importer.GetShapeObject());
        file.GetUndoList().UndoCommand();
        if (file.GetTotalObjects() != objects || timeline->GetTotalObjectInstances() != instances)
            std::abort();
    }
    MJDialogService::SetScript(nullptr);
    return 0;
}
