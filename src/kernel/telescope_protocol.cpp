#include "kernel/telescope_protocol.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

constexpr double kCelestronFactor = 1.011358;

std::string HexWord(uint16_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i) {
        text[i] = digits[value & 15];
        value >>= 4;
    }
    return text;
}

bool HexValue(const std::string& text, int& value) {
    if (text.size() != 4) return false;
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

bool Digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month, int year) {
    static const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeap(year)) return 29;
    return month >= 1 && month <= 12 ? lengths[month] : 31;
}

struct DateTimeFields {
    int hour, minute, second, month, day, year;
};

DateTimeFields SplitDateTime(const std::string& text) {
    // A garbled field such as "24E8" reads as a huge number: keep each within its digits.
    auto field = [&](std::size_t start, std::size_t length) {
        double largest = length == 4 ? 9999.0 : 99.0;
        return static_cast<int>(std::clamp(Trunc(NumericValue(Mid(text, start, length))), 0.0, largest));
    };
    return {field(1, 2), field(3, 2), field(5, 2), field(7, 2), field(9, 2), field(11, 4)};
}

std::string JoinDateTime(const DateTimeFields& f) {
    return MakeDateTimeText(f.hour, f.minute, f.second, f.month, f.day, f.year);
}

}  // namespace

bool DeclinationPositive(const ScopePosition& position) { return position.decDegrees >= 0 && position.decSign > 0; }

double CelestronRAValue(const ScopePosition& position) {
    return (position.raHours * 60 + position.raMinutes) * 15 * 3 * kCelestronFactor;
}

double CelestronDecValue(const ScopePosition& position) {
    double arcMinutes = std::fabs(position.decDegrees) * 60 + position.decMinutes;
    if (DeclinationPositive(position)) return arcMinutes * 3 * kCelestronFactor;
    return (21600 - arcMinutes) * 3 * kCelestronFactor;
}

uint16_t CelestronWord(double p) {
    double n = std::fmod(RoundHalfEven(p), 65536.0);
    if (n < 0) n += 65536.0;
    return static_cast<uint16_t>(n);
}

namespace {

struct CelestronWords {
    uint16_t ra, dec;
};

CelestronWords WordsOf(const ScopePosition& position) {
    return {CelestronWord(CelestronRAValue(position)), CelestronWord(CelestronDecValue(position))};
}

char High(uint16_t w) { return static_cast<char>(w >> 8); }
char Low(uint16_t w) { return static_cast<char>(w & 0xFF); }

constexpr int kCelestronPauseMs = 5;

}  // namespace

bool operator==(const ScopeWrite& a, const ScopeWrite& b) {
    return a.bytes == b.bytes && a.pauseMs == b.pauseMs && a.byteByByte == b.byteByByte && a.reply == b.reply &&
           a.invalidReason == b.invalidReason;
}

std::vector<ScopeWrite> CelestronHexSlew(const ScopePosition& position) {
    CelestronWords w = WordsOf(position);
    return {{"R" + HexWord(w.ra) + "," + HexWord(w.dec), kCelestronPauseMs, true}};
}

std::vector<ScopeWrite> CelestronFourByteSlew(const ScopePosition& position) {
    CelestronWords w = WordsOf(position);
    return {{"?", 0, false},
            {std::string{'R', High(w.ra), Low(w.ra), High(w.dec), Low(w.dec)}, kCelestronPauseMs, false}};
}

std::vector<ScopeWrite> CelestronSixByteSlew(const ScopePosition& position) {
    CelestronWords w = WordsOf(position);
    return {{std::string{'R', High(w.ra), Low(w.ra), '\0', High(w.dec), Low(w.dec), '\0'}, kCelestronPauseMs, false}};
}

std::vector<ScopeWrite> MeadeSlew(const ScopePosition& position) {
    return {{MeadeRACommand(position), 0, false, ScopeReply::SetAnswer, "Right ascension not accepted"},
            {MeadeDecCommand(position), 0, false, ScopeReply::SetAnswer, "Declination not accepted"},
            {kMeadeSlew, 0, false, ScopeReply::SlewAnswer, ""}};
}

SlewAnswer MeadeSlewAnswerOf(const std::string& reply) {
    if (reply.empty()) return {};
    if (reply[0] == '0') return {SlewAnswerKind::Accepted, ""};
    static const char* const meanings[] = {"Object below the horizon", "Object below the higher limit",
                                           "The telescope could hit the tripod", "Object above the lower limit"};
    if (reply[0] < '1' || reply[0] > '4') return {};
    const std::size_t hash = reply.find('#');
    // Hand controllers pad the message to their display's width.
    std::string message = Trim(std::string_view(reply).substr(1, hash == std::string::npos ? hash : hash - 1));
    if (message.empty()) message = meanings[reply[0] - '1'];
    return {SlewAnswerKind::Refused, message};
}

std::string MeadeRACommand(const ScopePosition& position) {
    WholeAndMinutes carried = CarryMinutes(position.raHours, position.raMinutes, "00.0");
    double hours = std::fmod(carried.whole, 24.0);
    return FixDecimalSeparator("#:Sr " + FormatDigits(hours, "00") + ":" + carried.minutes + "#");
}

std::string MeadeDecCommand(const ScopePosition& position) {
    bool positive = DeclinationPositive(position);
    WholeAndMinutes carried = CarryMinutes(std::fabs(position.decDegrees), position.decMinutes, "00");
    return FixDecimalSeparator(std::string("#:Sd ") + (positive ? "+" : "-") + FormatDigits(carried.whole, "00") + "*" +
                               carried.minutes + "#");
}

