// The ALSA sequencer sink: a client with one output port connected to the
// first port of another client that takes MIDI (a hardware or software
// synthesizer). Without such a port the program has no MIDI device.

#include "platform/audio/MJAudioBackends.h"
#include "platform/audio/MJAudioMidiStream.h"

#include "platform/os/MJOSError.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace
{
// Both bits are needed: the sink reaches the port through a subscription, which a port with the
// write bit alone does not allow.
constexpr unsigned WantedCaps = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

// The first port of another client that accepts subscribed output.
bool FindDestination(snd_seq_t* seq, int& client, int& port)
{
    int self = snd_seq_client_id(seq);
    snd_seq_client_info_t* clientInfo;
    snd_seq_port_info_t* portInfo;
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    // -1 starts the search before the first client; each query then moves the same info object on
    // to the next one. Ports are walked the same way.
    snd_seq_client_info_set_client(clientInfo, -1);
    while (snd_seq_query_next_client(seq, clientInfo) >= 0)
    {
        int id = snd_seq_client_info_get_client(clientInfo);
        // The system client has ports for the timer and announcements, not a synthesizer.
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self)
            continue;
        snd_seq_port_info_set_client(portInfo, id);
        snd_seq_port_info_set_port(portInfo, -1);
        while (snd_seq_query_next_port(seq, portInfo) >= 0)
        {
            if ((snd_seq_port_info_get_capability(portInfo) & WantedCaps) == WantedCaps)
            {
                client = id;
                port = snd_seq_port_info_get_port(portInfo);
                return true;
            }
        }
    }
    return false;
}

class AlsaMidiSink final : public MJAudioMidiSink
{
public:
    ~AlsaMidiSink() override { Close(); }

    bool Open() override
    {
        MJAudioRouteAlsaMessages();
        if (snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0)
        {
            m_seq = nullptr;
            return MJOSError::Record("The MIDI sequencer cannot be opened", ENODEV);
        }
        snd_seq_set_client_name(m_seq, "Ondrel");
        int client = 0, port = 0;
        m_port = snd_seq_create_simple_port(
            m_seq, "Output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
            SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        // Each step needs the one before it, and a failure in any of them ends in Close, which
        // frees what was made so far. The destination is looked for anew, as ports may have come
        // or gone since the sink was created.
        if (m_port < 0 || !FindDestination(m_seq, client, port) ||
            snd_seq_connect_to(m_seq, m_port, client, port) < 0 ||
            snd_midi_event_new(1024, &m_encoder) < 0)
        {
            Close();
            return MJOSError::Record("No MIDI output port is available", ENODEV);
        }
        return true;
    }

    void Send(uint32_t, const uint8_t* bytes, uint32_t length) override
    {
        if (!m_seq || !m_encoder)
            return;
        // Forgets a message cut short in an earlier call, so its bytes do not mix with these.
        snd_midi_event_reset_encode(m_encoder);
        while (length > 0)
        {
            snd_seq_event_t event;
            snd_seq_ev_clear(&event);
            // One call makes at most one event and tells how many bytes it used: 90 3C 40 90 3E 40
            // takes two rounds of three bytes each.
            long used = snd_midi_event_encode(m_encoder, bytes, length, &event);
            if (used <= 0)
                break;
            bytes += used;
            length -= static_cast<uint32_t>(used);
            // The bytes were taken in without completing an event; the loop goes on with the rest.
            if (event.type == SND_SEQ_EVENT_NONE)
                continue;
            snd_seq_ev_set_source(&event, m_port);
            snd_seq_ev_set_subs(&event);
            // Direct events skip the sequencer's queues and are delivered on arrival: the timing
            // is the caller's, and the clock argument goes unused.
            snd_seq_ev_set_direct(&event);
            snd_seq_event_output_direct(m_seq, &event);
        }
    }

    // Each handle is cleared once freed, so Open's failure path and the destructor can both call
    // this. Closing the client also removes its port and connection.
    void Close() override
    {
        if (m_encoder)
            snd_midi_event_free(m_encoder);
        m_encoder = nullptr;
        if (m_seq)
            snd_seq_close(m_seq);
        m_seq = nullptr;
        m_port = -1;
    }

private:
    snd_seq_t* m_seq = nullptr;
    snd_midi_event_t* m_encoder = nullptr;
    int m_port = -1;
};
} // namespace

std::unique_ptr<MJAudioMidiSink> MJAudioCreateAlsaMidiSink()
{
    if (MJAudioAlsaMidiPortCount() == 0)
        return nullptr;
    return std::make_unique<AlsaMidiSink>();
}

int MJAudioAlsaMidiPortCount()
{
    snd_seq_t* seq = nullptr;
    MJAudioRouteAlsaMessages();
    // A short-lived client of its own does the counting, opened without blocking; where no
    // sequencer can be opened the count is 0.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0)
        return 0;
    int count = 0;
    int self = snd_seq_client_id(seq);
    snd_seq_client_info_t* clientInfo;
    snd_seq_port_info_t* portInfo;
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    snd_seq_client_info_set_client(clientInfo, -1);
    while (snd_seq_query_next_client(seq, clientInfo) >= 0)
    {
        int id = snd_seq_client_info_get_client(clientInfo);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self)
            continue;
        snd_seq_port_info_set_client(portInfo, id);
        snd_seq_port_info_set_port(portInfo, -1);
        while (snd_seq_query_next_port(seq, portInfo) >= 0)
        {
            // The same test as in FindDestination: were they to differ, a counted port could fail
            // to be found in Open.
            if ((snd_seq_port_info_get_capability(portInfo) & WantedCaps) == WantedCaps)
                ++count;
        }
    }
    snd_seq_close(seq);
    return count;
}
