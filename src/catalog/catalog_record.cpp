#include "catalog/catalog_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/app.h"
#include "astro/clock.h"
#include "astro/solar_system.h"
#include "astro/transforms.h"
#include "catalog/search.h"
#include "catalog/transient.h"
#include "common/durable_file.h"
#include "common/text_numbers.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

// Column of each of the five 12-character name fields.
constexpr std::size_t kNameColumns[5] = {1, 13, 25, 37, 49};

// The record as the loader reads it: line end dropped, cut or padded to 100
// columns, so that a missing field reads as blanks (0 for a number).
std::string NormalisedRecord(std::string record) {
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
    record.resize(kRecordWidth, ' ');
    return record;
}

// Writes text into the record starting at a 1-based column, never past `lastColumn`.
void PutField(std::string& record, std::size_t column, const std::string& text, std::size_t lastColumn) {
    for (std::size_t i = 0; i < text.size() && column + i <= lastColumn; ++i) record[column - 1 + i] = text[i];
}

// Name1 of a body marker line: "Sun" in 12 columns, the others in 11.
std::string BodyFirstName(int body) {
    return FixedWidth(BodyName(body), body == kSun ? 12 : 11);
}

// The second name of a search must match one of the record's five name fields.
bool PassesSecondNameTest(App& app) {
    auto& s = app.state;
    if (s.SecondName.empty() || s.LongNameSearch || s.AltSecondName) return true;
    std::string pattern = UpperCase(s.SecondName);
    for (std::size_t column : {13, 1, 25, 37, 49}) {
        if (MatchName(app, static_cast<int>(column), pattern) != 0) return true;
    }
    return false;
}

// A planet marker line: the body becomes the current object when it passes
// its own size limit. False when the line must be rejected now.
bool LoadPlanetMarker(App& app, const std::string& record, double& minAltitude) {
    auto& s = app.state;
    int body = static_cast<int>(std::trunc(NumericValue(Mid(record, 9, 2))));
    if (body < 0 || body > 9) return false;
    // Names first: the computation writes the elongation text into Name3.
    s.Name1 = BodyFirstName(body);
    s.Name2 = s.Name3 = s.Name4 = s.Name5 = std::string(12, ' ');
    if (!ComputeBody(s, body)) return false;
    minAltitude = NumericValue(Mid(record, 13, 2));
    double minSize = NumericValue(Mid(record, 25, 2));
    if (minSize > BodyApparentSizeArcsec(s)) return false;
    s.Magnitude = 0;
    WriteBodyDistanceText(s);
    return true;
}

// An ordinary record: its fields become the current object, at the epoch of date.
void LoadRecordFields(ProgramState& s, const std::string& record) {
    s.DecText = Mid(record, 70, 9);
    double d = NumericValue(s.DecText);
    s.DecSign = (d < 0 && Trunc(d) == 0) ? -1 : 1;
    s.DecMinutes = 60 * (std::fabs(d) - std::floor(std::fabs(d)));
    s.DecDegrees = Trunc(d);

    s.RAText = Mid(record, 61, 9);
    double a = NumericValue(s.RAText);
    // 24h (a rounded 23h 59.99...m) and stray values outside a day are the same hour angle.
    a = std::fmod(a, 24.0);
    if (a < 0) a += 24;
    s.RAMinutes = 60 * (a - std::floor(a));
    s.RAHours = std::floor(a);

    s.MagnitudeText = Mid(record, 89, 8);
    s.Magnitude = NumericValue(s.MagnitudeText);

    s.Name1 = Mid(record, 1, 12);
    if (s.Name1[11] == '&' || s.Name1[11] == '^') s.Name1[11] = ' ';
    s.Name2 = Mid(record, 13, 12);
    s.Name3 = Mid(record, 25, 12);
    s.Name4 = Mid(record, 37, 12);
    s.Name5 = Mid(record, 49, 12);
    s.CurrentObjectKind = -1;

    s.CatalogEpoch = NumericValue(Mid(record, 97, 4));
    if (s.CatalogEpoch == 0) s.CatalogEpoch = 2000;
    // Always to the date, even before the first match of a search marks an object as shown.
    PrecessObjectBetween(s, s.CatalogEpoch, s.EpochOfDate);
    if (s.DecSign == -1) {
        if (s.DecText.empty()) s.DecText = "-";
        else s.DecText[0] = '-';
    }
}

// The epoch year a record is written with: four digits.
int RecordEpoch(double catalogEpoch) {
    double year = RoundHalfEven(catalogEpoch);
    if (year < 1 || year > 9999) return 2000;
    return static_cast<int>(year);
}

struct SavedCoordinates {
    double RAHours, RAMinutes, DecDegrees, DecMinutes;
    int16_t DecSign;
    std::string DecText;
};

}  // namespace

std::string CatalogPath(const ProgramState& s) {
    if (!s.CatalogDir.empty() && s.CatalogDir.back() == '/') return s.CatalogDir + s.CatalogFileName;
    return s.CatalogDir + "/" + s.CatalogFileName;
}

