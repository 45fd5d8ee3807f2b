#pragma once
// The edition plug-in's own module: the texts of its commands, of its About
// box and of its options page, the pictures of its commands, the options
// page's icon and the main window's icon.

#include "MJUTIL/MJString.h"
#include "platform/os/MJOSModule.h"

// The static credits the About box scrolls.
constexpr unsigned HLXStringCredits = 1;
// The About box's row labels and the build type.
constexpr unsigned HLXStringVersion = 127;
constexpr unsigned HLXStringBuildDate = 128;
constexpr unsigned HLXStringBuildType = 129;
constexpr unsigned HLXStringRelease = 132;
// The options page's name, "Organiser".
constexpr unsigned HLXStringOptionsPage = 200;
// The edition's command categories.
constexpr unsigned HLXStringCategoryGalleries = 300;
constexpr unsigned HLXStringCategoryInsert = 340;
// Shown in Recent Galleries while the list is empty.
constexpr unsigned HLXStringNoRecentGalleries = 308;
// A gallery's Undo and Redo texts, "%s" the step's description.
constexpr unsigned HLXStringUndo = 135;
constexpr unsigned HLXStringCannotUndo = 136;
constexpr unsigned HLXStringRedo = 137;
constexpr unsigned HLXStringCannotRedo = 138;
// The files open at the last exit that are no longer there, one a line.
constexpr unsigned HLXStringPreviousFilesMissing = 139;

// The main window's icon.
constexpr unsigned HLXIconMainFrame = 1000;
// The options page's icon.
constexpr unsigned HLXBitmapOptionsPage = 1009;
// The edition's own commands: eight 16 x 15 images (galleries 1 to 6, then
// Insert Sprite and Insert Button).
constexpr unsigned HLXBitmapCommands = 7000;
// The edition's pictures for the standard, text and tool commands, 16 x 15
// images on magenta (transparent), one per command of the main frame's
// tables.
constexpr unsigned HLXBitmapStandardCommands = 12004;
constexpr unsigned HLXBitmapTextCommands = 12005;
constexpr unsigned HLXBitmapToolCommands = 12006;

// The module, with its texts and pictures in place.
MJOSModule& HLXGetModule();
// A text of the module; empty when it has none of that id.
MJString HLXLoadString(unsigned id);
