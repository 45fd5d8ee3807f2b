#pragma once
// "Text/Explode": the blocks of a text fly apart from its centre, towards
// the viewer or away from it, fanning out, swirling round the centre,
// spinning flat or about an axis in the plane, growing or shrinking in
// perspective and fading. "On" flies them in, "Off" blows them apart, and
// "On-Off" and "Off-On" do both within the effect's length. Every block has
// its own random amounts, drawn afresh from the seed at every run.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

class ZANTextExplodeEffectProperties : public ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextExplodeEffectProperties&) const = default;
    // Bits 0 to 3: the mode; any value but 0 is Inward.
    static constexpr unsigned ms_mode_mask = 0x0F;
    static constexpr unsigned ms_mode_inward = 0x01;
    // Bits 4 to 6: the direction; any value but these three is On.
    static constexpr unsigned ms_direction_mask = 0x70;
    static constexpr unsigned ms_direction_off = 0x10;
    static constexpr unsigned ms_direction_on_off = 0x20;
    static constexpr unsigned ms_direction_off_on = 0x30;
    // The spin turns about an axis in the plane instead of flat.
    static constexpr unsigned ms_spin_3d = 0x100;

    // The properties folder: the common part, then the own fields. A folder
    // that cannot be read leaves every field at its default; a value the
    // panel cannot give becomes its default with a line in the load's report.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    unsigned m_flags = 0;
    // Percent (0 to 100 from the panel).
    int m_spread = 10;
    // -100 to 100 from the panel.
    int m_swirl = 10;
    int m_spin = 10;
    // Spread of the per-block values, percent.
    int m_randomness = 10;
};

// One block's random amounts (angles in radians, depth in layout units).
struct ZANTextExplodeBlockParameters
{
    double FlatSpin = 0;
    double AxisAngle = 0;
    double AxisSpin = 0;
    double SpreadFactor = 0;
    double SwirlAngle = 0;
    double Depth = 0;
};

class ZANTextExplodeEffect
    : public ZANBasicEffect<ZANTextExplodeEffect, ZANTextExplodeEffectProperties,
                            ZANTextBlockEffect>
{
public:
    ZANTextExplodeEffect();
    ~ZANTextExplodeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    ZANTextBlockEffectProperties& GetBlockProperties() override;
    const ZANTextBlockEffectProperties& GetBlockProperties() const override;

    // The blocks, then one set of random amounts per block in text order.
    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    void AnimateBlock(ZANTextEffectBlock& block, double t, int index) override;

    const std::vector<ZANTextExplodeBlockParameters>& GetBlockParameters() const
    {
        return m_parameters;
    }
    // How much of a block is seen at progress t by the direction flags.
    static double Visibility(unsigned flags, double t);

protected:
    // Blocks move through their whole slice.
    BlockMotion GetBlockMotion() const override;

private:
    // What a block's frames share, by block, worked out at its first frame
    // after a build: its centre's distance and bearing from the text's, and
    // its turn onto its spin axis about its centre.
    struct BlockStart
    {
        bool made = false;
        int bx = 0;
        int by = 0;
        double distance = 0;
        double bearing = 0;
        MJGeometry::MJTransformation2D turned;
    };

    std::vector<ZANTextExplodeBlockParameters> m_parameters;
    std::vector<BlockStart> m_starts;
    // The text's centre and reach (twice its larger side), from the page.
    int m_centreX = 0;
    int m_centreY = 0;
    double m_reach = 0;
};
