#include "MJSndLib2/MJSoundManager.h"

MJSoundManager::~MJSoundManager() = default;

void MJSoundManager::WavePrePlay(MJWavePlayer*) {}

void MJSoundManager::WavePrePlay(MJWaveChannel*) {}

void MJSoundManager::WaveStopped(MJWavePlayer*) {}

void MJSoundManager::WaveStopped(MJWaveChannel*) {}

void MJSoundManager::MidiPrePlay(MJMidiPlayer*) {}

void MJSoundManager::MidiStopped(MJMidiPlayer*) {}

void MJSoundManager::CDAudioPrePlay(MJAudioCDPlayer*) {}

void MJSoundManager::CDAudioStopped(MJAudioCDPlayer*) {}
