// Network addresses as a port mapping writes them: "tcp://HOST:PORT".
#pragma once

#include <string>

namespace nocta {

inline constexpr const char* kTcpScheme = "tcp://";

struct NetworkAddress {
    std::string host;  // name, IPv4 or IPv6 (brackets removed)
    int port = 0;
};

// "tcp://HOST:PORT" (or another scheme given) -> host and port; false when
// the text is not of that form or the port is not 1 to 65535.
bool ParseNetworkAddress(const std::string& text, const std::string& scheme, NetworkAddress& address);

bool IsTcpPath(const std::string& path);

}  // namespace nocta
