/*
 * Supplies a gallery's default filename and its out-of-line, defaulted destructor.
 */
#include "edition/HLXGalleryFile.h"

const char* const HLXGalleryFile::ms_default_filename = "Gallery.hlq";

HLXGalleryFile::~HLXGalleryFile() = default;

MJString HLXGalleryFile::GetDefaultFilename() const
{
    return ms_default_filename;
}
