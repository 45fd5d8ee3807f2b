#pragma once
// The editor core's own module: its string table.

#include "platform/os/MJOSModule.h"

// Ids of the core's strings.
constexpr unsigned ZANStringUnknownError = 250;

MJOSModule& ZANGetEditorModule();
