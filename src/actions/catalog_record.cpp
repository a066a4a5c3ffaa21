#include "actions/catalog_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "actions/clock_actions.h"
#include "actions/matches_file.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "actions/transient.h"
#include "kernel/angles.h"
#include "kernel/horizon.h"
#include "kernel/name_match.h"
#include "kernel/precession.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "storage/durable_file.h"
#include "views/clock_view.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

// Column of each of the five 12-character name fields.
constexpr std::size_t kNameColumns[5] = {1, 13, 25, 37, 49};

// The record as the loader reads it: line end dropped, cut or padded to 100
// columns, so that a missing field reads as blanks (0 for a number). In place,
// so that the buffer's storage is reused from record to record.
void NormaliseRecord(std::string& record) {
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
    record.resize(kRecordWidth, ' ');
}

// A field of a normalised record, 1-based column.
std::string_view Field(const std::string& record, std::size_t column, std::size_t length) {
    return std::string_view(record).substr(column - 1, length);
}

// Writes text into the record starting at a 1-based column, never past `lastColumn`.
void PutField(std::string& record, std::size_t column, const std::string& text, std::size_t lastColumn) {
    for (std::size_t i = 0; i < text.size() && column + i <= lastColumn; ++i) record[column - 1 + i] = text[i];
}

// Name1 of a body marker line: "Sun" in 12 columns, the others in 11.
std::string BodyFirstName(int body) { return FixedWidth(BodyName(body), body == BodyNumber(Body::Sun) ? 12 : 11); }

// The second name of a search must match one of the record's five name fields; a record
// that fails scores nothing.
bool PassesSecondNameTest(ProgramState& s) {
    if (s.search.secondName.empty() || s.search.longNameSearch || s.search.altSecondName) return true;
    std::string pattern = UpperCase(s.search.secondName);
    for (std::size_t column : {13, 1, 25, 37, 49}) {
        if (MatchNameIn(s.search.recordBuffer, static_cast<int>(column), pattern, s.search.longNameSearch,
                        s.search.bestOfMode) != 0)
            return true;
    }
    s.search.matchScore = 0;
    return false;
}

// The altitude and magnitude filters of the running search; a rejected record keeps its fields loaded.
bool PassesFilters(ProgramState& s, double minAltitude) {
    if ((minAltitude >= 0 && s.object.apparentAltitude < minAltitude) ||
        s.object.magnitude > s.search.faintestMagnitude) {
        s.search.matchScore = 0;
        return false;
    }
    return true;
}

void MarkAccepted(ProgramState& s, bool transient) {
    ++s.search.acceptedCount;
    s.object.source = ObjectSource::Record;
    s.object.addable = false;
    s.object.isTransient = transient;
}

// A planet marker line: the body becomes the current object when it passes
// its own size limit. False when the line must be rejected now.
bool LoadPlanetMarker(App& app, const std::string& record, double& minAltitude) {
    auto& s = app.state;
    int body = static_cast<int>(std::trunc(NumericValue(Mid(record, 9, 2))));
    if (body < 0 || body > 9) return false;
    // Names first: the computation writes the elongation text into Name3.
    s.object.name1 = BodyFirstName(body);
    s.object.name2 = s.object.name3 = s.object.name4 = s.object.name5 = std::string(12, ' ');
    if (!ComputeBody(s, body)) return false;
    minAltitude = NumericValue(Mid(record, 13, 2));
    double minSize = NumericValue(Mid(record, 25, 2));
    if (minSize > BodyApparentSizeArcsec(s)) return false;
    s.object.magnitude = 0;
    WriteBodyDistanceText(s);
    return true;
}

// An ordinary record: its fields become the current object, at the epoch of date.
void LoadRecordFields(ProgramState& s, const std::string& record) {
    const RecordValues values = ReadRecordValues(record);
    s.object.decText.assign(Field(record, 70, 9));
    s.object.raText.assign(Field(record, 61, 9));
    s.object.position = values.position;

    s.object.magnitudeText.assign(Field(record, 89, 8));
    s.object.magnitude = values.magnitude;

    s.object.name1.assign(Field(record, 1, 12));
    if (s.object.name1[11] == '&' || s.object.name1[11] == '^') s.object.name1[11] = ' ';
    s.object.name2.assign(Field(record, 13, 12));
    s.object.name3.assign(Field(record, 25, 12));
    s.object.name4.assign(Field(record, 37, 12));
    s.object.name5.assign(Field(record, 49, 12));
    s.object.body = Body::None;

    s.object.catalogEpoch = values.epoch;
    // Always to the date, even before the first match of a search marks an object as shown.
    PrecessObjectBetween(s, s.object.catalogEpoch, s.clock.epochOfDate);
    if (s.object.position.decSign == -1) {
        if (s.object.decText.empty())
            s.object.decText = "-";
        else
            s.object.decText[0] = '-';
    }
}

