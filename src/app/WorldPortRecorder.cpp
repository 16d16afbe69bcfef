/*
 * Makes itself the current port for as long as it lives, passes calls on to the client, and turns
 * each answer about a seed into a line of text that Read can take apart again.
 */
#include "app/WorldPortRecorder.h"

#include <sstream>

#include "platform/replay/Recorder.h"

namespace om {

WorldPortRecorder::WorldPortRecorder(WorldBoardsPort& c, Recorder& r) : client(c), recorder(r) {
    SetCurrent(this);
}

WorldPortRecorder::~WorldPortRecorder() {
    // A port set after this one is left in place.
    if (Current() == this)
        SetCurrent(&client);
}

std::string WorldPortRecorder::Note(const char* kind, std::optional<uint64_t> seed,
                                    bool isCounted) {
    return std::string("seed ") + kind + " " + (seed ? std::to_string(*seed) : "none") +
           (isCounted ? " counted" : "");
}

// "seed daily 77 counted" gives the kind daily, the seed 77 and true; the fourth word may be
// absent. On false, kind may already have been overwritten.
bool WorldPortRecorder::Read(const std::string& note, std::string& kind,
                             std::optional<uint64_t>& seed, bool& isCounted) {
    std::istringstream in(note);
    std::string word, value, counted;
    if (!(in >> word >> kind >> value) || word != "seed")
        return false;
    seed.reset();
    if (value != "none") {
        std::istringstream number(value);
        uint64_t v = 0;
        if (!(number >> v))
            return false;
        seed = v;
    }
    isCounted = (in >> counted) && counted == "counted";
    return true;
}

std::optional<uint64_t> WorldPortRecorder::TakeSeed(GameMode mode, GameLevel level) {
    const std::optional<uint64_t> seed = client.TakeSeed(mode, level);
    // An answer of no seed is noted too, so that the notes match the calls one for one.
    recorder.Note(Note("take", seed, false));
    return seed;
}

std::optional<uint64_t> WorldPortRecorder::StartDaily(GameMode mode, bool* isCounted) {
    // A local takes the flag, so it reaches the note even when the caller passes null.
    bool counted = false;
    const std::optional<uint64_t> seed = client.StartDaily(mode, &counted);
    if (isCounted)
        *isCounted = counted;
    recorder.Note(Note("daily", seed, counted));
    return seed;
}

}  // namespace om
