#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

// The real game program driven headless through pipes, so a test can kill it
// without warning (SIGKILL) the way a crash or a closed laptop would.
class DriverProcess {
public:
    DriverProcess(const std::string& program, const std::string& saveDir, const std::string& clock) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            // Past the tutorial and today's daily reward, as the in-process fixtures start.
            ::execl(program.c_str(), program.c_str(), "headless", "--save-dir", saveDir.c_str(), "--clock",
                    clock.c_str(), "--skip-intro", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        out_ = ::fdopen(toChild[1], "w");
        in_ = ::fdopen(fromChild[0], "r");
    }
    ~DriverProcess() {
        kill();
        if (out_) std::fclose(out_);
        if (in_) std::fclose(in_);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool started() const { return pid_ > 0 && out_ && in_; }

    std::string ask(const std::string& command) {
        if (!started()) return "<not started>";
        std::fprintf(out_, "%s\n", command.c_str());
        std::fflush(out_);
        std::string line;
        for (int c; (c = std::fgetc(in_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }

    // SIGKILL and wait; true when the program died of it.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status);
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
};
