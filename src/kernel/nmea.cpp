#include "kernel/nmea.h"

#include <cstdlib>
#include <vector>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// Digits with at most one decimal point.
bool NumberField(const std::string& text) {
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return !text.empty() && points <= 1 && text[0] != '.';
}

// A checksum "*hh" after the fields, when present, must match: a garbled
// sentence must not set the clock or the place.
bool ChecksumOk(const std::string& sentence) {
    auto star = sentence.find('*');
    if (star == std::string::npos) return true;
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    std::string given = Trim(sentence.substr(star + 1, 2));
    if (given.size() != 2) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(given.c_str(), &end, 16);
    return end == given.c_str() + 2 && value == sum;
}

// "$" and any talker, then `typeAndComma` ("RMC,"), with a checksum that holds where one is given.
bool IsSentenceOf(const std::string& sentence, const char* typeAndComma) {
    return sentence.size() >= 7 && sentence[0] == '$' && sentence.compare(3, 4, typeAndComma) == 0 &&
           ChecksumOk(sentence);
}

// An optional sign, then digits with at most one decimal point.
bool SignedNumberField(const std::string& text) {
    return !text.empty() && NumberField(text[0] == '-' || text[0] == '+' ? text.substr(1) : text);
}

}  // namespace

std::optional<RmcFix> ParseRmc(const std::string& sentence) {
    if (!IsSentenceOf(sentence, "RMC,")) return std::nullopt;
    std::vector<std::string> fields;
    std::size_t start = 7;
    for (int i = 0; i < 9; ++i) {
        std::size_t comma = sentence.find(',', start);
        if (comma == std::string::npos) return std::nullopt;
        fields.push_back(sentence.substr(start, comma - start));
        start = comma + 1;
    }
    const std::string &time = fields[0], &status = fields[1], &lat = fields[2], &ns = fields[3], &lon = fields[4],
                      &ew = fields[5], &date = fields[8];
    static const std::size_t minimum[9] = {6, 1, 6, 1, 7, 1, 0, 0, 6};
    for (std::size_t i = 0; i < 9; ++i)
        if (fields[i].size() < minimum[i]) return std::nullopt;
    if (status != "A") return std::nullopt;
    if (!NumberField(time) || !NumberField(lat) || !NumberField(lon) || !NumberField(date) || date.size() != 6)
        return std::nullopt;

    RmcFix fix;
    fix.hour = static_cast<int>(NumericValue(time.substr(0, 2)));
    fix.minute = static_cast<int>(NumericValue(time.substr(2, 2)));
    fix.seconds = NumericValue(time.substr(4));
    fix.day = static_cast<int>(NumericValue(date.substr(0, 2)));
    fix.month = static_cast<int>(NumericValue(date.substr(2, 2)));
    fix.yearDigits = date.substr(4, 2);
    fix.latitudeDegrees = NumericValue(lat.substr(0, 2));
    fix.latitudeMinutes = NumericValue(lat.substr(2));
    fix.longitudeDegrees = NumericValue(lon.substr(0, 3));
    fix.longitudeMinutes = NumericValue(lon.substr(3));
    if (fix.hour > 23 || fix.minute > 59 || fix.day < 1 || fix.day > 31 || fix.month < 1 || fix.month > 12 ||
        fix.latitudeDegrees > 90 || fix.latitudeMinutes >= 60 || fix.longitudeDegrees > 180 ||
        fix.longitudeMinutes >= 60)
        return std::nullopt;
    if (fix.seconds >= 59) return std::nullopt;
    fix.south = ns == "S";
    fix.latitudeZeroDegrees = lat.substr(0, 2) == "00";
    fix.east = ew == "E";
    return fix;
}

std::optional<double> GgaEllipsoidHeight(const std::string& sentence) {
    if (!IsSentenceOf(sentence, "GGA,")) return std::nullopt;
    std::vector<std::string> fields;
    std::size_t start = 7;
    for (int i = 0; i < 12; ++i) {
        std::size_t end = sentence.find_first_of(",*", start);
        if (end == std::string::npos) end = sentence.size();
        fields.push_back(sentence.substr(start, end - start));
        if (end >= sentence.size() || sentence[end] == '*') break;
        start = end + 1;
    }
    if (fields.size() < 10) return std::nullopt;
    const std::string &quality = fields[5], &altitude = fields[8], &altitudeUnit = fields[9];
    if (quality.size() != 1 || quality[0] < '1' || quality[0] > '5') return std::nullopt;
    if (!SignedNumberField(altitude) || altitudeUnit != "M") return std::nullopt;
    double height = NumericValue(altitude);
    if (fields.size() >= 12 && !fields[10].empty()) {
        if (!SignedNumberField(fields[10]) || fields[11] != "M") return std::nullopt;
        height += NumericValue(fields[10]);
    }
    if (!PlausibleHeightMetres(height)) return std::nullopt;
    return height;
}

}  // namespace nocta
