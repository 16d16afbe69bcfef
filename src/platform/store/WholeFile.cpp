/*
 * Moves whole files between memory and disk through C stdio, with false and an optional reason on
 * failure; why may be null. The writer fills a file named path plus ".partial" and renames it over
 * the target only once write, flush and close have all succeeded, and otherwise removes it. The
 * reader checks kind and size before it sizes the buffer, so maxBytes bounds the memory taken.
 */
#include "platform/store/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace om {

namespace {
// The text comes from errno, so this must run straight after the failed call, before another one
// can overwrite it.
std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}
}  // namespace

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        if (why)
            *why = path + " is a folder";
        return false;
    }
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        if (why)
            *why = "no folder " + folder.string();
        return false;
    }
    const std::string temp = path + ".partial";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        if (why)
            *why = Reason("cannot write " + path);
        return false;
    }
    // An empty vector's data() may be null, so fwrite is skipped; the empty file still gets made.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!ok && why)
        *why = Reason("cannot write " + path);
    // Buffered bytes may leave the process only here or at fclose, so a full disk can show this
    // late. Testing ok last keeps the first reason and still runs the call.
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        if (why)
            *why = Reason("cannot write " + path);
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        if (why)
            *why = Reason("cannot write " + path);
    }
    if (ok) {
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            if (why)
                *why = "cannot write " + path + ": " + ec.message();
        }
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string* why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (why)
            *why = fs::exists(path, ec) ? "not a file" : "no such file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        if (why)
            *why = ec.message();
        return false;
    }
    if (size > maxBytes) {
        if (why)
            *why = "too large (" + std::to_string(size / (1024 * 1024)) + " MB, at most " +
                   std::to_string(maxBytes / (1024 * 1024)) + " MB)";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (why)
            *why = std::strerror(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since its size was taken yields fewer bytes than asked for and counts as
    // a failure.
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    const bool ok = got == bytes.size() && std::ferror(file) == 0;
    std::fclose(file);
    if (!ok) {
        bytes.clear();
        if (why)
            *why = "cannot be read";
    }
    return ok;
}

}  // namespace om
