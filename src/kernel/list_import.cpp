#include "kernel/list_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

constexpr std::size_t kWidth = 100;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimView(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\"");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r\"");
    return text.substr(first, last - first + 1);
}

// Splits "05 35 17.3", "5h35m17.3s", "-05:23:28", "-5°23'28\"" into a sign and
// up to three numbers. False when anything else stands in the text.
bool SplitSexagesimal(std::string_view text, bool& negative, std::vector<double>& parts, bool& marked) {
    negative = false;
    marked = false;
    parts.clear();
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // U+2212 minus sign, as some tables write it.
    if (text.substr(i, 3) == "\xE2\x88\x92") {
        negative = true;
        i += 3;
    }
    while (i < text.size()) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            std::size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            std::string number(text.substr(i, end - i));
            if (std::count(number.begin(), number.end(), '.') > 1) return false;
            parts.push_back(std::strtod(number.c_str(), nullptr));
            i = end;
            continue;
        }
        if (c == ' ' || c == ':') {
            ++i;
            continue;
        }
        if (std::string_view("hHdDmMsS'\"").find(c) != std::string_view::npos) {
            marked = true;
            ++i;
            continue;
        }
        // Degree sign, prime and double prime in UTF-8.
        bool symbol = false;
        for (std::string_view mark : {"\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB3", "\xC2\xBA"}) {
            if (text.substr(i, mark.size()) == mark) {
                i += mark.size();
                symbol = marked = true;
                break;
            }
        }
        if (!symbol) return false;
    }
    return !parts.empty() && parts.size() <= 3;
}

double Combine(const std::vector<double>& parts) {
    double value = 0, scale = 1;
    for (double p : parts) {
        value += p / scale;
        scale *= 60;
    }
    return value;
}

bool PartsInRange(const std::vector<double>& parts) {
    for (std::size_t k = 1; k < parts.size(); ++k)
        if (parts[k] >= 60) return false;
    return true;
}

void PutField(std::string& record, std::size_t firstColumn, std::string_view text) {
    for (std::size_t k = 0; k < text.size() && firstColumn - 1 + k < kWidth; ++k) record[firstColumn - 1 + k] = text[k];
}

// Plain printable ASCII: the record format holds nothing else. "&" and "^"
// are the Best of the Sky markers and never stand in a name.
std::string PlainName(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '&')
            out.push_back('+');
        else if (c >= 32 && c < 127 && c != '^')
            out.push_back(static_cast<char>(c));
    }
    return Trim(out);
}

// One row of a delimited table. Quotes follow CSV's rule only for ","; a TSV
// cell keeps its quotes, which TrimView removes at the edges.
std::vector<std::string> SplitRow(std::string_view line, char separator) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (separator != '\t' && c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == separator && !quoted) {
            cells.push_back(std::string(TrimView(cell)));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    cells.push_back(std::string(TrimView(cell)));
    return cells;
}

int FindColumn(const std::vector<std::string>& header, const std::string& given,
               std::initializer_list<std::string_view> usual) {
    if (!given.empty()) {
        for (std::size_t k = 0; k < header.size(); ++k)
            if (Lower(header[k]) == Lower(given)) return static_cast<int>(k);
        return -2;  // asked for and absent
    }
    for (std::string_view name : usual)
        for (std::size_t k = 0; k < header.size(); ++k)
            if (Lower(header[k]) == name) return static_cast<int>(k);
    return -1;
}

bool DashesLine(std::string_view line) {
    return !line.empty() && line.find_first_not_of("- \t") == std::string_view::npos && line.find('-') != line.npos;
}

bool IsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

namespace {

// A coordinate cell read into its sexagesimal value; `what` names it in the reason.
std::optional<double> ReadCoordinate(std::string_view text, const char* what, const char* units, bool& negative,
                                     bool& single, std::string* why) {
    const std::string_view cell = TrimView(text);
    bool marked = false;
    std::vector<double> parts;
    auto fail = [&](std::string reason) -> std::optional<double> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (cell.empty()) return fail(std::string("no ") + what);
    if (!SplitSexagesimal(cell, negative, parts, marked) || !PartsInRange(parts))
        return fail(std::string(what) + " \"" + std::string(cell) + "\" is not " + units + " or a number");
    single = parts.size() == 1 && !marked;
    return Combine(parts);
}

}  // namespace

std::optional<double> ParseRightAscension(std::string_view text, bool decimalIsHours, std::string* why) {
    bool negative = false, single = false;
    auto hours = ReadCoordinate(text, "right ascension", "hours, minutes and seconds", negative, single, why);
    if (!hours) return hours;
    if (single && !decimalIsHours) *hours /= 15;  // decimal degrees
    if (negative || *hours >= 24) {
        if (why)
            *why = "right ascension \"" + std::string(TrimView(text)) + "\" is " +
                   (negative ? "negative" : "beyond 24 h (360 degrees)");
        return std::nullopt;
    }
    return hours;
}

std::optional<double> ParseDeclination(std::string_view text, std::string* why) {
    bool negative = false, single = false;
    auto degrees = ReadCoordinate(text, "declination", "degrees, minutes and seconds", negative, single, why);
    if (!degrees) return degrees;
    if (*degrees > 90) {
        if (why) *why = "declination \"" + std::string(TrimView(text)) + "\" is beyond 90 degrees";
        return std::nullopt;
    }
    return negative ? -*degrees : *degrees;
}

