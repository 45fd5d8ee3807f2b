#pragma once
// A gallery: a project file whose first scene's instances are offered as
// ready-made items to drag into movies. It is read and written as any
// project; only its default name differs.

#include "editor-core/model/ZANFile.h"

class HLXGalleryFile : public ZANFile
{
public:
    static const char* const ms_default_filename;

    HLXGalleryFile() = default;
    // The views and tree items that still observe the gallery let go of it
    // first (the file's own destructor tells each of them).
    ~HLXGalleryFile() override;

    // "Gallery.hlq".
    MJString GetDefaultFilename() const override;
};
