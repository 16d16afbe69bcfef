/*
 * Exercises the sound renderer from three sides: the loudness envelope of a tone, the rendering of
 * one-shot clips, and the rendering of looping music. Two helpers build small recipes, one tone
 * for clips and a single voice for loops, and a test changes the fields it cares about before
 * rendering. The resulting samples are then judged by length, peak level, zero crossings or
 * sample-to-sample steps.
 */
#include "Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace om::tools {
namespace {

// Takes absolute values, so a clip whose largest swing is negative is measured correctly. An empty
// clip gives 0.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// Fields not set here, such as the envelope and filter, keep the defaults of Tone, so tests that
// depend on them set them afterwards.
Recipe OneTone(Wave wave, double duration) {
    Recipe r;
    r.name = "t";
    r.seed = 7;
    Tone t;
    t.wave = wave;
    t.start = 0;
    t.duration = duration;
    t.freq = 440;
    r.tones.push_back(t);
    return r;
}

TEST(Synth, EnvelopeStartsAndEndsSilentAndPeaksAfterTheAttack) {
    Tone t;
    t.duration = 1.0;
    t.attack = 0.1;
    t.decay = 0.2;
    t.sustain = 0.5;
    t.release = 0.3;
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.05), 0.5);
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.1), 1.0);
    // Decay runs from 0.1 to 0.3 s, so 0.2 s is halfway from 1 down to the sustain level 0.5.
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.2), 0.75);
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.5), 0.5);
    // Release begins at 1.0 - 0.3 = 0.7 s; at 0.85 s half of it is done, which leaves half of 0.5.
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 0.85), 0.25);
    EXPECT_NEAR(Synth::Envelope(t, 0.9999), 0.0, 1e-3);
    EXPECT_DOUBLE_EQ(Synth::Envelope(t, 1.0), 0.0);
}

TEST(Synth, AShortToneShrinksItsEnvelopeAndStillEndsSilent) {
    Tone t;
    t.duration = 0.1;
    t.attack = 0.1;
    t.decay = 0.1;
    t.sustain = 0.5;
    t.release = 0.2;
    // Attack, decay and release add up to 0.4 s in a 0.1 s tone, so each shrinks to a quarter.
    EXPECT_NEAR(Synth::Envelope(t, 0.025), 1.0, 1e-9);  // attack shrunk to 0.025 s
    EXPECT_NEAR(Synth::Envelope(t, 0.0999), 0.0, 2e-3);
}

TEST(Synth, ClipIsNormalisedToItsPeak) {
    Recipe r = OneTone(Wave::Saw, 0.2);
    r.peakDb = -3;
    std::vector<float> s = Synth::RenderClip(r);
    EXPECT_NEAR(Peak(s), std::pow(10.0, -3.0 / 20.0), 1e-5);
    EXPECT_NEAR(s.size(), 0.2 * Synth::kRate, 2);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_NEAR(s.back(), 0.0f, 1e-3);
}

TEST(Synth, SinePitchIsRight) {
    Recipe r = OneTone(Wave::Sine, 1.0);
    // A flat envelope leaves the sign changes to the sine alone: 440 cycles with two crossings
    // each make 880.
    r.tones[0].attack = 0;
    r.tones[0].decay = 0;
    r.tones[0].sustain = 1;
    r.tones[0].release = 0;
    std::vector<float> s = Synth::RenderClip(r);
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    EXPECT_NEAR(crossings, 880, 3);
}

