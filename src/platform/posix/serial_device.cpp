#include "platform/posix/serial_device.h"

#include "platform/posix/tcp_port.h"
#include "platform/posix/timed_io.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace nocta {

namespace {

struct BaudPair {
    int baud;
    speed_t code;
};

constexpr BaudPair kBauds[] = {
    {110, B110},         {300, B300},         {600, B600},         {1200, B1200},       {2400, B2400},
    {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
    {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {4000000, B4000000},
};

class PosixSerialPort : public SerialPort {
public:
    explicit PosixSerialPort(int fd) : fd_(fd) {
        serial_icounter_struct counts{};
        haveCounts_ = ioctl(fd_, TIOCGICOUNT, &counts) == 0;
        if (haveCounts_) last_ = counts;
    }
    ~PosixSerialPort() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // Linux sizes its queues itself.
    int SetQueueSizes(int, int) override { return 0; }

    int Purge() override { return tcflush(fd_, TCIOFLUSH) == 0 ? 0 : errno; }

    int GetSettings(LineSettings& settings) override {
        termios tio{};
        if (tcgetattr(fd_, &tio) != 0) return errno;
        speed_t speed = cfgetispeed(&tio);
        settings.baud = 0;
        for (const auto& pair : kBauds)
            if (pair.code == speed) settings.baud = pair.baud;
        switch (tio.c_cflag & CSIZE) {
            case CS5: settings.dataBits = 5; break;
            case CS6: settings.dataBits = 6; break;
            case CS7: settings.dataBits = 7; break;
            default: settings.dataBits = 8; break;
        }
        if (!(tio.c_cflag & PARENB))
            settings.parity = 'N';
        else if (tio.c_cflag & CMSPAR)
            settings.parity = (tio.c_cflag & PARODD) ? 'M' : 'S';
        else
            settings.parity = (tio.c_cflag & PARODD) ? 'O' : 'E';
        settings.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
        return 0;
    }

    int ApplySettings(const LineSettings& settings) override {
        speed_t speed = 0;
        bool known = false;
        for (const auto& pair : kBauds)
            if (pair.baud == settings.baud) {
                speed = pair.code;
                known = true;
            }
        if (!known) return EINVAL;
        termios tio{};
        if (tcgetattr(fd_, &tio) != 0) return errno;
        cfmakeraw(&tio);  // every byte 0 to 255 passes unchanged
        tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        tio.c_cflag |= CLOCAL | CREAD;
        switch (settings.dataBits) {
            case 5: tio.c_cflag |= CS5; break;
            case 6: tio.c_cflag |= CS6; break;
            case 7: tio.c_cflag |= CS7; break;
            default: tio.c_cflag |= CS8; break;
        }
        switch (settings.parity) {
            case 'E': tio.c_cflag |= PARENB; break;
            case 'O': tio.c_cflag |= PARENB | PARODD; break;
            case 'M': tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
            case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
            default: break;
        }
        if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) return errno;
        if (tcsetattr(fd_, TCSANOW, &tio) != 0) return errno;
        return 0;
    }

    int ClearErrors(uint32_t& flags, int& waiting) override {
        flags = 0;
        waiting = 0;
        if (ioctl(fd_, FIONREAD, &waiting) != 0) return errno;
        if (haveCounts_) {
            serial_icounter_struct counts{};
            if (ioctl(fd_, TIOCGICOUNT, &counts) == 0) {
                if (counts.buf_overrun != last_.buf_overrun) flags |= ReceiveOverflow;
                if (counts.overrun != last_.overrun) flags |= Overrun;
                if (counts.parity != last_.parity) flags |= ParityError;
                if (counts.frame != last_.frame) flags |= FramingError;
                if (counts.brk != last_.brk) flags |= BreakReceived;
                last_ = counts;
            }
        }
        if (waiting == 0) {
            // A device that was unplugged (or whose other end went away) hangs up;
            // report it instead of "nothing yet" for ever.
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return EIO;
        }
        return 0;
    }

    int Read(int count, int intervalMs, int totalMs, std::string& received) override {
        return timed_io::Read(
            fd_, count, intervalMs, totalMs, received,
            [this](char* buffer, std::size_t size) { return ::read(fd_, buffer, size); },
            [](short revents) { return (revents & POLLHUP) ? EIO : 0; });
    }

    int Write(const std::string& data, int totalMs, int& written) override {
        return timed_io::Write(
            fd_, data, totalMs, written,
            [this](const char* bytes, std::size_t size) { return ::write(fd_, bytes, size); },
            [](short revents) { return (revents & (POLLHUP | POLLERR | POLLNVAL)) ? EIO : 0; });
    }

    int Close() override {
        int fd = fd_;
        fd_ = -1;
        // The exclusive mark outlives this descriptor while anyone else holds
        // the device; take it off so the next conversation can open it.
        ioctl(fd, TIOCNXCL);
        flock(fd, LOCK_UN);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
    bool haveCounts_ = false;
    serial_icounter_struct last_{};
};

}  // namespace

std::unique_ptr<SerialPort> PosixSerialSystem::Open(const std::string& path, int& errorCode) {
    if (IsTcpPath(path)) return OpenTcpPort(path, kTcpConnectTimeoutMs, errorCode);
    // Non-blocking so that a modem line without carrier does not hang the open;
    // the reads and writes keep their own deadlines.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        errorCode = errno;
        return nullptr;
    }
    // Two programs must never share a port: the advisory lock also holds
    // against root, whom TIOCEXCL lets through.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        errorCode = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return nullptr;
    }
    if (!isatty(fd)) {
        errorCode = ENOTTY;
        ::close(fd);
        return nullptr;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        errorCode = errno;
        ::close(fd);
        return nullptr;
    }
    errorCode = 0;
    return std::make_unique<PosixSerialPort>(fd);
}

std::string PosixSerialSystem::ErrorText(int code) {
    std::string network = TcpErrorText(code);
    if (!network.empty()) return network;
    char buffer[256] = {};
    // GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string(buffer);
}

}  // namespace nocta
