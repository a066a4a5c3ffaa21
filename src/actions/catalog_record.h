// The catalog record format and loading a record as the current object.
//
// A catalog is single-byte text, one 100-column record per line, lines ended
// by CR LF. Columns (1-based): names 1-12, 13-24, 25-36, 37-48, 49-60; right
// ascension in decimal hours 61-69 (ending in column 67); declination in
// decimal degrees 70-78; flag 88 ("T" transient record; in line 1 also "L"
// long names); magnitude 89-96; epoch year 97-100 (blank means 2000).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "actions/matches_file.h"
#include "kernel/equatorial.h"
#include "state/program_state.h"
#include "state/save_walk_batch.h"

namespace nocta {

struct App;

inline constexpr std::size_t kRecordWidth = 100;

// The coordinates, magnitude and epoch of a normalised record (100 columns), as the loader reads them.
struct RecordValues {
    Equatorial position;  // of the record's epoch
    double magnitude = 0;
    double epoch = 2000;  // a blank epoch is 2000
};
RecordValues ReadRecordValues(std::string_view record);

// What the records of a Save Matches walk are loaded with, from the state as it stands
// (the clock's derived times brought up to date first; precise mode's frame worked out).
RecordLoader RecordLoaderOf(ProgramState& s);
// An ordinary record line loaded on values alone, as LoadOrdinaryRecord loads it:
// the verdict and, when accepted, what its matches-file entry shows. The entry's
// texts are views of `record`, which receives the normalised line.
RecordVerdict LoadRecordValues(const RecordLoader& loader, std::string_view line, CatalogEntryValues& entry,
                               std::array<char, kRecordWidth>& record);

// Full path of the current catalog: files.catalogDir joined with files.catalogFileName.
std::string CatalogPath(const ProgramState& s);

// Makes a record line (trailing CR/LF tolerated, shorter or longer than 100
// columns tolerated) or a "!Planet=" marker line the current object: names,
// coordinates brought from the record's epoch to the epoch of date, altitude
// and azimuth; then the second-name, altitude and magnitude filters of the
// running search decide. True when accepted (object.source 2, search.acceptedCount
// advanced, object.addable false). A rejected record sets search.matchScore to 0 but
// leaves its fields in the current object, unless it failed the second-name
// test or is a control line, which load nothing.
bool LoadCatalogRecord(App& app, const std::string& record);

// The same for an ordinary record (not a marker line) already in search.recordBuffer, on
// the state alone: the clock's derived times are taken as they stand, after
// `bringTimesUpToDate` (when given) has run between the fields and the altitude.
RecordVerdict LoadOrdinaryRecord(ProgramState& s, const std::function<void()>& bringTimesUpToDate = {});

// The clock's derived times for a search's next record: worked out once a Save Matches
// walk (and again after window events), for every record otherwise.
void BringSearchTimesUpToDate(App& app);

// Reads line 1 of the current catalog and sets search.catalogHasLongNames and
// search.transientCatalog from its column 88 (with the note in General). Returns the
// line; "" after "CANNOT OPEN CATALOG ..." (not in script mode) when the file
// is missing, unreadable or empty, the flags then keep their values. A file
// whose first line is empty gives "" with the flags cleared and no message.
std::string ReadCatalogHeader(App& app);

// Makes fileName the current catalog (the caller has set files.catalogDir;
// directory only forms the path shown in General). Sets the search buttons;
// a transient catalog looks up the position of the current hour at once.
// True when the catalog has a non-empty first line.
bool OpenCatalog(App& app, const std::string& fileName, const std::string& directory);
// The same for files.catalogFileName in files.catalogDir.
bool OpenCatalog(App& app);

// Appends the current object as one record at object.catalogEpoch to the current
// catalog (created when missing). The record always starts on a line of its
// own; a failed write leaves the file as it was and shows
// "UNABLE TO WRITE TO CATALOG ...". True when the record was written.
bool AppendCurrentObject(App& app);

// The record AppendCurrentObject writes for the current object, with its
// coordinates already at `epoch` (the 100 columns, no line end).
std::string FormatCatalogRecord(const ProgramState& s, int epoch);

// Precesses the current object's coordinates between two epochs whether or
// not an object is marked as shown (the precession itself skips object.source 0).
void PrecessObjectBetween(ProgramState& s, double fromEpoch, double toEpoch);

// The magnitude of a text truncated toward zero to two decimals, on its
// decimal digits (so "0.29" stays 0.29 and "7.459" gives 7.45).
double TruncatedMagnitude(const std::string& magnitudeText);

}  // namespace nocta
