#pragma once
// "Swarm/Bounce": copies of the instance's object fly in straight lines
// through the effect's area and bounce off its edges, spinning or turned to
// face their direction of travel. A bounce is an unfolding: the area is
// repeated as tiles, a copy moves on a straight line from its start to its
// end point, and its place in the area is its place in its tile, mirrored in
// odd tile columns and rows. The two points are drawn once per rebuild from a
// generator seeded with 1, so the same settings give the same swarm.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ValueWithVariation.h"
#include "basic-effects/swarm/ZANMorvelinEffect.h"
#include "geometry/MJPoint2D.h"

#include <vector>

class ZANMorvelinBounceEffectProperties : public ZANMorvelinEffectProperties
{
public:
    bool operator==(const ZANMorvelinBounceEffectProperties&) const = default;
    static constexpr int ms_loop = 1;
    static constexpr int ms_mask = 2;
    static constexpr int ms_begin_mask = 48;
    static constexpr int ms_begin_previous = 0;
    static constexpr int ms_begin_random = 16;
    static constexpr int ms_begin_none = 32;
    static constexpr int ms_finish_none = 256;
    // The panels' ranges.
    static constexpr int ms_max_speed = 100;
    static constexpr int ms_max_spin = 100;
    static constexpr int ms_max_variation = 100;

    ZANMorvelinBounceEffectProperties() : ZANMorvelinEffectProperties(20) {}

    // A record that fails to read past its swarm part takes its defaults.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_flags = ms_begin_random;
    // Thousandths of the area's diagonal per frame.
    ValueWithVariation m_speed{50, 0, 10000, 0, 0};
    // Thousandths of a turn per frame.
    ValueWithVariation m_spin{0, 0, 10000, 0, 0};
    bool m_faceDirection = false;
};

class ZANMorvelinBounceEffect
    : public ZANBasicEffect<ZANMorvelinBounceEffect, ZANMorvelinBounceEffectProperties,
                            ZANMorvelinEffect>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    // The motion of one copy.
    struct Motion
    {
        // The translations at frame 0 and at the end, in the unfolded plane.
        MJGeometry::MJPoint2D m_start;
        MJGeometry::MJPoint2D m_end;
        // The tile columns and rows between the start tile (0, 0) and the end
        // tile.
        MJDrawRect m_span;
        // Radians: the spin per frame, or the heading when the copy faces its
        // direction of travel.
        double m_turn = 0;
    };

    ZANMorvelinBounceEffect();
    ~ZANMorvelinBounceEffect() override;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override;
    bool IsMaskedToArea() const override;

    // Whether the motion runs smoothly from the last frame into the first:
    // asked for, and the copies do not begin outside the area.
    bool IsLooping() const;
    const std::vector<Motion>& GetMotions() const { return m_motions; }
    const MJDrawRect& GetOffsetRange() const { return m_offsetRange; }

    // The tile of a point in the rectangle's tiling and where in it the point
    // lies (0 to 1 on each axis).
    static void GetCell(const MJGeometry::MJPoint2D& point, const MJDrawRect& rect, int& cellX,
                        int& cellY, double& fracX, double& fracY);

protected:
    void PrepareCopies() override;
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) override;

private:
    std::vector<Motion> m_motions;
    MJDrawRect m_offsetRange;
};
