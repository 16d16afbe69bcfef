/*
 * Runs a child program with its standard output on a pipe that the parent reads without blocking.
 * The constructor starts the child, AwaitLine cuts the piped bytes into lines, and Wait polls for
 * the exit and keeps its status. That status also tells the destructor whether there is still a
 * child to kill and reap.
 */
#include "ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace om::server::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer; the others point into argv, which outlives
    // the call.
    args.push_back(nullptr);
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or read would never report the end of output
    // after the child exits.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    // A stored status means the child is already reaped, and its pid may by then belong to another
    // process.
    if (pid > 0 && !status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output >= 0)
        close(output);
}

std::optional<std::string> ChildProcess::AwaitLine(const std::string& text,
                                                   std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Lines passed over are dropped for good. With "a\nready\nb" pending, a search for "ready"
        // discards "a", returns "ready" and keeps "b" for the next call.
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.find(text) != std::string::npos)
                return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{output, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = read(output, chunk, sizeof chunk);
        if (n == 0)
            return std::nullopt;
        if (n > 0)
            pending.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::Signal(int sig) const {
    if (pid > 0)
        kill(pid, sig);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!status && pid > 0) {
        int raw = 0;
        // WNOHANG makes this return 0 while the child runs, so even a zero wait checks once.
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

uint16_t ChildProcess::FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    // Binding to port 0 lets the system choose, and getsockname reads the choice back. The result
    // is 0 if either call fails.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

}  // namespace om::server::testing
