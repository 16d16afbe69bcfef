/*
 * Keeps the playback state of one voice and adds the playing voices together into an output
 * buffer. Play, Pause, Stop and SetVolume only change fields; MixVoices reads them, moves position
 * on by the bytes it used and clears isPlaying when a one-shot ends. Callers must keep the two
 * sides from running at once.
 */
#include "platform/backend/sdl/MixVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace om {

void MixVoice::Play(const uint8_t* clip, size_t bytes, SDL_RWops* from, uint64_t at) {
    // The arguments are ignored when resuming, so clip and position stay as they were. Only Stop,
    // or running out, lets a later Play start from the beginning.
    if (IsPaused()) {
        isPaused = false;
        return;
    }
    samples = clip;
    file = from;
    fileAt = at;
    size = bytes;
    position = 0;
    isPlaying = (clip || from) && bytes > 0;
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
    // Half volume gives 0.5 * 128 = 64.
    volume = static_cast<int>(
        std::lround(std::clamp(level, 0.0f, 1.0f) * static_cast<float>(SDL_MIX_MAXVOLUME)));
}

void MixVoices(std::vector<MixVoice>& voices, SDL_AudioFormat format, uint8_t silence, uint8_t* out,
               size_t bytes) {
    std::memset(out, silence, bytes);
    uint8_t read[4096];  // a whole number of frames of any format
    for (MixVoice& v : voices) {
        // A size of 0 must not get through: n would be 0 and a looping voice would never fill the
        // buffer.
        if (!v.IsPlaying() || (!v.samples && !v.file) || v.size == 0)
            continue;
        size_t done = 0;
        while (done < bytes) {
            size_t n = std::min(bytes - done, v.size - v.position);
            const uint8_t* from = v.samples ? v.samples + v.position : read;
            if (!v.samples) {
                n = std::min(n, sizeof read);
                // The seek comes before each read because voices of the same clip can share one
                // stream and move its position.
                if (SDL_RWseek(v.file, static_cast<Sint64>(v.fileAt + v.position), RW_SEEK_SET) <
                        0 ||
                    SDL_RWread(v.file, read, 1, n) != n) {
                    v.Stop();
                    break;
                }
            }
            SDL_MixAudioFormat(out + done, from, format, static_cast<Uint32>(n), v.volume);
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
