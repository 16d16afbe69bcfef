/*
 * Copies the page script's list of late asset names into C++ strings, asking for each name's UTF-8
 * length before its bytes; a missing list counts as empty.
 */
#include "platform/backend/web/WebAssets.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace om {

#ifdef __EMSCRIPTEN__
std::vector<std::string> AssetsThePageBringsLater() {
    // The page's list (web/Web.cmake writes it), one name at a time.
    std::vector<std::string> files;
    const int count = EM_ASM_INT({ return (Module.onematchLaterFiles || []).length; });
    for (int i = 0; i < count; ++i) {
        const int bytes =
            EM_ASM_INT({ return lengthBytesUTF8(String(Module.onematchLaterFiles[$0])); }, i);
        // One byte more for the zero that stringToUTF8 writes: a five-byte name needs six, and the
        // resize below drops the sixth.
        std::string name(static_cast<size_t>(bytes) + 1, '\0');
        EM_ASM({ stringToUTF8(String(Module.onematchLaterFiles[$0]), $1, $2); }, i, name.data(),
               bytes + 1);
        name.resize(static_cast<size_t>(bytes));
        files.push_back(std::move(name));
    }
    return files;
}
#else
std::vector<std::string> AssetsThePageBringsLater() {
    return {};
}
#endif

}  // namespace om
