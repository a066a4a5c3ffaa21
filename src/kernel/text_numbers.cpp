#include "kernel/text_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace nocta {

namespace {

// Shortest round-trip digits of |value| as a plain decimal string (no exponent).
std::string PlainDecimal(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

// Decimal string "123.456" rounded to `decimals` places; halves away from zero
// (awayFromZero) or to even.
std::string RoundDecimalString(const std::string& digits, int decimals, bool awayFromZero) {
    std::string intPart = digits;
    std::string fracPart;
    if (auto dot = digits.find('.'); dot != std::string::npos) {
        intPart = digits.substr(0, dot);
        fracPart = digits.substr(dot + 1);
    }
    if (intPart.empty()) intPart = "0";
    if (static_cast<int>(fracPart.size()) <= decimals) {
        fracPart.append(static_cast<std::size_t>(decimals) - fracPart.size(), '0');
        return decimals > 0 ? intPart + "." + fracPart : intPart;
    }
    std::string kept = intPart + fracPart.substr(0, static_cast<std::size_t>(decimals));
    std::string rest = fracPart.substr(static_cast<std::size_t>(decimals));
    bool roundUp = false;
    if (rest[0] > '5') {
        roundUp = true;
    } else if (rest[0] == '5') {
        bool exactHalf = std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c == '0'; });
        if (!exactHalf || awayFromZero)
            roundUp = true;
        else
            roundUp = ((kept.back() - '0') % 2) == 1;
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (out.empty()) out = "0";
    if (decimals > 0) out += "." + kept.substr(intLen);
    return out;
}

}  // namespace

std::size_t TextOfWholeNumber(char* out, double value) {
    if (value == 0) {
        out[0] = ' ';
        out[1] = '0';
        return 2;
    }
    // Whole numbers (degrees, hours) are their integer's digits in either form of TextOfNumber.
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value)) return 0;
    char* first = out;
    if (value > 0) *first++ = ' ';
    return static_cast<std::size_t>(std::to_chars(first, out + 17, static_cast<long long>(value)).ptr - out);
}

std::string TextOfNumber(double value) {
    if (!std::isfinite(value)) return value < 0 ? "-0" : " 0";
    char buffer[64];
    if (std::size_t n = TextOfWholeNumber(buffer, value)) return std::string(buffer, n);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Show plain decimals for ordinary magnitudes, like a hand-written number.
    if (text.find('e') != std::string::npos && std::fabs(value) >= 1e-5 && std::fabs(value) < 1e15) {
        text = (value < 0 ? "-" : "") + PlainDecimal(value);
    }
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

namespace {

// The number's characters gathered into a stack buffer; false when they do not fit.
struct CompactNumber {
    char text[64];
    std::size_t size = 0;
    bool overflow = false;
    void Push(char c) {
        if (size < sizeof text)
            text[size++] = c;
        else
            overflow = true;
    }
    CompactNumber& operator+=(char c) {
        Push(c);
        return *this;
    }
    CompactNumber& operator+=(std::string_view more) {
        for (char c : more) Push(c);
        return *this;
    }
};

// The usual catalog field in one pass: spaces, a sign, at most 15 significant
// digits and 15 decimals around at most one point, spaces to the end. Its value
// is the whole-number digits over a power of ten, both exact in a double, so one
// division rounds it as from_chars would. False for anything else.
bool PlainFieldValue(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ') ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    std::uint64_t digitsValue = 0;
    auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    const char* const first = p;
    while (p < end && isDigit(*p)) digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::size_t digits = static_cast<std::size_t>(p - first), decimals = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        while (p < end && isDigit(*p)) digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(*p++ - '0');
        decimals = static_cast<std::size_t>(p - fraction);
        digits += decimals;
    }
    while (p < end && *p == ' ') ++p;
    // Up to 19 digits cannot overflow, and then the significant ones are those of the whole number.
    if (p != end || digits == 0 || digits > 19 || decimals > 15 || digitsValue >= 1000000000000000ULL) return false;
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = static_cast<double>(digitsValue) / kPowers[decimals];
    if (negative) value = -value;
    return true;
}

}  // namespace

