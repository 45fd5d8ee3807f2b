#pragma once
// "Swarm/Starfield": copies of the instance's object fly out of the depth
// like stars seen from a moving ship. A star starts small near the centre of
// the effect's area, grows as it comes nearer and moves out along its own
// direction, turning about the centre with the swirl and spinning; run
// backwards, the stars recede instead. Nearer stars stand in front.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/swarm/ValueWithVariation.h"
#include "basic-effects/swarm/ZANMorvelinTrackEffect.h"

class ZANMorvelinStarFieldEffectProperties : public ZANMorvelinTrackEffectProperties
{
public:
    bool operator==(const ZANMorvelinStarFieldEffectProperties&) const = default;
    static constexpr int ms_forwards = 1;
    static constexpr int ms_mask = 2;
    // The panel's ranges.
    static constexpr int ms_max_depth = 100;
    static constexpr int ms_max_speed = 100;
    static constexpr int ms_max_spin = 100;
    static constexpr int ms_max_swirl = 100;
    static constexpr int ms_max_divergence = 100;
    static constexpr int ms_max_variation = 100;

    // A record that fails to read past its track part takes its defaults,
    // the track and swarm parts included.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    int m_starFlags = ms_forwards;
    // Hundredths; also how long a track lasts.
    int m_depth = 50;
    ValueWithVariation m_speed{50, 0, 10000, 0, 0};
    // Fiftieths of a radian per frame about the centre.
    ValueWithVariation m_swirl{10, 0, 10000, 0, 0};
    // Radians over one track.
    ValueWithVariation m_spin{0, 0, 10000, 0, 0};
    // The spread of the directions of flight.
    ValueWithVariation m_divergence{50, 0, 10000, 0, 0};
    bool m_faceDirection = false;
};

class ZANMorvelinStarFieldEffect
    : public ZANBasicEffect<ZANMorvelinStarFieldEffect, ZANMorvelinStarFieldEffectProperties,
                            ZANMorvelinTrackEffect>
{
public:
    static const ZANBasicEffectTypeRow ms_type;

    class StarTrack : public ObjectTrack
    {
    public:
        void CopyFrom(const ObjectTrack& other) override;

        // The direction of flight.
        double m_directionX = 0;
        double m_directionY = 0;
        // The record's depth in hundredths.
        double m_depthFactor = 0;
        // The samples drawn for the track.
        double m_speed = 0;
        double m_spin = 0;
        double m_swirl = 0;
        double m_divergence = 0;
    };

    ZANMorvelinStarFieldEffect();
    ~ZANMorvelinStarFieldEffect() override;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override;
    void OnPreviousEffectChanged() override;
    bool IsMaskedToArea() const override;
    const ZANMorvelinTrackEffectProperties& GetTrackProperties() const override
    {
        return GetProperties();
    }

protected:
    void BeginTracks() override;
    void InitialiseTrack(ObjectTrack& track) override;
    void InitialiseTrackFromPrevious(ObjectTrack& track, const CopyState& previous) override;
    void ComputeCopy(const ObjectTrack& track, int frame, CopyState& copy, int index) override;
    std::unique_ptr<ObjectTrack> CreateTrack() override;
    int GetNominalTrackLength() override;

private:
    // The four samples, drawn in the order speed, spin, swirl, divergence,
    // with the depth factor; the frames a track lasts.
    double DrawSamples(StarTrack& track);
};
