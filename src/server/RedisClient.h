#pragma once

#include <boost/asio/io_context.hpp>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/RedisReply.h"
#include "server/RedisUrl.h"

struct redisContext;

namespace om::server {

// Redis commands off the server's thread: a worker thread owns one hiredis connection and
// runs the commands in order; each answer is handed back on the io_context's thread. Nothing
// the game does waits for Redis. A lost connection is made again at the next command (at
// most once a second); until then commands answer Failed at once.
class RedisClient {
  public:
    using Done = std::function<void(const RedisReply&)>;

    RedisClient(boost::asio::io_context& io, RedisUrl url);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    void Command(std::vector<std::string> args, Done done = {});
    // Runs a command and waits for its answer, at most timeoutMs: for start-up and shutdown.
    RedisReply CommandNow(std::vector<std::string> args, int timeoutMs);

  private:
    struct Job {
        std::vector<std::string> args;
        Done done;
        std::function<void(const RedisReply&)> direct;  // called on the worker (CommandNow)
    };

    void Work();
    RedisReply Run(const std::vector<std::string>& args);
    bool Connect();

    boost::asio::io_context& io;
    RedisUrl url;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool isStopping = false;
    redisContext* context = nullptr;
    long long lastAttemptMs = -1000000;
    bool isDownReported = false;
    std::thread worker;
};

}  // namespace om::server
