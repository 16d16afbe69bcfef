// The text field: who has the keyboard, what typing and the editing keys do to the text, and
// the UTF-8 it is kept in.
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ScreenGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::kFrame;
using testing::MakeEngine;

// Two fields on one canvas, at y 300 and -300, so the middle of the canvas is free for a press
// that hits neither. The helpers queue input and then run a single frame, which is when the fields
// react to it.
class TextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        canvas = ui::Canvas("Canvas");
        field = ui::MakeTextField(canvas, "Code", {.position = {0, 300}, .placeholder = "CODE"});
        other = ui::MakeTextField(canvas, "Name", {.position = {0, -300}});
        engine->Step(kFrame);
    }
    // A press and release at the centre of the object, in one frame.
    void Click(GameObject* object) {
        Rect r;
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(ScreenRect(*object, r));
        glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine->QueueInput(InputEvent{InputEvent::Type::Down, -1, at, false, true});
        engine->QueueInput(InputEvent{InputEvent::Type::Up, -1, at, false, true});
        engine->Step(kFrame);
    }
    // All events land in one frame, so their order in the list is what decides the result.
    void Type(const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events)
            engine->QueueInput(e);
        engine->Step(kFrame);
    }
    // What is drawn, not the value: the placeholder while empty and without the keyboard, or the
    // text with "|" at the caret while the field has it.
    std::string Shown(TextField* f) const { return f->label->text; }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    TextField* field = nullptr;
    TextField* other = nullptr;
};

TEST_F(TextFieldTest, AClickGivesItTheKeyboardAndTypingGoesInAtTheCaret) {
    EXPECT_FALSE(engine->TextInputActive());
    EXPECT_EQ(Shown(field), "CODE") << "the placeholder while empty";
    Type({InputEvent::Typed("LOST")});
    EXPECT_EQ(field->Value(), "") << "typing before a field has the keyboard goes nowhere";

    Click(field->gameObject);
    ASSERT_TRUE(field->Focused());
    EXPECT_EQ(engine->TextInputOwner(), field);
    EXPECT_EQ(Shown(field), "|");
    int changes = 0;
    field->onChange = [&] { ++changes; };
    // "AB" puts the caret at 2, Left moves it to 1, and "x" goes in there and takes the caret back
    // to 2. Two insertions in one frame still make a single onChange.
    Type({InputEvent::Typed("AB"), InputEvent::Edit(EditKey::Left), InputEvent::Typed("x")});
    EXPECT_EQ(field->Value(), "AxB");
    EXPECT_EQ(Shown(field), "Ax|B");
    EXPECT_EQ(changes, 1) << "one call a frame that changed it";
    // The first Right goes from 2 to 3, the end; the second has nowhere to go.
    Type({InputEvent::Edit(EditKey::Right), InputEvent::Edit(EditKey::Right)});
    EXPECT_EQ(Shown(field), "AxB|") << "the caret stops at the end";
    EXPECT_EQ(changes, 1) << "moving the caret changes no text";
    EXPECT_EQ(other->Value(), "");
}

