#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that takes no more than `bytes` of any file from this process, for
// as long as the object lives: the system's limit on the size of the files
// a process writes (RLIMIT_FSIZE), which a write past it meets as a full
// disk (it writes what fits, then fails), with the signal it would also
// send ignored. Every thread of the process meets it; so does a child
// process started meanwhile. Made and dropped on one thread.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // In a child process between its start and its program (QProcess's
    // child process modifier): the same limit for that program alone. The
    // ignored signal stays ignored across the program's start.
    static void applyInChild(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, nullptr);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};
