#include "actions/matches_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "kernel/body.h"
#include "kernel/equatorial.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/search_state.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace nocta {

namespace {

constexpr char kDegree[] = "\xC2\xB0";
constexpr char kTwelveSpaces[] = "            ";
constexpr DigitPattern kTenths = ReadPattern("00.0"), kAzimuthTenths = ReadPattern("000.0"),
                       kTwoDigits = ReadPattern("00");
static_assert(sizeof kTwelveSpaces == 13);

// A number joined as text: shortest form, no added space.
std::string Plain(double value) { return Trim(TextOfNumber(value)); }

// A printed number: leading space unless negative, one space after.
std::string Printed(double value) { return TextOfNumber(value) + " "; }

std::string Title(const ProgramState& s) {
    if (s.search.bestOfMode) return "\"Best of the Sky\"";
    std::string title = "\"" + s.search.searchName + "\"";
    if (!s.search.secondName.empty()) title += " and \"" + s.search.secondName + "\"";
    if (s.search.minAltitude >= 0)
        title += ". Objects above " + TextOfNumber(SingleValue(s.search.minAltitude)) + kDegree;
    if (s.search.faintestMagnitude != 100) title += ", Brighter than Mag" + TextOfNumber(s.search.faintestMagnitude);
    return title;
}

// Text built in place in a reused string: pieces copied straight into its
// storage, which grows only when a piece would not fit.
class LineBuilder {
public:
    // Text from `at` on; what the storage holds before it stays.
    explicit LineBuilder(std::string& storage, std::size_t at = 0) : storage_(storage), size_(at) {
        if (storage_.size() < at + 512) storage_.resize(std::max<std::size_t>(at + 512, 2 * storage_.size()));
        data_ = storage_.data(), end_ = storage_.size();
    }
    [[gnu::always_inline]] char* Room(std::size_t n) {
        if (size_ + n > end_) [[unlikely]]
            Grow(n);
        return data_ + size_;
    }
    void Advance(std::size_t n) { size_ += n; }
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void Put(char c) { *Room(1) = c, ++size_; }
    void PutDigits(double value, const DigitPattern& pattern) {
        if (std::size_t n = FormatDigitsShort(Room(kShortDigitsRoom), value, pattern))
            size_ += n;
        else
            Put(FormatDigits(value, pattern.text));
    }
    // A text literal: its length known here, the copy inlined.
    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        std::memcpy(Room(N - 1), literal, N - 1);
        size_ += N - 1;
    }
    std::string_view Text() const { return {storage_.data(), size_}; }
    std::size_t Size() const { return size_; }

private:
    // Out of line: the pieces of an entry fit the room made at the start.
    void Grow(std::size_t n) {
        storage_.resize(std::max(2 * storage_.size(), size_ + n));
        data_ = storage_.data(), end_ = storage_.size();
    }
    std::string& storage_;
    std::size_t size_;
    char* data_ = nullptr;  // the storage's, while no piece makes it grow
    std::size_t end_ = 0;
};

// "k. " four characters wide up to 999.
void PutEntryPrefix(LineBuilder& out, int k) {
    if (k < 10) out.Put(' ');
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, k).ptr;
    out.Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    out.Put(k < 100 ? ". " : ".");
}

// Whether a name field (12 bytes) is all ASCII, tested a word at a time.
bool AsciiField(std::string_view bytes) {
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, bytes.data(), 8);
    std::memcpy(&tail, bytes.data() + 8, 4);
    return ((head & 0x8080808080808080ULL) | (tail & 0x80808080U)) == 0;
}

inline void PutLatin1(LineBuilder& out, std::string_view bytes) {
    if (bytes.size() == 12 && AsciiField(bytes)) {
        std::memcpy(out.Room(12), bytes.data(), 12);
        out.Advance(12);
        return;
    }
    // Runs of ASCII, the usual whole name, go across in one copy.
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) continue;
        out.Put(bytes.substr(from, i - from));
        out.Put(static_cast<char>(0xC0 | (c >> 6)));
        out.Put(static_cast<char>(0x80 | (c & 0x3F)));
        from = i + 1;
    }
    out.Put(bytes.substr(from));
}

