#include "actions/matches_file.h"

#include <charconv>

#include "kernel/text_numbers.h"
#include "state/app.h"
#include "views/main_window.h"

namespace nocta {

namespace {

constexpr const char* kDegree = "\xC2\xB0";

// A number joined as text: shortest form, no added space.
std::string Plain(double value) { return Trim(TextOfNumber(value)); }

// A printed number: leading space unless negative, one space after.
std::string Printed(double value) { return TextOfNumber(value) + " "; }

std::string TwoDigits(const std::string& text) { return FormatDigits(NumericValue(text), "00"); }

std::string Title(const ProgramState& s) {
    if (s.search.bestOfMode) return "\"Best of the Sky\"";
    std::string title = "\"" + s.search.searchName + "\"";
    if (!s.search.secondName.empty()) title += " and \"" + s.search.secondName + "\"";
    if (s.search.minAltitude >= 0)
        title += ". Objects above " + TextOfNumber(SingleValue(s.search.minAltitude)) + kDegree;
    if (s.search.faintestMagnitude != 100) title += ", Brighter than Mag" + TextOfNumber(s.search.faintestMagnitude);
    return title;
}

// "k. " four characters wide up to 999.
std::string EntryPrefix(int k) {
    if (k < 10) return " " + std::to_string(k) + ". ";
    if (k < 100) return std::to_string(k) + ". ";
    return std::to_string(k) + ".";
}

void AppendLatin1(std::string& out, const std::string& bytes) {
    // Runs of ASCII, the usual whole name, go across in one append.
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) continue;
        out.append(bytes, from, i - from);
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        from = i + 1;
    }
    out.append(bytes, from, bytes.size() - from);
}

// The two lines of a catalog object, built into the caller's strings (reused from match to match).
void CatalogObjectLines(const ProgramState& s, int k, std::string& a, std::string& b) {
    a = EntryPrefix(k);
    AppendLatin1(a, s.object.name1);
    a += ' ';
    AppendLatin1(a, s.object.name2);
    a += ' ';
    AppendLatin1(a, s.object.name3);
    a += ' ';
    AppendLatin1(a, s.object.name4);
    a += "        ";
    AppendLatin1(a, s.object.name5);

    b.assign("    Alt=");
    AppendFormatDigits(b, s.object.altitude, "00.0");
    b += kDegree;
    if (s.object.azimuth > 0) {
        b += "    Az=";
        AppendFormatDigits(b, s.object.azimuth, "000.0");
        b += kDegree;
    }
    const std::string& mag = s.object.magnitudeText;
    if (mag.find_first_not_of(' ') == std::string::npos || NumericValue(mag) == 99) {
        b.append(12, ' ');
    } else {
        b += "    Mag=";
        AppendLatin1(b, mag.size() > 4 ? mag.substr(0, 4) : mag);
    }

    auto ra = CarryMinutes(s.object.position.raHours, s.object.position.raMinutes, "00.0");
    if (ra.whole >= 24) ra.whole -= 24;
    b += "     R.A. = ";
    AppendFormatDigits(b, ra.whole, "00");
    b += "h ";
    b += ra.minutes;
    b += 'm';

    // A declination just south of the equator keeps its sign although its whole degrees are 0.
    bool south = DeclinationSouth(s.object.position);
    auto dec = CarryMinutes(s.object.position.decDegrees, s.object.position.decMinutes, "00.0", south);
    b += "    Dec = ";
    if (dec.whole == 0 && south)
        b += "-0";
    else
        b += TextOfNumber(dec.whole);
    b += kDegree;
    b += ' ';
    b += dec.minutes;
    b += '\'';
}

}  // namespace

std::string MatchesFilePath(const ProgramState& s) {
    if (!s.files.appDir.empty() && s.files.appDir.back() == '/') return s.files.appDir + s.files.matchesFileName;
    return s.files.appDir + "/" + s.files.matchesFileName;
}

double SingleValue(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return NumericValue(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    AppendLatin1(out, bytes);
    return out;
}

std::vector<std::string> MatchesHeaderLines(const ProgramState& s) {
    std::string day = TwoDigits(s.clock.dayText), month = TwoDigits(s.clock.monthText);
    std::string date = (s.clock.usDateOrder ? month + "-" + day : day + "-" + month) + "-" +
                       FormatDigits(NumericValue(s.clock.yearText), "0000");
    std::string localTime =
        TwoDigits(s.clock.hourText) + ":" + TwoDigits(s.clock.minuteText) + ":" + TwoDigits(s.clock.secondText);
    std::string ut = s.clock.utTimeText + ":" + TwoDigits(s.clock.secondText) + " " + s.clock.dayShiftMark;
    std::string place = "Lat=" + Plain(s.observer.latitudeDegrees) + kDegree +
                        Plain(RoundHalfEvenDecimals(s.observer.latitudeMinutes, 1)) + "' " +
                        Right(s.observer.latitudeHemisphere, 1) + ", Long=" + Plain(s.observer.longitudeDegrees) +
                        kDegree + Plain(RoundHalfEvenDecimals(s.observer.longitudeMinutes, 1)) + "' " +
                        Right(s.observer.longitudeHemisphere, 1) + ", Location File= " + s.files.homeFileName +
                        ", Catalog= " + s.files.catalogFileName;
    return {
        "NOCTA+S Search= " + Title(s),
        "Data is for " + date + " at " + localTime + " Local Time, GMT= " + ut,
        place,
        "    ",
    };
}

std::vector<std::string> MatchEntryLines(App& app, int k) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    if (s.object.body < Body::Sun) {
        std::vector<std::string> lines(2);
        CatalogObjectLines(s, k, lines[0], lines[1]);
        return lines;
    }

    // The body entries quote the main window's labels: bring them to this body first.
    ShowName5(app);
    double altitude = RoundHalfEvenDecimals(s.object.altitude, 1);
    if (s.object.body == Body::Sun) {
        return {Printed(k) + ". " + s.object.name1 + " " + "Dist=" + s.object.name2 + ". Alt=" + Printed(altitude) +
                kDegree + " " + f.name5Label.caption};
    }
    if (s.object.body == Body::Moon) {
        ShowName2(app);
        ShowName3(app);
        ShowName4(app);
        return {Printed(k) + "." + s.object.name1 + "  " + f.name2Label.caption + " " + f.name3Label.caption + " " +
                f.name4Label.caption + " " + f.name5Label.caption + " " + ". Alt=" + Printed(altitude) + kDegree};
    }
    return {(k < 10 ? " " : "") + std::to_string(k) + ". " + s.object.name1 + " " + " Dist=" + s.object.name2 +
            "        " + s.object.name3 + ".   Alt=" + FormatDigits(s.object.altitude, "00.0") + kDegree + "   " +
            f.name5Label.caption};
}

void WriteMatchLine(App& app, int k) {
    auto& matches = app.search.matches;
    if (!matches.IsOpen()) return;
    if (k != 0 && app.state.object.body < Body::Sun) {
        static thread_local std::string a, b;
        CatalogObjectLines(app.state, k, a, b);
        matches.WriteLine(a);
        matches.WriteLine(b);
        return;
    }
    auto lines = k == 0 ? MatchesHeaderLines(app.state) : MatchEntryLines(app, k);
    for (const auto& line : lines) matches.WriteLine(line);
}

}  // namespace nocta
