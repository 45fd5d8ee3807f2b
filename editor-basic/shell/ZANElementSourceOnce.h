#pragma once
// Registers an element source with the UI manager once: a source whose GUID
// is registered already (a second frame in one run) is kept.

#include "MJUTIL/MJAutoPtr.h"
#include "ui/MJUIElementSource.h"
#include "ui/MJUIManager.h"

template <typename Source> void ZANAddElementSourceOnce(MJUIManager& manager)
{
    if (manager.GetElementSource(Source::ms_guid) != nullptr)
        return;
    MJAutoPtr2<MJUIElementSource> source(new Source());
    manager.AddElementSource(source);
}
