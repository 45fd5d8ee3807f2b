#pragma once
// The edition's command pictures, drawn in its own look: a teal and navy
// outline style on magenta (transparent), 16 x 15 each.

#include "platform/os/MJOSModule.h"

// Registers the strips 7000 and 12004 to 12006 and the options page's icon.
void HLXAddCommandPictures(const MJOSModule& module);

// The number of images in each strip.
constexpr int HLXStandardPictureCount = 17;
constexpr int HLXTextPictureCount = 7;
constexpr int HLXToolPictureCount = 3;
constexpr int HLXCommandPictureCount = 8;
