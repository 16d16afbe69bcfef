/*
 * Runs Redis commands on one worker thread, fed by a queue under the mutex. Command and CommandNow
 * add a job and wake the worker; Work takes the jobs in order, sends them through Run, and gives
 * the reply to direct on the worker itself or posts done to the io_context. Run connects when
 * there is no connection and drops it when no reply comes. The hiredis context and the reconnect
 * state belong to the worker until it is joined, so they need no lock.
 */
#include "server/RedisClient.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>

namespace om::server {

namespace {

// Uses the steady clock, so a change of the wall clock cannot stretch or skip the gap between
// connection attempts.
long long MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The copy owns its text and so outlives freeReplyObject. A null reply stays Failed, an array
// keeps just its element count, and types not listed become Nil.
RedisReply Copy(const redisReply* reply) {
    RedisReply out;
    if (!reply)
        return out;
    switch (reply->type) {
        case REDIS_REPLY_STRING:
            out.kind = RedisReply::Kind::Text;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_STATUS:
            out.kind = RedisReply::Kind::Status;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ERROR:
            out.kind = RedisReply::Kind::Error;
            out.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_INTEGER:
            out.kind = RedisReply::Kind::Integer;
            out.integer = reply->integer;
            break;
        case REDIS_REPLY_ARRAY:
            out.kind = RedisReply::Kind::Array;
            out.integer = static_cast<long long>(reply->elements);
            break;
        default:
            out.kind = RedisReply::Kind::Nil;
            break;
    }
    return out;
}

}  // namespace

// The thread starts in the initialiser list. worker is declared last, so the mutex, the queue and
// the flags that Work uses exist by then.
RedisClient::RedisClient(boost::asio::io_context& context_, RedisUrl redisUrl)
    : io(context_), url(std::move(redisUrl)), worker([this] { Work(); }) {}

RedisClient::~RedisClient() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        isStopping = true;
    }
    wake.notify_all();
    // Work leaves only on an empty queue, so jobs queued before the stop still run and the join
    // waits for them.
    worker.join();
    if (context)
        redisFree(context);
}

void RedisClient::Command(std::vector<std::string> args, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(Job{std::move(args), std::move(done), {}});
    }
    wake.notify_one();
}

RedisReply RedisClient::CommandNow(std::vector<std::string> args, int timeoutMs) {
    // Shared with the job, because after a time-out this function is gone while the worker may
    // still set the value.
    auto promise = std::make_shared<std::promise<RedisReply>>();
    std::future<RedisReply> answer = promise->get_future();
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(Job{std::move(args), {}, [promise](const RedisReply& reply) {
                               promise->set_value(reply);
                           }});
    }
    wake.notify_one();
    // A time-out gives Failed but does not withdraw the command, which can still run later.
    if (answer.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return RedisReply{};
    return answer.get();
}

void RedisClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return isStopping || !jobs.empty(); });
            if (jobs.empty())
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // The lock is released by now, so callers can queue commands while Redis is slow.
        const RedisReply reply = Run(job.args);
        if (job.direct)
            job.direct(reply);
        if (job.done)
            boost::asio::post(io, [done = std::move(job.done), reply] { done(reply); });
    }
}

bool RedisClient::Connect() {
    if (context)
        return true;
    const long long now = MonotonicMs();
    // After an attempt at 5000 ms, a command at 5400 fails at once and one at 6000 tries again.
    if (now - lastAttemptMs < 1000)
        return false;
    lastAttemptMs = now;
    const timeval timeout{1, 0};
    redisContext* c = redisConnectWithTimeout(url.host.c_str(), url.port, timeout);
    if (!c || c->err) {
        if (!isDownReported) {
            std::fprintf(stderr, "onematch-server: cannot reach %s (%s); trying again\n",
                         url.Display().c_str(), c ? c->errstr : "out of memory");
            isDownReported = true;
        }
        if (c)
            redisFree(c);
        return false;
    }
    redisSetTimeout(c, timeout);
    // Set before the Run calls below: with a context in place, Run does not call Connect again.
    context = c;
    // AUTH and SELECT go through Run, which drops the connection again when they fail.
    if (!url.password.empty()) {
        const RedisReply auth = Run({"AUTH", url.password});
        if (auth.kind != RedisReply::Kind::Status) {
            std::fprintf(stderr, "onematch-server: %s refused the password\n",
                         url.Display().c_str());
            // Without an answer Run has already freed the context; after an error reply it is
            // still there.
            if (context) {
                redisFree(context);
                context = nullptr;
            }
            return false;
        }
    }
    if (url.database != 0 && !Run({"SELECT", std::to_string(url.database)}).IsAnswer())
        return false;
    if (isDownReported)
        std::fprintf(stderr, "onematch-server: %s is back\n", url.Display().c_str());
    isDownReported = false;
    return context != nullptr;
}

RedisReply RedisClient::Run(const std::vector<std::string>& args) {
    if (!context && !Connect())
        return RedisReply{};
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& a : args) {
        // Pointers go with explicit lengths, so an argument may hold spaces or zero bytes.
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (!reply) {
        // The connection is gone (or timed out mid-answer): it cannot be trusted again.
        if (!isDownReported) {
            std::fprintf(stderr, "onematch-server: lost %s (%s); trying again\n",
                         url.Display().c_str(), context->errstr);
            isDownReported = true;
        }
        redisFree(context);
        context = nullptr;
        return RedisReply{};
    }
    RedisReply out = Copy(reply);
    freeReplyObject(reply);
    return out;
}

}  // namespace om::server
