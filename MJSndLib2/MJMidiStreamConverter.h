#pragma once
// Turns a standard MIDI file into stream events: the tracks are read as the
// buffers are filled, merged by tick (on equal ticks the earlier track first)
// and written as 12-byte events (delta ticks, stream identifier 0, event word)
// into buffers that close after a little over 60 ms of music or when full.
// It also works out the play length and plays a range: events before the
// start are passed over (keeping program changes and tempo, written with no
// delay) and the conversion ends at the last event not after the end.
//
// Timing: ticks per quarter note at the file's tempo, 500000 µs per quarter
// note until a tempo event says otherwise; a file timed in SMPTE frames is
// played at its frames per second (its tempo events do not apply).

#include "platform/audio/MJAudioMidiStream.h"

#include <cstdint>
#include <vector>

// One of the player's four stream buffers.
struct MJMidiStreamBuffer
{
    static constexpr uint32_t Size = 1024;

    MJAudioMidiBuffer m_header;
    std::vector<uint8_t> m_data; // Size bytes while a play holds it
    uint32_t m_startOffset = 0;
    uint32_t m_maxLength = Size;
    uint32_t m_bytesWritten = 0;
    uint32_t m_startTick = 0;
    bool m_timeUp = false;
};

class MJMidiStreamConverter
{
public:
    enum eResult
    {
        eResultOK = 0,
        eResultStuck = -101,
        eResultWasStuck = -102,
        eResultDone = -103,
        eResultFull = -104,
        eResultMetaPassed = -105
    };

    struct Track
    {
        uint32_t m_flags = 0; // bit 0: ended
        uint32_t m_length = 0;
        uint32_t m_remaining = 0;
        const uint8_t* m_start = nullptr;
        const uint8_t* m_current = nullptr;
        uint32_t m_nextTick = 0;
        uint8_t m_runningStatus = 0;
    };

    struct Event
    {
        uint32_t m_tick = 0;
        uint8_t m_status = 0;
        uint8_t m_data[2] = {0, 0}; // for a meta event the first is its type
        uint32_t m_length = 0;
        std::vector<uint8_t> m_payload; // system-exclusive and meta data
    };

    // Reads the header and the track chunks; false for data that is not a
    // standard MIDI file, a division of 0 or an SMPTE division it cannot play.
    bool Init(const uint8_t* data, uint32_t size);
    // Milliseconds from tick 0 to the latest event; consumes the tracks (a
    // Rewind must follow). 0 when an event cannot be read.
    uint32_t ComputePlayLength();
    // Every track back to its start; the next fill begins at startMs.
    void Rewind(uint32_t startMs);
    void SetEndMs(uint32_t endMs) { m_endMs = endMs; }
    // Writes the next events into the buffer: eResultOK when it is ready to
    // queue (it may hold no event when the music has just ended), or one of
    // the failure results when it holds nothing to play.
    int FillStreamBuffer(bool reset, MJMidiStreamBuffer& buffer);

    // The time division the stream must use.
    uint32_t GetDivision() const { return m_division; }
    uint32_t GetTrackCount() const { return static_cast<uint32_t>(m_tracks.size()); }
    uint32_t GetTempo() const { return m_tempo; }

    static bool ReadTrackByte(Track& track, uint8_t& byte);
    static bool ReadNumber(Track& track, uint32_t& value);
    static bool ReadTrackEvent(Track& track, Event& event);

private:
    Track* ChooseTrack();
    uint32_t Ms(uint32_t ticks) const;
    int AppendEvent(Event& event, MJMidiStreamBuffer& buffer, uint32_t eventMs);
    bool Write(MJMidiStreamBuffer& buffer, uint32_t delta, uint32_t word);
    void ResetTrack(Track& track);
    uint32_t InitialTempo() const { return m_smpte ? 1000000 : MJAudioMidiStream::DefaultTempo; }

    const uint8_t* m_fileData = nullptr;
    uint32_t m_fileSize = 0;
    uint32_t m_division = 0;
    uint32_t m_format = 0;
    bool m_smpte = false;
    std::vector<Track> m_tracks;
    uint32_t m_currentTick = 0;
    uint32_t m_currentMs = 0;
    uint32_t m_startMs = 0;
    uint32_t m_endMs = 0xFFFFFFFF;
    bool m_seeking = false;
    uint32_t m_ticksPerBuffer = 0;
    uint32_t m_tempo = MJAudioMidiStream::DefaultTempo;
    uint32_t m_tempoTick = 0;
    uint32_t m_tempoMs = 0;
    bool m_writeTempo = false; // a pass starts by telling the stream its tempo
    Event m_held;
    bool m_done = false;
    bool m_stuck = false;
    bool m_isHeld = false;
};
