// libFuzzer target of the shape object's record reader: the input is a
// project file holding one shape object's record. Whatever it reads must
// then bear every walk over its points (bounds, hit tests, drawing,
// publishing, the polygon cut) and a copy, with failures only as the
// reader's exception.

#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("shape.zan", data, size);
    const std::string path = folder.Join("shape.zan");
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    {
        ZANStructuredFile file(nullptr);
        if (!file.OpenRead(path.c_str(), nullptr))
            return 0;
        try
        {
            shape->ReadObject(&file);
            file.Close();
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
        }
    }
    if (shape->GetItemList() != nullptr)
    {
        const MJDrawRect box = shape->GetBoundingRectTwips();
        shape->GetItemList()->HitTest(
            MJDrawPoint(box.left + box.Width() / 2, box.top + box.Height() / 2));
        MJVEDrawBuffer buffer;
        if (buffer.Create(32, 32, 32, nullptr))
        {
            ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
            info.m_drawBuffer = &buffer;
            shape->DrawInstance(MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance), info);
        }
        MJSWFEditorMovie movie;
        ZANPublishContext context(movie, nullptr);
        shape->BeginPublish();
        shape->GetFlashObject(context);
        const MJDrawPoint cut[] = {{box.left, box.top},
                                   {box.left + box.Width() / 2, box.top},
                                   {box.left + box.Width() / 2, box.bottom},
                                   {box.left, box.bottom}};
        shape->GetFlashPolygon(context, cut, 4);
        shape->EndPublish();
        ZANPointerMap map;
        MJAutoInterface2<ZANObject> copy = shape->CreateCopy(map);
        copy->CleanUp();
    }
    shape->CleanUp();
    return 0;
}
