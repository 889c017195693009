#pragma once
// What differs between targets for the tests: running a command and reading what it prints,
// its exit status, and a watchdog that ends the process.
#include <cstdint>
#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#include <sys/wait.h>
#endif

namespace platform {

#if defined(_WIN32)
// Ends the process with status 3 after the seconds, unless it has ended by then: a watchdog
// for code that must not loop forever.
inline DWORD WINAPI EndProcessLater(void* milliseconds)
{
    Sleep(static_cast<DWORD>(reinterpret_cast<uintptr_t>(milliseconds)));
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

inline void EndProcessAfter(unsigned seconds)
{
    void* milliseconds = reinterpret_cast<void*>(static_cast<uintptr_t>(seconds) * 1000);
    CreateThread(nullptr, 0, &EndProcessLater, milliseconds, 0, nullptr);
}

// The exit status of a command from what pclose returned.
inline int CommandStatus(int status)
{
    return status;
}

namespace detail {

// One word of a POSIX shell command line, from `at` on: blanks end it, '...' and "..." quote,
// a backslash escapes a quote, a blank or a backslash (inside "..." a backslash, ", $ or `).
// Before anything else it stands for itself, as in the folders of a Windows path.
inline std::string ShellWord(const std::string& line, size_t& at)
{
    std::string word;
    char quote = 0;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (!quote && (c == ' ' || c == '\t'))
            break;
        if (c == '\\' && quote != '\'' && at + 1 < line.size()
            && std::string(quote ? "\\\"$`" : "\\\"' \t").find(line[at + 1]) != std::string::npos) {
            word += line[++at];
        } else if (c == '\'' || c == '"') {
            if (!quote)
                quote = c;
            else if (quote == c)
                quote = 0;
            else
                word += c;
        } else {
            word += c;
        }
    }
    return word;
}

// A word as the C run-time's command-line parser reads it back.
inline std::string QuotedArgument(const std::string& word)
{
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

} // namespace detail

// Runs a command line written as a POSIX shell reads it, its words quoted with '...' or "..."
// and "2>FILE" sending its errors to a file, and opens what it prints; pclose ends it.
inline FILE* OpenCommand(const std::string& command)
{
    std::string line;
    for (size_t at = command.find_first_not_of(" \t"); at < command.size(); at = command.find_first_not_of(" \t", at)) {
        if (!line.empty())
            line += ' ';
        if (command.compare(at, 2, "2>") == 0) {
            line += "2>";
            at += 2;
        }
        line += detail::QuotedArgument(detail::ShellWord(command, at));
    }
    // The command interpreter takes off the outermost pair of quotes.
    return _popen(("\"" + line + "\"").c_str(), "rb");
}

#else
// Ends the process (SIGALRM) after the seconds, unless it has ended by then: a watchdog for
// code that must not loop forever.
inline void EndProcessAfter(unsigned seconds)
{
    alarm(seconds);
}

// Runs a command line as the shell reads it and opens what it prints; pclose ends it.
inline FILE* OpenCommand(const std::string& command)
{
    return popen(command.c_str(), "r");
}

// The exit status of a command from what pclose returned; -1 when it did not exit.
inline int CommandStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace platform
