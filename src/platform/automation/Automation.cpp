#include "platform/automation/Automation.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Printable.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

// Slack when comparing game times, so that 30 frames of 1/60 s make 0.5 s.
constexpr double kTimeTolerance = 1e-6;

// The one definition of white space on the channel, for trimming and for splitting words
// alike: the C locale's.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& s) {
    size_t start = 0, end = s.size();
    while (start < end && IsBlank(s[start]))
        ++start;
    while (end > start && IsBlank(s[end - 1]))
        --end;
    return s.substr(start, end - start);
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The channel's one rule for numbers, whatever the command: decimal notation, with an
// optional minus sign, fraction and exponent ("-0.5", "1e3"), or "inf" for a number beyond
// every bound. No hex, no NaN, no leading plus, nothing after it. Read the same whatever the
// C locale's decimal point is.
bool ToNumber(const std::string& s, double& value) {
    size_t i = s[0] == '-' ? 1 : 0;
    if (s.compare(i, std::string::npos, "inf") == 0) {
        value = i ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    auto digits = [&] {
        const size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i - start;
    };
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    if (i != s.size())
        return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> value;
    // A number too large for a double reads as infinity, beyond every bound.
    if (in.fail())
        value = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return true;
}

// A whole number of at least 0, by the one rule ("1e3" is 1000); one beyond what a long
// holds reads as the largest long, to be reported as beyond the bound.
bool ToCount(const std::string& s, long& value) {
    double d = 0;
    if (!ToNumber(s, d) || d < 0 || std::floor(d) != d)
        return false;
    value = d >= static_cast<double>(std::numeric_limits<long>::max())
                ? std::numeric_limits<long>::max()
                : static_cast<long>(d);
    return true;
}

// How much of a command line an answer echoes.
constexpr size_t kExcerpt = 48;
std::string Excerpt(const std::string& s) {
    return Printable(s, kExcerpt);
}

std::string OneLine(const std::string& s) {
    std::string result;
    for (char c : s) {
        if (c == '\n') {
            result += "\\n";
        } else if (c == '\t' || c == '\r') {
            result += ' ';
        } else {
            result += c;
        }
    }
    return result;
}

const Text* LabelOf(const GameObject& object) {
    if (auto* text = object.GetComponent<Text>())
        return text;
    for (const auto& child : object.Children()) {
        if (child->name == "Text")
            return child->GetComponent<Text>();
    }
    return nullptr;
}

std::string Describe(const GameObject& object) {
    std::ostringstream line;
    line << Automation::PathOf(object) << "\ttag=" << object.tag << "\trect=";
    Rect r;
    if (ScreenRect(object, r)) {
        line << std::lround(r.x) << ',' << std::lround(r.y) << ',' << std::lround(r.w) << ','
             << std::lround(r.h);
    } else {
        line << '-';
    }
    line << "\ttext=";
    if (const Text* text = LabelOf(object))
        line << OneLine(text->PlainText());
    line << '\t';
    bool first = true;
    for (const auto& component : object.Components()) {
        std::string report = component->Report();
        if (report.empty())
            continue;
        if (!first)
            line << ' ';
        line << OneLine(report);
        first = false;
    }
    return line.str();
}

void ListTree(const GameObject& object, const std::function<void(const std::string&)>& out) {
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    out(Describe(object));
    for (const auto& child : object.Children())
        ListTree(*child, out);
}

GameObject* Walk(GameObject* object, const std::vector<std::string>& names, size_t index,
                 bool activeOnly) {
    if (object->IsDestroyed() || object->name != names[index])
        return nullptr;
    if (activeOnly && !object->ActiveSelf())
        return nullptr;
    if (index + 1 == names.size())
        return object;
    for (const auto& child : object->Children()) {
        if (GameObject* found = Walk(child.get(), names, index + 1, activeOnly))
            return found;
    }
    return nullptr;
}

}  // namespace

Automation::Automation(Engine& e, Screenshot shot, std::function<void(const std::string&)> sink)
    : engine(e), screenshot(std::move(shot)), out(std::move(sink)) {}

void Automation::Feed(const std::string& line) {
    // An over-long line is answered in its turn with an excerpt, not held whole.
    if (line.size() > kLongestLine) {
        queue.push_back({Excerpt(Trim(line.substr(0, kExcerpt + 1))), true});
        return;
    }
    std::string command = Trim(line);
    if (command.empty() || command[0] == '#')
        return;
    queue.push_back({std::move(command), false});
}