// The epoch year a record is written with: four digits.
int RecordEpoch(double catalogEpoch) {
    double year = RoundHalfEven(catalogEpoch);
    if (year < 1 || year > 9999) return 2000;
    return static_cast<int>(year);
}

struct SavedCoordinates {
    Equatorial position;
    std::string decText;
};

}  // namespace

RecordValues ReadRecordValues(std::string_view record) {
    RecordValues v;
    const double d = NumericValue(record.substr(69, 9));
    v.position.decSign = (d < 0 && Trunc(d) == 0) ? -1 : 1;
    v.position.decMinutes = 60 * (std::fabs(d) - std::floor(std::fabs(d)));
    v.position.decDegrees = Trunc(d);

    double a = NumericValue(record.substr(60, 9));
    // 24h (a rounded 23h 59.99...m) and stray values outside a day are the same hour angle.
    a = std::fmod(a, 24.0);
    if (a < 0) a += 24;
    v.position.raMinutes = 60 * (a - std::floor(a));
    v.position.raHours = std::floor(a);

    v.magnitude = NumericValue(record.substr(88, 8));
    v.epoch = NumericValue(record.substr(96, 4));
    if (v.epoch == 0) v.epoch = 2000;
    return v;
}

RecordLoader RecordLoaderOf(ProgramState& s) {
    RecordLoader l;
    if (!s.search.secondName.empty() && !s.search.longNameSearch && !s.search.altSecondName)
        l.secondName = UpperCase(s.search.secondName);
    l.bestOf = s.search.bestOfMode;
    l.epochOfDate = s.clock.epochOfDate;
    l.siderealTime = s.clock.siderealTime;
    l.coLatitude = TrigOf(kHalfPi - s.observer.latitude);
    l.minAltitude = s.search.minAltitude;
    l.faintestMagnitude = s.search.faintestMagnitude;
    l.precise = s.precise.on;
    if (l.precise) l.frame = CurrentPreciseFrame(s);
    return l;
}

RecordVerdict LoadRecordValues(const RecordLoader& l, std::string_view line, CatalogEntryValues& entry,
                               std::array<char, kRecordWidth>& record) {
    // The record as the loader reads it (line end dropped, cut or padded to 100 columns).
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const std::size_t kept = std::min(line.size(), kRecordWidth);
    std::memcpy(record.data(), line.data(), kept);
    std::memset(record.data() + kept, ' ', kRecordWidth - kept);
    const std::string_view r(record.data(), kRecordWidth);
    if (!l.secondName.empty()) {
        bool passes = false;
        for (int column : {13, 1, 25, 37, 49})
            if (MatchNameIn(r, column, l.secondName, false, l.bestOf) != 0) {
                passes = true;
                break;
            }
        if (!passes) return RecordVerdict::NotLoaded;
    }
    const RecordValues values = ReadRecordValues(r);
    double altitude = 0, azimuth = 0;
    if (l.precise) {
        entry.position = PreciseShownPlace(l.frame, values.position, values.epoch);
        const PreciseHorizontal h = PreciseHorizontalOf(l.frame, entry.position);
        altitude = h.apparentAltitude, azimuth = h.azimuth;
    } else {
        entry.position = PrecessPosition(values.position, values.epoch, l.epochOfDate);
        const Horizontal h = HorizontalOf(entry.position.raHours + entry.position.raMinutes / 60,
                                          DeclinationFromDegrees(entry.position), l.siderealTime, l.coLatitude);
        altitude = h.altitude, azimuth = h.azimuth;
    }
    if ((l.minAltitude >= 0 && altitude < l.minAltitude) || values.magnitude > l.faintestMagnitude)
        return RecordVerdict::FilteredOut;
    // Name1's last column may hold a flag, which is no part of the name.
    if (record[11] == '&' || record[11] == '^') record[11] = ' ';
    for (std::size_t i = 0; i < 5; ++i) entry.names[i] = r.substr(kNameColumns[i] - 1, 12);
    entry.altitude = altitude;
    entry.azimuth = azimuth;
    entry.magnitudeText = r.substr(88, 8);
    entry.magnitude = values.magnitude;
    return RecordVerdict::Accepted;
}

