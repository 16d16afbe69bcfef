#include "platform/ui/ScreenSummary.h"

#include <functional>
#include <vector>

#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Tr.h"
#include "platform/ui/Announced.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

// A label's text as one line: rich-text tags and line breaks out, spaces folded.
std::string Spoken(const Text& label) {
    std::string out;
    for (char c : label.PlainText()) {
        const bool bSpace = c == ' ' || c == '\n' || c == '\t';
        if (bSpace && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(bSpace ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool OnScreen(const GameObject& o, const Rect& screen) {
    Rect r;
    if (!ScreenRect(o, r))
        return true;
    return r.x + r.w > screen.x && r.y + r.h > screen.y && r.x < screen.x + screen.w &&
           r.y < screen.y + screen.h;
}

// A caption and what it names, as a screen reader says them together.
std::string Joined(const std::string& caption, const std::string& named) {
    // TRANSLATORS: a screen reader's caption and what it names, as in "Music: ON".
    return TrFormat("{0}: {1}", {caption, named});
}

// A text said right after itself is one label drawn twice (a rim under a label): said once.
void Add(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && (list.empty() || list.back() != text))
        list.push_back(text);
}

}  // namespace

std::string ScreenSummary::Of(const Engine& engine) {
    const GameObject* top = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (o.GetComponent<Announced>() && o.ActiveInHierarchy())
            top = &o;
    });
    if (!top)
        return {};
    const Rect screen = engine.ViewportPixels();
    std::vector<std::string> texts, buttons;
    // A button's own labels name it ("Classic: Race the computer to the match").
    std::function<std::string(const GameObject&)> nameOf = [&](const GameObject& o) {
        std::string out;
        if (!o.ActiveSelf())
            return out;
        if (const Text* label = o.GetComponent<Text>())
            out = Spoken(*label);
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            const std::string part = nameOf(*o.Child(i));
            if (!part.empty())
                out = out.empty() ? part : Joined(out, part);
        }
        return out;
    };
    // Depth first in drawing order. A left-aligned label just before a button or another
    // label among the same parent's children is its caption ("Music: ON", "Wins: 12"), said
    // with it instead of on its own.
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        std::string caption;
        auto captioned = [&](const std::string& said) {
            std::string out =
                caption.empty() || said.empty() ? caption + said : Joined(caption, said);
            caption.clear();
            return out;
        };
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            const GameObject& child = *o.Child(i);
            if (!child.ActiveSelf() || !OnScreen(child, screen))
                continue;
            if (child.GetComponent<Button>()) {
                Add(buttons, captioned(nameOf(child)));
                continue;
            }
            const Text* label = child.GetComponent<Text>();
            if (label && child.ChildCount() == 0) {
                if (!caption.empty()) {
                    Add(texts, captioned(Spoken(*label)));
                } else if (label->align == Text::Align::Left) {
                    caption = Spoken(*label);
                } else {
                    Add(texts, Spoken(*label));
                }
                continue;
            }
            Add(texts, captioned(""));
            if (label)
                Add(texts, Spoken(*label));
            walk(child);
        }
        Add(texts, captioned(""));
    };
    if (const Text* label = top->GetComponent<Text>())
        Add(texts, Spoken(*label));
    walk(*top);
    std::string out;
    for (const std::string& text : texts) {
        const char last = text.back();
        out += text + (last == '.' || last == '!' || last == '?' || last == ':' ? " " : ". ");
    }
    if (!buttons.empty()) {
        std::string list;
        for (const std::string& name : buttons)
            list += (list.empty() ? "" : ", ") + name;
        // TRANSLATORS: what a screen reader says after a screen's texts: its buttons' names.
        out += TrFormat("Buttons: {0}", {list});
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

}  // namespace om
