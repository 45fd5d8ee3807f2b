#pragma once
// Makers of the back-ends behind MJAudioWaveOut::Create (private to the layer).

#include "platform/audio/MJAudioWaveOut.h"

#include <vector>

std::unique_ptr<MJAudioWaveOut> MJAudioCreateNullDevice();
std::unique_ptr<MJAudioWaveOut> MJAudioCreateFileDevice(const std::string& path);
// Null when the layer was built without ALSA.
std::unique_ptr<MJAudioWaveOut> MJAudioCreateAlsaDevice(const std::string& pcmName);
// Takes ALSA's error lines off standard error into the layer's trace
// handler; called before each use of ALSA (idempotent).
void MJAudioRouteAlsaMessages();
// Number of sound cards ALSA knows.
int MJAudioAlsaCardCount();
// The program's wave level (MJAudioMixer's wave-output gain), applied where
// samples leave for the device: answers data itself at full level, else
// scratch holding the scaled copy of its bytes (whole samples of the format).
const void* MJAudioApplyWaveLevel(const MJAudioFormat& format, const void* data, uint32_t bytes,
                                  std::vector<uint8_t>& scratch);
