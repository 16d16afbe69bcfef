/*
 * Finds the file on disk that a request target names, and the content type to send it with. Open
 * fixes the root once in canonical form. Resolve decodes the target to plain characters, rebuilds
 * it step by step as a relative path, lets the file system resolve that and compares the outcome
 * with the root. The comparison holds only because both sides are canonical. A refusal gives
 * nothing, with no reason attached.
 */
#include "server/StaticSite.h"

#include <algorithm>
#include <array>
#include <utility>

namespace om::server {

namespace fs = std::filesystem;

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path part of a target, percent-decoded; nothing when it holds what no file name of the
// site holds.
std::optional<std::string> DecodePath(std::string_view target) {
    // With neither a query nor a fragment, find_first_of gives npos and substr keeps the whole
    // target.
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < target.size(); ++i) {
        char c = target[i];
        if (c == '%') {
            // Two digits must follow the sign: in "/a%4" i is 2 and i + 2 is 4, the size, so it is
            // refused.
            if (i + 2 >= target.size())
                return std::nullopt;
            const int hi = HexValue(target[i + 1]);
            const int lo = HexValue(target[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // The test runs on the decoded character, so an escaped one meets the same rule as a bare
        // one: "%2e" becomes a dot that Resolve still sees, and "%25" becomes a percent sign,
        // which is refused.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '-' || c == '_';
        if (!plain)
            return std::nullopt;
        path.push_back(c);
    }
    return path;
}

}  // namespace

std::optional<StaticSite> StaticSite::Open(const fs::path& folder) {
    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    if (error || !fs::is_directory(canonical, error))
        return std::nullopt;
    return StaticSite(canonical);
}

std::optional<fs::path> StaticSite::Resolve(std::string_view target) const {
    const std::optional<std::string> path = DecodePath(target);
    if (!path)
        return std::nullopt;
    fs::path relative;
    // Starts past the leading slash that DecodePath insists on. "/a//b" gives "a", "" and "b", and
    // the empty part is skipped; "/" alone leaves relative empty.
    size_t at = 1;
    while (at <= path->size()) {
        const size_t end = std::min(path->find('/', at), path->size());
        const std::string part = path->substr(at, end - at);
        at = end + 1;
        if (part.empty())
            continue;
        // No parent steps, and nothing hidden (".git", ".htaccess").
        if (part.front() == '.')
            return std::nullopt;
        relative /= part;
    }
    if (relative.empty())
        relative = "index.html";
    std::error_code error;
    // canonical follows links and fails for a missing file. A folder resolves but is turned away
    // below, so "/sub/" gets no index of its own.
    const fs::path file = fs::canonical(root / relative, error);
    if (error || !fs::is_regular_file(file, error))
        return std::nullopt;
    // A link inside the folder may point anywhere: only what really lies inside is served.
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // mismatch compares whole path steps: with the root /srv/site, a file in /srv/site2 differs at
    // the last step, where a plain text prefix would have matched.
    if (rootEnd != root.end())
        return std::nullopt;
    (void)fileAt;
    return file;
}

std::string_view StaticSite::ContentType(const fs::path& file) {
    static const std::array<std::pair<std::string_view, std::string_view>, 12> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
        {".ogg", "audio/ogg"},
    }};
    // The match is exact in case, so ".PNG" falls through to the general type.
    const std::string extension = file.extension().string();
    for (const auto& [ext, type] : kTypes) {
        if (ext == extension)
            return type;
    }
    return "application/octet-stream";
}

}  // namespace om::server
