#include "platform/posix/tcp_port.h"
#include "platform/posix/timed_io.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace nocta {

namespace {

using timed_io::SteadyClock;

using timed_io::Milliseconds;

// The peer's end of the connection as the serial module sees a device: bytes
// in and out with deadlines; a closed connection reads as a vanished device.
class TcpPort : public SerialPort {
public:
    explicit TcpPort(int fd) : fd_(fd) {}
    ~TcpPort() override {
        if (fd_ >= 0) ::close(fd_);
    }

    int SetQueueSizes(int, int) override { return 0; }

    // Drops what has arrived; bytes already sent cannot be called back.
    int Purge() override {
        char buffer[1024];
        for (;;) {
            ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) continue;
            if (got == 0) return ECONNRESET;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
        }
    }

    // A network bridge keeps its own line settings: these are only remembered.
    int GetSettings(LineSettings& settings) override {
        settings = settings_;
        return 0;
    }
    int ApplySettings(const LineSettings& settings) override {
        settings_ = settings;
        return 0;
    }

    int ClearErrors(uint32_t& flags, int& waiting) override {
        flags = 0;
        waiting = 0;
        if (ioctl(fd_, FIONREAD, &waiting) != 0) return errno;
        if (waiting == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 0) > 0) {
                if (p.revents & (POLLERR | POLLNVAL)) return SocketError();
                char c;
                // Readable with nothing to read: the peer closed the connection.
                ssize_t got = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
                if (got == 0 || (p.revents & POLLHUP)) return ECONNRESET;
                if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return errno;
                if (got > 0) waiting = 1;
            }
        }
        return 0;
    }

    int Read(int count, int intervalMs, int totalMs, std::string& received) override {
        return timed_io::Read(
            fd_, count, intervalMs, totalMs, received,
            [this](char* buffer, std::size_t size) { return ::recv(fd_, buffer, size, MSG_DONTWAIT); },
            [](short) { return ECONNRESET; });
    }

    int Write(const std::string& data, int totalMs, int& written) override {
        // Time-out: fewer bytes, no error, as on a serial line.
        return timed_io::Write(
            fd_, data, totalMs, written,
            [this](const char* bytes, std::size_t size) {
                return ::send(fd_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            },
            [this](short revents) {
                if (revents & (POLLERR | POLLNVAL)) return SocketError();
                return (revents & POLLHUP) ? ECONNRESET : 0;
            });
    }

    // Closing with unread replies would reset the connection, and a reset can
    // make the peer drop the last command before it read it. So: end our side,
    // let the peer's answers in until it is quiet (a quarter second at most), then close.
    int Close() override {
        int fd = fd_;
        fd_ = -1;
        ::shutdown(fd, SHUT_WR);
        auto start = SteadyClock::now();
        char buffer[1024];
        for (;;) {
            int left = 250 - Milliseconds(start, SteadyClock::now());
            if (left <= 0) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, std::min(left, 50)) <= 0) break;
            ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN))) break;
        }
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int SocketError() const {
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
        return error != 0 ? error : ECONNRESET;
    }

    int fd_;
    LineSettings settings_;
};

}  // namespace

int ConnectTcp(const NetworkAddress& address, int connectTimeoutMs, int& errorCode) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(address.port);
    int status = getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found);
    if (status != 0) {
        errorCode = status == EAI_SYSTEM ? errno : kTcpUnknownHost;
        return -1;
    }
    auto start = SteadyClock::now();
    errorCode = ECONNREFUSED;
    int fd = -1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) {
            errorCode = errno;
            continue;
        }
        if (::connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                errorCode = errno;
                ::close(s);
                continue;
            }
            int left = connectTimeoutMs - Milliseconds(start, SteadyClock::now());
            pollfd p{s, POLLOUT, 0};
            int ready = left > 0 ? poll(&p, 1, left) : 0;
            if (ready <= 0) {
                errorCode = ready == 0 ? ETIMEDOUT : errno;
                ::close(s);
                continue;
            }
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                errorCode = error;
                ::close(s);
                continue;
            }
        }
        int one = 1;
        // Telescope commands are a few bytes each: send them at once.
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fd = s;
    }
    freeaddrinfo(found);
    if (fd >= 0) errorCode = 0;
    return fd;
}

std::unique_ptr<SerialPort> OpenTcpPort(const std::string& path, int connectTimeoutMs, int& errorCode) {
    NetworkAddress address;
    if (!ParseNetworkAddress(path, kTcpScheme, address)) {
        errorCode = kTcpBadAddress;
        return nullptr;
    }
    int fd = ConnectTcp(address, connectTimeoutMs, errorCode);
    if (fd < 0) return nullptr;
    return std::make_unique<TcpPort>(fd);
}

std::string TcpErrorText(int code) {
    if (code == kTcpUnknownHost) return "Unknown host name";
    if (code == kTcpBadAddress) return "Not an address of the form tcp://HOST:PORT";
    return {};
}

}  // namespace nocta
