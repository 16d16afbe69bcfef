#include "platform/backend/web/WebLocale.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

namespace om {

#ifdef __EMSCRIPTEN__
namespace {

// The browser's languages, one a line, and then the decimal separator on a line of its own.
std::string BrowserAnswer() {
    // The script is stringified by the preprocessor: its strings are in double quotes, and
    // the formatter, which takes it for C++, leaves it alone.
    // clang-format off
    const int bytes = EM_ASM_INT({
        var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ""];
        var separator = "";
        try {
            var parts = new Intl.NumberFormat(list[0] || undefined).formatToParts(1.5);
            for (var i = 0; i < parts.length; ++i) {
                if (parts[i].type == "decimal")
                    separator = parts[i].value;
            }
        } catch (e) {
        }
        Module.onematchLocale = Array.prototype.join.call(list, String.fromCharCode(10)) +
                                String.fromCharCode(10) + separator;
        return lengthBytesUTF8(Module.onematchLocale);
    });
    // clang-format on
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.onematchLocale, $0, $1); }, text.data(), bytes + 1);
    text.resize(static_cast<size_t>(bytes));
    return text;
}

}  // namespace

bool BrowserLocale(SystemLocale* out) {
    const std::string answer = BrowserAnswer();
    const size_t last = answer.rfind('\n');
    SystemLocale locale;
    locale.decimalSeparator = answer.substr(last + 1);
    size_t start = 0;
    while (start < last) {
        const size_t cut = answer.find('\n', start);
        if (cut > start)
            locale.languages.push_back(answer.substr(start, cut - start));
        start = cut + 1;
    }
    if (!locale.languages.empty())
        locale.numeric = locale.languages.front();
    *out = std::move(locale);
    return true;
}
#else
bool BrowserLocale(SystemLocale* /*out*/) {
    return false;
}
#endif

}  // namespace om
