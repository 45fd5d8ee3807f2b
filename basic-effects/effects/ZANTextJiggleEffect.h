#pragma once
// "Text/Jiggle": every block of a text shakes on its own, moving to and fro,
// stretching and squeezing and rocking about its centre, by two waves of
// its own frequencies and phases. The waves can loop over the effect's
// length and can bring the text back to its place at the end.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

#include <vector>

class ZANTextJiggleEffectProperties : public ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextJiggleEffectProperties&) const = default;
    static constexpr int ms_moving = 0x01;
    static constexpr int ms_stretching = 0x02;
    static constexpr int ms_rotating = 0x04;
    // Frequencies rounded up to whole turns.
    static constexpr int ms_loop = 0x08;
    // Phases that bring every wave to zero at the end.
    static constexpr int ms_end_at_rest = 0x10;

    // Every block jiggles over the whole effect unless told otherwise.
    ZANTextJiggleEffectProperties() { m_overlap = 100; }

    // The properties folder: the common part, then the own fields. A folder
    // that cannot be read leaves every field at its default.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_flags = ms_moving;
    // The amplitude, 0 to 100 from the panel.
    int m_size = 10;
    // The mean frequency in radians over a block's window, 0 to 100 from the
    // panel.
    int m_speed = 20;
};

// One block's waves (radians).
struct ZANTextJiggleBlockParameters
{
    double FrequencyX = 0;
    double FrequencyY = 0;
    double PhaseX = 0;
    double PhaseY = 0;
};

class ZANTextJiggleEffect
    : public ZANBasicEffect<ZANTextJiggleEffect, ZANTextJiggleEffectProperties, ZANTextBlockEffect>
{
public:
    ZANTextJiggleEffect();
    ~ZANTextJiggleEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    ZANTextBlockEffectProperties& GetBlockProperties() override;
    const ZANTextBlockEffectProperties& GetBlockProperties() const override;

    // The blocks, then one set of waves per block in text order, drawn from
    // a generator of the effect's own seeded afresh: the waves do not depend
    // on the running order.
    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    void AnimateBlock(ZANTextEffectBlock& block, double t, int index) override;

    const std::vector<ZANTextJiggleBlockParameters>& GetBlockParameters() const
    {
        return m_parameters;
    }

protected:
    // Blocks that jiggle at all move through their whole slice.
    BlockMotion GetBlockMotion() const override;

private:
    std::vector<ZANTextJiggleBlockParameters> m_parameters;
};
