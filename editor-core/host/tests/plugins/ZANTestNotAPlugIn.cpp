// A library without ZANRegister, as the system's own libraries are: the
// host must unload it at once and never call its ZANUnregister. It writes
// down when it is loaded and unloaded.

#include "editor-core/host/tests/plugins/ZANTestPlugInLog.h"

namespace
{
struct LoadWatch
{
    LoadWatch() { ZANTestPlugInLog("notaplugin", "loaded"); }
    ~LoadWatch() { ZANTestPlugInLog("notaplugin", "unloaded"); }
} ms_watch;
} // namespace

extern "C" void ZANUnregister()
{
    ZANTestPlugInLog("notaplugin", "unregister");
}
