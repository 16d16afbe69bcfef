/*
 * Records voice state under its own indices and, once a real device is installed, forwards calls
 * to that device's voices. Install replays the recorded state, so callers keep the same indices
 * before and after it. Both overloads of Find guard the calls on existing voices, turning unknown
 * or released ones into no-ops or false.
 */
#include "platform/audio/DeferredAudioDevice.h"

namespace om {

DeferredAudioDevice::Voice* DeferredAudioDevice::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices.size()) || !voices[voice].live)
        return nullptr;
    return &voices[voice];
}

const DeferredAudioDevice::Voice* DeferredAudioDevice::Find(int voice) const {
    // The cast only shares the lookup; the other overload modifies nothing.
    return const_cast<DeferredAudioDevice*>(this)->Find(voice);
}

void DeferredAudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // The first device stays for good; a later one is destroyed when this call returns.
    if (real || !device)
        return;
    real = std::move(device);
    for (Voice& v : voices) {
        if (!v.live)
            continue;
        // The two numberings can differ: if voice 0 was released before Install, voice 1 may
        // become the real device's voice 0.
        v.real = real->CreateVoice(v.clip, v.loop);
        // The voice keeps real at -1, so later calls still update its flags but are not forwarded.
        if (v.real < 0)
            continue;
        real->SetVolume(v.real, v.volume);
        if (v.playing) {
            // Play must come before Pause, since a device may ignore a pause on a voice that is
            // not playing, as LoggingAudioDevice does.
            real->Play(v.real);
            if (v.paused)
                real->Pause(v.real);
        }
    }
}

int DeferredAudioDevice::CreateVoice(const std::string& clip, bool loop) {
    Voice v{clip, loop};
    if (real) {
        v.real = real->CreateVoice(clip, loop);
        // Nothing has been stored yet, so a failed load uses up no index.
        if (v.real < 0)
            return -1;
    }
    voices.push_back(v);
    return static_cast<int>(voices.size()) - 1;
}

void DeferredAudioDevice::ReleaseVoice(int voice) {
    Voice* v = Find(voice);
    if (!v)
        return;
    if (real && v->real >= 0)
        real->ReleaseVoice(v->real);
    // The slot remains so that other indices hold, and a second release finds no live voice.
    v->live = false;
}

void DeferredAudioDevice::Play(int voice) {
    Voice* v = Find(voice);
    if (!v)
        return;
    v->playing = true;
    v->paused = false;
    if (real && v->real >= 0)
        real->Play(v->real);
}

void DeferredAudioDevice::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v)
        return;
    if (v->playing)
        v->paused = true;
    if (real && v->real >= 0)
        real->Pause(v->real);
}

void DeferredAudioDevice::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v)
        return;
    v->playing = false;
    v->paused = false;
    if (real && v->real >= 0)
        real->Stop(v->real);
}

void DeferredAudioDevice::SetVolume(int voice, float volume) {
    Voice* v = Find(voice);
    if (!v)
        return;
    v->volume = volume;
    if (real && v->real >= 0)
        real->SetVolume(v->real, volume);
}

bool DeferredAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (!v)
        return false;
    // The real device decides once installed, because a clip that runs out there does not clear
    // the flags kept here.
    if (real)
        return v->real >= 0 && real->IsPlaying(v->real);
    return v->playing && !v->paused;
}

bool DeferredAudioDevice::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    if (!v)
        return false;
    if (real)
        return v->real >= 0 && real->IsPaused(v->real);
    return v->paused;
}

}  // namespace om
