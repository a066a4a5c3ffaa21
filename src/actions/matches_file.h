// The matches file: a UTF-8 report of the latest search, lines ended by CR LF.
#pragma once

#include <string>
#include <vector>

#include "state/program_state.h"

namespace nocta {

struct App;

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
std::vector<std::string> MatchEntryLines(App& app, int k);

// k = 0 writes the header, k >= 1 the entry of match k, to the open matches file.
void WriteMatchLine(App& app, int k);

}  // namespace nocta
