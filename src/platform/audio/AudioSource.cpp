/*
 * Ties a component to one voice on the engine's audio device, created on Awake or on the first
 * Play, whichever comes first, and released on destruction. While the voice is -1, playback calls
 * do nothing and the queries answer false.
 */
#include "platform/audio/AudioSource.h"

#include <cstdio>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"

namespace om {

AudioSource::~AudioSource() {
    Engine* e = Engine::Current();
    if (voiceMade && voice >= 0 && e && e->Audio())
        e->Audio()->ReleaseVoice(voice);
}

void AudioSource::EnsureVoice() {
    if (voiceMade)
        return;
    // Set before the device is looked up, so creation is attempted once per source, even if it
    // yields no voice.
    voiceMade = true;
    Engine* e = Engine::Current();
    if (!e || !e->Audio())
        return;
    voice = e->Audio()->CreateVoice(clip, loop);
    if (voice >= 0)
        e->Audio()->SetVolume(voice, volume);
}

void AudioSource::Awake() {
    EnsureVoice();
}

void AudioSource::Play() {
    EnsureVoice();
    if (voice >= 0)
        Engine::Get().Audio()->Play(voice);
}

void AudioSource::Pause() {
    if (voice >= 0)
        Engine::Get().Audio()->Pause(voice);
}

void AudioSource::Stop() {
    if (voice >= 0)
        Engine::Get().Audio()->Stop(voice);
}

void AudioSource::SetVolume(float v) {
    // Remembered even without a voice, because EnsureVoice applies it on creation.
    volume = v;
    if (voice >= 0)
        Engine::Get().Audio()->SetVolume(voice, v);
}

bool AudioSource::IsPlaying() const {
    return voice >= 0 && Engine::Get().Audio()->IsPlaying(voice);
}

bool AudioSource::IsPaused() const {
    return voice >= 0 && Engine::Get().Audio()->IsPaused(voice);
}

std::string AudioSource::Report() const {
    char buf[96];
    // snprintf cuts a report that would overflow the buffer, so a very long clip name loses the
    // tail.
    std::snprintf(buf, sizeof buf, "clip=%s volume=%.2f%s", clip.c_str(), volume,
                  IsPlaying() ? " playing" : (IsPaused() ? " paused" : ""));
    return buf;
}

}  // namespace om