std::string CatalogPath(const ProgramState& s) {
    if (!s.files.catalogDir.empty() && s.files.catalogDir.back() == '/')
        return s.files.catalogDir + s.files.catalogFileName;
    return s.files.catalogDir + "/" + s.files.catalogFileName;
}

void PrecessObjectBetween(ProgramState& s, double fromEpoch, double toEpoch) {
    s.object.precessFromEpoch = fromEpoch;
    s.object.precessToEpoch = toEpoch;
    ObjectSource shown = s.object.source;
    if (shown == ObjectSource::None) s.object.source = ObjectSource::Record;
    PrecessCurrentObject(s);
    s.object.source = shown;
}

double TruncatedMagnitude(const std::string& magnitudeText) {
    double value = NumericValue(magnitudeText);
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return Trunc(value * 100) / 100;
    std::string text(digits, result.ptr);
    if (auto dot = text.find('.'); dot != std::string::npos && text.size() > dot + 3) text.resize(dot + 3);
    return std::strtod(text.c_str(), nullptr);
}

bool LoadCatalogRecord(App& app, const std::string& rawRecord) {
    auto& s = app.state;
    // The name tests read search.recordBuffer: it must hold the record being loaded,
    // also when a stored match is shown again.
    if (&rawRecord != &s.search.recordBuffer) s.search.recordBuffer.assign(rawRecord);
    NormaliseRecord(s.search.recordBuffer);
    const std::string& record = s.search.recordBuffer;
    auto bringTimesUpToDate = [&app] { BringSearchTimesUpToDate(app); };
    if (record[0] != '!') return LoadOrdinaryRecord(s, bringTimesUpToDate) == RecordVerdict::Accepted;
    if (!PassesSecondNameTest(s)) return false;
    double minAltitude = s.search.minAltitude;
    if (Left(record, 8) != "!Planet=" || !s.search.bestOfMode) return false;
    if (!LoadPlanetMarker(app, record, minAltitude)) return false;
    bringTimesUpToDate();
    ComputeAltAz(s);
    if (!PassesFilters(s, minAltitude)) return false;
    MarkAccepted(s, false);
    return true;
}

void BringSearchTimesUpToDate(App& app) {
    if (app.search.timesCurrent) return;
    ComputeTimes(app.state);
    app.search.timesCurrent = app.state.search.savingMatches;
}

RecordVerdict LoadOrdinaryRecord(ProgramState& s, const std::function<void()>& bringTimesUpToDate) {
    NormaliseRecord(s.search.recordBuffer);
    const std::string& record = s.search.recordBuffer;
    if (!PassesSecondNameTest(s)) return RecordVerdict::NotLoaded;
    LoadRecordFields(s, record);
    if (bringTimesUpToDate) bringTimesUpToDate();
    ComputeAltAz(s);
    if (!PassesFilters(s, s.search.minAltitude)) return RecordVerdict::FilteredOut;
    MarkAccepted(s, record[87] == 'T');
    return RecordVerdict::Accepted;
}

std::string ReadCatalogHeader(App& app) {
    auto& s = app.state;
    CatalogReader reader;
    std::string line;
    bool read = reader.Open(CatalogPath(s)) && reader.ReadLine(line);
    reader.Close();
    CloseCatalogFile(app);
    CloseMatchesFile(app);
    if (!read) {
        if (!s.script.active)
            app.platform.dialogs.MessageBox("CANNOT OPEN CATALOG " + s.files.catalogFileName, MessageButtons::Ok);
        return "";
    }
    s.search.catalogHasLongNames = false;
    s.search.transientCatalog = false;
    std::string flag = Mid(line, 88, 1);
    if (flag == "L") {
        s.search.catalogHasLongNames = true;
        app.mainWindow.generalNote.caption =
            "This catalog uses long names. One name can be up to 16 chars long. Name3 and Name 4 are 8 chars each.";
    } else if (flag == "T") {
        app.mainWindow.generalNote.caption =
            "This catalog contains the positions of a single object (comet or asteroid) at various times.";
        s.search.transientCatalog = true;
    }
    return line;
}

