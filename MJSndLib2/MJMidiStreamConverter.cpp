/*
 * Turns a standard MIDI file image into stream buffers of 12-byte events, merging the tracks in
 * tick order. Init checks the file and finds the tracks, Rewind sets up a pass, and
 * FillStreamBuffer then reads event by event and lets AppendEvent write, pass over or refuse each
 * one; a refused event is held for the next buffer. Times are counted from the last tempo change,
 * kept as m_tempoTick and m_tempoMs. The image is not copied and must outlive the converter's use.
 * ComputePlayLength uses up the tracks, so a Rewind has to follow it.
 */
#include "MJSndLib2/MJMidiStreamConverter.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t TrackEnded = 0x01;

uint32_t ReadBE32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t ReadBE16(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 8) | p[1];
}

void PutLE32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// For a 0xFF event ReadTrackEvent puts the meta type in m_data[0].
bool IsEndOfTrack(const MJMidiStreamConverter::Event& event)
{
    return event.m_status == 0xFF && event.m_data[0] == 0x2F;
}

bool IsTempo(const MJMidiStreamConverter::Event& event)
{
    return event.m_status == 0xFF && event.m_data[0] == 0x51;
}

// Times and ticks beyond 32 bits (a file may hold deltas and tempos whose
// product is far beyond any real play) stay at the largest value.
uint32_t Saturated(double value)
{
    // The test comes before the cast because converting a double that does not fit in 32 bits is
    // undefined.
    return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

uint32_t SaturatedSum(uint32_t a, uint32_t b)
{
    return b > 0xFFFFFFFFu - a ? 0xFFFFFFFFu : a + b;
}

// Microseconds per quarter note, highest byte first: 07 A1 20 is 500000. A payload that is too
// short answers 0, which callers take as no tempo at all.
uint32_t TempoOf(const MJMidiStreamConverter::Event& event)
{
    if (event.m_payload.size() < 3)
        return 0;
    return (static_cast<uint32_t>(event.m_payload[0]) << 16) |
           (static_cast<uint32_t>(event.m_payload[1]) << 8) | event.m_payload[2];
}
} // namespace

bool MJMidiStreamConverter::Init(const uint8_t* data, uint32_t size)
{
    m_fileData = data;
    m_fileSize = size;
    m_currentTick = m_startMs = m_tempoTick = m_tempoMs = 0;
    m_division = m_format = 0;
    m_endMs = 0xFFFFFFFF;
    m_seeking = false;
    m_smpte = false;
    m_tracks.clear();
    // 14 bytes are the 8-byte chunk head and the smallest header of 6; this also keeps size - 8
    // below from wrapping.
    if (!data || size < 14 || std::memcmp(data, "MThd", 4) != 0)
        return false;
    uint32_t headerLength = ReadBE32(data + 4);
    if (headerLength < 6 || headerLength > size - 8)
        return false;
    m_format = ReadBE16(data + 8);
    uint32_t trackCount = ReadBE16(data + 10);
    uint32_t division = ReadBE16(data + 12);
    // With the top bit set, 0xE728 means 25 frames per second (0xE7 is -25) of 40 ticks each, so
    // m_division becomes 1000 ticks per second.
    if (division & 0x8000)
    {
        // SMPTE: frames per second (negative in the high byte) and ticks per frame.
        int fps = -static_cast<int8_t>(division >> 8);
        uint32_t ticksPerFrame = division & 0xFF;
        if (ticksPerFrame == 0 || (fps != 24 && fps != 25 && fps != 29 && fps != 30))
            return false;
        m_smpte = true;
        // A rate of 29 stands for 29.97: with 40 ticks per frame that is 1198.8, rounded to 1199.
        m_division = fps == 29 ? static_cast<uint32_t>(std::lround(29.97 * ticksPerFrame))
                               : static_cast<uint32_t>(fps) * ticksPerFrame;
    }
    else
        m_division = division;
    if (m_division == 0)
        return false; // every time in the file would divide by it
    m_tempo = InitialTempo();
    // The ticks in about 60 ms, which bounds the time one buffer covers: division 480 at tempo
    // 500000 gives 57.
    m_ticksPerBuffer = static_cast<uint32_t>(60000ull * m_division / m_tempo);
    m_tracks.resize(trackCount);
    // Steps over the length the header announces, so a header longer than 6 bytes is accepted.
    uint32_t position = 8 + headerLength;
    for (Track& track : m_tracks)
    {
        // position never passes size, as the header length was checked and each track length is
        // cut to fit, so the subtraction cannot wrap. Each announced track must be there as an
        // MTrk chunk, or Init fails.
        if (size - position < 8 || std::memcmp(data + position, "MTrk", 4) != 0)
            return false;
        uint32_t length = ReadBE32(data + position + 4);
        position += 8;
        // A chunk that runs past the file ends where the file ends.
        if (length > size - position)
            length = size - position;
        track.m_length = length;
        track.m_start = data + position;
        ResetTrack(track);
        // Each track keeps the tick of its next unread event, so the first delta is read ahead
        // here. An empty track is already marked as ended.
        if (!(track.m_flags & TrackEnded) && !ReadNumber(track, track.m_nextTick))
            return false;
        position += length;
    }
    return true;
}

