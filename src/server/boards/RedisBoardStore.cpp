/*
 * Keeps the boards in Redis: for each board a sorted set of sort keys and a hash of names, and for
 * each used ticket a mark that expires. Enter and Stand send one Lua script each, which Redis runs
 * with no other command in between, and parse its text reply in a callback; SigningKey uses direct
 * commands instead. Script and parser share a reply format and have to change together. Sorted
 * sets hold doubles, so sort keys are exact up to 2^53, and '%.0f' prints them without an
 * exponent.
 */
#include "server/boards/RedisBoardStore.h"

#include <chrono>
#include <sstream>

#include "server/SecureRandom.h"

namespace om::server {

namespace {

constexpr int kKeyWaitMs = 3000;
const char* const kKey = "om:boards:key";

// KEYS: scores, names, the ticket's use. ARGV: player, sort key, name, how long the use is
// kept (ms). Answers "twice", or "entered BEST RANK BESTKEY".
const char* const kEnter = R"(
if not redis.call('SET', KEYS[3], '1', 'NX', 'PX', ARGV[4]) then return 'twice' end
local key = tonumber(ARGV[2])
local old = redis.call('ZSCORE', KEYS[1], ARGV[1])
local best = 0
if (not old) or key < tonumber(old) then
  redis.call('ZADD', KEYS[1], key, ARGV[1])
  best = 1
end
redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
local rank = redis.call('ZRANK', KEYS[1], ARGV[1])
local now = tonumber(redis.call('ZSCORE', KEYS[1], ARGV[1]))
return 'entered ' .. best .. ' ' .. (rank + 1) .. ' ' .. string.format('%.0f', now)
)";

// KEYS: scores, names. ARGV: player, how many. Answers "COUNT RANK KEY" and a line
// "KEY<TAB>NAME" for each of the top, best first.
const char* const kStand = R"(
local top = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[2]) - 1, 'WITHSCORES')
local rank = redis.call('ZRANK', KEYS[1], ARGV[1])
local mine = redis.call('ZSCORE', KEYS[1], ARGV[1])
local lines = {redis.call('ZCARD', KEYS[1]) .. ' ' .. (rank and (rank + 1) or 0) .. ' ' ..
               (mine and string.format('%.0f', tonumber(mine)) or '0')}
for i = 1, #top, 2 do
  lines[#lines + 1] = string.format('%.0f', tonumber(top[i + 1])) .. '\t' ..
                      (redis.call('HGET', KEYS[2], top[i]) or '')
end
return table.concat(lines, '\n')
)";

}  // namespace

RedisBoardStore::RedisBoardStore(std::shared_ptr<RedisClient> client) : redis(std::move(client)) {}

// The braces are a Redis Cluster hash tag: only the text inside them picks the slot, so a board's
// three keys land together, as a script over several keys requires.
std::string RedisBoardStore::ScoresKey(const std::string& board) {
    return "om:board:{" + board + "}:scores";
}
std::string RedisBoardStore::NamesKey(const std::string& board) {
    return "om:board:{" + board + "}:names";
}
std::string RedisBoardStore::UsedKey(const std::string& board, const std::string& nonce) {
    return "om:board:{" + board + "}:used:" + nonce;
}

std::string RedisBoardStore::SigningKey() {
    // Once read, the key is kept for the life of the store. An empty result is not, so a later
    // call asks again.
    if (!key.empty())
        return key;
    // The first node to start makes it; the others read the same.
    redis->CommandNow({"SET", kKey, SecureRandom::Secret(), "NX"}, kKeyWaitMs);
    // Read back even by the node whose SET took effect: NX writes only when no key exists, so the
    // secret drawn above may not be the one in force.
    const RedisReply reply = redis->CommandNow({"GET", kKey}, kKeyWaitMs);
    if (reply.kind == RedisReply::Kind::Text)
        key = reply.text;
    return key;
}

void RedisBoardStore::Enter(const Entry& e, const std::string& nonce, int64_t keepUsedUntilMs,
                            std::function<void(Entered)> done) {
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // PX takes only a positive time, so a use whose end has already passed is still kept for
    // 60,000 ms.
    const int64_t keepMs = std::max<int64_t>(keepUsedUntilMs - nowMs, 60 * 1000);
    redis->Command(
        {"EVAL", kEnter, "3", ScoresKey(e.board), NamesKey(e.board), UsedKey(e.board, nonce),
         e.player, std::to_string(e.sortKey), e.name, std::to_string(keepMs)},
        [done = std::move(done)](const RedisReply& reply) {
            // The verdict starts as Failed, so an error reply, or one that does not parse, is
            // reported as a failure.
            Entered out;
            if (reply.kind != RedisReply::Kind::Text)
                return done(out);
            if (reply.text == "twice") {
                out.verdict = Entered::Verdict::Twice;
                return done(out);
            }
            std::istringstream in(reply.text);
            std::string word;
            int best = 0;
            // "entered 1 3 -500" reads as a new best at rank 3 with the key -500. The first number
            // is 1 only for a first or strictly better score; a tie leaves it 0.
            if (in >> word >> best >> out.rank >> out.bestKey && word == "entered") {
                out.isBest = best == 1;
                out.verdict = Entered::Verdict::Entered;
            }
            done(out);
        });
}

// The count has to be at least 1: ZRANGE's end is inclusive, so 100 asks for places 0 to 99, while
// 0 would give an end of -1, the whole board.
void RedisBoardStore::Stand(const std::string& board, const std::string& player, int count,
                            std::function<void(std::optional<Standing>)> done) {
    redis->Command(
        {"EVAL", kStand, "2", ScoresKey(board), NamesKey(board), player, std::to_string(count)},
        [done = std::move(done)](const RedisReply& reply) {
            if (reply.kind != RedisReply::Kind::Text)
                return done(std::nullopt);
            std::istringstream in(reply.text);
            Standing s;
            std::string line;
            if (!std::getline(in, line))
                return done(std::nullopt);
            std::istringstream head(line);
            // "250 7 -480" means 250 players, with the asking one seventh at the key -480. An
            // empty board answers "0 0 0", which is a standing and not a failure.
            if (!(head >> s.count >> s.rank >> s.sortKey))
                return done(std::nullopt);
            while (std::getline(in, line)) {
                // The first tab ends the key, so a later one stays part of the name. A line
                // without a tab is passed over and takes no rank.
                const size_t tab = line.find('\t');
                if (tab == std::string::npos)
                    continue;
                Line l;
                // Lines come best first, so the place in the list is the rank: the first finds top
                // empty and gets 1.
                l.rank = static_cast<int64_t>(s.top.size()) + 1;
                l.sortKey = std::stoll(line.substr(0, tab));
                l.name = line.substr(tab + 1);
                s.top.push_back(l);
            }
            done(s);
        });
}

}  // namespace om::server