bool OpenCatalog(App& app, const std::string& fileName, const std::string& directory) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    s.files.catalogFileName = fileName;
    CloseCatalogFile(app);
    s.search.catalogOpen = false;
    CloseMatchesFile(app);
    s.object.addable = true;
    std::string line = ReadCatalogHeader(app);
    if (!s.search.transientCatalog) {
        f.simpleSearchButton.enabled = true;
        f.simpleSearchButton.caption = "Simple Search";
        f.detailedSearchButton.enabled = true;
        std::string path =
            (!directory.empty() && directory.back() == '/') ? directory + fileName : directory + "/" + fileName;
        f.generalNote.caption = "Catalog = " + path;
    } else {
        f.simpleSearchButton.caption = "Transient Object";
        LoadTransientPosition(app);
    }
    return !line.empty();
}

bool OpenCatalog(App& app) { return OpenCatalog(app, app.state.files.catalogFileName, app.state.files.catalogDir); }

std::string FormatCatalogRecord(const ProgramState& s, int epoch) {
    std::string record(kRecordWidth, ' ');
    for (int i = 0; i < 5; ++i) {
        const std::string& name = i == 0   ? s.object.name1
                                  : i == 1 ? s.object.name2
                                  : i == 2 ? s.object.name3
                                  : i == 3 ? s.object.name4
                                           : s.object.name5;
        PutField(record, kNameColumns[i], Left(name, 12), kNameColumns[i] + 11);
    }

    double a = s.object.position.raHours + s.object.position.raMinutes / 60;
    a = std::fmod(a, 24.0);
    if (a < 0) a += 24;
    std::string ra = FormatDigits(a, s.object.position.raHours >= 10 ? "00.0000" : "0.0000");
    if (NumericValue(ra) >= 24) ra = "0.0000";
    // The right ascension always ends in column 67.
    PutField(record, 68 - std::min<std::size_t>(ra.size(), 7), ra, 69);

    double d = DeclinationFromSignFlag(s.object.position);
    PutField(record, 70, FormatDigits(d, "00.0000"), 78);

    double mag = TruncatedMagnitude(s.object.magnitudeText);
    std::string magText = FormatDigits(mag, mag >= 10 ? "00.00" : "0.00");
    std::size_t magColumn = mag >= 10 ? 89 : 90;
    // A magnitude too wide for its columns is no magnitude at all: write "unspecified".
    if (magColumn + magText.size() - 1 > 96) {
        magText = "99.00";
        magColumn = 89;
    }
    PutField(record, magColumn, magText, 96);

    PutField(record, 97, FormatDigits(epoch, "0000"), 100);
    return record;
}

bool AppendCurrentObject(App& app) {
    auto& s = app.state;
    s.search.recordBuffer = std::string(kRecordWidth, ' ');
    // This ends any search in progress.
    CloseCatalogFile(app);
    s.search.catalogOpen = false;
    CloseMatchesFile(app);

    const std::string path = CatalogPath(s);
    auto fail = [&] {
        app.platform.dialogs.MessageBox("UNABLE TO WRITE TO CATALOG " + s.files.catalogFileName, MessageButtons::Ok);
        return false;
    };

    // A link out of the catalog's folder, or a FIFO or device, is no catalog to write to.
    auto target = ResolveWriteTarget(path);
    if (!target) return fail();

    const int epoch = RecordEpoch(s.object.catalogEpoch);
    SavedCoordinates saved{s.object.position, s.object.decText};
    // Precise mode writes the object's J2000 place at the record's epoch, never a place of date.
    if (s.precise.on)
        PreciseMeanPlaceOfEpoch(s, epoch);
    else
        PrecessObjectBetween(s, s.clock.epochOfDate, epoch);
    s.search.recordBuffer = FormatCatalogRecord(s, epoch);

    // Whole or not at all; a record after a last line without its line end starts a line of its own.
    bool written = AppendRecordDurably(*target, s.search.recordBuffer + "\r\n") == 0;

    // Back to the coordinates of date exactly as they were shown.
    s.object.position = saved.position;
    s.object.decText = saved.decText;
    s.object.precessFromEpoch = epoch;
    s.object.precessToEpoch = s.clock.epochOfDate;

    if (!written) return fail();
    s.object.source = ObjectSource::Record;
    return true;
}

}  // namespace nocta
