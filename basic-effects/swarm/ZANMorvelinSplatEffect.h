#pragma once
// "Swarm/Splat": copies of the instance's object scattered over the effect's
// area, each in one place for the whole effect (optionally turned, scaled or
// kept wholly inside the area), shown one after another ("Splat On") or
// taken away one after another ("Splat Off"). The places can also be those
// where the swarm effect before left its copies.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ZANMorvelinEffect.h"
#include "geometry/MJRandomGenerator.h"

#include <vector>

class ZANMorvelinSplatEffectProperties : public ZANMorvelinEffectProperties
{
public:
    bool operator==(const ZANMorvelinSplatEffectProperties&) const = default;
    static constexpr int ms_splat_off = 1;
    static constexpr int ms_mask = 2;
    static constexpr int ms_inside = 4;
    static constexpr int ms_random_places = 16;
    static constexpr int ms_rotate = 256;
    static constexpr int ms_scale = 512;
    // The factors the panel's slider reaches.
    static constexpr double ms_min_factor = 1.0;
    static constexpr double ms_max_factor = 10.0;

    ZANMorvelinSplatEffectProperties() : ZANMorvelinEffectProperties(20) {}

    // A record that fails to read past its swarm part takes its defaults.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_flags = ms_random_places;
    // The largest random scale; the smallest is its reciprocal.
    double m_factor = 2.0;
};

class ZANMorvelinSplatEffect
    : public ZANBasicEffect<ZANMorvelinSplatEffect, ZANMorvelinSplatEffectProperties,
                            ZANMorvelinEffect>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    ZANMorvelinSplatEffect();
    ~ZANMorvelinSplatEffect() override;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override;
    bool IsMaskedToArea() const override;

    // How many copies show at the frame of an effect of the length: from the
    // first frame's count to the last frame's in a straight line.
    int GetVisibleCount(int frame, int length) const;
    const std::vector<MJGeometry::MJTransformation2D>& GetPlaces() const { return m_places; }

protected:
    void PrepareCopies() override;
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) override;
    // The copies stay in index order.
    void SortCopies(std::vector<CopyState>&) override {}

private:
    std::vector<MJGeometry::MJTransformation2D> m_places;
    int m_firstVisible = 0;
    int m_lastVisible = 0;
    MJGeometry::MJRandomGenerator m_random{1};
};
