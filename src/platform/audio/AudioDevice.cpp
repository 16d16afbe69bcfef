/*
 * Simulates audio playback purely as bookkeeping, with no sound produced. CreateVoice hands out an
 * index into the voice list, and the other calls use that index to change or read the voice's
 * flags and volume. Out-of-range indices, including the -1 of a failed creation, are ignored or
 * answered with a default.
 */
#include "platform/audio/AudioDevice.h"

namespace om {

int LoggingAudioDevice::CreateVoice(const std::string& clip, bool loop) {
    voices.push_back(Voice{clip, loop});
    return static_cast<int>(voices.size()) - 1;
}

void LoggingAudioDevice::ReleaseVoice(int voice) {
    // The entry stays in the list, since erasing it would shift the indices held for later voices.
    if (voice >= 0 && voice < static_cast<int>(voices.size()))
        voices[voice].live = false;
}

void LoggingAudioDevice::Play(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices.size()))
        return;
    Voice& v = voices[voice];
    v.playing = true;
    v.paused = false;
    played.push_back(v.clip);
}

void LoggingAudioDevice::Pause(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices.size()))
        return;
    // A paused voice keeps its playing flag, and IsPlaying subtracts the pause; pausing a stopped
    // voice changes nothing.
    if (voices[voice].playing)
        voices[voice].paused = true;
}

void LoggingAudioDevice::Stop(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices.size()))
        return;
    voices[voice].playing = false;
    voices[voice].paused = false;
}

void LoggingAudioDevice::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(voices.size()))
        voices[voice].volume = volume;
}

bool LoggingAudioDevice::IsPlaying(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].playing &&
           !voices[voice].paused;
}

bool LoggingAudioDevice::IsPaused(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].paused;
}

float LoggingAudioDevice::Volume(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices.size()) ? voices[voice].volume : 0.0f;
}

float LoggingAudioDevice::ClipVolume(const std::string& clip) const {
    // When several live voices share a clip, the one created first answers.
    for (const Voice& v : voices) {
        if (v.live && v.clip == clip)
            return v.volume;
    }
    return -1.0f;
}

}  // namespace om
