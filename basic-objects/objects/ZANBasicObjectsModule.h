#pragma once
// The object plug-in's own module: the texts of its commands and tools, the
// icon strips of its seven object types and its cursors. Every type record
// of the plug-in takes its icons from this module, not from the program's.

#include "platform/os/MJOSModule.h"

// The type icons side by side: 16 by 16 tiles (a strip 112 wide) and 32 by
// 32 tiles (224 wide), one per type at its icon index: Text 0, Image 1,
// Graduated Fill 2, Shape 3, Sprite 4, Edit Text 5, Button 6.
constexpr unsigned ZANBasicObjectsBitmapIcons = 2005;
constexpr unsigned ZANBasicObjectsBitmapLargeIcons = 2006;
constexpr int ZANBasicObjectsIconCount = 7;
// The creator tools' cursor: a cross with a small frame.
constexpr unsigned ZANBasicObjectsCursorCreate = 157;
// Dragging selected text: an arrow with a small page, and with a plus while
// Ctrl copies it.
constexpr unsigned ZANBasicObjectsCursorTextMove = 104;
constexpr unsigned ZANBasicObjectsCursorTextCopy = 105;

MJOSModule& ZANGetBasicObjectsModule();
