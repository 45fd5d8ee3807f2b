#pragma once
// FreeType's reading of font files, made apart from the process's own kit.

#include "basic-objects/objects/MJDTypeFontList.h"

#include <memory>

// A FreeType kit of its own, whose open files go with it: for reading a file
// that is then changed or removed. The process's own is
// MJDTypeFontKit::GetFreeType.
std::unique_ptr<MJDTypeFontKit> MJDTypeCreateFreeTypeKit();