// CarryMinutes to tenths of a minute, the minutes in `buffer` (in `wide` when
// too long for it, which only a corrupt value is).
struct CarriedMinutes {
    double whole;
    std::string_view minutes;
};
CarriedMinutes CarryShort(double whole, double minutes, bool negative, ShortMinutes& buffer, std::string& wide) {
    if (CarryMinutesShort(whole, minutes, kTenths, negative, buffer)) return {buffer.whole, buffer.Minutes()};
    WholeAndMinutes carried = CarryMinutes(whole, minutes, "00.0", negative);
    wide = std::move(carried.minutes);
    return {carried.whole, wide};
}

// What the entry of the current object (a catalog object) shows.
CatalogEntryValues EntryValuesOf(const ProgramState& s) {
    CatalogEntryValues e;
    e.names[0] = s.object.name1;
    e.names[1] = s.object.name2;
    e.names[2] = s.object.name3;
    e.names[3] = s.object.name4;
    e.names[4] = s.object.name5;
    e.altitude = s.object.apparentAltitude;
    e.azimuth = s.object.azimuth;
    e.magnitudeText = s.object.magnitudeText;
    e.magnitude = NumericValue(s.object.magnitudeText);
    e.position = s.object.position;
    return e;
}

// The two lines of a catalog object after the entry's number, with CR LF between them.
void PutCatalogObjectBody(const CatalogEntryValues& e, LineBuilder& out) {
    PutLatin1(out, e.names[0]);
    out.Put(' ');
    PutLatin1(out, e.names[1]);
    out.Put(' ');
    PutLatin1(out, e.names[2]);
    out.Put(' ');
    PutLatin1(out, e.names[3]);
    out.Put("        ");
    PutLatin1(out, e.names[4]);
    out.Put("\r\n");

    out.Put("    Alt=");
    out.PutDigits(e.altitude, kTenths);
    out.Put(kDegree);
    if (e.azimuth > 0) {
        out.Put("    Az=");
        out.PutDigits(e.azimuth, kAzimuthTenths);
        out.Put(kDegree);
    }
    const std::string_view mag = e.magnitudeText;
    if (mag.find_first_not_of(' ') == std::string_view::npos || e.magnitude == 99) {
        out.Put(std::string_view(kTwelveSpaces, 12));
    } else {
        out.Put("    Mag=");
        PutLatin1(out, mag.substr(0, 4));
    }

    const Equatorial& position = e.position;
    ShortMinutes raBuffer, decBuffer;
    std::string raWide, decWide;
    auto ra = CarryShort(position.raHours, position.raMinutes, false, raBuffer, raWide);
    if (ra.whole >= 24) ra.whole -= 24;
    out.Put("     R.A. = ");
    out.PutDigits(ra.whole, kTwoDigits);
    out.Put("h ");
    out.Put(ra.minutes);
    out.Put('m');

    // A declination just south of the equator keeps its sign although its whole degrees are 0.
    bool south = DeclinationSouth(position);
    auto dec = CarryShort(position.decDegrees, position.decMinutes, south, decBuffer, decWide);
    out.Put("    Dec = ");
    if (dec.whole == 0 && south)
        out.Put("-0");
    else if (std::size_t n = TextOfWholeNumber(out.Room(17), dec.whole))
        out.Advance(n);
    else
        out.Put(TextOfNumber(dec.whole));
    out.Put(kDegree);
    out.Put(' ');
    out.Put(dec.minutes);
    out.Put('\'');
}

// The two lines of a catalog object, built into the caller's strings (reused from match to match).
void CatalogObjectLines(const ProgramState& s, int k, std::string& a, std::string& b) {
    std::string storage;
    LineBuilder line(storage);
    PutEntryPrefix(line, k);
    PutCatalogObjectBody(EntryValuesOf(s), line);
    const std::string_view text = line.Text();
    const std::size_t first = text.find("\r\n");
    a.assign(text.substr(0, first));
    b.assign(text.substr(first + 2));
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
    std::string storage;
    LineBuilder out(storage);
    PutLatin1(out, bytes);
    return std::string(out.Text());
}

