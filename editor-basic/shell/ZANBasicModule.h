#pragma once
// The basic editor plug-in's own module: the texts of its commands and of
// its options page.

#include "platform/os/MJOSModule.h"

// Ids of the plug-in's strings.
constexpr unsigned ZANBasicStringCategory = 100;
constexpr unsigned ZANBasicStringOptions = 101;
constexpr unsigned ZANBasicStringRunLastPublished = 102;
constexpr unsigned ZANBasicStringObjectBackgroundColour = 103;
constexpr unsigned ZANBasicStringRunFailed = 104;
// The options page's name and the labels of the timeline colours.
constexpr unsigned ZANBasicStringTimelinePage = 339;

MJOSModule& ZANGetBasicModule();
