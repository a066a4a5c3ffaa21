#include "state/line_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <sstream>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// Rates a serial driver can be asked for.
constexpr std::array<int, 24> kBaudRates = {110,    300,     600,     1200,    2400,    4800,    9600,    14400,
                                            19200,  38400,   57600,   115200,  230400,  460800,  500000,  576000,
                                            921600, 1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 4000000};

bool WholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

bool AmendLineSettings(const std::string& text, LineSettings& settings) {
    LineSettings amended = settings;
    std::istringstream fields(text);
    std::string field;
    std::set<std::string> seen;
    while (fields >> field) {
        auto eq = field.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        std::string key = LowerCase(field.substr(0, eq));
        std::string value = field.substr(eq + 1);
        if (!seen.insert(key).second) return false;
        int number = 0;
        if (key == "baud") {
            if (!WholeNumber(value, number)) return false;
            if (std::find(kBaudRates.begin(), kBaudRates.end(), number) == kBaudRates.end()) return false;
            amended.baud = number;
        } else if (key == "parity") {
            std::string p = UpperCase(value);
            if (p.size() != 1 || std::string("NEOMS").find(p[0]) == std::string::npos) return false;
            amended.parity = p[0];
        } else if (key == "data") {
            if (!WholeNumber(value, number) || number < 5 || number > 8) return false;
            amended.dataBits = number;
        } else if (key == "stop") {
            // 1.5 stop bits exist on some UARTs but not in termios.
            if (!WholeNumber(value, number) || (number != 1 && number != 2)) return false;
            amended.stopBits = number;
        } else {
            return false;
        }
    }
    if (seen.empty()) return false;
    settings = amended;
    return true;
}

std::string DescribeLineSettings(const LineSettings& settings) {
    return std::to_string(settings.baud) + " " + std::to_string(settings.dataBits) + settings.parity +
           std::to_string(settings.stopBits);
}

}  // namespace nocta
