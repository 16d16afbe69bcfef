/*
 * Turns a line-based text file into a list of recipes, each either a clip made of tones or a music
 * loop made of voices with note patterns. LoadRecipes takes the first word of a line as the
 * command, keeps one recipe open until its `end`, and hands the rest of the line to the tone and
 * note parsers. Those put a bare reason in `why`, to which LoadRecipes adds the path and line
 * number; the first error stops the load. The synthesis divides by frequencies, cutoffs, q and
 * tempo without testing them, so it depends on the ranges checked here.
 */
#include "SoundRecipe.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace om::tools {

namespace {

// Accepts the text only when std::stod consumes all of it, so `12x` fails. Empty or out-of-range
// text makes stod throw, which becomes false, and isfinite rejects `inf` and `nan`. `out` may
// already be overwritten when this returns false.
bool ParseNumber(const std::string& text, double* out) {
    try {
        size_t used = 0;
        *out = std::stod(text, &used);
        return used == text.size() && std::isfinite(*out);
    } catch (...) {
        return false;
    }
}

// A name like C4, F#3 or Bb5; A4 is 440 Hz.
bool ParseNoteName(const std::string& text, double* hz) {
    static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    if (text.size() < 2 || !kSteps.count(text[0])) {
        return false;
    }
    int semitone = kSteps.at(text[0]);
    size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    double octave = 0;
    // The octave must be a whole number, so `C4.5` fails, and so does `C#` with nothing after the
    // accidental.
    if (i >= text.size() || !ParseNumber(text.substr(i), &octave) || octave != std::floor(octave)) {
        return false;
    }
    // MIDI numbering, where C4 is 60 and A4 is 69. Bb5 gives (5 + 1) * 12 + 10 = 82, or about 932
    // Hz. Cb4 gives 59, the same as B3, so an accidental may cross into the next octave.
    const double midi = (octave + 1) * 12 + semitone;
    *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Seeds the noise from the recipe's name alone, so reordering the recipes in the file leaves their
// sound unchanged.
uint32_t NameSeed(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // NextNoise stays at zero for good once its state is zero, so zero is replaced.
    return h ? h : 1;
}

// Applies one setting to the tone. `at` is for clips only, since notes in a voice are placed by
// their beats, and `gate` is for voices only; in the wrong place either one falls through to the
// unknown-key error.
bool ParseToneKey(const std::string& key, const std::string& value, bool isVoice, Tone* tone,
                  std::string* why) {
    double v = 0;
    // Both bounds are inclusive, and the field is written only once the value has passed.
    auto number = [&](double* field, double lo, double hi) {
        if (!ParseNumber(value, &v) || v < lo || v > hi) {
            *why = "bad value for " + key + ": '" + value + "'";
            return false;
        }
        *field = v;
        return true;
    };
    if (key == "wave") {
        static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                           {"triangle", Wave::Triangle},
                                                           {"square", Wave::Square},
                                                           {"saw", Wave::Saw},
                                                           {"noise", Wave::Noise}};
        if (!kWaves.count(value)) {
            *why = "unknown wave '" + value + "'";
            return false;
        }
        tone->wave = kWaves.at(value);
        return true;
    }
    if (key == "filter") {
        static const std::map<std::string, FilterKind> kFilters = {
            {"lowpass", FilterKind::Lowpass},
            {"highpass", FilterKind::Highpass},
            {"bandpass", FilterKind::Bandpass}};
        if (!kFilters.count(value)) {
            *why = "unknown filter '" + value + "'";
            return false;
        }
        tone->filter = kFilters.at(value);
        return true;
    }
    if (key == "adsr") {
        std::istringstream parts(value);
        std::string part;
        double* fields[4] = {&tone->attack, &tone->decay, &tone->sustain, &tone->release};
        for (double* field : fields) {
            if (!std::getline(parts, part, ',') || !ParseNumber(part, field) || *field < 0) {
                *why = "adsr wants four numbers A,D,S,R";
                return false;
            }
        }
        // A fifth part means too many numbers. Sustain is a fraction of the attack's peak, hence
        // the limit of 1; the three times have no upper limit because Envelope shrinks them to fit
        // the tone.
        if (std::getline(parts, part, ',') || tone->sustain > 1) {
            *why = "adsr wants four numbers A,D,S,R with S at most 1";
            return false;
        }
        return true;
    }
    if (key == "at" && !isVoice) {
        return number(&tone->start, 0, 60);
    }
    if (key == "dur") {
        // In a voice this makes RenderMusic keep the given length instead of deriving it from the
        // note's beats.
        tone->fixedLength = true;
        return number(&tone->duration, 0.001, 60);
    }
    if (key == "f") {
        return number(&tone->freq, 1, 20000);
    }
    if (key == "to") {
        return number(&tone->freqEnd, 1, 20000);
    }
    if (key == "gain") {
        return number(&tone->gain, 0, 10);
    }
    if (key == "duty") {
        return number(&tone->duty, 0.01, 0.99);
    }
    if (key == "cutoff") {
        return number(&tone->cutoff, 10, 20000);
    }
    if (key == "cutoffto") {
        return number(&tone->cutoffEnd, 10, 20000);
    }
    if (key == "q") {
        return number(&tone->q, 0.1, 30);
    }
    if (key == "gate" && isVoice) {
        return number(&tone->gate, 0.05, 1);
    }
    *why = "unknown key '" + key + "'";
    return false;
}

// Reads the words the caller has left in the stream. With none left the tone keeps its defaults,
// and a key given twice keeps the later value.
bool ParseTone(std::istringstream& words, bool isVoice, Tone* tone, std::string* why) {
    std::string word;
    while (words >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            *why = "expected KEY=VALUE, got '" + word + "'";
            return false;
        }
        if (!ParseToneKey(word.substr(0, eq), word.substr(eq + 1), isVoice, tone, why)) {
            return false;
        }
    }
    return true;
}

