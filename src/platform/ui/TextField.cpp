/*
 * Holds the text of a one-line box as code points, edits it at a caret and mirrors it into a
 * label. The engine decides which field owns the keyboard; bShownFocused only records what the
 * label last showed. Update takes the frame's typed events in order, alters chars and caret,
 * rebuilds value, redraws through Show and then runs the callbacks. SetValue goes through the same
 * Insert as typing, so both obey the filter and the length limit. The caret must stay between 0
 * and chars.size(), since inserting and erasing index by it.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace om {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
}  // namespace

// The lead byte gives the sequence length and its top bits, and each following byte adds six more.
// E2 82 AC starts as 2, becomes 0x82, then 0x20AC. A bad sequence costs one byte only, so E2 41
// gives U+FFFD and then 'A'.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t c = lead;
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0x80) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The whole sequence must fit in the text; this is tested first so that the loop never
        // reads past the end.
        bool valid = i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void TextField::Start() {
    if (auto* button = gameObject->GetComponent<Button>())
        button->AddListener([this] { Focus(); });
    Show();
}

void TextField::Focus() {
    Engine::Get().StartTextInput(*this);
    // The caret goes to the end wherever the click landed, and it is set before Show, which draws
    // it there.
    caret = chars.size();
    Show();
}

void TextField::Blur() {
    Engine::Get().StopTextInput(*this);
    Show();
}

bool TextField::Focused() const {
    const Engine* engine = Engine::Current();
    return engine && engine->TextInputOwner() == this;
}

void TextField::SetValue(const std::string& text) {
    chars.clear();
    caret = 0;
    for (char32_t c : DecodeUtf8(text))
        Insert(c);
    value = EncodeUtf8(chars);
    caret = chars.size();
    Show();
}

// The limit is tested before the filter runs, so a full field never calls it. The result is tested
// again because the filter may itself return a control character.
bool TextField::Insert(char32_t c) {
    if (IsControl(c) || chars.size() >= maxLength)
        return false;
    if (filter)
        c = filter(c);
    if (c == 0 || IsControl(c))
        return false;
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), c);
    ++caret;
    return true;
}

void TextField::Update() {
    Engine& engine = Engine::Get();
    const InputState& input = engine.Input();
    if (!Focused()) {
        // The keyboard can be taken away without a call to Blur; this one redraw then removes the
        // caret from the label.
        if (bShownFocused)
            Show();
        return;
    }
    // A press anywhere else takes the keyboard away, as a phone's text box does.
    if (input.PointerDown()) {
        Rect r;
        glm::vec2 at = input.PointerDownPosition();
        // An object with no screen rectangle counts as pressed outside, so the field lets go of
        // the keyboard.
        if (!ScreenRect(*gameObject, r) || !r.Contains(at.x, at.y)) {
            Blur();
            return;
        }
    }
    bool changed = false;
    bool submit = false;
    for (const InputState::Typing& t : input.Typed()) {
        // Enter ends the input: whatever was typed after it in the same frame is dropped.
        if (submit)
            break;
        if (!t.text.empty()) {
            // Insert stands before the || so that it runs for every character, even once changed
            // is true.
            for (char32_t c : DecodeUtf8(t.text))
                changed = Insert(c) || changed;
            continue;
        }
        switch (t.key) {
            case EditKey::Backspace:
                if (caret > 0) {
                    // With "abc" and the caret at 2 this removes 'b' and leaves the caret at 1.
                    chars.erase(--caret, 1);
                    changed = true;
                }
                break;
            case EditKey::Delete:
                if (caret < chars.size()) {
                    chars.erase(caret, 1);
                    changed = true;
                }
                break;
            case EditKey::Left:
                caret = caret > 0 ? caret - 1 : 0;
                break;
            case EditKey::Right:
                caret = std::min(caret + 1, chars.size());
                break;
            case EditKey::Home:
                caret = 0;
                break;
            case EditKey::End:
                caret = chars.size();
                break;
            case EditKey::Enter:
                submit = true;
                break;
        }
    }
    if (changed)
        value = EncodeUtf8(chars);
    // The keyboard is released before Show, so the label is drawn without a caret, and value is
    // already current when the callbacks read it.
    if (submit)
        Engine::Get().StopTextInput(*this);
    Show();
    if (changed && onChange)
        onChange();
    if (submit && onSubmit)
        onSubmit();
}

void TextField::OnDestroy() {
    if (Engine* engine = Engine::Current())
        engine->StopTextInput(*this);
}

void TextField::Show() {
    bShownFocused = Focused();
    if (!label)
        return;
    std::string shown;
    if (bShownFocused) {
        // The caret goes into a copy, so it never reaches chars or value: "ab" with the caret at 1
        // shows as "a|b".
        std::u32string withCaret = chars;
        withCaret.insert(caret, 1, U'|');
        shown = EncodeUtf8(withCaret);
    } else {
        shown = chars.empty() ? placeholder : value;
    }
    if (label->text != shown)
        label->text = shown;
    label->color = chars.empty() && !bShownFocused ? placeholderColor : textColor;
}

std::string TextField::Report() const {
    return std::string("field focused=") + (Focused() ? "1" : "0") +
           " length=" + std::to_string(chars.size());
}

}  // namespace om
