/*
 * Runs queued text commands against the game in the gaps between frames. BeforeFrame takes lines
 * in order and hands them to Run, which either answers at once or asks for frames by returning
 * true. While a command waits, a marker holds the front of the queue and its "ok" is still owed. A
 * wait is a frame count, a game time or a screenshot; AfterFrame ends the last kind, since the
 * picture is there only once the frame is drawn. Touches and the back key go in as engine input
 * events, so they take effect in the frame that follows.
 */
#include "platform/Automation.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScreenGeometry.h"
#include "platform/Text.h"

namespace om {

namespace {

// Stands at the front of the queue while the command before it waits; the command's "ok"
// is due when the wait ends.
const std::string kWaiting = "\x01waiting";
// Slack when comparing game times, so that 30 frames of 1/60 s make 0.5 s.
constexpr double kTimeTolerance = 1e-6;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Accepts a string only when strtod has read all of it: "12px" and "" fail, and so do "nan" and
// "inf", which strtod itself would take.
bool ToDouble(const std::string& s, double& value) {
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(value);
}

// Whole numbers from zero up: "30" passes, "-1" is refused, and "3.5" is refused because reading
// stops at the point.
bool ToCount(const std::string& s, long& value) {
    char* end = nullptr;
    value = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && value >= 0;
}

// An answer has to stay on one line, and tabs separate the fields that Describe writes, so neither
// may come through from a label or a report.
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

// The object's own Text wins. Otherwise the first direct child named "Text" decides, and the
// result is null if that child has no Text component.
const Text* LabelOf(const GameObject& object) {
    if (auto* text = object.GetComponent<Text>())
        return text;
    for (const auto& child : object.Children()) {
        if (child->name == "Text")
            return child->GetComponent<Text>();
    }
    return nullptr;
}

// Five fields parted by tabs: path, tag, rect, text and the component reports. An object without a
// screen rect shows "-", so the number of fields stays the same for a reader that splits on tabs.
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

// An inactive object ends the walk for its whole branch, so children that are active themselves
// are not listed below it.
void ListTree(const GameObject& object, const std::function<void(const std::string&)>& out) {
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    out(Describe(object));
    for (const auto& child : object.Children())
        ListTree(*child, out);
}

// Matches names[index] against this object and the later names against its descendants, depth
// first. When siblings share a name, a dead end in one moves the search to the next: for A/B/C
// with two B children, the second is tried if the first has no C. With activeOnly, each object
// along the path must be active, not just the last.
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
    // Blank lines and lines starting with # are dropped here and get no answer.
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
        return;
    size_t end = line.find_last_not_of(" \t\r");
    queue.push_back(line.substr(start, end - start + 1));
}

void Automation::BeforeFrame() {
    // Touches put down in the last frame come up in this one.
    for (const auto& up : pendingUps) {
        InputEvent e;
        e.type = InputEvent::Type::Up;
        e.position = {up[0], up[1]};
        e.id = static_cast<int64_t>(up[2]);
        e.touch = true;
        e.pointer = up[3] != 0;
        engine.QueueInput(e);
    }
    pendingUps.clear();

    // The queue stands still until AfterFrame has saved the picture and cleared the path.
    if (!pendingShot.empty())
        return;
    // The count falls once per call, and the queue moves on in the call that brings it to 0. A tap
    // sets 2: its Down is handled in the next frame, this call leaves 1 and its Up is handled in
    // the frame after, then the following call reaches 0 and "ok" goes out.
    if (waitFrames > 0 && --waitFrames > 0)
        return;
    if (waitUntil >= 0) {
        if (engine.Time() + kTimeTolerance < waitUntil)
            return;
        waitUntil = -1;
    }
    if (!queue.empty() && queue.front() == kWaiting) {
        queue.erase(queue.begin());
        Reply("ok");
    }
    // Commands that finish at once, failed ones included, run one after another in the same gap
    // between frames.
    while (!queue.empty() && !quit) {
        std::string line = queue.front();
        queue.erase(queue.begin());
        if (Run(line)) {
            queue.insert(queue.begin(), kWaiting);
            return;
        }
    }
}

void Automation::AfterFrame() {
    if (!pendingShot.empty()) {
        // The path is moved out and cleared first, which lets BeforeFrame go on with the queue
        // whether or not the save works. The marker goes too, because the answer is given here and
        // BeforeFrame would otherwise send a second "ok".
        std::string path = std::move(pendingShot);
        pendingShot.clear();
        if (!queue.empty() && queue.front() == kWaiting)
            queue.erase(queue.begin());
        std::string error;
        if (screenshot(path, &error)) {
            Reply("ok");
        } else {
            Reply("error: cannot save " + path + ": " + error);
        }
    }
    // The game ended itself in this frame (the back key on the menu): the command that led
    // to it is done, and nothing after it runs.
    if (engine.QuitRequested() && !quit) {
        quit = true;
        if (!queue.empty() && queue.front() == kWaiting) {
            queue.erase(queue.begin());
            Reply("ok");
        }
    }
}

// Runs one command. True when it has to wait for frames; its "ok" comes when they are over.
bool Automation::Run(const std::string& line) {
    std::vector<std::string> words = Words(line);
    const std::string& command = words[0];
    auto fail = [&](const std::string& why) {
        Reply("error: " + why);
        return false;
    };
    // Puts touches down now; they come up in the next frame, and the command is done once
    // that frame has run too.
    auto press = [&](const std::vector<glm::vec2>& points) {
        // The index serves as finger id, and only the first touch also drives the pointer. The Up
        // events built later repeat both values so that they match their Down.
        for (size_t i = 0; i < points.size(); ++i) {
            InputEvent e;
            e.type = InputEvent::Type::Down;
            e.position = points[i];
            e.id = static_cast<int64_t>(i);
            e.touch = true;
            e.pointer = i == 0;
            engine.QueueInput(e);
            // Stored as x, y, id and pointer flag, the order in which BeforeFrame reads them. The
            // Up waits for the next frame because a Down and an Up in one batch would leave
            // InputState with a touch that is already Ended.
            pendingUps.push_back(
                {points[i].x, points[i].y, static_cast<float>(i), i == 0 ? 1.0f : 0.0f});
        }
        waitFrames = 2;
        return true;
    };

    if (command == "list") {
        for (GameObject* root : engine.Roots())
            ListTree(*root, out);
    } else if (command == "scene") {
        Reply(engine.ActiveScene());
    } else if (command == "tap") {
        if (words.size() < 2)
            return fail("tap needs an object path");
        // Names may hold spaces: the path is the rest of the line.
        std::string path = line.substr(line.find_first_not_of(" \t", command.size()));
        GameObject* object = FindByPath(engine, path);
        if (!object)
            return fail("no object " + path);
        // FindByPath also returns inactive objects, which lets this error be told apart from a
        // wrong path.
        if (!object->ActiveInHierarchy())
            return fail(path + " is not active");
        Rect r;
        if (!ScreenRect(*object, r))
            return fail(path + " has no place on the screen");
        return press({{r.x + r.w / 2, r.y + r.h / 2}});
    } else if (command == "tapxy" || command == "touches") {
        std::vector<glm::vec2> points;
        for (size_t i = 1; i + 1 < words.size(); i += 2) {
            double x, y;
            if (!ToDouble(words[i], x) || !ToDouble(words[i + 1], y)) {
                return fail("bad point " + words[i] + " " + words[i + 1]);
            }
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
        bool one = command == "tapxy";
        // The word count includes the command, so complete pairs make it odd: "tapxy 10 20" is 3
        // words. The loop above leaves out a lone last number, and this test then refuses the
        // line.
        if (words.size() % 2 == 0 || points.empty() || (one && points.size() != 1)) {
            return fail(command + (one ? " needs X Y" : " needs X Y pairs"));
        }
        return press(points);
    } else if (command == "frames") {
        long n;
        if (words.size() != 2 || !ToCount(words[1], n))
            return fail("frames needs a count");
        // Zero frames is answered here, since returning true would hold the queue until the next
        // frame.
        if (n == 0) {
            Reply("ok");
            return false;
        }
        waitFrames = n;
        return true;
    } else if (command == "seconds") {
        double s;
        if (words.size() != 2 || !ToDouble(words[1], s) || s < 0) {
            return fail("seconds needs a duration");
        }
        // Measured in game time, so the wait ends before the first frame at which the engine's
        // clock has reached this value, within the tolerance.
        waitUntil = engine.Time() + s;
        return true;
    } else if (command == "screenshot") {
        if (words.size() != 2)
            return fail("screenshot needs a file name");
        if (!screenshot)
            return fail("screenshots are not available");
        pendingShot = words[1];
        return true;
    } else if (command == "log") {
        const auto& lines = engine.LogLines();
        // A log that is now shorter than what was already read is read again from its first line.
        if (logRead > lines.size())
            logRead = 0;
        for (; logRead < lines.size(); ++logRead)
            Reply(OneLine(lines[logRead]));
    } else if (command == "back") {
        // With touch and pointer both off, the event only adds to the count of back presses. One
        // frame is enough, as there is no release to follow.
        InputEvent e;
        e.type = InputEvent::Type::Back;
        e.touch = false;
        e.pointer = false;
        engine.QueueInput(e);
        waitFrames = 1;
        return true;
    } else if (command == "quit") {
        // The flag stops the loop in BeforeFrame after this command's "ok"; lines still queued are
        // not run.
        quit = true;
    } else {
        return fail("unknown command " + command);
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

// Empty pieces are skipped, so "/A//B" finds the same object as "A/B". The first name must be that
// of a root.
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
