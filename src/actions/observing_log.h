// The observing log and the script command log (NOCTALOG.TXT in files.appDir):
// UTF-8 text, CR LF line ends, only ever appended to.
#pragma once

#include <string>

namespace nocta {

struct App;
struct ProgramState;
class Dialogs;
class ScriptConsole;

// Appends one entry: the header when due (first entry of a run, or after a
// script's STAY cleared files.lastLogName), the object line when due, then `text`.
// Script commands log their results through this too. A log that cannot be
// written beeps and shows "CAN'T WRITE TO OBSERVING LOG " + files.logFileName; the
// caller goes on. False when nothing was written.
// In a script run the entry's lines also go to `console`, `text` marked as
// an error when `error` is set (whether or not the file could be written).
bool WriteLogEntry(ProgramState& s, Dialogs& dialogs, ScriptConsole& console, const std::string& text,
                   bool error = false);

// The clock texts of log and matches lines: "dd-mm-yyyy" (month first with
// clock.usDateOrder), "hh:mm:ss" local, and UT "hh:mm:ss" + " " + day-shift mark.
std::string LogDateText(const ProgramState& s);
std::string LogLocalTimeText(const ProgramState& s);
std::string LogUTTimeText(const ProgramState& s);

// Catalog text is single-byte (Latin-1); typed text is UTF-8. Gives UTF-8 either way.
std::string ToUtf8Text(const std::string& text);

void OnObservingLog(App& app);

}  // namespace nocta
