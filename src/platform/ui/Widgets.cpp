// Small pieces of the UI and rendering components: reports, rich text and values.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

namespace {
// Formats a number with a fixed count of decimals, so 0.5 gives "0.50". A result longer than the
// buffer is cut short by snprintf, not written past its end.
std::string Fixed(float v, int digits = 2) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}
}  // namespace

std::string SpriteRenderer::Report() const {
    return "order=" + std::to_string(sortingOrder) + " sprite=" + sprite.texture + "@" +
           std::to_string(static_cast<int>(sprite.source.x)) + "," +
           std::to_string(static_cast<int>(sprite.source.y));
}

std::string Camera::Report() const {
    return "viewport=" + Fixed(rect.x, 4) + "," + Fixed(rect.y, 4) + "," + Fixed(rect.width, 4) +
           "," + Fixed(rect.height, 4);
}

float Image::GetFloat(const std::string& property) const {
    // Looks the property up with find, which adds no entry; a property that was never set reads as
    // 0.
    auto it = material.find(property);
    return it == material.end() ? 0.0f : it->second;
}

std::string Image::Report() const {
    std::string r = "alpha=" + Fixed(color.a);
    auto it = material.find("_HsvShift");
    if (it != material.end())
        r += " hsvShift=" + Fixed(it->second, 1);
    return r;
}

// Cuts the text into runs of one style. Bold, colour and size each have their own stack, so
// closing one leaves the others as they are, and tags of different kinds may overlap. "a<b>b</b>"
// gives a run "a" in the starting weight and a bold run "b".
std::vector<TextRun> ParseRichText(const std::string& text, bool bold, Color color, float size) {
    std::vector<TextRun> runs;
    std::vector<bool> boldStack{bold};
    std::vector<Color> colorStack{color};
    std::vector<float> sizeStack{size};
    std::string current;
    // Must run before a stack changes, so that the text gathered so far keeps the style it was
    // read under. Empty runs are not stored.
    auto flush = [&] {
        if (current.empty())
            return;
        runs.push_back(TextRun{current, boldStack.back(), colorStack.back(), sizeStack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    flush();
                    boldStack.push_back(true);
                } else if (tag == "/b") {
                    flush();
                    // The bottom entry is the caller's style and stays, so a stray closing tag
                    // does no harm and back() always has an element.
                    if (boldStack.size() > 1)
                        boldStack.pop_back();
                } else if (tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
                    flush();
                    unsigned long v = std::strtoul(tag.c_str() + 7, nullptr, 16);
                    bool hasAlpha = tag.size() == 15;
                    // Six digits carry no alpha, so opaque is appended: FF8800 becomes 0xFF8800FF
                    // and both forms are unpacked alike below.
                    if (!hasAlpha)
                        v = (v << 8) | 0xFF;
                    colorStack.push_back(
                        Color::Rgba8((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255));
                } else if (tag == "/color") {
                    flush();
                    if (colorStack.size() > 1)
                        colorStack.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    flush();
                    sizeStack.push_back(std::strtof(tag.c_str() + 5, nullptr));
                } else if (tag == "/size") {
                    flush();
                    if (sizeStack.size() > 1)
                        sizeStack.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag, or a '<' with no '>' after it, is kept as plain text: "<i>" comes out as
        // typed, one character at a time.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string Text::PlainText() const {
    if (!richText)
        return text;
    std::string out;
    // Uses the same parser as styled text, so exactly the tags it recognises are dropped and
    // unknown ones stay.
    for (const auto& run : ParseRichText(text, bold, color, fontSize))
        out += run.text;
    return out;
}

std::string Text::Report() const {
    return "alpha=" + Fixed(color.a);
}

void Button::Click() {
    if (Engine* e = Engine::Current())
        e->MutableInput().SetSelectedControl(gameObject->name);
    // Runs a copy of the list, so a listener may add listeners during the click; those run from
    // the next click on.
    auto copy = listeners;
    for (auto& fn : copy)
        fn();
}

std::string Button::Report() const {
    return interactable ? "button" : "button=disabled";
}

// Moving either limit clamps the value again. With a value of 5, a maximum of 3 makes it 3, and
// raising the maximum later does not bring the 5 back.
void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}
void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}
void Slider::SetValue(float v) {
    value = v < minValue ? minValue : (v > maxValue ? maxValue : v);
}
float Slider::Normalized() const {
    // An empty range gives 0 instead of a division by zero. For limits 0 and 20, a value of 5
    // gives 0.25.
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}
std::string Slider::Report() const {
    return "value=" + Fixed(value, 3) + " max=" + Fixed(maxValue, 3);
}

void AnimationPlayer::AddClip(const std::string& clipName, float length, Clip clip) {
    clips[clipName] = Entry{length, std::move(clip)};
}

// An unknown name leaves the current clip running, while the name of the clip already playing
// starts it again from 0. Update relies on this check when it looks the clip up.
void AnimationPlayer::Play(const std::string& clipName) {
    if (!clips.count(clipName))
        return;
    playing = clipName;
    time = 0;
}

void AnimationPlayer::Stop() {
    // Only ends the updates; the object stays as the last frame left it.
    playing.clear();
}

void AnimationPlayer::Update() {
    if (playing.empty())
        return;
    const Entry& e = clips[playing];
    time += static_cast<float>(Engine::Get().DeltaTime());
    // Clips loop: with a length of 2 and a time of 5 the clip is given 1. A clip without a length
    // is given 0 every frame.
    float t = e.length > 0 ? std::fmod(time, e.length) : 0.0f;
    e.clip(*gameObject, t);
}

std::string AnimationPlayer::Report() const {
    return playing.empty() ? std::string() : "animation=" + playing;
}

}  // namespace om
