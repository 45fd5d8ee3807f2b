// libFuzzer target of the preset shapes: the input is a vector template
// file (".mjv"). What the file library reads is walked into a preset's
// outline, drawn as its drop-down thumbnail and handed to the creator tool,
// which makes a shape item of it dragged over a rectangle; a template the
// walk cannot follow is refused and leaves the preset as it was.

#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapePreset.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "file/MJVectorFile.h"
#include "file/MJVectorTemplate.h"

#include <cstdlib>

namespace
{
// The creator's drag and item, reached from outside.
class Creator : public ZANShapeCreatorTool
{
public:
    Creator() : ZANShapeCreatorTool(static_cast<ZANShapeEditController*>(nullptr)) {}
    void Drag(MJAutoPtr2<ZANShapeItem>& item)
    {
        StartDrag(MJDrawPoint(0, 0), 0);
        UpdateDrag(MJDrawPoint(4000, 2000), 0);
        CreateShapeItem(item);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MJVectorTemplateHeader header;
    MJVectorTemplate vectorTemplate;
    MJString error;
    if (!MJVectorFile::Parse(data, size, header, vectorTemplate, error))
        return 0;
    ZANShapePreset preset;
    if (!preset.Convert(vectorTemplate, header.GetFlag()))
    {
        if (preset.GetShape().GetTotalContours() != 0)
            std::abort();
        return 0;
    }
    const MJGeometry::MJMultiPolyShape& shape = preset.GetShape();
    MJBitmap thumbnail;
    ZANShapeUIDropDown::DrawThumbnail(shape, MJDrawSize(34, 34), thumbnail);
    Creator creator;
    creator.SetPresetShape(shape);
    MJAutoPtr2<ZANShapeItem> item;
    creator.Drag(item);
    if (item.Get() != nullptr)
        item->GetUntransformedBoundingRect(nullptr);
    return 0;
}
