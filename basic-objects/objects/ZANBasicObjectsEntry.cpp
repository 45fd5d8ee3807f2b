// The plug-in's entry: the host calls ZANRegister once the library is loaded,
// and the plug-in registers its object types with the host's object registry
// and its option sets with the component manager, in a fixed order (the
// project reader falls back on the first type registered); ZANUnregister at
// shut-down.

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/ZANTextOptions.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"

namespace
{
using ZANObjectRegistry = MJRegisteredObjectManager<ZANObject, ZANObjectInfo>;

// In the order of the type table.
void (*const ms_object_types[])(ZANObjectRegistry&) = {
    &ZANButtonObject::RegisterObjectType, &ZANEditTextObject::RegisterObjectType,
    &ZANImageObject::RegisterObjectType,  &ZANGraduatedFillObject::RegisterObjectType,
    &ZANShapeObject::RegisterObjectType,  &ZANSpriteObject::RegisterObjectType,
    &ZANTextObject::RegisterObjectType,
};
} // namespace

extern "C" void ZANRegister()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager();
    ZANObjectRegistry& objects = app->GetObjectManager();
    for (auto registerType : ms_object_types)
        registerType(objects);
    // The option sets in the table's order: the shape options, then the text options.
    ZANShapeOptions::RegisterObjectType(manager);
    ZANTextOptions::RegisterObjectType(manager);
}

// The type records stay until the library is unloaded and the registries
// belong to the host; the text fonts only the cache holds are freed. May be
// called any number of times.
extern "C" void ZANUnregister()
{
    ZANTextObject::UnregisterObject();
}
