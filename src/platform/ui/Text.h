#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace om {

// A text label in DejaVu Sans, laid out in its RectTransform. With richText, the tags
// <b>, </b>, <color=#RRGGBB[AA]>, </color>, <size=N> and </size> style parts of it.
class Text : public Cloneable<Text> {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;  // canvas units
    Color color = Color::Rgba8(255, 255, 255);
    Align align = Align::Center;
    bool bold = false;
    bool richText = false;
    bool shadow = false;
    // A dark rim around every glyph, so a light text reads on white and on a dark table alike.
    bool outline = false;
    // A text wider or taller than its box is drawn smaller, down to a share of its size
    // (TextRenderer::kSmallestShrink), so that a long translation stays inside.
    bool bShrinkToFit = false;
    bool raycastTarget = false;

    // Text with the rich-text tags removed.
    std::string PlainText() const;
    std::string Report() const override;
};

// One run of rich text with its style.
struct TextRun {
    std::string text;
    bool bold = false;
    Color color;
    float size = 0;
};
std::vector<TextRun> ParseRichText(const std::string& text, bool bold, Color color, float size);

}  // namespace om
