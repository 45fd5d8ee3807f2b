#pragma once
// An effect on an object instance: how the instance enters, moves and leaves
// over a run of frames. Effects are counted project items; the effect types'
// contract (timing, placements, publishing) is declared with the effect base.

#include "MJUTIL/MJReferenceClass.h"

class ZANEffect : public MJReferenceClass2
{
public:
    ~ZANEffect() override;

protected:
    ZANEffect() = default;
    ZANEffect(const ZANEffect&) = default;
    ZANEffect& operator=(const ZANEffect&) = default;
};