std::vector<std::string> MatchesHeaderLines(const ProgramState& s) {
    // Every field two digits, the seconds as they stand (59.6 shows "60", where the time caption carries).
    std::string day = FormatDigits(s.clock.day, "00"), month = FormatDigits(s.clock.month, "00");
    std::string date =
        (s.clock.usDateOrder ? month + "-" + day : day + "-" + month) + "-" + FormatDigits(s.clock.year, "0000");
    std::string localTime = FormatDigits(s.clock.hour, "00") + ":" + FormatDigits(s.clock.minute, "00") + ":" +
                            FormatDigits(s.clock.second, "00");
    std::string ut = UniversalTimeText(s.clock) + ":" + FormatDigits(s.clock.second, "00") + " " + s.clock.dayShiftMark;
    std::string place = "Lat=" + Plain(s.observer.latitudeDegrees) + kDegree +
                        Plain(RoundHalfEvenDecimals(s.observer.latitudeMinutes, 1)) + "' " +
                        Right(LatitudeHemisphere(s.observer), 1) + ", Long=" + Plain(s.observer.longitudeDegrees) +
                        kDegree + Plain(RoundHalfEvenDecimals(s.observer.longitudeMinutes, 1)) + "' " +
                        Right(LongitudeHemisphere(s.observer), 1) + ", Location File= " + s.files.homeFileName +
                        ", Catalog= " + s.files.catalogFileName;
    return {
        "NOCTA+S Search= " + Title(s),
        "Data is for " + date + " at " + localTime + " Local Time, GMT= " + ut,
        place,
        "    ",
    };
}

std::vector<std::string> MatchEntryLines(const ProgramState& s, int k) {
    if (s.object.body < Body::Sun) {
        std::vector<std::string> lines(2);
        CatalogObjectLines(s, k, lines[0], lines[1]);
        return lines;
    }

    // A body's entry carries the main window's texts of it, built from the same values.
    double altitude = RoundHalfEvenDecimals(s.object.apparentAltitude, 1);
    if (s.object.body == Body::Sun) {
        return {Printed(k) + ". " + s.object.name1 + " " + "Dist=" + s.object.name2 + ". Alt=" + Printed(altitude) +
                kDegree + " " + BodySizeCaption(s.object, s.solar)};
    }
    if (s.object.body == Body::Moon) {
        return {Printed(k) + "." + s.object.name1 + "  " + MoonPhaseCaption(s.solar) + " " +
                ElongationCaption(s.object, s.solar) + " " + MoonDistanceCaption(s.object) + " " +
                BodySizeCaption(s.object, s.solar) + " " + ". Alt=" + Printed(altitude) + kDegree};
    }
    return {(k < 10 ? " " : "") + std::to_string(k) + ". " + s.object.name1 + " " + " Dist=" + s.object.name2 +
            "        " + s.object.name3 + ".   Alt=" + FormatDigits(s.object.apparentAltitude, "00.0") + kDegree +
            "   " + BodySizeCaption(s.object, s.solar)};
}

void WriteMatchLine(const ProgramState& s, SearchSession& session, int k) {
    auto& matches = session.matches;
    if (!matches.IsOpen()) return;
    if (k != 0 && s.object.body < Body::Sun) {
        // Both lines in one piece of the session's reused storage, one write.
        LineBuilder line(session.matchLine);
        PutEntryPrefix(line, k);
        PutCatalogObjectBody(EntryValuesOf(s), line);
        matches.WriteLine(line.Text());
        return;
    }
    auto lines = k == 0 ? MatchesHeaderLines(s) : MatchEntryLines(s, k);
    for (const auto& line : lines) matches.WriteLine(line);
}

std::size_t AppendCatalogEntryBody(const ProgramState& s, std::string& storage, std::size_t at) {
    return AppendCatalogEntryBody(EntryValuesOf(s), storage, at);
}

std::size_t AppendCatalogEntryBody(const CatalogEntryValues& entry, std::string& storage, std::size_t at) {
    LineBuilder out(storage, at);
    PutCatalogObjectBody(entry, out);
    return out.Size();
}

std::size_t AppendNumberedEntry(int k, std::string_view body, std::string& storage, std::size_t at) {
    LineBuilder out(storage, at);
    PutEntryPrefix(out, k);
    out.Put(body);
    out.Put("\r\n");
    return out.Size();
}

void WriteCatalogEntry(SearchSession& session, int k, std::string_view body) {
    auto& matches = session.matches;
    if (!matches.IsOpen()) return;
    // The number built apart, the body copied once, straight into the file's buffer.
    LineBuilder prefix(session.matchLine);
    PutEntryPrefix(prefix, k);
    matches.WriteLine(prefix.Text(), body);
}

}  // namespace nocta
