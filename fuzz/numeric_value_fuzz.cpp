// Numeric value of a typed text, and the digit patterns that show numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/text_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    double value = nocta::NumericValue(text);
    if (!std::isfinite(value)) std::abort();
    nocta::RoundToInt16(value);
    for (const char* pattern : {"00", "0.0", "00.0", "0.0000", "000,000.0", "0000000.00000"}) {
        std::string shown = nocta::FormatDigits(value, pattern);
        if (shown.empty()) std::abort();
    }
    nocta::TextOfNumber(value);
    nocta::CarryMinutes(value, std::fabs(std::fmod(value, 60.0)), "00.0");
    return 0;
}