void Automation::BeforeFrame() {
    for (;;) {
        while (!WantsFrame() && !queue.empty() && !bQuit) {
            Queued next = std::move(queue.front());
            queue.pop_front();
            if (next.bTooLong) {
                Reply("error: the line is longer than " + std::to_string(kLongestLine) +
                      " bytes: " + next.line);
            } else {
                Run(next.line);
            }
        }
        // Only a wait for time can be long; a touch or a screenshot is over in a frame or two.
        bool timed = wait.kind == Wait::Kind::Frames || wait.kind == Wait::Kind::Seconds;
        if (!timed || !bRealTime || bQuit)
            return;
        if (!queue.empty() && !queue.front().bTooLong && Words(queue.front().line)[0] == "quit") {
            Abandon("cut short by quit");
        } else if (bInputEnded && queue.empty()) {
            Abandon("cut short: the input ended");
            return;
        } else {
            return;
        }
    }
}

void Automation::AfterFrame() {
    if (!WantsFrame())
        return;
    // Touches put down before this frame come up in the next.
    LiftTouches();
    switch (wait.kind) {
        case Wait::Kind::Frames:
        case Wait::Kind::Touch:
            if (--wait.frames <= 0)
                Finish("ok");
            break;
        case Wait::Kind::Seconds:
            ++wait.frames;
            if (engine.Time() + kTimeTolerance >= wait.until) {
                Finish("ok");
            } else if (engine.TimeScale() <= 0) {
                Finish("error: game time stopped during the wait (time scale 0); use frames");
            } else if (wait.frames >= kMostFrames) {
                Finish("error: game time ran too slowly to pass in " + std::to_string(kMostFrames) +
                       " frames");
            }
            break;
        case Wait::Kind::Screenshot: {
            std::string path = wait.path;
            std::string error;
            if (screenshot(path, &error)) {
                Finish("ok");
            } else {
                Finish("error: cannot save " + path + ": " + error);
            }
            break;
        }
        case Wait::Kind::None:
            break;
    }
    // The game ended itself in this frame (the back key with nothing left to close): no
    // later command runs, and a wait it cut short says so.
    if (engine.QuitRequested() && !bQuit) {
        bQuit = true;
        Abandon("the game quit");
    }
}

void Automation::Abandon(const std::string& why) {
    if (!WantsFrame())
        return;
    // A touch that went down must still come up, or it would stay held.
    LiftTouches();
    Finish("error: " + why);
}

void Automation::Finish(const std::string& answer) {
    wait = Wait{};
    Reply(answer);
}

void Automation::LiftTouches() {
    for (const Lift& lift : lifts) {
        InputEvent e;
        e.type = InputEvent::Type::Up;
        e.position = lift.position;
        e.id = lift.finger;
        e.touch = true;
        e.pointer = lift.pointer;
        engine.QueueInput(e);
    }
    lifts.clear();
}