TEST_F(TextFieldTest, EditingKeysAndTypingApplyInTheOrderTheyCame) {
    // The shown text is checked beside the value because it gives away the caret: "ab" with the
    // caret first or last is the same value.
    struct Case {
        const char* name;
        std::vector<InputEvent> typed;
        std::string value;
        std::string shown;
    };
    const Case cases[] = {
        {"backspace at the end",
         {InputEvent::Typed("abc"), InputEvent::Edit(EditKey::Backspace)},
         "ab",
         "ab|"},
        {"backspace at the start does nothing",
         {InputEvent::Typed("ab"), InputEvent::Edit(EditKey::Home),
          InputEvent::Edit(EditKey::Backspace)},
         "ab",
         "|ab"},
        {"delete takes the character after the caret",
         {InputEvent::Typed("abc"), InputEvent::Edit(EditKey::Home),
          InputEvent::Edit(EditKey::Delete)},
         "bc",
         "|bc"},
        {"delete at the end does nothing",
         {InputEvent::Typed("ab"), InputEvent::Edit(EditKey::Delete)},
         "ab",
         "ab|"},
        {"home then typing puts it first",
         {InputEvent::Typed("bc"), InputEvent::Edit(EditKey::Home), InputEvent::Typed("a"),
          InputEvent::Edit(EditKey::End), InputEvent::Typed("d")},
         "abcd",
         "abcd|"},
        {"left at the start stays",
         {InputEvent::Edit(EditKey::Left), InputEvent::Typed("a")},
         "a",
         "a|"},
        {"a backspace takes a whole character, not a byte",
         {InputEvent::Typed("n\xC3\xA9"), InputEvent::Edit(EditKey::Backspace)},
         "n",
         "n|"},
        {"control characters never go in", {InputEvent::Typed("a\tb\nc\x7F")}, "abc", "abc|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field. Clearing it here gives each an empty text with the caret at
        // the start; the click makes sure it has the keyboard.
        field->SetValue("");
        Click(field->gameObject);
        Type(c.typed);
        EXPECT_EQ(field->Value(), c.value);
        EXPECT_EQ(Shown(field), c.shown);
    }
}

TEST_F(TextFieldTest, TheFilterAndTheLengthBoundWhatGoesIn) {
    field->maxLength = 4;
    // Letters only, made upper case, as a room code is typed.
    field->filter = [](char32_t c) -> char32_t {
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 'A';
        return c >= 'A' && c <= 'Z' ? c : 0;
    };
    Click(field->gameObject);
    // The "-" and "1" are dropped and take up no length, so A, B, C and D fill the four places and
    // the rest is refused.
    Type({InputEvent::Typed("ab-1cdef")});
    EXPECT_EQ(field->Value(), "ABCD");
    field->SetValue("wx yz!q");
    EXPECT_EQ(field->Value(), "WXYZ") << "a value set in code passes the same way";
}

TEST_F(TextFieldTest, EnterSubmitsAndLetsGoOfTheKeyboard) {
    int submits = 0;
    std::string submitted;
    // Runs inside the frame that handles Enter. Reading Value() here shows that the text is
    // complete and still there when the handler is called.
    field->onSubmit = [&] {
        ++submits;
        submitted = field->Value();
        EXPECT_FALSE(field->Focused()) << "the keyboard is let go before the submit runs";
    };
    Click(field->gameObject);
    // Enter and "C" arrive in the same frame, so the field must let go at once, not at the end of
    // the frame.
    Type({InputEvent::Typed("AB"), InputEvent::Edit(EditKey::Enter), InputEvent::Typed("C")});
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(submitted, "AB");
    EXPECT_EQ(field->Value(), "AB") << "what came after Enter is not typed into it";
    EXPECT_FALSE(engine->TextInputActive());
    EXPECT_EQ(Shown(field), "AB");
}

TEST_F(TextFieldTest, TheKeyboardGoesWithAPressElsewhereAnotherFieldOrTheFieldItself) {
    Click(field->gameObject);
    ASSERT_TRUE(field->Focused());
    Click(other->gameObject);
    EXPECT_FALSE(field->Focused());
    EXPECT_TRUE(other->Focused()) << "the other field took it";
    // The field is empty, so without the caret its placeholder is back.
    EXPECT_EQ(Shown(field), "CODE") << "the caret left with the keyboard";

    Click(canvas);
    EXPECT_FALSE(engine->TextInputActive()) << "a press beside every field lets go";

    Click(field->gameObject);
    // Hiding the field takes effect on the keyboard in the next frame, hence the Step before the
    // check.
    field->gameObject->SetActive(false);
    engine->Step(kFrame);
    EXPECT_FALSE(engine->TextInputActive()) << "a field out of sight takes no typing";

    Click(other->gameObject);
    // From here on the field must not be touched through other; the test asks the engine alone.
    engine->Destroy(other->gameObject);
    engine->Step(kFrame);
    EXPECT_FALSE(engine->TextInputActive()) << "nor one that is gone";
}

TEST(Utf8, DecodesWhatIsValidAndReplacesWhatIsNot) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string chars;
    };
    // A refused sequence gives one U+FFFD for each of its bytes, as decoding resumes at the next
    // byte. ED A0 80 would be U+D800, a surrogate, and F4 90 80 80 would be 0x110000, one past the
    // last code point; they give three and four.
    const Case cases[] = {
        {"plain", "Ab1", U"Ab1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         U"\u00E9\u20AC\U0001F600"},
        {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.chars);
    }
    // Holds characters of one, two, three and four bytes, so each length passes through the
    // encoder and back.
    const std::u32string round = U"n\u00E9 \u20AC\U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(round)), round);
}

}  // namespace
}  // namespace om
