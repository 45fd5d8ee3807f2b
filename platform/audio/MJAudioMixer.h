#pragma once
// Volume controls of the sound lines the program plays on: wave output, the
// MIDI synthesizer and CD audio. The program's mixer is a gain inside the
// program (one device with a stereo line of each kind, each with one volume
// control, all at full level when the program starts), which the wave, MIDI
// and CD back-ends apply to what they play: the program never changes the
// volumes of the rest of the desktop, and nothing is left changed after it ends.
//
// The interface is a table of devices, lines found by component type, their
// controls and the controls' values (0 to 65535 per channel), so that callers
// search it the same way whichever mixer is installed; tests install one of
// their own.

#include <cstdint>
#include <memory>

class MJAudioMixer
{
public:
    static constexpr uint32_t ComponentSynthesizer = 0x1004;
    static constexpr uint32_t ComponentCompactDisc = 0x1005;
    static constexpr uint32_t ComponentWaveOut = 0x1008;
    static constexpr uint32_t ControlVolume = 0x50030001;
    static constexpr uint32_t FullLevel = 65535;

    struct Line
    {
        uint32_t m_id = 0;
        uint32_t m_channels = 0;
        uint32_t m_controls = 0;
    };
    struct Control
    {
        uint32_t m_id = 0;
        uint32_t m_type = 0;
    };

    virtual ~MJAudioMixer();

    virtual int GetDeviceCount() = 0;
    // The device's line of the component type; false when it has none.
    virtual bool GetLine(int device, uint32_t componentType, Line& line) = 0;
    // Writes at most room controls of the line, in order; count receives how
    // many were written. False when the line is unknown.
    virtual bool GetLineControls(int device, uint32_t lineId, Control* controls, uint32_t room,
                                 uint32_t& count) = 0;
    // Reads or writes the first channels values (at most 2) of the control.
    virtual bool GetValues(int device, uint32_t controlId, uint32_t channels, uint32_t* values) = 0;
    virtual bool SetValues(int device, uint32_t controlId, uint32_t channels,
                           const uint32_t* values) = 0;

    // The mixer the program uses: the in-process one unless a test installed another.
    static MJAudioMixer& Get();
    // Tests: installs a mixer of their own; null goes back to the in-process one.
    static void Install(std::unique_ptr<MJAudioMixer> mixer);

    // The in-process gain of a kind of sound, 0 to 65535 per side, which the
    // back-ends apply; full level for an unknown component type.
    static void GetGain(uint32_t componentType, uint32_t& left, uint32_t& right);
    // Puts the in-process levels back to full (tests).
    static void ResetGains();
};
