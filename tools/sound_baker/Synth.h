#pragma once

#include <cstdint>
#include <vector>

#include "SoundRecipe.h"

namespace om::tools {

// Renders recipes into mono float samples at 44.1 kHz.
class Synth {
  public:
    static constexpr int kRate = 44100;

    // An effect: its tones mixed, then scaled so that the peak sits at the recipe's level.
    static std::vector<float> RenderClip(const Recipe& recipe);
    // A music loop of exactly its bars. Tails that ring past the end are folded onto the
    // start, as they would sound when the loop plays again, so the seam is continuous.
    static std::vector<float> RenderMusic(const Recipe& recipe);

    // Adds one tone, starting at sample `offset`; samples past the end wrap when `wrap`.
    static void AddTone(const Tone& tone, double freqScale, int64_t offset, uint32_t* noiseState,
                        bool wrap, std::vector<float>* out);
    // Scales to a peak of `peakDb` dBFS (a silent buffer stays silent).
    static void Normalise(double peakDb, std::vector<float>* samples);
    // The envelope level `t` seconds into a tone.
    static double Envelope(const Tone& tone, double t);
};

}  // namespace om::tools