bool DecodeCelestronPosition(const std::string& reply, ScopePosition& position) {
    int raValue = 0, decValue = 0;
    if (reply.size() < 9 || reply[4] != ',' || !HexValue(reply.substr(0, 4), raValue) ||
        !HexValue(reply.substr(5, 4), decValue))
        return false;
    if (raValue >= 32768) raValue -= 65536;
    if (decValue >= 32768) decValue -= 65536;
    double ra = raValue / (182.0444444 * 15);
    if (ra < 0) ra += 24;
    double dec = decValue / 182.0444444;
    position.raHours = Trunc(ra);
    position.raMinutes = (ra - position.raHours) * 60;
    position.decDegrees = Trunc(dec);
    position.decMinutes = std::fabs(dec - position.decDegrees) * 60;
    position.decSign = position.decDegrees == 0 && dec < 0 ? -1 : 1;
    return true;
}

bool DecodeMeadeRA(const std::string& reply, double& hours, double& minutes) {
    if (reply.size() == 8 && reply[7] == '#' && reply[2] == ':' && Digits(reply.substr(0, 2)) &&
        Digits(reply.substr(3, 2)) && reply[5] == '.' && Digits(reply.substr(6, 1))) {
        hours = NumericValue(reply.substr(0, 3));
        minutes = NumericValue(reply.substr(3, 4));
        return true;
    }
    if (reply.size() == 9 && reply[8] == '#' && reply[2] == ':' && reply[5] == ':' && Digits(reply.substr(0, 2)) &&
        Digits(reply.substr(3, 2)) && Digits(reply.substr(6, 2))) {
        hours = NumericValue(reply.substr(0, 2));
        minutes = NumericValue(reply.substr(3, 2)) + NumericValue(reply.substr(6, 2)) / 60;
        return true;
    }
    return false;
}

bool DecodeMeadeDec(const std::string& reply, double& degrees, double& minutes, int& decSign) {
    bool low = reply.size() == 7 && reply[6] == '#';
    bool high = reply.size() == 10 && reply[9] == '#' && reply[6] == ':' && Digits(reply.substr(7, 2));
    if (!low && !high) return false;
    // The fourth character is the telescope's own degree sign: any byte.
    if ((reply[0] != '+' && reply[0] != '-') || !Digits(reply.substr(1, 2)) || !Digits(reply.substr(4, 2)))
        return false;
    degrees = NumericValue(reply.substr(0, 3));
    minutes = NumericValue(reply.substr(4, 2));
    if (high) minutes += NumericValue(reply.substr(7, 2)) / 60;
    decSign = reply[0] == '-' && degrees == 0 ? -1 : 1;
    return true;
}

std::string CelestronGPSQuery(int message, int replyLength) {
    return std::string{'P',  '\x01', static_cast<char>(176),        static_cast<char>(message), '\0',
                       '\0', '\0',   static_cast<char>(replyLength)};
}

SignedAngle DecodeCelestronAngle(unsigned char b1, unsigned char b2, unsigned char b3) {
    SignedAngle angle;
    int high = b1;
    if (high >= 128) {
        high -= 128;
        angle.negative = true;
    }
    double v = high * 65536.0 + b2 * 256.0 + b3;
    angle.degrees = v / 46603.3777777778;
    if (angle.negative) angle.degrees = 180 - angle.degrees;
    return angle;
}

std::string MakeDateTimeText(int hour, int minute, int second, int month, int day, int year) {
    return FormatDigits(hour, "00") + FormatDigits(minute, "00") + FormatDigits(second, "00") +
           FormatDigits(month, "00") + FormatDigits(day, "00") + FormatDigits(year, "0000");
}

std::string AddToDateTime(const std::string& text, int days, int hours, int minutes, int seconds) {
    DateTimeFields f = SplitDateTime(text);
    f.second += seconds;
    while (f.second >= 60) {
        f.second -= 60;
        ++f.minute;
    }
    f.minute += minutes;
    while (f.minute >= 60) {
        f.minute -= 60;
        ++f.hour;
    }
    f.hour += hours;
    while (f.hour >= 24) {
        f.hour -= 24;
        ++f.day;
    }
    f.day += days;
    while (f.day > MonthLength(f.month, f.year)) {
        f.day -= MonthLength(f.month, f.year);
        if (++f.month > 12) {
            f.month = 1;
            ++f.year;
        }
    }
    return JoinDateTime(f);
}

std::string SubtractFromDateTime(const std::string& text, int days, int hours, int minutes, int seconds) {
    DateTimeFields f = SplitDateTime(text);
    f.second -= seconds;
    while (f.second < 0) {
        f.second += 60;
        --f.minute;
    }
    f.minute -= minutes;
    while (f.minute < 0) {
        f.minute += 60;
        --f.hour;
    }
    f.hour -= hours;
    while (f.hour < 0) {
        f.hour += 24;
        --f.day;
    }
    f.day -= days;
    while (f.day < 1) {
        if (--f.month < 1) {
            f.month = 12;
            --f.year;
        }
        f.day += MonthLength(f.month, f.year);
    }
    return JoinDateTime(f);
}

int MeadeSlewingOf(const std::string& reply) {
    const std::size_t hash = reply.find('#');
    if (hash == std::string::npos) return -1;
    // Some hand controllers pad the empty bar string with spaces.
    return reply.find_first_not_of(' ') < hash ? 1 : 0;
}

int CelestronSlewingOf(const std::string& reply) {
    if (reply.size() < 2 || reply[1] != '#') return -1;
    if (reply[0] == '1') return 1;
    return reply[0] == '0' ? 0 : -1;
}

}  // namespace nocta
