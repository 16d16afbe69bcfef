/*
 * Runs a table of Redis addresses through the parser and compares host, port, password and
 * database with what each row expects. Rows marked invalid must give no value at all.
 */
#include "server/RedisUrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace om::server {
namespace {

TEST(RedisUrlTest, ReadsEveryPartAndNeverShowsThePassword) {
    struct Case {
        const char* text;
        bool isValid;
        const char* host;
        int port;
        const char* password;
        int database;
    };
    // Without a port 6379 is used, and without a path database 0. A password may hold an @, as the
    // last one ends it: user:p@ss@host gives p@ss and host. The brackets around an IPv6 host are
    // dropped. Port 99999 is refused, being above 65535.
    const std::vector<Case> cases = {
        {"redis://127.0.0.1", true, "127.0.0.1", 6379, "", 0},
        {"redis://cache.internal:7000/2", true, "cache.internal", 7000, "", 2},
        {"redis://:hunter2@10.0.0.5:6380", true, "10.0.0.5", 6380, "hunter2", 0},
        {"redis://user:p@ss@host", true, "host", 6379, "p@ss", 0},
        {"redis://[::1]:6390/1", true, "::1", 6390, "", 1},
        {"http://127.0.0.1", false, "", 0, "", 0},
        {"redis://", false, "", 0, "", 0},
        {"redis://host:99999", false, "", 0, "", 0},
        {"redis://host:port", false, "", 0, "", 0},
        {"redis://host/db", false, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<RedisUrl> url = RedisUrl::Parse(c.text);
        ASSERT_EQ(url.has_value(), c.isValid) << c.text;
        if (!url)
            continue;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->password, c.password) << c.text;
        EXPECT_EQ(url->database, c.database) << c.text;
        // An empty password would be found in any text, at position 0, so just the rows with one
        // are checked.
        if (*c.password) {
            EXPECT_EQ(url->Display().find(c.password), std::string::npos) << c.text;
        }
    }
}

}  // namespace
}  // namespace om::server
