#pragma once
// The pictures of the basic editor's commands: strips of 16 x 15 images on
// magenta (transparent), one image per command, in the style of the
// framework's own strips.

#include "platform/os/MJOSModule.h"

// Stage commands: Selection Tool, Grid, the five handle modes (7 images).
constexpr unsigned ZANBasicBitmapFrame = 1001;
// Movie, scene, tool and options commands (12 images).
constexpr unsigned ZANBasicBitmapBasic = 1002;
// Timeline commands (13 images).
constexpr unsigned ZANBasicBitmapTimeline = 1003;

// Registers the three strips for the module.
void ZANAddBasicCommandBitmaps(const MJOSModule& module);
