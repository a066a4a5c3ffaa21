// The time-out rules every port follows, over any descriptor: a read takes up
// to `count` bytes within `totalMs` and ends early after `intervalMs` of
// silence once bytes came; a write takes what it can within `totalMs` (fewer
// bytes and no error at the time-out). Serial devices and TCP ports differ
// only in their read and write calls and in what a hang-up means.
#pragma once

#include <poll.h>

#include <sys/types.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace nocta::timed_io {

using SteadyClock = std::chrono::steady_clock;

inline int Milliseconds(SteadyClock::time_point from, SteadyClock::time_point to) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
    return ms < 0 ? 0 : static_cast<int>(ms);
}

inline bool TryAgain(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

// `readSome(buffer, size)` is one read call; `atEnd(revents)` the error code
// for a read of no bytes (0: keep waiting).
template <typename ReadSome, typename AtEnd>
int Read(int fd, int count, int intervalMs, int totalMs, std::string& received, ReadSome readSome, AtEnd atEnd) {
    received.clear();
    auto start = SteadyClock::now();
    auto lastByte = start;
    char buffer[1024];
    while (static_cast<int>(received.size()) < count) {
        auto now = SteadyClock::now();
        int left = totalMs - Milliseconds(start, now);
        if (!received.empty()) left = std::min(left, intervalMs - Milliseconds(lastByte, now));
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, left);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (ready == 0) break;
        std::size_t want = std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(count) - received.size());
        ssize_t got = readSome(buffer, want);
        if (got < 0) {
            if (TryAgain(errno)) continue;
            return errno;
        }
        if (got == 0) {
            if (int error = atEnd(p.revents); error != 0) return error;
            continue;
        }
        received.append(buffer, static_cast<std::size_t>(got));
        lastByte = SteadyClock::now();
    }
    return 0;
}

// `writeSome(data, size)` is one write call; `failed(revents)` the error code
// for a descriptor that cannot take bytes any more (0: keep trying).
template <typename WriteSome, typename Failed>
int Write(int fd, const std::string& data, int totalMs, int& written, WriteSome writeSome, Failed failed) {
    written = 0;
    auto start = SteadyClock::now();
    while (written < static_cast<int>(data.size())) {
        ssize_t put = writeSome(data.data() + written, data.size() - static_cast<std::size_t>(written));
        if (put > 0) {
            written += static_cast<int>(put);
            continue;
        }
        if (put < 0 && !TryAgain(errno)) return errno;
        int left = totalMs - Milliseconds(start, SteadyClock::now());
        if (left <= 0) break;  // time-out: fewer bytes, no error
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, left) < 0 && errno != EINTR) return errno;
        if (int error = failed(p.revents); error != 0) return error;
    }
    return 0;
}

}  // namespace nocta::timed_io
