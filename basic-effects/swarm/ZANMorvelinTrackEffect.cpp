/*
 * Plans the journeys of each copy through the effect and finds the one that covers a given frame.
 * PrepareCopies rebuilds m_tracks when the effect is dirty, and ComputeCopies then only looks the
 * frame up, so the planning has to come first. For each copy a planner places the opening and
 * closing tracks and narrows the range from first to last, which BuildCopyTrack fills with tracks
 * laid end to end. A frame that no track covers leaves its copy hidden.
 */
#include "basic-effects/swarm/ZANMorvelinTrackEffect.h"

#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>

namespace
{
using P = ZANMorvelinTrackEffectProperties;
}

void ZANMorvelinTrackEffectProperties::Read(ZANStructuredFile* file)
{
    ReadTrackPart(file, "Swarm", ZANMorvelinTrackEffectProperties());
}

void ZANMorvelinTrackEffectProperties::ReadTrackPart(
    ZANStructuredFile* file, const char* record, const ZANMorvelinTrackEffectProperties& defaults)
{
    try
    {
        // The folder holds the swarm part and then the track flags, the order in which Write puts
        // them.
        ZANStructuredFolder folder(*file, 0);
        ReadSwarmPart(file, record, defaults);
        file->ReadInt(m_trackFlags);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        ZANStoredSetting::ReportReplaced(file, record, "track settings");
        *this = ZANMorvelinTrackEffectProperties();
        return;
    }
    // A start among three and the finish.
    if ((m_trackFlags & ~(ms_loop | ms_begin_mask | ms_finish_none)) != 0 ||
        (m_trackFlags & ms_begin_mask) == ms_begin_mask)
    {
        // Only the flags are replaced here; the swarm part just read is kept. Flags of 17 (loop,
        // random start) pass, while 2 (an unknown bit) and 48 (both start bits) do not.
        ZANStoredSetting::ReportReplaced(file, record, "start and finish");
        m_trackFlags = defaults.m_trackFlags;
    }
}

void ZANMorvelinTrackEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANMorvelinEffectProperties::Write(file);
    file->WriteInt(m_trackFlags);
}

ZANMorvelinTrackEffect::ZANMorvelinTrackEffect() = default;

ZANMorvelinTrackEffect::~ZANMorvelinTrackEffect() = default;

int ZANMorvelinTrackEffect::GetBeginMode() const
{
    const int begin = GetTrackProperties().m_trackFlags & P::ms_begin_mask;
    // 48 is offered by no panel and plans as "Random".
    return begin == P::ms_begin_mask ? P::ms_begin_random : begin;
}

const ZANMorvelinTrackEffect::ObjectTrack*
ZANMorvelinTrackEffect::FindTrack(const TrackList& tracks, int frame)
{
    // The list is in time order, so the first track that ends at or after the frame decides. With
    // tracks 0 to 9 and 15 to 30, frame 12 meets the second, which has not begun, and gives null.
    for (const std::unique_ptr<ObjectTrack>& track : tracks)
        if (track->m_endFrame >= frame)
            return track->m_startFrame <= frame ? track.get() : nullptr;
    return nullptr;
}

std::unique_ptr<ZANMorvelinTrackEffect::ObjectTrack> ZANMorvelinTrackEffect::NewTrack(int start)
{
    std::unique_ptr<ObjectTrack> track = CreateTrack();
    // The start goes in first because InitialiseTrack sets the end from it.
    track->m_startFrame = start;
    InitialiseTrack(*track);
    return track;
}

void ZANMorvelinTrackEffect::PrepareCopies()
{
    if (!IsDirty())
        return;
    SetDirty(false);
    const int n = GetProperties().GetCopiesUsed();
    m_tracks.resize(static_cast<std::size_t>(n));
    BeginTracks();
    // The previous effect's last frame in the timeline.
    std::vector<CopyState> previous;
    if (GetBeginMode() == P::ms_begin_previous)
    {
        GetPreviousCopies(previous);
        if (GetTotalPlacements() > 0)
            for (CopyState& state : previous)
                state.m_transformation.AppendTransformation(GetPlacement(0)->GetTransformation2D());
    }
    // Copies are planned in index order because they share one random generator: an extra or moved
    // draw changes the numbers of all that follow. A copy beyond the previous effect's count gets
    // null and starts as in the random mode.
    for (int i = 0; i < n; ++i)
        BuildCopyTrack(i, i < static_cast<int>(previous.size())
                              ? &previous[static_cast<std::size_t>(i)]
                              : nullptr);
}

void ZANMorvelinTrackEffect::BuildCopyTrack(int index, const CopyState* previous)
{
    TrackList& tracks = m_tracks[static_cast<std::size_t>(index)];
    tracks.clear();
    // An effect without length is planned as one frame, so last is never below 0.
    const int length = std::max(GetEffectLength(), 1);
    int first = 0;
    int last = length - 1;
    std::unique_ptr<ObjectTrack> final = CreateTrack();
    const bool withFinal = (GetTrackProperties().m_trackFlags & P::ms_loop) != 0
                               ? PlanLoopingTrack(index, previous, first, last, *final)
                               : PlanTrack(index, previous, first, last, *final);
    for (int frame = first;;)
    {
        std::unique_ptr<ObjectTrack> track = NewTrack(frame);
        // A track covers at least its start frame, so that the planning
        // always moves on.
        track->m_endFrame = std::max(track->m_endFrame, track->m_startFrame);
        // A track that would run past last is dropped, not shortened. With first 10, last 45 and
        // tracks of 20 frames, 10 to 29 is kept and 30 to 49 is not. When the planner leaves first
        // above last, the first track tried ends the loop.
        if (track->m_endFrame > last)
            break;
        frame = track->m_endFrame + 1;
        tracks.push_back(std::move(track));
    }
    if (withFinal)
        tracks.push_back(std::move(final));
    // Reached when the copy has neither an opening nor a final track and no whole track fitted: a
    // single track is then stretched or cut to the whole effect.
    if (tracks.empty())
    {
        std::unique_ptr<ObjectTrack> only = NewTrack(0);
        only->m_endFrame = length - 1;
        tracks.push_back(std::move(only));
    }
}

