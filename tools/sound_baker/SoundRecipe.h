#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om::tools {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// One sounding tone: an oscillator with a gliding pitch, an envelope and an optional
// sweeping filter. In a music voice, `start`, `duration` and `freq` come from each note.
struct Tone {
    Wave wave = Wave::Sine;
    double start = -1;      // seconds; negative: where the previous tone of the clip ended
    double duration = 0.1;  // seconds, release included
    double freq = 440;      // Hz at the start
    double freqEnd = -1;    // Hz at the end (exponential glide); negative: no glide
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
    double gain = 1;
    double duty = 0.5;  // square waves only
    FilterKind filter = FilterKind::None;
    double cutoff = 1000;   // Hz at the start
    double cutoffEnd = -1;  // Hz at the end; negative: fixed
    double q = 0.707;
    double gate = 0.9;         // music: the part of a note's length that it is held
    bool fixedLength = false;  // music: `dur` was given, so notes keep it (drums)
};

// One note of a voice's pattern: frequencies sounding together (none for a rest, a negative
// one for "hit at the voice's own pitch") and its length in beats.
struct PatternNote {
    std::vector<double> freqs;
    double beats = 1;
};

struct Voice {
    std::string name;
    Tone tone;
    std::vector<PatternNote> pattern;
    int line = 0;
};

struct Recipe {
    std::string name;
    bool isMusic = false;
    double peakDb = -3;
    uint32_t seed = 0;
    std::vector<Tone> tones;  // clips
    double tempo = 120;       // music: beats a minute
    int bars = 4;             // music: loop length in bars of four beats
    std::vector<Voice> voices;
    int line = 0;
};

// Reads the recipe file; its header documents the format.
bool LoadRecipes(const std::string& path, std::vector<Recipe>* out, std::string* error);

}  // namespace om::tools
