/*
 * Renders recipes by adding tones into one buffer. RenderClip and RenderMusic work out the start
 * and length of the tones, size the buffer and call AddTone, which runs oscillator, filter and
 * envelope sample by sample. Normalise comes last, because overlapping tones can add up to any
 * peak. One noise state, seeded from the recipe, passes through the tones in order, so a change to
 * one noise tone alters the noise of those after it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace om::tools {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the step of a square or saw wave over one sample on either side of it, which keeps
// the upper harmonics from folding back as whistles.
double PolyBlep(double t, double dt) {
    // `t` is the phase since the step and `dt` the phase covered per sample. The correction rises
    // from -1 to 0 after the step and from 0 to 1 before it; with dt = 0.01, t = 0.005 gives
    // -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double NextNoise(uint32_t* state) {
    // xorshift32: the same sequence on every machine.
    uint32_t x = *state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *state = x;
    return (x / 4294967295.0) * 2.0 - 1.0;
}

// A state-variable filter in the trapezoidal form, stable when its cutoff moves every sample.
class Filter {
  public:
    double Process(FilterKind kind, double input, double cutoff, double q) {
        // The cap, 19845 Hz at this rate, keeps the cutoff below half the sample rate, where tan
        // runs off to infinity.
        const double g = std::tan(kPi * std::min(cutoff, Synth::kRate * 0.45) / Synth::kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The two state values carry over to the next sample, so they change only after v1 and v2
        // have both been computed from the old ones.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return input - k * v1 - v2;
            case FilterKind::Bandpass:
                return v1;
            case FilterKind::None:
                break;
        }
        return input;
    }

  private:
    double ic1 = 0;
    double ic2 = 0;
};

}  // namespace

double Synth::Envelope(const Tone& tone, double t) {
    if (t < 0 || t >= tone.duration) {
        return 0;
    }
    // A tone shorter than its envelope shrinks every stage in proportion.
    double a = tone.attack, d = tone.decay, r = tone.release;
    // The default stages need 0.105 s, so a tone of 0.1 s scales each by about 0.952.
    const double need = a + d + r;
    if (need > tone.duration) {
        const double k = tone.duration / need;
        a *= k;
        d *= k;
        r *= k;
    }
    // The strict comparisons also guard the divisions: a zero attack or decay never enters its
    // branch. A zero release puts `releaseAt` at the end of the tone, which `t` does not reach.
    auto held = [&](double x) {
        if (x < a) {
            return x / a;
        }
        if (x < a + d) {
            return 1.0 - (1.0 - tone.sustain) * ((x - a) / d);
        }
        return tone.sustain;
    };
    const double releaseAt = tone.duration - r;
    if (t < releaseAt) {
        return held(t);
    }
    return held(releaseAt) * (1.0 - (t - releaseAt) / r);
}

void Synth::AddTone(const Tone& tone, double freqScale, int64_t offset, uint32_t* noiseState,
                    bool wrap, std::vector<float>* out) {
    const int64_t count = static_cast<int64_t>(std::llround(tone.duration * kRate));
    const int64_t size = static_cast<int64_t>(out->size());
    const double f0 = tone.freq * freqScale;
    const double f1 = (tone.freqEnd > 0 ? tone.freqEnd : tone.freq) * freqScale;
    const double c0 = tone.cutoff;
    const double c1 = tone.cutoffEnd > 0 ? tone.cutoffEnd : tone.cutoff;
    double phase = 0;
    Filter filter;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Runs from 0 at the first sample to 1 at the last; the max avoids a zero divisor for a
        // single sample.
        const double along = static_cast<double>(i) / std::max<int64_t>(1, count - 1);
        // Pitch and cutoff glide evenly in octaves, as the ear hears them.
        const double freq = f0 * std::pow(f1 / f0, along);
        const double dt = freq / kRate;
        double s = 0;
        switch (tone.wave) {
            case Wave::Sine:
                s = std::sin(2 * kPi * phase);
                break;
            case Wave::Triangle:
                s = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::Square: {
                s = phase < tone.duty ? 1.0 : -1.0;
                s += PolyBlep(phase, dt);
                // Shifts the phase so that the falling step sits at 0, where PolyBlep expects it:
                // with duty 0.5, phase 0.25 gives -0.25, which wraps to 0.75.
                double down = phase - tone.duty;
                if (down < 0) {
                    down += 1.0;
                }
                s -= PolyBlep(down, dt);
                break;
            }
            case Wave::Saw:
                s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Noise:
                s = NextNoise(noiseState);
                break;
        }
        // The phase is accumulated rather than computed from `t`, so the wave stays continuous
        // while the pitch glides.
        phase += dt;
        phase -= std::floor(phase);
        if (tone.filter != FilterKind::None) {
            s = filter.Process(tone.filter, s, c0 * std::pow(c1 / c0, along), tone.q);
        }
        int64_t at = offset + i;
        if (wrap) {
            // A modulo rather than one subtraction, so a tail longer than the loop goes round as
            // often as it needs.
            at %= size;
        } else if (at >= size) {
            break;
        }
        (*out)[static_cast<size_t>(at)] += static_cast<float>(s * Envelope(tone, t) * tone.gain);
    }
}

void Synth::Normalise(double peakDb, std::vector<float>* samples) {
    float peak = 0;
    for (float s : *samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0) {
        return;
    }
    // -3 dB is a factor of about 0.708, so a mix that peaks at 2 is multiplied by 0.354.
    const float k = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : *samples) {
        s *= k;
    }
}

std::vector<float> Synth::RenderClip(const Recipe& recipe) {
    double end = 0;
    double cursor = 0;
    for (const Tone& tone : recipe.tones) {
        // A tone without a start follows the one before it in the list, even if an earlier tone
        // ends later. The second loop must use the same rule, or the buffer will not fit the
        // tones.
        const double start = tone.start >= 0 ? tone.start : cursor;
        cursor = start + tone.duration;
        end = std::max(end, cursor);
    }
    // The extra sample covers separate rounding: a start and a length of 10.5 samples each round
    // to 11 and reach 22, while their sum rounds to 21.
    std::vector<float> out(static_cast<size_t>(std::llround(end * kRate)) + 1, 0.0f);
    uint32_t noise = recipe.seed;
    cursor = 0;
    for (const Tone& tone : recipe.tones) {
        const double start = tone.start >= 0 ? tone.start : cursor;
        cursor = start + tone.duration;
        AddTone(tone, 1.0, std::llround(start * kRate), &noise, false, &out);
    }
    Normalise(recipe.peakDb, &out);
    return out;
}

std::vector<float> Synth::RenderMusic(const Recipe& recipe) {
    const double beatSeconds = 60.0 / recipe.tempo;
    const double loopBeats = recipe.bars * 4.0;
    std::vector<float> out(static_cast<size_t>(std::llround(loopBeats * beatSeconds * kRate)),
                           0.0f);
    uint32_t noise = recipe.seed;
    for (const Voice& voice : recipe.voices) {
        double patternBeats = 0;
        for (const PatternNote& note : voice.pattern) {
            patternBeats += note.beats;
        }
        // The margin prevents an extra repeat when rounding leaves `base` just under the loop's
        // end.
        for (double base = 0; base < loopBeats - 1e-9; base += patternBeats) {
            double beat = base;
            for (const PatternNote& note : voice.pattern) {
                Tone tone = voice.tone;
                if (!tone.fixedLength) {
                    // At 120 beats a minute, one beat with gate 0.9 and release 0.05 lasts 0.45 +
                    // 0.05 = 0.5 s.
                    tone.duration = note.beats * beatSeconds * tone.gate + tone.release;
                }
                // Computed from the beat each time, so rounding to samples does not build up along
                // the loop.
                const int64_t offset = std::llround(beat * beatSeconds * kRate);
                for (double hz : note.freqs) {
                    // A note's pitch moves the voice's glide along with it.
                    const double scale = hz > 0 ? hz / voice.tone.freq : 1.0;
                    AddTone(tone, scale, offset, &noise, true, &out);
                }
                beat += note.beats;
            }
        }
    }
    Normalise(recipe.peakDb, &out);
    return out;
}

}  // namespace om::tools
