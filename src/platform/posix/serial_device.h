// Serial devices through termios: exclusive (TIOCEXCL plus flock), raw 8-bit,
// reads and writes with deadlines kept by poll().
#pragma once

#include "state/serial_device.h"

namespace nocta {

// A path "tcp://HOST:PORT" opens a TCP connection instead (platform/posix/tcp_port.h).
class PosixSerialSystem : public SerialSystem {
public:
    static constexpr int kTcpConnectTimeoutMs = 3000;
    std::unique_ptr<SerialPort> Open(const std::string& path, int& errorCode) override;
    std::string ErrorText(int code) override;
};

}  // namespace nocta