bool ZANMorvelinTrackEffect::PlanTrack(int index, const CopyState* previous, int& first, int& last,
                                       ObjectTrack& final)
{
    TrackList& tracks = m_tracks[static_cast<std::size_t>(index)];
    const int begin = GetBeginMode();
    const int n = static_cast<int>(m_tracks.size());
    if (begin == P::ms_begin_none)
    {
        // Staggers the entries over one typical journey: with a nominal length of 100 and 20
        // copies, copy 5 enters at frame 25. The product is taken in 64 bits so that it cannot
        // overflow an int.
        first = static_cast<int>(static_cast<long long>(GetNominalTrackLength()) * index / n);
    }
    else if (begin == P::ms_begin_previous && previous != nullptr && previous->m_visible)
    {
        std::unique_ptr<ObjectTrack> track = CreateTrack();
        InitialiseTrackFromPrevious(*track, *previous);
        first = track->m_endFrame + 1;
        tracks.push_back(std::move(track));
    }
    else
    {
        std::unique_ptr<ObjectTrack> track = NewTrack(0);
        const int d = track->m_endFrame - track->m_startFrame;
        // Moves the track back so that frame 0 falls somewhere within it and the copy is already
        // under way. A span d of 30 and a k of -12 give -12 to 18, and the next track starts at
        // 19.
        const int k = m_random.GetRandomInt(-d, 0);
        track->m_startFrame += k;
        track->m_endFrame += k;
        first = track->m_endFrame + 1;
        tracks.push_back(std::move(track));
    }

    if (GetTrackProperties().m_trackFlags & P::ms_finish_none)
    {
        // Keeps the effect's last frame free of tracks so that the copy is gone by then; an
        // opening track that reaches it is cut one frame short.
        if (!tracks.empty() && tracks.back()->m_endFrame >= last)
            tracks.back()->m_endFrame = last - 1;
        --last;
        return false;
    }
    // Set up from frame 0 just to learn its span, then moved so that the effect ends during the
    // journey: last 99, d 30 and k -10 give 89 to 119, leaving frames up to 88 to fill. The max
    // with first keeps it behind a long opening track, even if it then lies after the effect.
    final.m_startFrame = 0;
    InitialiseTrack(final);
    const int d = final.m_endFrame - final.m_startFrame;
    const int k = m_random.GetRandomInt(-d, 0);
    final.m_startFrame = std::max(last + k, first);
    final.m_endFrame = final.m_startFrame + d;
    last = final.m_startFrame - 1;
    return true;
}

bool ZANMorvelinTrackEffect::PlanLoopingTrack(int index, const CopyState* previous, int& first,
                                              int& last, ObjectTrack& final)
{
    TrackList& tracks = m_tracks[static_cast<std::size_t>(index)];
    const int begin = GetBeginMode();
    const int n = static_cast<int>(m_tracks.size());
    if (begin == P::ms_begin_none)
    {
        first = static_cast<int>(static_cast<long long>(GetNominalTrackLength()) * index / n);
        --last;
        return false;
    }
    if (begin == P::ms_begin_previous && previous != nullptr && previous->m_visible)
    {
        std::unique_ptr<ObjectTrack> track = CreateTrack();
        InitialiseTrackFromPrevious(*track, *previous);
        int d = track->m_endFrame - track->m_startFrame;
        if (d > last)
        {
            // Squeezes a journey longer than the effect into its length and scales the part
            // already travelled alike. With last 49, a track from -40 to 60 becomes -19 to 30.
            // Here d is above last and so above 0, which makes the division valid.
            track->m_startFrame =
                static_cast<int>(static_cast<long long>(track->m_startFrame) * last / d);
            track->m_endFrame = last + track->m_startFrame;
            d = last;
        }
        first = track->m_endFrame + 1;
        final.CopyFrom(*track);
        final.m_startFrame = first;
        final.m_endFrame = first + d;
        last = first - 1;
        tracks.push_back(std::move(track));
        return true;
    }
    std::unique_ptr<ObjectTrack> track = NewTrack(0);
    // The cap keeps the opening track and its repeat, one effect length later, from overlapping.
    if (track->m_endFrame > last)
        track->m_endFrame = last;
    const int d = track->m_endFrame - track->m_startFrame;
    const int k = m_random.GetRandomInt(-d, 0);
    track->m_startFrame += k;
    track->m_endFrame += k;
    first = track->m_endFrame + 1;
    // The closing track is the opening one moved on by the effect's length, so the loop joins.
    // With 100 frames, -12 to 18 returns as 88 to 118: frame 99 is 11 frames into the journey and
    // frame 0 is 12.
    final.CopyFrom(*track);
    final.m_startFrame += last + 1;
    final.m_endFrame += last + 1;
    last = final.m_startFrame - 1;
    tracks.push_back(std::move(track));
    return true;
}

void ZANMorvelinTrackEffect::ComputeCopies(std::vector<CopyState>& copies, int frame, int)
{
    // Entries of copies beyond the planned tracks are left as they are.
    const std::size_t n = std::min(copies.size(), m_tracks.size());
    for (std::size_t j = 0; j < n; ++j)
    {
        if (const ObjectTrack* track = FindTrack(m_tracks[j], frame))
            ComputeCopy(*track, frame, copies[j], static_cast<int>(j));
        else
            copies[j].m_visible = false;
    }
}
