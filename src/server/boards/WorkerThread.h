#pragma once

#include <boost/asio/io_context.hpp>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace om::server {

// One thread beside the server's, for work that takes longer than a message should wait
// (a replay played through, a query of a large board): jobs run there one after another in
// order, and what each hands back runs on the io_context's thread. Work still queued when it
// stops is dropped; the one running finishes first.
class WorkerThread {
  public:
    // A job returns what then runs on the server's thread.
    using Job = std::function<std::function<void()>()>;

    explicit WorkerThread(boost::asio::io_context& io);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Job job);
    // Jobs waiting, the running one included.
    size_t Waiting() const;

  private:
    void Work();
    boost::asio::io_context& io;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    size_t running = 0;
    bool isStopping = false;
    std::thread thread;
};

}  // namespace om::server
