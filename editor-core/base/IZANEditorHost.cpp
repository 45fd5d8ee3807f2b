#include "editor-core/base/IZANEditorHost.h"

#include "MJUTIL/MJApp.h"

#include <typeinfo>

IZANEditorHost* ZANGetEditorHost()
{
    MJApp* app = GetMJApp();
    if (app == nullptr)
        return nullptr;
    // Reading a project asks for the host once per record, and the cast
    // across the application's bases costs more than the rest of such a
    // read. An object of one type at one place always casts alike, so the
    // answer is kept per thread for the last object and type asked about;
    // another object, or another type at the same place, is cast afresh.
    thread_local const MJApp* s_app = nullptr;
    thread_local const std::type_info* s_type = nullptr;
    thread_local IZANEditorHost* s_host = nullptr;
    const std::type_info* type = &typeid(*app);
    if (app != s_app || type != s_type)
    {
        s_host = dynamic_cast<IZANEditorHost*>(app);
        s_app = app;
        s_type = type;
    }
    return s_host;
}
