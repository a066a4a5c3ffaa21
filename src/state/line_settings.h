// Settings texts such as "baud=9600 parity=N data=8 stop=1".
#pragma once

#include <string>

#include "state/serial_device.h"

namespace nocta {

// The three texts the conversations use.
inline constexpr const char* kSettings9600Stop1 = "baud=9600 parity=N data=8 stop=1";
inline constexpr const char* kSettings9600Stop2 = "baud=9600 parity=N data=8 stop=2";
inline constexpr const char* kSettings4800Stop1 = "baud=4800 parity=N data=8 stop=1";

// Amends `settings` from the text; false (and `settings` untouched) when any
// field is unknown, repeated or out of range, or the text is empty.
bool AmendLineSettings(const std::string& text, LineSettings& settings);

// "9600 8N1" and the like, for logs and tooltips.
std::string DescribeLineSettings(const LineSettings& settings);

}  // namespace nocta
