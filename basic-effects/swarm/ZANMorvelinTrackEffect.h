#pragma once
// The swarm effects whose copies travel chains of tracks: a track is one
// journey of one copy from a start frame to an end frame, and the copy's
// next track begins on the frame after. The base plans every copy's tracks
// from the begin mode, the finish mode and the loop setting, drawing from
// one generator in a fixed order so that an effect always yields the same
// copies; a type supplies its track class, draws a track's settings, ends it
// and computes a copy on it.

#include "basic-effects/swarm/ZANMorvelinEffect.h"
#include "geometry/MJRandomGenerator.h"

#include <memory>
#include <vector>

class ZANMorvelinTrackEffectProperties : public ZANMorvelinEffectProperties
{
public:
    bool operator==(const ZANMorvelinTrackEffectProperties&) const = default;
    static constexpr int ms_loop = 1;
    static constexpr int ms_begin_mask = 48;
    static constexpr int ms_begin_previous = 0;
    static constexpr int ms_begin_random = 16;
    static constexpr int ms_begin_none = 32;
    static constexpr int ms_finish_none = 256;

    ZANMorvelinTrackEffectProperties() : ZANMorvelinEffectProperties(20) {}

    // A record that fails to read past its swarm part takes the defaults of
    // this part and of the swarm part.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;
    // Read as the part of the named record (the effect type): a folder that
    // fails to read gives the whole part its defaults, and track flags the
    // panels cannot give become those of defaults, each with a line in the
    // load's report.
    void ReadTrackPart(ZANStructuredFile* file, const char* record,
                       const ZANMorvelinTrackEffectProperties& defaults);

    int m_trackFlags = ms_begin_random;
};

class ZANMorvelinTrackEffect : public ZANMorvelinEffect
{
public:
    // One journey of one copy; a type derives its own with its settings.
    class ObjectTrack
    {
    public:
        virtual ~ObjectTrack() = default;
        // All of another track's fields (a track of the same class).
        virtual void CopyFrom(const ObjectTrack& other)
        {
            m_startFrame = other.m_startFrame;
            m_endFrame = other.m_endFrame;
        }

        // Counted from the effect's first frame; the end is the track's last
        // frame. Either may lie before the effect or after it.
        int m_startFrame = 0;
        int m_endFrame = 0;
    };
    using TrackList = std::vector<std::unique_ptr<ObjectTrack>>;

    ~ZANMorvelinTrackEffect() override;

    virtual const ZANMorvelinTrackEffectProperties& GetTrackProperties() const = 0;

    // Each copy's tracks in time order, as the last rebuild planned them.
    const std::vector<TrackList>& GetTrackLists() const { return m_tracks; }
    // The track of the list that covers the frame; null when none does.
    static const ObjectTrack* FindTrack(const TrackList& tracks, int frame);
    MJGeometry::MJRandomGenerator& GetRandomGenerator() { return m_random; }

protected:
    ZANMorvelinTrackEffect();

    // Plans every copy's tracks when the effect is dirty.
    void PrepareCopies() override;
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) override;

    // Called once per rebuild before any track is planned.
    virtual void BeginTracks() = 0;
    // Draws a track's settings and ends it; its start frame is set.
    virtual void InitialiseTrack(ObjectTrack& track) = 0;
    // Sets a track, its frames included, so that the copy goes on from the
    // previous effect's last state (in the timeline).
    virtual void InitialiseTrackFromPrevious(ObjectTrack& track, const CopyState& previous) = 0;
    // The record of a frame that lies within the track.
    virtual void ComputeCopy(const ObjectTrack& track, int frame, CopyState& copy, int index) = 0;
    virtual std::unique_ptr<ObjectTrack> CreateTrack() = 0;
    // The frames of a typical track: how far apart copies that begin unseen
    // enter.
    virtual int GetNominalTrackLength() = 0;

    void BuildCopyTrack(int index, const CopyState* previous);
    // A copy's first and final tracks; true when the final one is appended.
    bool PlanTrack(int index, const CopyState* previous, int& first, int& last, ObjectTrack& final);
    bool PlanLoopingTrack(int index, const CopyState* previous, int& first, int& last,
                          ObjectTrack& final);

private:
    // A new track of the type, set up from its start frame.
    std::unique_ptr<ObjectTrack> NewTrack(int start);
    int GetBeginMode() const;

    std::vector<TrackList> m_tracks;
    MJGeometry::MJRandomGenerator m_random{1};
};
