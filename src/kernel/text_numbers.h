// Number <-> text rules shared by every display, file and prompt.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace nocta {

// Shortest decimal form; a leading space when not negative, "-" when negative.
std::string TextOfNumber(double value);

// TextOfNumber of a whole number below 1e15 in magnitude, into `out` (room for
// 17 characters): the count written; 0 for any other value (nothing written).
std::size_t TextOfWholeNumber(char* out, double value);

// Leading decimal number of a text (blanks skipped anywhere, sign, point,
// exponent); 0 when there is none or when it does not fit a finite double.
double NumericValue(std::string_view text);

// Nearest integer, halves to the even neighbour, clamped to the 16-bit range.
int16_t RoundToInt16(double value);

// Nearest integer, halves to the even neighbour (no range limit).
double RoundHalfEven(double value);

// Rounds to `decimals` places, halves to even, on the value's shortest decimal form.
double RoundHalfEvenDecimals(double value, int decimals);

// Digit patterns such as "00", "0.000", "00.0000", "000,000.0", "0000000.00000":
// at least as many integer digits as zeros before the point, exactly as many
// decimals as after it, halves away from zero, "," groups thousands.
std::string FormatDigits(double value, std::string_view pattern);
// The same appended to `out`, without a string of its own.
void AppendFormatDigits(std::string& out, double value, std::string_view pattern);

// The same into a caller's buffer of kShortDigitsRoom characters: the number of
// characters written, 0 when the text would not fit (nothing usable written).
inline constexpr std::size_t kShortDigitsRoom = 48;
std::size_t FormatDigitsShort(char* out, double value, std::string_view pattern);
// A digit pattern read once (at compile time for a constant): any grouping,
// the zeros before the point, the places after it.
struct DigitPattern {
    std::string_view text;
    bool grouping = false;
    int zeros = 0, places = 0;
};
constexpr DigitPattern ReadPattern(std::string_view pattern) {
    DigitPattern p{pattern};
    bool afterPoint = false;
    for (char c : pattern) {
        p.grouping = p.grouping || c == ',';
        if (afterPoint)
            ++p.places;
        else if (c == '.')
            afterPoint = true;
        else if (c == '0')
            ++p.zeros;
    }
    return p;
}
std::size_t FormatDigitsShort(char* out, double value, const DigitPattern& pattern);

// Whole units and minutes for a caption: minutes formatted with `pattern`;
// when they would show as 60 the minutes become 0 and `whole` moves one unit
// away from zero (`negative` says which way when whole is 0).
struct WholeAndMinutes {
    double whole;
    std::string minutes;
};
WholeAndMinutes CarryMinutes(double whole, double minutes, std::string_view pattern, bool negative = false);
// The same with the minutes in a stack buffer; false when their text would not fit it.
struct ShortMinutes {
    double whole = 0;
    std::size_t size = 0;
    char text[kShortDigitsRoom];
    std::string_view Minutes() const { return {text, size}; }
};
bool CarryMinutesShort(double whole, double minutes, const DigitPattern& pattern, bool negative, ShortMinutes& out);

// Every "," becomes "." (numbers sent to devices and other programs).
std::string FixDecimalSeparator(std::string text);

// Fixed-width text access with 1-based columns; short texts give what exists.
std::string Mid(std::string_view text, std::size_t start, std::size_t length = std::string_view::npos);
std::string Left(std::string_view text, std::size_t length);
std::string Right(std::string_view text, std::size_t length);
std::string Trim(std::string_view text);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// `text` padded with spaces or cut to exactly `width` characters.
std::string FixedWidth(std::string_view text, std::size_t width);

// Truncation toward zero as the formulas use it: std::trunc's result, sign of
// zero included, without a library call on processors that lack a rounding
// instruction (the formulas call it several times for every record searched).
inline double Trunc(double value) {
    constexpr double kAllWhole = 4503599627370496.0;    // 2^52: every double this large is whole
    if (!(std::fabs(value) < kAllWhole)) return value;  // also NaN and the infinities
    return std::copysign(static_cast<double>(static_cast<long long>(value)), value);
}

}  // namespace nocta
