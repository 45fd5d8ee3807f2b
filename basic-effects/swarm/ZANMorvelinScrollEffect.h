#pragma once
// "Swarm/Rain": copies of the instance's object stream across the effect's
// area. Each track of a copy enters the travel area at one edge and leaves it
// at another, along a straight line (no swirl) or an arc of a circle that
// bends with the swirl; the copy spins over a track or turns to face its
// direction of travel.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ValueWithVariation.h"
#include "basic-effects/swarm/ZANMorvelinTrackEffect.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJRect2D.h"

#include <vector>

class ZANMorvelinScrollEffectProperties : public ZANMorvelinTrackEffectProperties
{
public:
    bool operator==(const ZANMorvelinScrollEffectProperties&) const = default;
    static constexpr int ms_mask = 1;
    // The panel's ranges.
    static constexpr int ms_max_speed = 100;
    static constexpr int ms_max_spin = 100;
    static constexpr int ms_max_swirl = 100;
    static constexpr int ms_max_variation = 100;

    // A record that fails to read past its track part takes its defaults,
    // the track and swarm parts included.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_maskFlags = 0;
    // Whole degrees, 0 up and 90 right, clockwise.
    ValueWithVariation m_direction{90, 0, 10000, 0, 0};
    // Thousandths of the area's width per frame.
    ValueWithVariation m_speed{50, 0, 10000, 0, 0};
    // The bend of a track; 0 is straight.
    ValueWithVariation m_swirl{10, 0, 10000, 0, 0};
    // Radians over one track.
    ValueWithVariation m_spin{0, 0, 10000, 0, 0};
    bool m_faceDirection = false;
};

class ZANMorvelinScrollEffect
    : public ZANBasicEffect<ZANMorvelinScrollEffect, ZANMorvelinScrollEffectProperties,
                            ZANMorvelinTrackEffect>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    class ScrollTrack : public ObjectTrack
    {
    public:
        void CopyFrom(const ObjectTrack& other) override;

        bool m_curved = false;
        // A straight track's ends.
        MJGeometry::MJPoint2D m_start;
        MJGeometry::MJPoint2D m_end;
        // An arc's circle and the angles (radians) where it begins and ends.
        MJGeometry::MJPoint2D m_centre;
        double m_radius = 0;
        double m_startAngle = 0;
        double m_endAngle = 0;
        // The spin over the track, or the track's direction when the copy
        // faces it.
        double m_rotation = 0;
    };

    ZANMorvelinScrollEffect();
    ~ZANMorvelinScrollEffect() override;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override;
    void OnPreviousEffectChanged() override;
    bool IsMaskedToArea() const override;
    const ZANMorvelinTrackEffectProperties& GetTrackProperties() const override
    {
        return GetProperties();
    }

    // The next crossing of the circle with the rectangle's edges in the
    // direction of travel (backwards when reverse), counting the crossing
    // nearest the angle as the one where the copy stands when nearest is
    // set; the angle itself when the circle crosses no edge.
    static double GetArcEndAngle(const MJGeometry::MJPoint2D& centre, double radius,
                                 const MJGeometry::MJRect2D& rect, double angle, bool reverse,
                                 bool nearest);
    // The angles where the circle crosses the rectangle's edges, ascending; a
    // corner counts once for each of its edges.
    static void GetCircleCrossings(const MJGeometry::MJPoint2D& centre, double radius,
                                   const MJGeometry::MJRect2D& rect, std::vector<double>& angles);
    // The crossings with the edge y = edge from x0 to x1, and with x = edge
    // from y0 to y1 (both ends included).
    static void GetHorizontalEdgeCrossings(const MJGeometry::MJPoint2D& centre, double radius,
                                           double edge, double x0, double x1,
                                           std::vector<double>& angles);
    static void GetVerticalEdgeCrossings(const MJGeometry::MJPoint2D& centre, double radius,
                                         double edge, double y0, double y1,
                                         std::vector<double>& angles);

    // The translations a copy may take: the area about the object's centre,
    // grown by the object so that a copy at its edge lies just outside.
    MJDrawRect GetTravelArea() const;
    // Twips a copy travels per frame at the speed.
    double GetStep(int speed) const;

protected:
    void BeginTracks() override;
    void InitialiseTrack(ObjectTrack& track) override;
    void InitialiseTrackFromPrevious(ObjectTrack& track, const CopyState& previous) override;
    void ComputeCopy(const ObjectTrack& track, int frame, CopyState& copy, int index) override;
    std::unique_ptr<ObjectTrack> CreateTrack() override;
    int GetNominalTrackLength() override;

private:
    // The four samples of a track, drawn in the order direction, speed, spin,
    // swirl.
    struct Samples
    {
        int direction = 0;
        int speed = 0;
        int spin = 0;
        int swirl = 0;
    };
    Samples DrawSamples();

    // The object's bounds at the rebuild.
    MJDrawRect m_bounds;
};
