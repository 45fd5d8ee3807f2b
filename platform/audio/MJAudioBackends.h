#pragma once
// Makers of the back-ends behind MJAudioWaveOut::Create (private to the layer).

#include "platform/audio/MJAudioWaveOut.h"

std::unique_ptr<MJAudioWaveOut> MJAudioCreateNullDevice();
std::unique_ptr<MJAudioWaveOut> MJAudioCreateFileDevice(const std::string& path);
// Null when the layer was built without ALSA.
std::unique_ptr<MJAudioWaveOut> MJAudioCreateAlsaDevice(const std::string& pcmName);
// Number of sound cards ALSA knows.
int MJAudioAlsaCardCount();