TEST(Synth, GlideEndsAtItsTargetPitch) {
    Recipe r = OneTone(Wave::Sine, 1.0);
    r.tones[0].freqEnd = 110;
    r.tones[0].sustain = 1;
    std::vector<float> s = Synth::RenderClip(r);
    // Over the last tenth of a second the pitch is near 110 Hz: about 22 zero crossings.
    int crossings = 0;
    // The window opens a tenth of a second before the end and stops 200 samples early, leaving out
    // the quietest part of the fade. The clip must be longer than the window, or the unsigned
    // subtraction would wrap.
    for (size_t i = s.size() - Synth::kRate / 10 + 1; i < s.size() - 200; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    EXPECT_NEAR(crossings, 22, 3);
}

TEST(Synth, NoiseRepeatsForTheSameSeedOnly) {
    Recipe r = OneTone(Wave::Noise, 0.1);
    std::vector<float> a = Synth::RenderClip(r);
    std::vector<float> b = Synth::RenderClip(r);
    EXPECT_EQ(a, b);
    r.seed = 8;
    EXPECT_NE(a, Synth::RenderClip(r));
}

TEST(Synth, LowpassTakesTheEdgeOffASquare) {
    Recipe plain = OneTone(Wave::Square, 0.2);
    Recipe soft = plain;
    soft.tones[0].filter = FilterKind::Lowpass;
    soft.tones[0].cutoff = 600;
    // Energy in the second differences: large at a square's steps, small on a smooth wave.
    auto roughness = [](const std::vector<float>& s) {
        double sum = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            // Zero on a straight line, while a jump of height h gives h and then -h, adding 2h² to
            // the sum.
            const double d = s[i] - 2.0 * s[i - 1] + s[i - 2];
            sum += d * d;
        }
        return sum;
    };
    EXPECT_LT(roughness(Synth::RenderClip(soft)), 0.1 * roughness(Synth::RenderClip(plain)));
}

Recipe Loop(double release) {
    Recipe r;
    r.name = "m";
    r.isMusic = true;
    r.tempo = 120;
    r.bars = 1;
    r.peakDb = -9;
    r.seed = 3;
    Voice v;
    v.name = "v";
    v.tone.wave = Wave::Triangle;
    v.tone.freq = 440;
    v.tone.release = release;
    // One, two and one beats fill the bar, the middle entry having no frequency. The last note
    // therefore ends right at the loop's end, and its release spills past it.
    v.pattern = {PatternNote{{440.0}, 1.0}, PatternNote{{}, 2.0}, PatternNote{{660.0}, 1.0}};
    r.voices.push_back(v);
    return r;
}

TEST(Synth, MusicLastsExactlyItsBars) {
    std::vector<float> s = Synth::RenderMusic(Loop(0.05));
    EXPECT_EQ(s.size(), static_cast<size_t>(2 * Synth::kRate));  // 4 beats at 120
    EXPECT_NEAR(Peak(s), std::pow(10.0, -9.0 / 20.0), 1e-5);
}

TEST(Synth, MusicTailsFoldOntoTheStartSoTheLoopSeamIsContinuous) {
    // The last note rings 0.4 s past the end of the loop; that tail must sound at the start.
    std::vector<float> s = Synth::RenderMusic(Loop(0.4));
    float startLevel = 0;
    for (int i = 0; i < Synth::kRate / 100; ++i) {
        startLevel = std::max(startLevel, std::abs(s[i]));
    }
    EXPECT_GT(startLevel, 0.05f) << "the tail of the last note is missing at the start";
    // On repeat the player jumps from the last sample to the first, so that jump may be no larger
    // than steps found inside the loop, with 1% of slack.
    const float seam = std::abs(s.front() - s.back());
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(seam, largestStep * 1.01f) << "a click at the loop seam";
}

TEST(Synth, APatternRepeatsToFillTheLoop) {
    Recipe r = Loop(0.05);
    r.bars = 2;
    std::vector<float> s = Synth::RenderMusic(r);
    ASSERT_EQ(s.size(), static_cast<size_t>(4 * Synth::kRate));
    const size_t half = s.size() / 2;
    // Two bars last 4 s and the pattern 2 s, so samples half the clip apart must agree. A stride
    // of 997 samples the half sparsely.
    for (size_t i = Synth::kRate / 10; i < half; i += 997) {
        EXPECT_NEAR(s[i], s[i + half], 1e-5) << i;
    }
}

}  // namespace
}  // namespace om::tools
