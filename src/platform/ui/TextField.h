#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Text;

// A one-line box the player types into, shown by its label. A click on its object (which
// holds a Button) gives it the keyboard; it keeps it until Enter, a press elsewhere, or until
// it goes away or out of sight. While it has the keyboard its label shows a caret at the
// insertion point; while it is empty and has not, the placeholder, in its own colour.
class TextField : public Component {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string Report() const override;

    void Focus();
    void Blur();
    bool Focused() const;

    // The typed text, UTF-8, without the caret.
    const std::string& Value() const { return value; }
    // Replaces the text as if it had been typed (through the filter, cut to maxLength), with
    // the caret at its end; onChange is not called.
    void SetValue(const std::string& text);

    std::string placeholder;
    // The most characters (code points) it holds.
    size_t maxLength = 16;
    // Each typed character passes through it: it returns the character to put in (changed,
    // say, to upper case), or 0 to leave it out. Control characters never go in.
    std::function<char32_t(char32_t)> filter;
    std::function<void()> onChange;
    // Enter: the field lets go of the keyboard, then this runs.
    std::function<void()> onSubmit;
    Ref<Text> label;
    Color textColor = Color::Rgba8(40, 24, 72);
    Color placeholderColor = Color::Rgba8(120, 110, 150);

  private:
    // Puts one character in at the caret; false when it was left out.
    bool Insert(char32_t c);
    void Show();
    std::u32string chars;  // the text, one character a code point
    std::string value;     // the same in UTF-8
    size_t caret = 0;      // in characters
    bool bShownFocused = false;
};

// UTF-8 to code points and back; a byte that starts no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& chars);

}  // namespace om