// Parses PITCHES or PITCHES:BEATS. `C4+E4:2` becomes two frequencies lasting 2 beats, while `G4`
// alone keeps the default of 1 beat. The length is read before the pitches so that rests and hits
// can carry one too.
bool ParseNoteToken(const std::string& token, PatternNote* note, std::string* why) {
    std::string pitches = token;
    const size_t colon = token.find(':');
    if (colon != std::string::npos) {
        pitches = token.substr(0, colon);
        if (!ParseNumber(token.substr(colon + 1), &note->beats) || note->beats <= 0) {
            *why = "bad length in '" + token + "'";
            return false;
        }
    }
    if (pitches == "-") {
        return true;
    }
    if (pitches == "x") {
        // RenderMusic tests for a pitch above zero, so -1 makes it play the voice at its own
        // frequency.
        note->freqs.push_back(-1);
        return true;
    }
    std::istringstream parts(pitches);
    std::string part;
    while (std::getline(parts, part, '+')) {
        double hz = 0;
        if (!ParseNoteName(part, &hz)) {
            *why = "bad note '" + part + "' in '" + token + "'";
            return false;
        }
        note->freqs.push_back(hz);
    }
    return true;
}

}  // namespace

// Appends recipes in file order. `out` is cleared once the file has opened, so after a later error
// it holds what was read so far, and its last recipe may be incomplete.
bool LoadRecipes(const std::string& path, std::vector<Recipe>* out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    out->clear();
    Recipe* current = nullptr;
    bool bOpen = false;
    bool bSeedGiven = false;
    std::string line;
    int lineNo = 0;
    std::string why;
    // Always returns false, so that a caller can write `return fail(...)`. It captures `lineNo` by
    // reference and so names the line being read at that moment.
    auto fail = [&](const std::string& reason) {
        *error = path + ":" + std::to_string(lineNo) + ": " + reason;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment starts with '#' at the start of a word, so that F#3 stays a note.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) {
            continue;
        }
        if (command == "clip" || command == "music") {
            if (bOpen) {
                return fail("'" + command + "' before 'end' of " + current->name);
            }
            Recipe recipe;
            recipe.isMusic = command == "music";
            recipe.peakDb = recipe.isMusic ? -9 : -3;
            recipe.line = lineNo;
            std::string extra;
            if (!(words >> recipe.name) || (words >> extra)) {
                return fail("'" + command + "' wants one name");
            }
            for (const Recipe& other : *out) {
                if (other.name == recipe.name) {
                    return fail("clip '" + recipe.name + "' is defined twice");
                }
            }
            out->push_back(recipe);
            // push_back may move the vector's elements, so the pointer is taken again after it. It
            // then holds until `end`, because no other recipe can be added while this one is open.
            current = &out->back();
            bOpen = true;
            bSeedGiven = false;
            continue;
        }
        if (!bOpen) {
            return fail("'" + command + "' outside a clip");
        }
        std::string value;
        if (command == "end") {
            // Checks on the whole recipe wait for `end`, because `bars` may come after the notes
            // and several `notes` lines may feed one voice.
            if (current->isMusic) {
                if (current->voices.empty()) {
                    return fail("music '" + current->name + "' has no voice");
                }
                const double loopBeats = current->bars * 4.0;
                // Errors in this loop name the line of the voice rather than that of `end`, so
                // they do not go through `fail`.
                for (const Voice& voice : current->voices) {
                    double beats = 0;
                    for (const PatternNote& note : voice.pattern) {
                        beats += note.beats;
                    }
                    // A pattern must fill the loop a whole number of times: 4 bars are 16 beats,
                    // so 8 beats repeat twice, while 3 beats give 5.33 and are refused. The
                    // tolerance absorbs rounding in sums of fractional beats. A voice without
                    // notes has 0 beats and is refused as well, since RenderMusic steps through
                    // the loop by this length and would never finish.
                    const double repeats = beats > 0 ? loopBeats / beats : 0;
                    if (beats <= 0 || std::abs(repeats - std::round(repeats)) > 1e-9) {
                        *error = path + ":" + std::to_string(voice.line) + ": voice '" +
                                 voice.name + "' lasts " + std::to_string(beats) +
                                 " beats, which does not divide the loop of " +
                                 std::to_string(loopBeats);
                        return false;
                    }
                }
            } else if (current->tones.empty()) {
                return fail("clip '" + current->name + "' has no tone");
            }
            if (!bSeedGiven) {
                current->seed = NameSeed(current->name);
            }
            bOpen = false;
            continue;
        }
        if (command == "peak") {
            double db = 0;
            if (!(words >> value) || !ParseNumber(value, &db) || db > 0 || db < -40) {
                return fail("peak wants dBFS between -40 and 0");
            }
            current->peakDb = db;
        } else if (command == "seed") {
            double seed = 0;
            // The upper bound is the largest uint32_t, so the cast below cannot overflow; the
            // lower bound keeps out zero, which would silence the generator's changes.
            if (!(words >> value) || !ParseNumber(value, &seed) || seed < 1 ||
                seed > 4294967295.0 || seed != std::floor(seed)) {
                return fail("seed wants a whole number from 1");
            }
            current->seed = static_cast<uint32_t>(seed);
            bSeedGiven = true;
        } else if (command == "tone" && !current->isMusic) {
            Tone tone;
            if (!ParseTone(words, false, &tone, &why)) {
                return fail(why);
            }
            current->tones.push_back(tone);
        } else if (command == "tempo" && current->isMusic) {
            if (!(words >> value) || !ParseNumber(value, &current->tempo) || current->tempo < 20 ||
                current->tempo > 400) {
                return fail("tempo wants beats a minute between 20 and 400");
            }
        } else if (command == "bars" && current->isMusic) {
            double bars = 0;
            if (!(words >> value) || !ParseNumber(value, &bars) || bars < 1 || bars > 64 ||
                bars != std::floor(bars)) {
                return fail("bars wants a whole number from 1 to 64");
            }
            current->bars = static_cast<int>(bars);
        } else if (command == "voice" && current->isMusic) {
            Voice voice;
            voice.line = lineNo;
            if (!(words >> voice.name)) {
                return fail("voice wants a name");
            }
            for (const Voice& other : current->voices) {
                if (other.name == voice.name) {
                    return fail("voice '" + voice.name + "' is defined twice");
                }
            }
            if (!ParseTone(words, true, &voice.tone, &why)) {
                return fail(why);
            }
            current->voices.push_back(voice);
        } else if (command == "notes" && current->isMusic) {
            std::string name;
            words >> name;
            Voice* voice = nullptr;
            for (Voice& v : current->voices) {
                if (v.name == name) {
                    voice = &v;
                }
            }
            if (!voice) {
                return fail("notes for unknown voice '" + name + "'");
            }
            std::string token;
            while (words >> token) {
                PatternNote note;
                if (!ParseNoteToken(token, &note, &why)) {
                    return fail(why);
                }
                // Notes are appended, so a long pattern can be split over several `notes` lines.
                voice->pattern.push_back(note);
            }
        } else {
            return fail("unknown or misplaced command '" + command + "'");
        }
    }
    if (bOpen) {
        return fail("missing 'end' of " + current->name);
    }
    return true;
}

}  // namespace om::tools
