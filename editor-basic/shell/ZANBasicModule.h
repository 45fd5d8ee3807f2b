#pragma once
// The basic editor plug-in's own module: the texts of its commands, of its
// undo and redo items and of its options page, the pictures of its commands
// and the main window's icon.

#include <initializer_list>
#include <string>

#include "platform/os/MJOSModule.h"

// Ids of the plug-in's strings. The command texts' ids are the numbers the
// element sources' tables name (ZANBasicUIElementSource.cpp and its kin).
// "&Undo %s\tCtrl+Z", "Can't Undo\tCtrl+Z", "&Redo %s\tCtrl+Y", "Can't Redo\tCtrl+Y".
constexpr unsigned ZANBasicStringUndo = 129;
constexpr unsigned ZANBasicStringCannotUndo = 130;
constexpr unsigned ZANBasicStringRedo = 131;
constexpr unsigned ZANBasicStringCannotRedo = 132;
// The categories of the commands.
constexpr unsigned ZANBasicStringCategoryTimeline = 133;
constexpr unsigned ZANBasicStringCategoryFile = 153;
constexpr unsigned ZANBasicStringCategoryWysiwyg = 300;
constexpr unsigned ZANBasicStringCategoryEdit = 308;
// The options page's name.
constexpr unsigned ZANBasicStringTimelinePage = 339;
// The player versions a movie is published for: "Version 5" to "Version 7".
constexpr unsigned ZANBasicStringVersion5 = 250;
constexpr unsigned ZANBasicStringVersion6 = 251;
constexpr unsigned ZANBasicStringVersion7 = 252;
// Said when the document's own temporary folder could not be made.
constexpr unsigned ZANBasicStringNoTemporaryFolder = 1100;

// The main window's icon.
constexpr unsigned ZANBasicIconMainFrame = 1000;

MJOSModule& ZANGetBasicModule();

// The text with each "%s" in turn replaced by a part, taken as text: a part
// may hold "%" itself.
std::string ZANFillIn(std::string text, std::initializer_list<std::string> parts);
