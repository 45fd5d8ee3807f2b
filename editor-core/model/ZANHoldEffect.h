#pragma once
// The core's Hold effect: keeps the instance on the stage exactly as its
// first placement says for as long as the effect lasts. New instances start
// with one, and it is what other effects fall back on.

#include "editor-core/model/ZANCoreEffect.h"

class ZANHoldEffect : public ZANCoreEffect<ZANHoldEffect>
{
public:
    ZANHoldEffect();
    ~ZANHoldEffect() override;

    static const MJOSGUID ms_guid;
    static constexpr const char* ms_type_name = "Hold";

    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;

protected:
    ZANHoldEffect(const ZANHoldEffect& other);
};
