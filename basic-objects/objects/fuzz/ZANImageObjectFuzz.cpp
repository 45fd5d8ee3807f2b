// libFuzzer target of the image object and the editor's image cache: the
// input is a picture file (PNG, JPEG or BMP, named by what its first bytes
// look like), which an image object of a project names. In each of its
// sizing and transparency modes the object is measured, drawn plain, turned
// and colour-transformed (the cache's transformed copies), and published
// (the cache's SWF images). A picture that cannot be read draws and
// publishes as the object's empty box. Each input is a file of a name of its
// own, so that the cache reads it afresh; the cache drops the pictures no
// object holds any more as it fills, as it does for the editor.

#include "basic-objects/objects/ZANImageObject.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <cstdio>
#include <cstring>
#include <string>

extern "C" void ZANBasicObjectsEntryRegister();

namespace
{
using Properties = ZANImageObjectProperties;

ZANEditorApp& App()
{
    static ZANEditorApp* app = []
    {
        auto* made = new ZANEditorApp;
        made->InitialiseHostServices();
        ZANBasicObjectsEntryRegister();
        return made;
    }();
    return *app;
}

// The modes tried on every picture: natural size, stretched, fitted,
// tiled and placed, with a chosen and a picked transparent colour.
const unsigned ms_modes[] = {
    Properties::ModeOriginalSize,
    Properties::ModeStretch | Properties::ModeTransparent,
    Properties::ModeFit | Properties::ModeCentre | Properties::ModeMiddle |
        Properties::ModeAutoTransparent,
    Properties::ModeTile | Properties::ModeRight | Properties::ModeBottom,
};

const char* Extension(const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return ".jpg";
    if (size >= 2 && std::memcmp(data, "BM", 2) == 0)
        return ".bmp";
    return ".png";
}

void Exercise(ZANImageObject& image)
{
    image.GetBoundingRectTwips();
    MJVEDrawBuffer buffer;
    if (buffer.Create(48, 48, 32, nullptr))
    {
        MJAutoInterface2<const ZANObjectInstance> instance(new ZANObjectInstance);
        ZANDrawInfo plain(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        plain.m_drawBuffer = &buffer;
        image.DrawInstance(instance, plain);
        MJGeometry::MJTransformation2D turned;
        turned.SetRotateDegrees(30);
        turned.AppendScale(0.5, 1.5);
        MJGeometry::MJColourTransformation half;
        half.SetScale(1.0, 0.5, 1.0, 0.5);
        ZANDrawInfo transformed(plain);
        transformed.m_transformation = &turned;
        transformed.m_colourTransformation = &half;
        image.DrawInstance(instance, transformed);
    }
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    image.BeginPublish();
    image.GetFlashObject(context);
    image.EndPublish();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    static unsigned long inputs = 0;
    const std::string name = "picture-" + std::to_string(inputs++) + Extension(data, size);
    folder.Put(name.c_str(), data, size);
    const std::string path = folder.Join(name.c_str());
    // Messages go nowhere: nobody is there to answer them.
    MJDialogScript script;
    MJDialogService::SetScript(&script);
    {
        ZANFile file;
        MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
        file.InsertObject(MJAutoInterface2<ZANObject>(image), 0, nullptr);
        for (const unsigned mode : ms_modes)
        {
            MJAutoPtr2<Properties> properties(new Properties(image->GetProperties()));
            file.SetFromAbsolutePath(properties->GetImageResource(), path.c_str());
            properties->SetImageMode(mode);
            properties->SetImageSize(MJDrawSize(1500, 900));
            properties->SetTransparentColour(0x00FFFFFFu);
            properties->SetTransparentTolerance(static_cast<int>(mode % 32));
            image->SetProperties(properties, nullptr);
            Exercise(*image);
        }
    }
    std::remove(path.c_str());
    MJDialogService::SetScript(nullptr);
    return 0;
}
