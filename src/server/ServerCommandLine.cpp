/*
 * Turns the argument list into server options, reading left to right and stopping at the first
 * problem or at a request for help or version. Values are collected in a local ServerOptions that
 * starts from the defaults and is handed over only once the whole list has parsed. Only the two
 * numeric options have their values checked here; the others are kept as text.
 */
#include "server/ServerCommandLine.h"

#include <charconv>
#include <string_view>

namespace om::server {

namespace {

std::optional<long> Number(std::string_view text, long min, long max) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check refuses "80x"; a
    // number too large for long comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

const char* ServerCommandLine::Usage() {
    return "usage: onematch-server [--port N] [--listen ADDR] [--data-dir DIR] [--redis URL]\n"
           "                       [--site DIR] [--public-url URL] [--max-connections N]\n"
           "                       [--trusted-proxy ADDR]\n"
           "                       [--version] [--help]\n";
}

ParsedOptions ServerCommandLine::Parse(int argc, const char* const* argv) {
    ParsedOptions parsed;
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Arguments before this one have already been judged: an unknown option ahead of --help
        // still gives the error.
        if (arg == "--help" || arg == "-h") {
            parsed.isHelp = true;
            return parsed;
        }
        if (arg == "--version") {
            parsed.isVersion = true;
            return parsed;
        }
        // A new option with a value needs its name here and a branch below; without the branch it
        // would land in the last else and set publicUrl.
        const bool takesValue = arg == "--port" || arg == "--listen" || arg == "--data-dir" ||
                                arg == "--redis" || arg == "--site" || arg == "--public-url" ||
                                arg == "--max-connections" || arg == "--trusted-proxy";
        if (!takesValue) {
            parsed.error = "unknown option " + std::string(arg);
            return parsed;
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            parsed.error = std::string(arg) + " needs a value";
            return parsed;
        }
        // Steps past the value so that the loop doesn't read it as an option. It is taken as it
        // stands, even when it begins with dashes. A repeated option overwrites the earlier value.
        const std::string value = argv[++i];
        if (arg == "--port") {
            const std::optional<long> port = Number(value, 0, 65535);
            if (!port) {
                parsed.error = "--port takes a number from 0 to 65535, not " + value;
                return parsed;
            }
            // The range check above keeps this cast from cutting the number.
            options.port = static_cast<uint16_t>(*port);
        } else if (arg == "--max-connections") {
            const std::optional<long> n = Number(value, 1, 1000000);
            if (!n) {
                parsed.error = "--max-connections takes a number from 1 to 1000000";
                return parsed;
            }
            options.maxConnections = static_cast<int>(*n);
        } else if (arg == "--listen") {
            options.listen = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--redis") {
            options.redisUrl = value;
        } else if (arg == "--site") {
            options.siteDir = value;
        } else if (arg == "--trusted-proxy") {
            options.trustedProxy = value;
        } else {
            options.publicUrl = value;
        }
    }
    // Set only here, so options stays empty after an error, --help or --version.
    parsed.options = options;
    return parsed;
}

}  // namespace om::server
