#pragma once
// The pictures of the framework's standard commands, registered as bitmap
// resources of a module: strips of 16 x 15 images on magenta (transparent),
// one image per command, drawn in the fixed button colours (black, dark and
// light grey, white) where they should follow the system colours.

#include "platform/os/MJOSModule.h"

// New, Open, Close, Save, ... About: bitmap indices 0 to 21.
constexpr unsigned MJUIBitmapFileEditHelp = 7000;
// The arrange commands (align, centre, same size, space, stack, layer, reset,
// random): bitmap indices 100 to 140.
constexpr unsigned MJUIBitmapArrange = 7001;
constexpr int MJUICommandBitmapWidth = 16;
constexpr int MJUICommandBitmapHeight = 15;

// Registers both strips for the module (again: replaces them).
void MJUIAddCommandBitmaps(const MJOSModule& module);
