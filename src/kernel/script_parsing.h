// Parsing the arguments of script commands: clock times, positions, shell words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nocta {

// 1-based position of `what` in `text` at or after `start`; 0 when absent.
std::size_t InStr(std::size_t start, const std::string& text, char what);

// A time of day from a WAIT or EXIT argument ("h:m" or "h:m:s").
struct ScriptClockTime {
    std::string error;  // empty when the text is valid
    int16_t hour = 0, minute = 0, second = 0;
    bool hourRead = false, minuteRead = false;  // the parts stored before a check failed
};

// Parses the argument after the first "=" of `command`; seconds are read only
// when `withSeconds` (WAIT), so EXIT ignores a third part.
ScriptClockTime ParseScriptClockTime(const std::string& command, bool withSeconds);

// True when a command about to run at hour:minute has reached the exit time:
// from the exit time until the end of the third hour after the exit hour.
bool ExitTimeReached(int exitHour, int exitMinute, int hour, int minute);

// The parts of a position command such as "2000RA=05H34.5M DEC=+22D00.5M".
struct ScriptPosition {
    std::string error;  // empty when valid
    double epoch = 0;
    std::string epochText;
    std::string raText, decText;
    double raHours = 0, raMinutes = 0;
    double decDegrees = 0, decMinutes = 0;
    int16_t decSign = 1;
    std::string name1, name2;  // "RA=..." through the minutes marker; "DEC=..." to the end
    bool epochRead = false, namesRead = false;
};
ScriptPosition ParseScriptPosition(const std::string& command);

// Splits text into words the way a POSIX shell does (blanks separate, quotes
// group, backslash escapes) without expanding anything. False on an
// unterminated quote.
// The argument of an on/off command (PRECISE=1, PRECISE=0): true for a leading number 1,
// false for 0 (an empty argument counts as 0), none for any other value.
std::optional<bool> ParseOnOff(const std::string& argument);

bool SplitShellWords(const std::string& text, std::vector<std::string>& words);

}  // namespace nocta
