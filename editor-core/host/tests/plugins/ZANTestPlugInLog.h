#pragma once
// What the test plug-ins are asked to do, written line by line ("<tag>
// <call>") to calls.log in the plug-in folder of the running editor, where
// the test reads it. Plain C streams: nothing here may keep the library
// loaded after it is freed.

#include <cstdio>
#include <string>

#include "editor-core/host/ZANEditorApp.h"

inline void ZANTestPlugInLog(const char* tag, const char* call)
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    std::string path = app->GetPlugInFolder() + "/calls.log";
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr)
        return;
    std::fprintf(file, "%s %s\n", tag, call);
    std::fclose(file);
}
