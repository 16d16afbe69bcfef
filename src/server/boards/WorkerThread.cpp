/*
 * Runs posted jobs in turn on its own thread, with one mutex over the queue and its flags, and
 * posts what they return to the io_context.
 */
#include "server/boards/WorkerThread.h"

#include <boost/asio/post.hpp>

namespace om::server {

// The thread is declared last, so Work finds the other fields ready.
WorkerThread::WorkerThread(boost::asio::io_context& context)
    : io(context), thread([this] { Work(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        isStopping = true;
        jobs.clear();
    }
    wake.notify_all();
    thread.join();
}

void WorkerThread::Post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

size_t WorkerThread::Waiting() const {
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size() + running;
}

void WorkerThread::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return isStopping || !jobs.empty(); });
            if (isStopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
            running = 1;
        }
        // Runs without the lock, so that Post and Waiting need not wait for the job; running keeps
        // it counted meanwhile.
        std::function<void()> then = job();
        {
            std::lock_guard<std::mutex> lock(mutex);
            running = 0;
        }
        if (then)
            boost::asio::post(io, std::move(then));
    }
}

}  // namespace om::server