// Goes back to the first byte but does not read the first delta; the caller must do that before
// ChooseTrack can compare the track.
void MJMidiStreamConverter::ResetTrack(Track& track)
{
    track.m_remaining = track.m_length;
    track.m_current = track.m_start;
    track.m_flags = track.m_length == 0 ? TrackEnded : 0;
    track.m_runningStatus = 0;
    track.m_nextTick = 0;
}

bool MJMidiStreamConverter::ReadTrackByte(Track& track, uint8_t& byte)
{
    if (track.m_remaining == 0)
        return false;
    byte = *track.m_current++;
    --track.m_remaining;
    return true;
}

// Seven bits per byte, highest first, with the top bit meaning that more follow: 81 48 is 1 * 128
// + 72 = 200. Running out of bytes or a fourth byte that still asks for more ends the track.
bool MJMidiStreamConverter::ReadNumber(Track& track, uint32_t& value)
{
    if (track.m_flags & TrackEnded)
        return false;
    value = 0;
    uint8_t byte;
    // A number takes at most four bytes (28 bits); a longer one is damage.
    for (int count = 0; count < 4; ++count)
    {
        if (!ReadTrackByte(track, byte))
            break;
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    track.m_flags |= TrackEnded;
    return false;
}

// Reads one event and then the delta of the one after it, so m_nextTick is ready for ChooseTrack.
// False means damage or a track with nothing left.
bool MJMidiStreamConverter::ReadTrackEvent(Track& track, Event& event)
{
    event = Event();
    if ((track.m_flags & TrackEnded) || track.m_remaining == 0)
        return false;
    uint8_t byte = 0;
    ReadTrackByte(track, byte);
    // Asked before bytes are taken; too few left marks the track as ended, so a cut-off event is
    // not read past the chunk.
    auto needs = [&track](uint32_t count)
    {
        if (track.m_remaining >= count)
            return true;
        track.m_flags |= TrackEnded;
        return false;
    };
    if (byte < 0x80 || byte < 0xF0)
    {
        uint8_t status = byte;
        if (byte < 0x80)
        {
            // A data byte in place of a status repeats the last channel status: after 90 3C 64,
            // the bytes 3E 64 are another note on. Without an earlier status the event cannot be
            // read.
            if (track.m_runningStatus == 0)
                return false;
            status = track.m_runningStatus;
            event.m_data[0] = byte;
        }
        else
        {
            track.m_runningStatus = status;
            if (!needs(1))
                return false;
            ReadTrackByte(track, event.m_data[0]);
        }
        event.m_status = status;
        event.m_length = 2;
        // Statuses 0xC0 to 0xDF, program change and channel pressure, carry one data byte; the
        // other channel messages carry two.
        if (status < 0xC0 || status >= 0xE0)
        {
            if (!needs(1))
                return false;
            ReadTrackByte(track, event.m_data[1]);
            event.m_length = 3;
        }
    }
    else if (byte == 0xF0 || byte == 0xF7 || byte == 0xFF)
    {
        event.m_status = byte;
        if (byte == 0xFF)
        {
            if (!needs(1))
                return false;
            ReadTrackByte(track, event.m_data[0]);
        }
        uint32_t length = 0;
        if (!ReadNumber(track, length) || !needs(length))
            return false;
        event.m_length = length;
        event.m_payload.assign(track.m_current, track.m_current + length);
        track.m_current += length;
        track.m_remaining -= length;
    }
    else
        return false; // system common and real-time bytes have no place in a file
    event.m_tick = track.m_nextTick;
    // No delta follows the end of a track. Any other event must have one after it, so a track that
    // just runs out without this event is reported as damaged.
    if (IsEndOfTrack(event))
    {
        track.m_flags |= TrackEnded;
        return true;
    }
    uint32_t delta = 0;
    if (!ReadNumber(track, delta))
        return false;
    track.m_nextTick = SaturatedSum(track.m_nextTick, delta);
    return true;
}

MJMidiStreamConverter::Track* MJMidiStreamConverter::ChooseTrack()
{
    Track* chosen = nullptr;
    for (Track& track : m_tracks)
    {
        // The strict comparison keeps the earlier track on equal ticks, so events of the same tick
        // come out in track order. Null means that all tracks have ended.
        if (!(track.m_flags & TrackEnded) && (!chosen || track.m_nextTick < chosen->m_nextTick))
            chosen = &track;
    }
    return chosen;
}

uint32_t MJMidiStreamConverter::Ms(uint32_t ticks) const
{
    // With division 480 and tempo 500000, 480 ticks are 480 * 500000 / 480000 = 500 ms. The
    // product is formed as a double because it can exceed 32 bits.
    return Saturated(static_cast<double>(ticks) * m_tempo /
                     (static_cast<double>(m_division) * 1000.0));
}

// Adds up stretches of constant tempo. With division 480, 480 ticks at 500000 and then 960 at
// 250000 give 500 + 500 = 1000 ms. End-of-track ticks count too, so silence at the end belongs to
// the length. A damaged track makes the answer 0.
uint32_t MJMidiStreamConverter::ComputePlayLength()
{
    uint32_t total = 0;
    m_tempo = InitialTempo();
    uint32_t lastTempoTick = 0;
    uint32_t latest = 0;
    Event event;
    while (Track* track = ChooseTrack())
    {
        if (!ReadTrackEvent(*track, event))
            return 0;
        if (event.m_tick > latest)
            latest = event.m_tick;
        if (IsTempo(event) && !m_smpte && TempoOf(event) != 0)
        {
            total = SaturatedSum(total, Ms(latest - lastTempoTick));
            lastTempoTick = latest;
            m_tempo = TempoOf(event);
        }
    }
    return SaturatedSum(total, Ms(latest - lastTempoTick));
}

void MJMidiStreamConverter::Rewind(uint32_t startMs)
{
    for (Track& track : m_tracks)
    {
        ResetTrack(track);
        if (!(track.m_flags & TrackEnded))
            ReadNumber(track, track.m_nextTick);
    }
    m_currentTick = m_tempoTick = m_tempoMs = m_currentMs = 0;
    m_startMs = startMs;
    // Seeking lasts until AppendEvent meets the first event at or after the start; a start of 0
    // needs none.
    m_seeking = startMs != 0;
    // Every pass starts at the file's opening tempo, and tells the stream so.
    m_tempo = InitialTempo();
    m_ticksPerBuffer = static_cast<uint32_t>(60000ull * m_division / m_tempo);
    m_writeTempo = true;
}

bool MJMidiStreamConverter::Write(MJMidiStreamBuffer& buffer, uint32_t delta, uint32_t word)
{
    // An event goes in whole or not at all, so a full buffer still ends on an event boundary.
    if (buffer.m_maxLength - buffer.m_bytesWritten < 12)
        return false;
    uint8_t* at = buffer.m_data.data() + buffer.m_startOffset + buffer.m_bytesWritten;
    PutLE32(at, delta);
    PutLE32(at + 4, 0);
    PutLE32(at + 8, word);
    buffer.m_bytesWritten += 12;
    return true;
}

int MJMidiStreamConverter::FillStreamBuffer(bool reset, MJMidiStreamBuffer& buffer)
{
    buffer.m_bytesWritten = 0;
    // The caller must have given the buffer its storage, since Write does not grow it.
    if (buffer.m_data.size() < buffer.m_startOffset + buffer.m_maxLength)
        return eResultStuck;
    // Clears the end, fault and held event of the last pass. It does not move the tracks, so
    // Rewind has to come before it.
    if (reset)
    {
        m_held = Event();
        m_done = m_stuck = m_isHeld = false;
    }
    else if (m_done)
        return eResultDone;
    if (m_stuck)
        return eResultWasStuck;
    if (m_writeTempo)
    {
        Write(buffer, 0, (MJAudioMidiStream::TypeTempo << 24) | m_tempo);
        buffer.m_startTick = m_currentTick;
        m_writeTempo = false;
    }
    // The held event goes first, as its tick is no later than those still unread. If it is refused
    // again it stays held.
    if (m_isHeld)
    {
        m_isHeld = false;
        if (!IsEndOfTrack(m_held))
        {
            uint32_t heldMs = SaturatedSum(m_tempoMs, Ms(m_held.m_tick - m_tempoTick));
            if (AppendEvent(m_held, buffer, heldMs) == eResultFull)
            {
                m_isHeld = true;
                return eResultOK;
            }
        }
    }
    Event event;
    for (;;)
    {
        m_currentMs = SaturatedSum(m_tempoMs, Ms(m_currentTick - m_tempoTick));
        Track* track = ChooseTrack();
        if (!track)
        {
            // Answers OK so that this buffer is still played; the next call without a reset
            // answers done.
            m_done = true;
            return eResultOK;
        }
        if (!ReadTrackEvent(*track, event))
        {
            // What this fill wrote still plays; the next fill reports the fault.
            m_stuck = true;
            return buffer.m_bytesWritten > 0 ? eResultOK : eResultStuck;
        }
        // One track's end is not the end of the music, so the others go on.
        if (IsEndOfTrack(event))
            continue;
        // If the tempo became 250000 at tick 480 and 500 ms, with division 480, an event at tick
        // 960 falls at 500 + 250 = 750 ms.
        uint32_t eventMs = SaturatedSum(m_tempoMs, Ms(event.m_tick - m_tempoTick));
        if (eventMs > m_endMs)
        {
            // The conversion ends before the first event after the end; the
            // events already in the buffer are played.
            m_done = true;
            return buffer.m_bytesWritten > 0 ? eResultOK : eResultDone;
        }
        int result = AppendEvent(event, buffer, eventMs);
        if (result == eResultFull)
        {
            // AppendEvent clears a payload only when it has used the event, so a refused one can
            // be held whole.
            m_held = std::move(event);
            m_isHeld = true;
            return eResultOK;
        }
    }
}

// Full means that the event was not used and must be offered again; the other results mean it is
// dealt with.
int MJMidiStreamConverter::AppendEvent(Event& event, MJMidiStreamBuffer& buffer, uint32_t eventMs)
{
    if (buffer.m_bytesWritten == 0)
        buffer.m_startTick = m_currentTick;
    // Time limit of a buffer: with a limit of 57 ticks and a start at 0, a current tick of 60 sets
    // m_timeUp and lets this event in, and the next event is refused.
    if (m_currentTick - buffer.m_startTick > m_ticksPerBuffer)
    {
        if (buffer.m_timeUp)
        {
            buffer.m_timeUp = false;
            return eResultFull;
        }
        buffer.m_timeUp = true;
    }
    // Passed-over events go out at once; the first event at or after the start
    // is delayed by the time from the start to it.
    uint32_t delta = event.m_tick - m_currentTick;
    bool seekingHere = false;
    if (m_seeking)
    {
        if (eventMs >= m_startMs)
        {
            m_seeking = false;
            // The start time as a tick, counted from the last tempo change: start 750 ms, tempo
            // 500000 since tick 480 and 500 ms, division 480 give 480 + 240 = 720, so an event at
            // tick 800 waits 80 ticks. Tempo changes passed while seeking lie before the start, so
            // m_startMs - m_tempoMs does not wrap.
            uint32_t startTick =
                SaturatedSum(m_tempoTick, Saturated(static_cast<double>(m_startMs - m_tempoMs) *
                                                    m_division * 1000.0 / m_tempo));
            delta = event.m_tick > startTick ? event.m_tick - startTick : 0;
        }
        else
        {
            seekingHere = true;
            delta = 0;
        }
    }
    if (event.m_status < 0xF0)
    {
        // Of the channel events before the start, only program changes are sent, so that the music
        // begins with the right instruments. Tempo changes are handled further down and go out as
        // well.
        if (seekingHere && (event.m_status & 0xF0) != 0xC0)
        {
            m_currentTick = event.m_tick;
            return eResultOK;
        }
        // Status in the lowest byte, then the data bytes: 90 3C 64 becomes 0x00643C90.
        uint32_t word = event.m_status | (static_cast<uint32_t>(event.m_data[0]) << 8);
        if (event.m_length == 3)
            word |= static_cast<uint32_t>(event.m_data[1]) << 16;
        // Controller 7 is the channel volume; its events also ask the stream for a callback.
        if ((event.m_status & 0xF0) == 0xB0 && event.m_data[0] == 7)
            word |= MJAudioMidiStream::EventCallback;
        if (!Write(buffer, delta, word))
            return eResultFull;
        // Moved only after the write succeeded; otherwise a held event would be measured from its
        // own tick and get a delta of 0.
        m_currentTick = event.m_tick;
        return eResultOK;
    }
    if (event.m_status == 0xF0 || event.m_status == 0xF7)
    {
        m_currentTick = event.m_tick;
        event.m_payload.clear();
        return eResultOK;
    }
    if (!IsTempo(event) || m_smpte || TempoOf(event) == 0)
    {
        // Frame-timed files keep their speed; a tempo of 0 means nothing.
        m_currentTick = event.m_tick;
        event.m_payload.clear();
        return eResultMetaPassed;
    }
    uint32_t tempo = TempoOf(event);
    if (!Write(buffer, delta, (MJAudioMidiStream::TypeTempo << 24) | tempo))
        return eResultFull;
    m_currentTick = event.m_tick;
    // The new tempo counts from here. eventMs was worked out with the old tempo, so it is the
    // right time for this tick, and later times add only the ticks after it. The buffer limit
    // follows: division 480 at tempo 250000 gives 115 ticks.
    m_tempoTick = m_currentTick;
    m_tempoMs = eventMs;
    m_tempo = tempo;
    m_ticksPerBuffer = static_cast<uint32_t>(60000ull * m_division / m_tempo);
    event.m_payload.clear();
    return eResultOK;
}