double NumericValue(std::string_view text) {
    if (double value = 0; PlainFieldValue(text, value)) return value;
    CompactNumber compact;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) compact += text[i++];
    bool digits = false, point = false;
    // The digits as a whole number too, for the plain case below.
    std::uint64_t digitsValue = 0;
    int significant = 0, decimals = 0;
    for (;;) {
        skipBlanks();
        if (i >= text.size()) break;
        char c = text[i];
        if (c >= '0' && c <= '9') {
            compact += c;
            digits = true;
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(c - '0');
            significant += digitsValue != 0 ? 1 : 0;
            decimals += point ? 1 : 0;
            ++i;
        } else if (c == '.' && !point) {
            compact += c;
            point = true;
            ++i;
        } else
            break;
    }
    if (!digits) return 0;
    // A plain number of at most 15 digits is its whole-number digits over a power of
    // ten, both exact in a double: one division rounds it as from_chars would.
    const bool exponentFollows =
        i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D');
    if (!exponentFollows && !compact.overflow && significant <= 15 && decimals <= 15) {
        static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        double value = static_cast<double>(digitsValue) / kPowers[decimals];
        return negative ? -value : value;
    }
    // Exponent: E or D followed by an optional sign and digits.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        std::size_t firstDigit = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - firstDigit < 6) exponent += text[j++];
        if (j > firstDigit) compact += exponent;
    }
    // from_chars rounds as strtod does (correctly); it takes no '+', and values out of
    // range (overflow, or underflow to a subnormal) are left to strtod.
    if (!compact.overflow) {
        const char* first = compact.text;
        const char* last = compact.text + compact.size;
        if (*first == '+') ++first;
        double value = 0;
        auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        if (ec == std::errc() && end == last) return std::isfinite(value) ? value : 0;
        compact.Push('\0');
        if (!compact.overflow) {
            value = std::strtod(compact.text, nullptr);
            return std::isfinite(value) ? value : 0;
        }
    }
    // Very long numbers: gathered again into a string.
    std::string whole;
    {
        std::size_t j = 0;
        auto blank = [&](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (j < text.size() && blank(text[j])) ++j;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) whole += text[j++];
        bool seenPoint = false;
        for (;;) {
            while (j < text.size() && blank(text[j])) ++j;
            if (j >= text.size()) break;
            char c = text[j];
            if (c >= '0' && c <= '9') {
                whole += c;
                ++j;
            } else if (c == '.' && !seenPoint) {
                whole += c;
                seenPoint = true;
                ++j;
            } else
                break;
        }
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E' || text[j] == 'd' || text[j] == 'D')) {
            std::size_t k = j + 1;
            std::string exponent = "e";
            if (k < text.size() && (text[k] == '-' || text[k] == '+')) exponent += text[k++];
            std::size_t firstDigit = k;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9' && k - firstDigit < 6) exponent += text[k++];
            if (k > firstDigit) whole += exponent;
        }
    }
    double value = std::strtod(whole.c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    return value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    return std::nearbyint(value);  // default rounding mode is to nearest, ties to even
}

int16_t RoundToInt16(double value) {
    double r = RoundHalfEven(value);
    r = std::clamp(r, static_cast<double>(std::numeric_limits<int16_t>::min()),
                   static_cast<double>(std::numeric_limits<int16_t>::max()));
    return static_cast<int16_t>(r);
}