void PrecessObjectBetween(ProgramState& s, double fromEpoch, double toEpoch) {
    s.PrecessFromEpoch = fromEpoch;
    s.PrecessToEpoch = toEpoch;
    int16_t shown = s.ObjectStatus;
    if (shown == 0) s.ObjectStatus = 2;
    PrecessCurrentObject(s);
    s.ObjectStatus = shown;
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
    std::string record = NormalisedRecord(rawRecord);
    // The name tests read RecordBuffer: it must hold the record being loaded,
    // also when a stored match is shown again.
    s.RecordBuffer = record;
    if (!PassesSecondNameTest(app)) {
        s.MatchScore = 0;
        return false;
    }
    double minAltitude = s.MinAltitude;
    bool marker = record[0] == '!';
    if (marker) {
        if (Left(record, 8) != "!Planet=" || !s.BestOfMode) return false;
        if (!LoadPlanetMarker(app, record, minAltitude)) return false;
    } else {
        LoadRecordFields(s, record);
    }
    ComputeTimes(s);
    ComputeAltAz(s);
    if ((minAltitude >= 0 && s.ObjectAltitude < minAltitude) || s.Magnitude > s.FaintestMagnitude) {
        s.MatchScore = 0;
        return false;
    }
    ++s.AcceptedCount;
    s.ObjectStatus = 2;
    s.ObjectAddable = false;
    s.ObjectIsTransient = !marker && record[87] == 'T';
    return true;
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
        if (!s.ScriptMode) app.platform.dialogs.MessageBox("CANNOT OPEN CATALOG " + s.CatalogFileName, MessageButtons::Ok);
        return "";
    }
    s.CatalogHasLongNames = false;
    s.TransientCatalog = false;
    std::string flag = Mid(line, 88, 1);
    if (flag == "L") {
        s.CatalogHasLongNames = true;
        app.form1.General.caption =
            "This catalog uses long names. One name can be up to 16 chars long. Name3 and Name 4 are 8 chars each.";
    } else if (flag == "T") {
        app.form1.General.caption =
            "This catalog contains the positions of a single object (comet or asteroid) at various times.";
        s.TransientCatalog = true;
    }
    return line;
}

bool OpenCatalog(App& app, const std::string& fileName, const std::string& directory) {
    auto& s = app.state;
    auto& f = app.form1;
    s.CatalogFileName = fileName;
    CloseCatalogFile(app);
    s.CatalogOpen = false;
    CloseMatchesFile(app);
    s.ObjectAddable = true;
    std::string line = ReadCatalogHeader(app);
    if (!s.TransientCatalog) {
        f.SimpleSearch.enabled = true;
        f.SimpleSearch.caption = "Simple Search";
        f.DetailedSearch.enabled = true;
        std::string path = (!directory.empty() && directory.back() == '/') ? directory + fileName
                                                                           : directory + "/" + fileName;
        f.General.caption = "Catalog = " + path;
    } else {
        f.SimpleSearch.caption = "Transient Object";
        LoadTransientPosition(app);
    }
    return !line.empty();
}

bool OpenCatalog(App& app) { return OpenCatalog(app, app.state.CatalogFileName, app.state.CatalogDir); }

std::string FormatCatalogRecord(const ProgramState& s, int epoch) {
    std::string record(kRecordWidth, ' ');
    for (int i = 0; i < 5; ++i) {
        const std::string& name = i == 0 ? s.Name1 : i == 1 ? s.Name2 : i == 2 ? s.Name3 : i == 3 ? s.Name4 : s.Name5;
        PutField(record, kNameColumns[i], Left(name, 12), kNameColumns[i] + 11);
    }

    double a = s.RAHours + s.RAMinutes / 60;
    a = std::fmod(a, 24.0);
    if (a < 0) a += 24;
    std::string ra = FormatDigits(a, s.RAHours >= 10 ? "00.0000" : "0.0000");
    if (NumericValue(ra) >= 24) ra = "0.0000";
    // The right ascension always ends in column 67.
    PutField(record, 68 - std::min<std::size_t>(ra.size(), 7), ra, 69);

    double d = (s.DecDegrees < 0 || s.DecSign < 0) ? s.DecDegrees - s.DecMinutes / 60 : s.DecDegrees + s.DecMinutes / 60;
    PutField(record, 70, FormatDigits(d, "00.0000"), 78);

    double mag = TruncatedMagnitude(s.MagnitudeText);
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
    s.RecordBuffer = std::string(kRecordWidth, ' ');
    // This ends any search in progress.
    CloseCatalogFile(app);
    s.CatalogOpen = false;
    CloseMatchesFile(app);

    const std::string path = CatalogPath(s);
    auto fail = [&] {
        app.platform.dialogs.MessageBox("UNABLE TO WRITE TO CATALOG " + s.CatalogFileName, MessageButtons::Ok);
        return false;
    };

    // A link out of the catalog's folder, or a FIFO or device, is no catalog to write to.
    auto target = ResolveWriteTarget(path);
    if (!target) return fail();

    const int epoch = RecordEpoch(s.CatalogEpoch);
    SavedCoordinates saved{s.RAHours, s.RAMinutes, s.DecDegrees, s.DecMinutes, s.DecSign, s.DecText};
    PrecessObjectBetween(s, s.EpochOfDate, epoch);
    s.RecordBuffer = FormatCatalogRecord(s, epoch);

    // Whole or not at all; a record after a last line without its line end starts a line of its own.
    bool written = AppendRecordDurably(*target, s.RecordBuffer + "\r\n") == 0;

    // Back to the coordinates of date exactly as they were shown.
    s.RAHours = saved.RAHours;
    s.RAMinutes = saved.RAMinutes;
    s.DecDegrees = saved.DecDegrees;
    s.DecMinutes = saved.DecMinutes;
    s.DecSign = saved.DecSign;
    s.DecText = saved.DecText;
    s.PrecessFromEpoch = epoch;
    s.PrecessToEpoch = s.EpochOfDate;

    if (!written) return fail();
    s.ObjectStatus = 2;
    return true;
}

}  // namespace nocta
