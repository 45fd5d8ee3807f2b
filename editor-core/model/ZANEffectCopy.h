#pragma once
// The start of an effect type's CreateCopy: a new effect of the type with
// the source's placements and length, entered in the pointer map as the
// source's copy. The type copies its own settings after.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANPointerMap.h"

template <typename Effect>
MJAutoInterface2<Effect> ZANCopyEffectPlacements(const ZANEffectBase& source, ZANPointerMap& map)
{
    MJAutoInterface2<Effect> copy(new Effect);
    MJAutoInterface2<const ZANEffect> mapped;
    mapped.Assign(&source);
    map.AddEffectMapping(mapped, copy);
    MJAutoInterface2<const ZANEffectBase> base;
    base.Assign(&source);
    copy->CopyPlacementsFrom(base);
    return copy;
}
