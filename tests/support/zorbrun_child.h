#pragma once
// zorbrun as a child process on linux, whose standard output is read as it comes: for --watch,
// which runs until it is interrupted. Ends the child, if it still runs, when it goes.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class CZorbrunChild {
public:
    // Runs ZORBRUN with the arguments, its standard error into errFile.
    CZorbrunChild(const std::vector<std::string>& arguments, const std::string& errFile)
    {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], 1);
            std::freopen(errFile.c_str(), "w", stderr);
            close(ends[0]);
            std::vector<char*> argv {const_cast<char*>(ZORBRUN)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(ZORBRUN, argv.data());
            _exit(127);
        }
        close(ends[1]);
        out_ = ends[0];
    }
    ~CZorbrunChild()
    {
        if (out_ >= 0)
            close(out_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CZorbrunChild(const CZorbrunChild&) = delete;
    CZorbrunChild& operator=(const CZorbrunChild&) = delete;

    // The next line of its output; empty at its end, or when none comes within the time, so that
    // a child that stops printing fails its caller instead of hanging it.
    std::string Line(int milliseconds)
    {
        size_t end = seen_.find('\n');
        while (end == std::string::npos && ReadMore(milliseconds))
            end = seen_.find('\n');
        const std::string line = seen_.substr(0, end == std::string::npos ? seen_.size() : end + 1);
        seen_.erase(0, line.size());
        return line;
    }

    // Reads until the text has come `count` times since the start or the last Line; false when
    // the output ends first or nothing comes within the time.
    bool WaitFor(const std::string& text, size_t count, int milliseconds)
    {
        while (Count(text) < count)
            if (!ReadMore(milliseconds))
                return false;
        return true;
    }

    // Ctrl-C; the exit status.
    int Interrupt()
    {
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool ReadMore(int milliseconds)
    {
        char buffer[4096];
        pollfd wait {out_, POLLIN, 0};
        if (poll(&wait, 1, milliseconds) != 1)
            return false;
        const ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (size_t at = seen_.find(text); at != std::string::npos; at = seen_.find(text, at + 1))
            ++count;
        return count;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string seen_;
};
