#pragma once
// What the core's own effect types (Hold, Hide) share: no settings, so an
// effect is its placements alone; a type record with no icon, named by the
// type (Effect::ms_guid, Effect::ms_type_name); the effect's folder of the
// project file holding the placements; no depths beyond the instance's.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectCopy.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/os/MJOSGUID.h"

template <typename Effect> class ZANCoreEffect : public ZANEffectBase
{
public:
    static const MJOSGUID& GetGUID() { return Effect::ms_guid; }
    // Appends the type's record to the effect registry.
    static void RegisterEffectType(MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& manager)
    {
        MJAutoInterface2<ZANEffect> temporary(Create());
        manager.push_back(&temporary->GetObjectFactory());
    }

    const ZANEffectInfo& GetObjectFactory() const override
    {
        static const ZANEffectInfo info(Effect::ms_guid, &Create, Effect::ms_type_name, false,
                                        false, 0, 0, -1);
        return info;
    }
    void GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above) override
    {
        below = 0;
        above = 0;
    }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        return ZANCopyEffectPlacements<Effect>(*this, map);
    }
    void ReadEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        ReadPlacements(file);
    }
    void WriteEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        WritePlacements(file);
    }

protected:
    ZANCoreEffect() = default;
    ZANCoreEffect(const ZANCoreEffect& other) : ZANEffectBase(other) {}

private:
    static ZANEffect* Create() { return new Effect; }
};