double RoundHalfEvenDecimals(double value, int decimals) {
    if (!std::isfinite(value)) return 0;
    std::string rounded = RoundDecimalString(PlainDecimal(value), decimals, false);
    double magnitude = std::strtod(rounded.c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

namespace {

// FormatDigits without grouping, worked in stack buffers: the same digits, rounded
// the same way (halves away from zero on the shortest decimal form). False when a
// buffer is too small; the caller then takes the general path.
bool FormatDigitsFast(double value, int intDigits, int decimals, std::string& out) {
    char digits[64];
    std::size_t n;
    {
        auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed);
        if (result.ec != std::errc()) {
            digits[0] = '0';
            n = 1;
        } else {
            n = static_cast<std::size_t>(result.ptr - digits);
        }
    }
    std::size_t dot = 0;
    while (dot < n && digits[dot] != '.') ++dot;
    const char* intText = digits;
    std::size_t intLen = dot;
    const char* frac = dot < n ? digits + dot + 1 : digits + n;
    std::size_t fracLen = dot < n ? n - dot - 1 : 0;
    if (intLen == 0) return false;
    // kept: the integer digits and `decimals` fraction digits, one spare place in front for a carry.
    char kept[100];
    const std::size_t keptLen = intLen + static_cast<std::size_t>(decimals);
    if (keptLen + 1 > sizeof kept) return false;
    char* k = kept + 1;
    std::memcpy(k, intText, intLen);
    for (int d = 0; d < decimals; ++d)
        k[intLen + static_cast<std::size_t>(d)] = static_cast<std::size_t>(d) < fracLen ? frac[d] : '0';
    std::size_t keptStart = 1;
    if (fracLen > static_cast<std::size_t>(decimals) && frac[decimals] >= '5') {
        int i = static_cast<int>(keptLen) - 1;
        while (i >= 0) {
            if (k[i] == '9') {
                k[i] = '0';
                --i;
            } else {
                ++k[i];
                break;
            }
        }
        if (i < 0) {
            kept[0] = '1';
            keptStart = 0;
        }
    }
    const char* r = kept + keptStart;
    const std::size_t rLen = keptLen + (1 - keptStart);
    const std::size_t rInt = rLen - static_cast<std::size_t>(decimals);
    bool nonZero = false;
    for (std::size_t i = 0; i < rLen; ++i) nonZero |= r[i] >= '1' && r[i] <= '9';
    std::size_t lead = 0;
    while (lead < rInt && r[lead] == '0') ++lead;
    const std::size_t shownInt = rInt - lead;
    char text[140];
    std::size_t t = 0;
    const std::size_t pad =
        shownInt < static_cast<std::size_t>(intDigits) ? static_cast<std::size_t>(intDigits) - shownInt : 0;
    if (1 + pad + shownInt + 1 + static_cast<std::size_t>(decimals) > sizeof text) return false;
    if (value < 0 && nonZero) text[t++] = '-';
    for (std::size_t i = 0; i < pad; ++i) text[t++] = '0';
    std::memcpy(text + t, r + lead, shownInt);
    t += shownInt;
    if (decimals > 0) {
        text[t++] = '.';
        std::memcpy(text + t, r + rInt, static_cast<std::size_t>(decimals));
        t += static_cast<std::size_t>(decimals);
    }
    out.assign(text, t);
    return true;
}

// The usual case without the shortest digits: |value| scaled by 10^decimals and
// rounded half away from zero as a whole number. Rounding the shortest decimal
// form gives the same digits unless the scaled value lies within a few units of
// its last place of a half; those, and values too large for exact whole
// numbers, are left to the digit path (false).
// Writes at most kShortDigitsRoom characters to `out`; their count, 0 when left to the digit path.
std::size_t FormatDigitsScaled(double value, int intDigits, int decimals, char* out) {
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals > 9 || intDigits > 24) return 0;
    const double scaled = std::fabs(value) * kPowers[decimals];
    if (!(scaled < 1e12)) return 0;
    // Below 1e12 the conversion is the floor, and the subtraction exact.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= 1e-9 + scaled * 1e-14) return 0;
    const std::uint64_t rounded = whole + (fraction > 0.5 ? 1U : 0U);
    // The usual places divide by a constant, which costs a multiply instead of a division.
    std::uint64_t intValue = 0, fracValue = 0;
    switch (decimals) {
        case 0: intValue = rounded; break;
        case 1: intValue = rounded / 10, fracValue = rounded % 10; break;
        case 2: intValue = rounded / 100, fracValue = rounded % 100; break;
        default: {
            const auto unit = static_cast<std::uint64_t>(kPowers[decimals]);
            intValue = rounded / unit, fracValue = rounded % unit;
        }
    }

    std::size_t t = 0;
    if (value < 0 && rounded != 0) out[t++] = '-';
    // The whole part right-aligned in at least intDigits places, zeros in front.
    std::size_t intLen = 0;
    for (std::uint64_t rest = intValue; rest != 0; rest /= 10) ++intLen;
    const std::size_t shown = std::max(intLen, static_cast<std::size_t>(intDigits));
    std::uint64_t rest = intValue;
    for (std::size_t i = shown; i-- > 0; rest /= 10) out[t + i] = static_cast<char>('0' + rest % 10);
    t += shown;
    if (decimals > 0) {
        out[t++] = '.';
        for (int d = decimals - 1; d >= 0; --d) {
            out[t + static_cast<std::size_t>(d)] = static_cast<char>('0' + fracValue % 10);
            fracValue /= 10;
        }
        t += static_cast<std::size_t>(decimals);
    }
    return t;
}

// Every pattern: the shortest decimal form rounded as a decimal string, with grouping.
std::string FormatDigitsGeneral(double value, std::string_view pattern) {
    auto dot = pattern.find('.');
    std::string_view intPattern = pattern.substr(0, dot);
    int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
    bool grouping = intPattern.find(',') != std::string_view::npos;
    int intDigits = static_cast<int>(std::count(intPattern.begin(), intPattern.end(), '0'));

    std::string rounded = RoundDecimalString(PlainDecimal(value), decimals, true);
    std::string intPart = rounded.substr(0, rounded.find('.'));
    std::string fracPart = decimals > 0 ? rounded.substr(rounded.find('.') + 1) : "";
    // Strip leading zeros before padding to the pattern's width.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    if (static_cast<int>(intPart.size()) < intDigits)
        intPart.insert(0, static_cast<std::size_t>(intDigits) - intPart.size(), '0');
    if (grouping) {
        for (int pos = static_cast<int>(intPart.size()) - 3; pos > 0; pos -= 3)
            intPart.insert(static_cast<std::size_t>(pos), ",");
    }
    bool nonZero = std::any_of(rounded.begin(), rounded.end(), [](char c) { return c >= '1' && c <= '9'; });
    std::string out = (value < 0 && nonZero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

}  // namespace

namespace {

// Whether a FormatDigits text (digits with at most a sign and a point) shows 60 or more whole units.
bool ShowsSixtyOrMore(std::string_view text) {
    if (!text.empty() && text[0] == '-') return false;
    std::uint64_t shownWhole = 0;
    auto parsed = std::from_chars(text.data(), text.data() + std::min(text.find('.'), text.size()), shownWhole);
    return parsed.ec == std::errc::result_out_of_range || shownWhole >= 60;
}

}  // namespace

void AppendFormatDigits(std::string& out, double value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0;
    const DigitPattern p = ReadPattern(pattern);
    if (!p.grouping) {
        char text[kShortDigitsRoom];
        if (std::size_t n = FormatDigitsScaled(value, p.zeros, p.places, text)) {
            out.append(text, n);
            return;
        }
        std::string fast;
        if (p.places < 40 && FormatDigitsFast(value, p.zeros, p.places, fast)) {
            out += fast;
            return;
        }
    }
    out += FormatDigitsGeneral(value, pattern);
}

std::string FormatDigits(double value, std::string_view pattern) {
    std::string text;
    AppendFormatDigits(text, value, pattern);
    return text;
}

std::size_t FormatDigitsShort(char* out, double value, std::string_view pattern) {
    return FormatDigitsShort(out, value, ReadPattern(pattern));
}

std::size_t FormatDigitsShort(char* out, double value, const DigitPattern& p) {
    if (!std::isfinite(value)) value = 0;
    if (!p.grouping)
        if (std::size_t n = FormatDigitsScaled(value, p.zeros, p.places, out)) return n;
    const std::string text = FormatDigits(value, p.text);
    if (text.size() > kShortDigitsRoom) return 0;
    std::copy(text.begin(), text.end(), out);  // a counted buffer, no terminator
    return text.size();
}

bool CarryMinutesShort(double whole, double minutes, const DigitPattern& pattern, bool negative, ShortMinutes& out) {
    out.whole = whole;
    out.size = FormatDigitsShort(out.text, minutes, pattern);
    if (out.size == 0) return false;
    if (ShowsSixtyOrMore(std::string_view(out.text, out.size))) {
        bool down = whole < 0 || (whole == 0 && negative);
        out.whole = down ? whole - 1 : whole + 1;
        out.size = FormatDigitsShort(out.text, 0, pattern);
    }
    return out.size != 0;
}

WholeAndMinutes CarryMinutes(double whole, double minutes, std::string_view pattern, bool negative) {
    ShortMinutes shortText;
    if (CarryMinutesShort(whole, minutes, ReadPattern(pattern), negative, shortText))
        return {shortText.whole, std::string(shortText.text, shortText.size)};
    std::string text = FormatDigits(minutes, pattern);
    if (ShowsSixtyOrMore(text)) {
        bool down = whole < 0 || (whole == 0 && negative);
        return {down ? whole - 1 : whole + 1, FormatDigits(0, pattern)};
    }
    return {whole, text};
}

std::string FixDecimalSeparator(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string Mid(std::string_view text, std::size_t start, std::size_t length) {
    if (start < 1 || start > text.size()) return "";
    return std::string(text.substr(start - 1, length));
}

std::string Left(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

std::string Right(std::string_view text, std::size_t length) {
    if (length >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - length));
}

std::string Trim(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string FixedWidth(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

}  // namespace nocta