bool ParseMagnitude(std::string_view text, std::optional<double>& magnitude, std::string* why) {
    const std::string_view cell = TrimView(text);
    magnitude.reset();
    if (cell.empty()) return true;
    std::string number(cell);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || !std::isfinite(value) || value < -30 || value > 99) {
        if (why) *why = "magnitude \"" + number + "\" is not a number from -30 to 99";
        return false;
    }
    magnitude = value;
    return true;
}

bool ReadObjectTable(std::string_view text, const ColumnChoice& columns, std::vector<ListedObject>& out,
                     ListError& error) {
    out.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a spreadsheet's byte order mark
    // The lines that count, with their numbers in the file.
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!TrimView(line).empty() && line[0] != '#') lines.emplace_back(number, line);
    }
    auto fail = [&](std::size_t line, std::string reason) {
        error = {line, std::move(reason)};
        out.clear();
        return false;
    };
    if (lines.empty()) return fail(number, "the file has no header line");
    const auto [headerNumber, headerLine] = lines[0];
    const char separator = headerLine.find('\t') != headerLine.npos                                             ? '\t'
                           : headerLine.find(';') != headerLine.npos && headerLine.find(',') == headerLine.npos ? ';'
                                                                                                                : ',';
    const std::vector<std::string> header = SplitRow(headerLine, separator);
    int name = FindColumn(header, columns.name, {"name", "object", "designation", "id", "target", "main_id"});
    const int ra =
        FindColumn(header, columns.ra,
                   {"ra", "raj2000", "_raj2000", "ra_j2000", "ra (j2000)", "right ascension", "alpha", "ra2000"});
    const int dec = FindColumn(header, columns.dec,
                               {"dec", "dej2000", "_dej2000", "decj2000", "de", "dec_j2000", "dec (j2000)",
                                "declination", "delta", "dec2000"});
    const int mag = FindColumn(header, columns.magnitude, {"mag", "vmag", "magnitude", "v", "mag_v", "vt"});
    const int type = FindColumn(header, columns.type, {"type", "otype", "class", "kind", "main_type"});
    for (auto [index, what] : {std::pair{name, "name"}, std::pair{ra, "right ascension"}, std::pair{dec, "declination"},
                               std::pair{mag, "magnitude"}, std::pair{type, "type"}})
        if (index == -2)
            return fail(headerNumber, std::string("the header has no ") + what + " column of the name given");
    if (ra < 0 || dec < 0) return fail(headerNumber, "the header names no right ascension and declination columns");
    for (int k = 0; k < static_cast<int>(header.size()) && name < 0; ++k)
        if (k != ra && k != dec && k != mag && k != type) name = k;
    if (name < 0) return fail(headerNumber, "the header names no column for the objects' names");

    std::size_t first = 1;
    // VizieR: a line of units, then a line of dashes, between header and rows.
    if (lines.size() > 2 && DashesLine(lines[2].second))
        first = 3;
    else if (lines.size() > 1 && DashesLine(lines[1].second))
        first = 2;
    const int widest = std::max({name, ra, dec, mag, type});
    for (std::size_t k = first; k < lines.size(); ++k) {
        const auto [line, lineText] = lines[k];
        std::vector<std::string> cells = SplitRow(lineText, separator);
        if (static_cast<int>(cells.size()) <= widest)
            return fail(line, "the line has " + std::to_string(cells.size()) + " cells, the header " +
                                  std::to_string(header.size()));
        ListedObject object;
        std::string why;
        object.name = PlainName(cells[name]);
        if (object.name.empty()) return fail(line, "no name");
        if (IsNumber(object.name) && columns.name.empty()) object.name = PlainName(header[name]) + " " + object.name;
        auto raValue = ParseRightAscension(cells[ra], columns.raDecimalIsHours, &why);
        if (!raValue) return fail(line, why);
        auto decValue = ParseDeclination(cells[dec], &why);
        if (!decValue) return fail(line, why);
        object.raHours = *raValue;
        object.decDegrees = *decValue;
        if (mag >= 0 && !ParseMagnitude(cells[mag], object.magnitude, &why)) return fail(line, why);
        if (type >= 0) object.type = PlainName(cells[type]);
        out.push_back(std::move(object));
    }
    if (out.empty()) return fail(number, "the file lists no objects");
    return true;
}

std::string FormatListedRecord(const ListedObject& object, int epoch) {
    std::string record(kWidth, ' ');
    std::string name = PlainName(object.name);
    std::vector<std::string> names;
    names.push_back(Left(name, 12));
    if (name.size() > 12) names.push_back(Trim(Mid(name, 13, 12)));
    if (!object.type.empty()) names.push_back(Left(PlainName(object.type), 12));
    for (std::size_t k = 0; k < names.size() && k < 5; ++k) PutField(record, 1 + 12 * k, names[k]);

    const double a = object.raHours;
    std::string ra = FormatDigits(a, a >= 10 ? "00.0000" : "0.0000");
    if (NumericValue(ra) >= 24) ra = "0.0000";
    PutField(record, 68 - ra.size(), ra);  // ends in column 67
    PutField(record, 70, FormatDigits(object.decDegrees, "00.0000"));

    const double mag = object.magnitude.value_or(99.0);
    PutField(record, mag >= 10 ? 89 : 90, FormatDigits(mag, mag >= 10 ? "00.00" : "0.00"));
    PutField(record, 97, FormatDigits(epoch, "0000"));
    return record;
}

}  // namespace nocta
