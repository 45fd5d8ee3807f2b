#pragma once
// The core's Hide effect: takes the instance off the stage for as long as
// the effect lasts. Only its first placement's frame matters; its placements
// are of the hidden type.

#include "editor-core/model/ZANCoreEffect.h"

class ZANHideEffect : public ZANCoreEffect<ZANHideEffect>
{
public:
    ZANHideEffect();
    ~ZANHideEffect() override;

    static const MJOSGUID ms_guid;
    static constexpr const char* ms_type_name = "Hide";

    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;

protected:
    ZANHideEffect(const ZANHideEffect& other);
};
