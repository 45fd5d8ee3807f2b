#pragma once
// "Morph/Lens": a round lens moves across the object along a path, and what
// lies under it is magnified (a positive power) or reduced (a negative one).
// The path runs in the unit square of the object's bounds; an open path
// starts and ends with the whole lens outside the object.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/morph/Morph2DEffect.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "geometry/MJAnimationPath2D.h"
#include "geometry/MJPoint2D.h"

#include <memory>

class MorphLensEffectProperties
{
public:
    static constexpr int ms_return_to_beginning = 1;

    // The path from the middle of the left edge to the middle of the right.
    MorphLensEffectProperties();

    bool operator==(const MorphLensEffectProperties& other) const = default;

    // A folder that cannot be read whole gives every default, the path too;
    // a record that ends before its end mode goes once along the default
    // path. A damaged grid folder gives only the grid its defaults, and a
    // path with a value that is not a number or lies far off the object, or
    // with key frames going back in time, only the path; a value outside the
    // range the panel allows gives that field's default.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    // The record's own path.
    MJGeometry::MJAnimationPath2D m_path;
    // Twips.
    int m_radius = 400;
    int m_power = 30;
    // 1: along the path and back; any other value: once along it.
    int m_endMode = 0;
    MorphGridSettings m_grid;
};

class MorphLensEffect
    : public ZANBasicEffect<MorphLensEffect, MorphLensEffectProperties, Morph2DEffect>
{
public:
    MorphLensEffect();
    ~MorphLensEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder) override;
    const MorphGridSettings& GetGridSettings() const override;
    void PrepareFrame(int frame, int length, const MJDrawRect& bounds) override;
    // Each point moves by where it is alone.
    bool PointsDependOnTriangle() const override;
    void MapPoint(MJGeometry::MJPoint2D& point, const MJDrawPoint& source, int frame, int length,
                  const MJDrawRect& bounds, int triangle) override;

    // The lens centre of the frame prepared last, twips.
    const MJGeometry::MJPoint2D& GetLensCentre() const { return m_centre; }

private:
    MJGeometry::MJPoint2D m_centre;
};

// The presets of the Lens panel's path list, in their order (16 paths).
std::vector<std::unique_ptr<MJGeometry::MJAnimationPath2D>> MorphLensPresetPaths();
