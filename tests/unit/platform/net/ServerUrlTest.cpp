// Reading a server's address as a player or an installation writes it.
#include "platform/net/ServerUrl.h"

#include <gtest/gtest.h>

namespace om {
namespace {

// Each text goes through Parse into a ServerUrl, whose five parts are compared with the row, and
// ToString then has to give the single spelling. That spelling has a lower-case ws or wss scheme,
// an explicit port and a target, even when the text left them out.
TEST(ServerUrl, ReadsEveryFormAPlayerWritesAndNamesItsOneSpelling) {
    struct Case {
        const char* text;
        bool bSecure;
        // The host as Parse stores it, without the brackets of an IPv6 address; ToString puts them
        // back, so ::1 is spelled [::1].
        const char* host;
        const char* port;
        const char* target;
        const char* spelled;
    };
    // A missing port becomes 443 for wss and https and 80 otherwise, and a port loses its leading
    // zeros, so 0099 is kept as 99. The scheme may be written in capitals, but the host keeps its
    // case. A #frag part is dropped and leaves the target at /.
    const Case cases[] = {
        {"ws://127.0.0.1:7000", false, "127.0.0.1", "7000", "/", "ws://127.0.0.1:7000/"},
        {"ws://127.0.0.1:7000/", false, "127.0.0.1", "7000", "/", "ws://127.0.0.1:7000/"},
        {"WSS://Games.Example.org/play?x=1", true, "Games.Example.org", "443", "/play?x=1",
         "wss://Games.Example.org:443/play?x=1"},
        {"http://localhost:8080", false, "localhost", "8080", "/", "ws://localhost:8080/"},
        {"https://localhost", true, "localhost", "443", "/", "wss://localhost:443/"},
        {"example.org", false, "example.org", "80", "/", "ws://example.org:80/"},
        {"example.org:0099", false, "example.org", "99", "/", "ws://example.org:99/"},
        {"ws://[::1]:7000/", false, "::1", "7000", "/", "ws://[::1]:7000/"},
        {"ws://[::1]", false, "::1", "80", "/", "ws://[::1]:80/"},
        {"ws://host/#frag", false, "host", "80", "/", "ws://host:80/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServerUrl url;
        std::string error;
        ASSERT_TRUE(ServerUrl::Parse(c.text, url, &error)) << error;
        EXPECT_EQ(url.bSecure, c.bSecure);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.target, c.target);
        EXPECT_EQ(url.ToString(), c.spelled);
    }
}

TEST(ServerUrl, RefusesWhatCannotBeAServerWithAReason) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Ports 0 and 65536 are numbers outside the range and get the message with the range; 80x and
    // 123456 get the short one.
    const Case cases[] = {
        {"", "a server address needs a host"},
        {"ws://", "a server address needs a host"},
        {"ws://:7000", "a server address needs a host"},
        {"ftp://host", "a server address starts with ws://, wss://, http:// or https://"},
        {"ws://host:", "the port after the colon is missing"},
        {"ws://host:0", "bad port 0 (1 to 65535)"},
        {"ws://host:65536", "bad port 65536 (1 to 65535)"},
        {"ws://host:80x", "bad port 80x"},
        {"ws://host:123456", "bad port 123456"},
        {"ws://us:pw@host", "a server address takes no user name or password"},
        {"ws://ho st", "a server address has no spaces or control characters"},
        {"ws://host\n.evil", "a server address has no spaces or control characters"},
        {"ws://ho;st", "bad host name ho;st"},
        {"ws://[::1", "an IPv6 host needs its closing ]"},
        {"ws://[::1]x", "a port follows the host after a colon"},
        {"ws://[::g]", "bad IPv6 host [::g]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServerUrl url;
        std::string error;
        // EXPECT rather than ASSERT lets the remaining rows run after one that fails.
        EXPECT_FALSE(ServerUrl::Parse(c.text, url, &error));
        EXPECT_EQ(error, c.why);
    }
}

}  // namespace
}  // namespace om
