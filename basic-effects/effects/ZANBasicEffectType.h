#pragma once
// One row of the plug-in's type table: what the effect registry knows of a
// type. Each effect type names its row (a static ms_type) and ZANBasicEffect
// makes the registration record from it, once: the type is made with its
// default constructor, can be resized, and takes its large icon from a strip
// of the plug-in's own module.

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "platform/os/MJOSGUID.h"

class ZANEffect;

struct ZANBasicEffectTypeRow
{
    MJOSGUID m_guid;
    // "Category/Name", as the menus and the dialog list it.
    const char* m_name;
    bool m_multiplePlacements;
    // ZANBasicEffectsBitmapIcons or ZANBasicEffectsBitmapTextIcons (0: none).
    unsigned m_iconStrip;
    int m_iconIndex;
};

// The registration record of Effect, made from Effect::ms_type.
template <typename Effect> class ZANBasicEffectType
{
public:
    static const ZANEffectInfo& GetInfo()
    {
        const ZANBasicEffectTypeRow& row = Effect::ms_type;
        static const ZANEffectInfo info(row.m_guid, &Create, row.m_name, row.m_multiplePlacements,
                                        true, 0, row.m_iconStrip, row.m_iconIndex,
                                        &ZANGetBasicEffectsModule());
        return info;
    }
    // Appends the type's record to the effect registry.
    static void Register(MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& manager)
    {
        manager.push_back(&GetInfo());
    }

private:
    static ZANEffect* Create() { return new Effect; }
};
