#pragma once
// ChildProcess: the built skirmish program started in the background, its stdout and stderr read
// through pipes (or both through a pseudo-terminal, as a player's terminal would show them), so a
// test can wait for a line, send a signal and collect how the program ended.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

class ChildProcess {
public:
    /// Starts the program with arguments and environment assignments ("TMPDIR=/x"), stdout and
    /// stderr on two pipes; with terminal, both on one pseudo-terminal read as out.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 bool terminal = false) {
        // Everything the child needs is made before the fork: only exec-safe calls after it.
        std::vector<std::string> argv{SKIRMISH_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& assignment : environment)
                replaced = replaced || entry.compare(0, assignment.find('=') + 1, assignment, 0,
                                                     assignment.find('=') + 1) == 0;
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> rawArgv, rawEnv;
        for (std::string& a : argv) rawArgv.push_back(a.data());
        rawArgv.push_back(nullptr);
        for (std::string& e : env) rawEnv.push_back(e.data());
        rawEnv.push_back(nullptr);
        int out[2] = {-1, -1}, err[2] = {-1, -1};
        if (terminal) {
            pid_ = forkpty(&out_, nullptr, nullptr, nullptr);
        } else {
            if (pipe(out) != 0 || pipe(err) != 0) return;
            pid_ = fork();
        }
        if (pid_ == 0) {
            if (!terminal) {
                dup2(out[1], STDOUT_FILENO);
                dup2(err[1], STDERR_FILENO);
                close(out[0]);
                close(out[1]);
                close(err[0]);
                close(err[1]);
            }
            // Whatever the test runner does with these, the program starts with the defaults.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execve(rawArgv[0], rawArgv.data(), rawEnv.data());
            _exit(127);
        }
        if (!terminal) {
            close(out[1]);
            close(err[1]);
            out_ = out[0];
            err_ = err[0];
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    const std::string& Out() const { return outText_; }
    const std::string& Err() const { return errText_; }

    /// Reads both streams until done() says so (true) or both ended (false).
    bool ReadUntil(const std::function<bool()>& done) {
        while (!done()) {
            pollfd fds[2];
            nfds_t count = 0;
            if (out_ >= 0) fds[count++] = {out_, POLLIN, 0};
            if (err_ >= 0) fds[count++] = {err_, POLLIN, 0};
            if (count == 0) return false;
            if (poll(fds, count, -1) < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            for (nfds_t i = 0; i < count; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const bool isOut = fds[i].fd == out_;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (isOut ? outText_ : errText_).append(buffer, static_cast<size_t>(n));
                } else if (n == 0 || errno != EINTR) {  // a pseudo-terminal ends with EIO
                    close(fds[i].fd);
                    (isOut ? out_ : err_) = -1;
                }
            }
        }
        return true;
    }

    void Send(int signal) const { kill(pid_, signal); }

    /// Reads to the end of both streams and waits for the program; the wait status.
    int Wait() {
        ReadUntil([] { return false; });
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool ended_ = false;
    std::string outText_, errText_;
};

/// The exit status a shell shows for a wait status: the exit code, or 128 + the signal's number.
inline int ShellStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

/// The lines a terminal shows for text written to it: a carriage return goes back to the start of
/// the line, what follows writes over what was there; trailing blanks are dropped.
inline std::vector<std::string> TerminalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    size_t column = 0;
    auto end = [&] {
        const size_t last = line.find_last_not_of(' ');
        lines.push_back(last == std::string::npos ? std::string() : line.substr(0, last + 1));
        line.clear();
        column = 0;
    };
    for (const char c : text) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            end();
        } else {
            if (column < line.size())
                line[column] = c;
            else
                line.push_back(c);
            ++column;
        }
    }
    if (!line.empty()) end();
    return lines;
}

}  // namespace Engine::Testing
