#pragma once
// The system's beep: a refused key or command sounds it. The desktop back-end
// plays it; every beep is counted, so that tests can see one was given.

namespace MJBeepSound
{
constexpr unsigned Simple = 0xFFFFFFFFu;
constexpr unsigned Ok = 0x00;
constexpr unsigned Hand = 0x10;
constexpr unsigned Question = 0x20;
constexpr unsigned Exclamation = 0x30;
constexpr unsigned Asterisk = 0x40;
} // namespace MJBeepSound

void MJMessageBeep(unsigned sound = MJBeepSound::Simple);
// How many beeps were given since the program started.
unsigned MJGetMessageBeepCount();
// The sound of the last beep (MJBeepSound::Simple before the first).
unsigned MJGetLastMessageBeep();
