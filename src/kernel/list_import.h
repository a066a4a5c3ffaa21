// Observers' object lists turned into catalog records: the reading of one
// table row's coordinates, the table itself (CSV, TSV, VizieR's TSV export)
// and the record of one object.
//
// Inputs: text as written by spreadsheets and archives (UTF-8 or ASCII);
// right ascension sexagesimal in hours ("05 35 17.3", "5h35m17.3s",
// "05:35:17.3") or decimal (degrees unless told hours), declination
// sexagesimal or decimal degrees ("-05 23 28", "-5°23'28\"", "-5.391").
// Outputs: J2000 positions in hours and degrees; 100-column records built with
// FormatDigits as every other record of the program is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocta {

// One object of a list.
struct ListedObject {
    std::string name;
    double raHours = 0;
    double decDegrees = 0;
    std::optional<double> magnitude;
    std::string type;
};

// Right ascension from a cell: sexagesimal is hours; a plain decimal number
// is degrees, or hours when `decimalIsHours`. Empty with `why` set when the
// text is no right ascension or lies outside 0-24 h.
std::optional<double> ParseRightAscension(std::string_view text, bool decimalIsHours, std::string* why);
// Declination in degrees from a cell; empty with `why` outside -90..90 or unreadable.
std::optional<double> ParseDeclination(std::string_view text, std::string* why);
// A magnitude cell: blank gives no magnitude; otherwise a number from -30 to 99.
bool ParseMagnitude(std::string_view text, std::optional<double>& magnitude, std::string* why);

// Which columns hold what; -1 for none. Names given by the user win over the
// ones found in the header.
struct ColumnChoice {
    std::string name, ra, dec, magnitude, type;
    bool raDecimalIsHours = false;
};

// A failed line: its number in the file (1-based) and why.
struct ListError {
    std::size_t line = 0;
    std::string reason;
};

// A header-led table: TSV when the header holds a tab, else ";"-separated when
// it holds ";" and no ",", else CSV (double quotes around a cell, "" for a
// quote). Lines starting with "#" and blank lines are skipped; VizieR's units
// line and dashes line after the header too. Right ascension and declination
// columns are required; a missing name column takes the first other column
// (a bare number gets the column's name before it: "HD 39801"). False, with
// `error`, at the first line that cannot be read.
bool ReadObjectTable(std::string_view text, const ColumnChoice& columns, std::vector<ListedObject>& out,
                     ListError& error);

// The record of one object: the name (cut to 12; "&" and "^", the Best of the
// Sky markers, never written: "&" becomes "+"), the rest of a long name in the
// second name, the type in the next free name, position and magnitude (99 when
// unknown) in the usual columns, the epoch in columns 97-100.
std::string FormatListedRecord(const ListedObject& object, int epoch);

}  // namespace nocta
