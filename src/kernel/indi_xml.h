// INDI's XML protocol as text: server addresses, the stream of elements read
// into properties, and the escaping and numbers of what is sent.
#pragma once

#include <map>
#include <string>

namespace nocta {

inline constexpr const char* kIndiDefaultServer = "localhost:7624";

// One property as the server last described it.
struct IndiProperty {
    std::string kind;   // "Number", "Switch", "Text", "Light"
    std::string state;  // "Idle", "Ok", "Busy", "Alert"
    std::map<std::string, std::string> elements;
};

// "HOST", "HOST:PORT" or "tcp://HOST:PORT" -> "tcp://HOST:PORT" (port 7624 when
// left out); empty when not valid.
std::string IndiTcpAddress(const std::string& server);

// Reads INDI's stream of top-level elements: pieces may come in any number of
// reads; text that is not INDI is skipped.
class IndiParser {
public:
    // Feeds bytes; each complete element updates `devices`. Returns the number
    // of elements taken.
    int Feed(const std::string& bytes, std::map<std::string, std::map<std::string, IndiProperty>>& devices,
             std::map<std::string, std::string>* messages = nullptr);

private:
    std::string buffer_;
};

// Text made safe inside an attribute or element, and a number as INDI takes it.
std::string IndiEscape(const std::string& text);
std::string IndiNumberText(double value);
// Sexagesimal ("5:34:30") or decimal; false when neither.
bool ParseIndiNumber(const std::string& text, double& value);

}  // namespace nocta
