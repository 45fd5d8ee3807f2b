#pragma once
// "3D/Explode": the object breaks into its triangles and every piece flies
// apart in space: away from the centre, swirling round it, towards or away
// from the viewer, spinning. Every piece's amounts are drawn from a
// generator seeded by the record, so the same settings always give the same
// explosion. "On" blows the object apart, "Off" brings it together, "On-Off"
// and "Off-On" do both within the effect's length.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph3DEffect.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphLightingSettings.h"
#include "geometry/MJTransformation3D.h"

#include <vector>

class MorphExplodeEffectProperties
{
public:
    // Bits 0 to 3: the mode; any value but 0 flies inward.
    static constexpr unsigned ms_mode_mask = 0x0F;
    static constexpr unsigned ms_mode_inward = 0x01;
    // Bits 4 to 6: the direction; any value but these three is On.
    static constexpr unsigned ms_direction_mask = 0x70;
    static constexpr unsigned ms_direction_off = 0x10;
    static constexpr unsigned ms_direction_on_off = 0x20;
    static constexpr unsigned ms_direction_off_on = 0x30;
    // The pieces spin about an axis in the plane instead of flat.
    static constexpr unsigned ms_spin_3d = 0x100;

    bool operator==(const MorphExplodeEffectProperties& other) const = default;

    // Own fields that cannot be read give every default; a damaged grid or
    // lighting folder only its own. A value outside the range its panel
    // allows gives that field's default, and angles are taken modulo 360
    // (MorphReadRecord).
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    unsigned m_flags = ms_spin_3d;
    // Kept and edited; nothing drawn reads it.
    int m_overlap = 50;
    int m_randomSeed = 1;
    int m_spread = 20;
    int m_swirl = 20;
    int m_spin = 20;
    // Percent by which each piece's amounts vary about the settings.
    int m_randomness = 10;
    MorphGridSettings m_grid;
    MorphLightingSettings m_lighting;
};

// One triangle's flight.
struct MorphExplodePiece
{
    // The centroid of the triangle's source corners (twips).
    double m_centreX = 0;
    double m_centreY = 0;
    double m_spread = 0;
    // Radians.
    double m_swirl = 0;
    // Twips towards the viewer at the end.
    double m_depth = 0;
    double m_spinX = 0;
    double m_spinY = 0;
    double m_spinZ = 0;
    // Its distance (twips) and direction (radians) from the centre given,
    // once worked out.
    bool m_fromValid = false;
    int m_fromX = 0;
    int m_fromY = 0;
    double m_fromDistance = 0;
    double m_fromAngle = 0;
    // The piece's place in the frame prepared last, and the way it faces
    // there: one for all three corners.
    MJGeometry::MJTransformation3D m_transformation;
    MJGeometry::MJPoint3D m_normal{0, 0, 1};
};

class MorphExplodeEffect
    : public ZANBasicEffect<MorphExplodeEffect, MorphExplodeEffectProperties, Morph3DEffect>
{
public:
    MorphExplodeEffect();
    ~MorphExplodeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    // The triangles, then one piece per triangle, drawn afresh from the seed.
    void BuildTriangles(ZANPublishContext* context) override;
    void PrepareFrame(int frame, int length, const MJDrawRect& bounds) override;
    MJGeometry::MJPoint3D Get3DPoint(MJGeometry::MJPoint3D& position, const MJDrawPoint& source,
                                     int frame, int length, const MJDrawRect& bounds,
                                     MJGeometry::MJPoint3D& normal, int triangle) override;
    const MorphLightingSettings& GetLightingSettings() const override;
    // Lighting tints whole pieces.
    bool CanCastShadows() const override;

    const std::vector<MorphExplodePiece>& GetPieces() const { return m_pieces; }
    // How far the pieces have flown (0 whole, 1 fully thrown) at the frame.
    static double Progress(unsigned flags, int frame, int length);

private:
    std::vector<MorphExplodePiece> m_pieces;
};
