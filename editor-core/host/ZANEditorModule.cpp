// The editor core's own module: the texts the core shows.

#include "editor-core/host/ZANEditorModule.h"

namespace
{
struct StringEntry
{
    unsigned id;
    const char* text;
};

constexpr StringEntry ms_strings[] = {
    {ZANStringUnknownError, "An unknown error has occured"},
};

void FillModule(MJOSModule& module)
{
    for (const StringEntry& entry : ms_strings)
        module.SetString(entry.id, entry.text);
}
} // namespace

MJOSModule& ZANGetEditorModule()
{
    static MJOSModule module("ZANEditorCore");
    static const bool filled = (FillModule(module), true);
    (void)filled;
    return module;
}
