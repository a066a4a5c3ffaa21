// Serial conversations carried over TCP: Wi-Fi telescope adapters and
// serial-to-network bridges pass the telescope's bytes unchanged, so a port
// mapped to "tcp://HOST:PORT" is opened as a connection instead of a device.
#pragma once

#include <memory>
#include <string>

#include "kernel/network_address.h"
#include "state/serial_device.h"

namespace nocta {

// Error codes of their own for what errno cannot say (a host name that does
// not resolve); TcpErrorText gives their texts.
inline constexpr int kTcpUnknownHost = 0x4E000001;
inline constexpr int kTcpBadAddress = 0x4E000002;

// Connects within `connectTimeoutMs`; nullptr and the cause on failure.
std::unique_ptr<SerialPort> OpenTcpPort(const std::string& path, int connectTimeoutMs, int& errorCode);

// A connected TCP socket to `address`, or -1 with errno-style `errorCode`
// (or one of the codes above). Non-blocking and close-on-exec.
int ConnectTcp(const NetworkAddress& address, int connectTimeoutMs, int& errorCode);

// Text for the codes above; empty for any other code.
std::string TcpErrorText(int code);

}  // namespace nocta
