// The matches file: a UTF-8 report of the latest search, lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/equatorial.h"
#include "state/program_state.h"

namespace nocta {

struct App;
struct SearchSession;

// files.appDir joined with files.matchesFileName.
std::string MatchesFilePath(const ProgramState& s);

// A single-precision value as the double its shortest text names (20.1f -> 20.1).
double SingleValue(float value);

// Catalog bytes (single-byte, Latin-1) as UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);

// The four header lines of a new search.
std::vector<std::string> MatchesHeaderLines(const ProgramState& s);
// The lines of entry k for the current object (catalog object, Sun, Moon or
// planet); the body entries read the main window's labels as they stand.
std::vector<std::string> MatchEntryLines(const ProgramState& s, int k);

// k = 0 writes the header, k >= 1 the entry of match k, to the open matches file.
void WriteMatchLine(const ProgramState& s, SearchSession& session, int k);

// What a catalog object's entry shows, as the current object holds it.
struct CatalogEntryValues {
    std::string_view names[5];  // Name1 to Name5, 12 single-byte characters each
    double altitude = 0;        // apparent, degrees
    double azimuth = 0;         // degrees
    std::string_view magnitudeText;
    double magnitude = 0;  // the number magnitudeText reads as
    Equatorial position;
};

// The entry of a catalog object (not a body) without its number, built from
// `at` on in `storage` (which grows as needed); the end of what was built.
std::size_t AppendCatalogEntryBody(const ProgramState& s, std::string& storage, std::size_t at);
std::size_t AppendCatalogEntryBody(const CatalogEntryValues& entry, std::string& storage, std::size_t at);
// Entry k as the matches file holds it (number, body, CR LF), built from `at`
// on in `storage`; the end of what was built.
std::size_t AppendNumberedEntry(int k, std::string_view body, std::string& storage, std::size_t at);
// Entry k to the open matches file, its body made by AppendCatalogEntryBody.
void WriteCatalogEntry(SearchSession& session, int k, std::string_view body);

}  // namespace nocta
