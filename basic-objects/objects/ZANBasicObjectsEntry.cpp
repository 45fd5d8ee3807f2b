// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the plug-in registers its object types with the host's object registry
// and its option sets with the component manager, in a fixed order (the
// project reader falls back on the first type registered); ZANUnregister at
// shut-down.

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"

namespace
{
using ZANObjectRegistry = MJRegisteredObjectManager<ZANObject, ZANObjectInfo>;

// In the order of the type table: Edit Text (after Button) and Text (last)
// are still to come.
void (*const ms_object_types[])(ZANObjectRegistry&) = {
    &ZANButtonObject::RegisterObjectType,        &ZANImageObject::RegisterObjectType,
    &ZANGraduatedFillObject::RegisterObjectType, &ZANShapeObject::RegisterObjectType,
    &ZANSpriteObject::RegisterObjectType,
};
} // namespace

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    ZANObjectRegistry& objects = app->GetObjectManager();
    static_cast<void>(manager);
    for (auto registerType : ms_object_types)
        registerType(objects);
}

// The type records stay until the library is unloaded and the registries
// belong to the host: nothing to free yet. May be called any number of times.
extern "C" void ZANUnregister() {}
