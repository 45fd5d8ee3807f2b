#pragma once
// Messages of the outside sound libraries. ALSA prints its own error lines on
// standard error (a machine without a MIDI sequencer gets one each time the
// sequencer is looked for); the layer takes them instead and passes each, as
// one line ending in a line feed, to the program's trace handler. Without a
// handler they are dropped.

#include <string>

using MJAudioTraceHandler = void (*)(const std::string& line);

// The handler from now on (null: none). Safe from any thread.
void MJAudioSetTraceHandler(MJAudioTraceHandler handler);
MJAudioTraceHandler MJAudioGetTraceHandler();
