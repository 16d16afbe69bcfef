/*
 * Plays several clips at once into a single sound buffer. Play, Pause and Stop set a voice's
 * state, and MixVoices adds the playing voices to the buffer and moves their positions on. A voice
 * keeps a pointer to the clip's bytes, which must stay valid while it plays.
 */
#include "platform/sdl/MixVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace om {

void MixVoice::Play(const uint8_t* clip, size_t bytes) {
    // A paused voice goes on from its old position, and the clip passed in is ignored.
    if (IsPaused()) {
        isPaused = false;
        return;
    }
    samples = clip;
    size = bytes;
    position = 0;
    isPlaying = clip && bytes > 0;
    isPaused = false;
}

void MixVoice::Pause() {
    if (isPlaying)
        isPaused = true;
}

void MixVoice::Stop() {
    isPlaying = false;
    isPaused = false;
    position = 0;
}

void MixVoice::SetVolume(float level) {
    volume = static_cast<int>(
        std::lround(std::clamp(level, 0.0f, 1.0f) * static_cast<float>(SDL_MIX_MAXVOLUME)));
}

void MixVoices(std::vector<MixVoice>& voices, SDL_AudioFormat format, uint8_t silence, uint8_t* out,
               size_t bytes) {
    std::memset(out, silence, bytes);
    for (MixVoice& v : voices) {
        if (!v.IsPlaying() || !v.samples || v.size == 0)
            continue;
        size_t done = 0;
        while (done < bytes) {
            // A looping clip of 100 bytes, begun at 0, fills 250 bytes as 100, 100 and 50, and
            // leaves the position at 50.
            const size_t n = std::min(bytes - done, v.size - v.position);
            SDL_MixAudioFormat(out + done, v.samples + v.position, format, static_cast<Uint32>(n),
                               v.volume);
            done += n;
            v.position += n;
            if (v.position < v.size)
                continue;
            v.position = 0;
            if (!v.loop) {
                v.isPlaying = false;
                break;
            }
        }
    }
}

}  // namespace om
