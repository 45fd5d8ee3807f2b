#pragma once
// "Morph/Spiral": the object turns about the centre of its bounds: it sways
// to and fro ("Washing Machine"), screws into the centre or out of it
// ("Screw Up", "Un-Screw Up"), or spins as one while it shrinks to the
// centre or grows out of it ("Spin In", "Spin Out").

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph2DEffect.h"
#include "basic-effects/morph/MorphGridSettings.h"

class MorphSpiralEffectProperties
{
public:
    static constexpr int ms_washing_machine = 0;
    static constexpr int ms_screw_up = 1;
    static constexpr int ms_unscrew_up = 2;
    static constexpr int ms_spin_in = 3;
    static constexpr int ms_spin_out = 4;

    bool operator==(const MorphSpiralEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // Any value but these five sways like "Washing Machine".
    int m_style = ms_washing_machine;
    int m_speed = 20;
    MorphGridSettings m_grid;
};

class MorphSpiralEffect
    : public ZANBasicEffect<MorphSpiralEffect, MorphSpiralEffectProperties, Morph2DEffect>
{
public:
    MorphSpiralEffect();
    ~MorphSpiralEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    void MapPoint(MJGeometry::MJPoint2D& point, const MJDrawPoint& source, int frame, int length,
                  const MJDrawRect& bounds, int triangle) override;
};