// Runs one command: answers it at once, or starts the wait after which it is answered.
bool Automation::Run(const std::string& line) {
    auto fail = [&](const std::string& why) {
        Reply("error: " + why);
        return false;
    };
    // A NUL byte would cut a path or a name short where the system reads it.
    if (const size_t nul = line.find('\0'); nul != std::string::npos)
        return fail("a NUL byte at byte " + std::to_string(nul + 1) + ": " + Excerpt(line));
    std::vector<std::string> words = Words(line);
    const std::string& command = words[0];
    auto waitFrames = [&](Wait::Kind kind, long frames) {
        wait.kind = kind;
        wait.frames = frames;
        return true;
    };
    // Touches go down before the next frame and come up before the one after it; the
    // command is done once that frame has run too.
    auto press = [&](const std::vector<glm::vec2>& points) {
        lifts.reserve(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            InputEvent e;
            e.type = InputEvent::Type::Down;
            e.position = points[i];
            e.id = static_cast<int64_t>(i);
            e.touch = true;
            e.pointer = i == 0;
            engine.QueueInput(e);
            lifts.push_back({points[i], e.id, e.pointer});
        }
        return waitFrames(Wait::Kind::Touch, 2);
    };
    auto onScreen = [&](glm::vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < engine.ScreenWidth() && p.y < engine.ScreenHeight();
    };
    const std::string most = std::to_string(kMostFrames);

    if (command == "list") {
        for (GameObject* root : engine.Roots())
            ListTree(*root, out);
    } else if (command == "scene") {
        Reply(engine.ActiveScene());
    } else if (command == "tap") {
        if (words.size() < 2)
            return fail("tap needs an object path");
        // Names may hold spaces: the path is the rest of the line.
        std::string path = Trim(line.substr(command.size()));
        GameObject* object = FindByPath(engine, path);
        if (!object)
            return fail("no object " + Excerpt(path));
        glm::vec2 point;
        std::string why;
        if (!PlayerTouchPoint(*object, point, &why))
            return fail(Excerpt(path) + " " + why);
        return press({point});
    } else if (command == "tapxy" || command == "touches") {
        bool one = command == "tapxy";
        if (words.size() % 2 == 0 || words.size() < 3 || (one && words.size() != 3))
            return fail(command + (one ? " needs X Y" : " needs X Y pairs"));
        std::vector<glm::vec2> points;
        points.reserve(words.size() / 2);
        for (size_t i = 1; i + 1 < words.size(); i += 2) {
            double x, y;
            if (!ToNumber(words[i], x) || !ToNumber(words[i + 1], y) || !std::isfinite(x) ||
                !std::isfinite(y)) {
                return fail("bad point " + Excerpt(words[i]) + " " + Excerpt(words[i + 1]));
            }
            glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
            if (!onScreen(p)) {
                return fail("point " + words[i] + " " + words[i + 1] + " is off the " +
                            std::to_string(engine.ScreenWidth()) + "x" +
                            std::to_string(engine.ScreenHeight()) + " screen");
            }
            points.push_back(p);
        }
        return press(points);
    } else if (command == "frames") {
        long n;
        if (words.size() != 2 || !ToCount(words[1], n))
            return fail("frames needs a count");
        if (n > kMostFrames)
            return fail("frames takes at most " + most + " (an hour at 60 frames a second)");
        if (n > 0)
            return waitFrames(Wait::Kind::Frames, n);
    } else if (command == "seconds") {
        double s;
        if (words.size() != 2 || !ToNumber(words[1], s) || s < 0)
            return fail("seconds needs a duration");
        if (s > kMostSeconds) {
            return fail("seconds takes at most " + std::to_string(std::lround(kMostSeconds)) +
                        " (an hour)");
        }
        if (s > kTimeTolerance) {
            if (engine.TimeScale() <= 0)
                return fail("game time stands still (time scale 0); use frames");
            wait.kind = Wait::Kind::Seconds;
            wait.frames = 0;
            wait.until = engine.Time() + s;
            return true;
        }
    } else if (command == "screenshot") {
        if (words.size() != 2)
            return fail("screenshot needs a file name");
        if (!screenshot)
            return fail("screenshots are not available");
        wait.kind = Wait::Kind::Screenshot;
        wait.path = words[1];
        return true;
    } else if (command == "log") {
        const auto& lines = engine.LogLines();
        uint64_t first = engine.LogCount() - lines.size();
        if (logRead < first) {
            Reply("log: " + std::to_string(first - logRead) + " older lines were dropped");
            logRead = first;
        }
        for (; logRead < engine.LogCount(); ++logRead)
            Reply(OneLine(lines[logRead - first]));
    } else if (command == "back") {
        InputEvent e;
        e.type = InputEvent::Type::Back;
        e.touch = false;
        e.pointer = false;
        engine.QueueInput(e);
        // Answered once the frame that takes the press has run.
        return waitFrames(Wait::Kind::Touch, 1);
    } else if (command == "drop") {
        // As a player drops a file on the window; the path is the rest of the line.
        const std::string path = Trim(line.substr(command.size()));
        if (path.empty())
            return fail("drop needs a file path");
        engine.QueueDroppedFile(path);
        return waitFrames(Wait::Kind::Touch, 1);
    } else if (command == "type" || command == "key") {
        // Typed as a player types: into the text field that has the keyboard, answered once
        // the frame that takes it has run.
        if (!engine.TextInputActive())
            return fail(command + ": no text field has the keyboard");
        if (command == "type") {
            if (words.size() < 2)
                return fail("type needs text");
            // The text is the rest of the line, spaces inside it kept.
            engine.QueueInput(InputEvent::Typed(Trim(line.substr(command.size()))));
        } else {
            static const std::pair<const char*, EditKey> kKeys[] = {
                {"backspace", EditKey::Backspace}, {"delete", EditKey::Delete},
                {"left", EditKey::Left},           {"right", EditKey::Right},
                {"home", EditKey::Home},           {"end", EditKey::End},
                {"enter", EditKey::Enter}};
            const std::pair<const char*, EditKey>* found = nullptr;
            for (const auto& k : kKeys) {
                if (words.size() == 2 && words[1] == k.first)
                    found = &k;
            }
            if (!found)
                return fail("key needs one of backspace, delete, left, right, home, end, enter");
            engine.QueueInput(InputEvent::Edit(found->second));
        }
        return waitFrames(Wait::Kind::Touch, 1);
    } else if (command == "quit") {
        bQuit = true;
    } else {
        return fail("unknown command " + Excerpt(command));
    }
    Reply("ok");
    return false;
}

std::string Automation::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const GameObject* p = object.Parent(); p; p = p->Parent())
        path = p->name + "/" + path;
    return path;
}

GameObject* Automation::FindByPath(Engine& engine, const std::string& path) {
    std::vector<std::string> names;
    std::string name;
    std::istringstream in(path);
    while (std::getline(in, name, '/')) {
        if (!name.empty())
            names.push_back(name);
    }
    if (names.empty())
        return nullptr;
    // An active object wins over an inactive one of the same path.
    for (bool activeOnly : {true, false}) {
        for (GameObject* root : engine.Roots()) {
            if (GameObject* found = Walk(root, names, 0, activeOnly))
                return found;
        }
    }
    return nullptr;
}

}  // namespace om
