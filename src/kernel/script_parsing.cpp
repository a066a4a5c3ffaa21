#include "kernel/script_parsing.h"

#include "kernel/text_numbers.h"

namespace nocta {

// 1-based position of `what` in `text` at or after `start`; 0 when absent.
std::size_t InStr(std::size_t start, const std::string& text, char what) {
    if (start < 1) start = 1;
    if (start > text.size()) return 0;
    std::size_t found = text.find(what, start - 1);
    return found == std::string::npos ? 0 : found + 1;
}

ScriptClockTime ParseScriptClockTime(const std::string& command, bool withSeconds) {
    ScriptClockTime t;
    std::size_t e = InStr(1, command, '=');
    std::size_t c = InStr(e + 1, command, ':');
    if (c == 0) {
        t.error = "Invalid time format - no ':'";
        return t;
    }
    t.hour = RoundToInt16(NumericValue(Mid(command, e + 1)));
    t.hourRead = true;
    if (t.hour < 0 || t.hour > 23) {
        t.error = "Invalid time format: invalid hour";
        return t;
    }
    t.minute = RoundToInt16(NumericValue(Mid(command, c + 1, 2)));
    t.minuteRead = true;
    if (t.minute < 0 || t.minute > 59) {
        t.error = "Invalid time format: invalid minutes";
        return t;
    }
    if (!withSeconds) return t;
    std::size_t c2 = InStr(c + 2, command, ':');
    t.second = c2 ? RoundToInt16(NumericValue(Mid(command, c2 + 1, 2))) : int16_t{0};
    if (t.second < 0 || t.second > 59) t.error = "Invalid time format: invalid seconds";
    return t;
}

bool ExitTimeReached(int exitHour, int exitMinute, int hour, int minute) {
    if (exitHour < 0) return false;
    int after = hour - exitHour;
    return (hour == exitHour && minute >= exitMinute) || (after >= 1 && after <= 3) || (exitHour - hour >= 21);
}

ScriptPosition ParseScriptPosition(const std::string& command) {
    ScriptPosition p;
    const std::string upper = UpperCase(command);
    std::size_t e = InStr(1, upper, '=');
    if (e < 7) {  // the keyword needs its epoch and "RA" before the "="
        p.error = "Invalid epoch Specified";
        return p;
    }
    p.epochText = Mid(command, e - 6, 4);
    p.epoch = NumericValue(p.epochText);
    p.epochRead = true;
    if (p.epoch < 1800 || p.epoch > 2200) {
        p.error = "Invalid epoch Specified";
        return p;
    }
    std::size_t h = InStr(e + 1, upper, 'H');
    if (h == 0) {
        p.error = "'hour' not specified";
        return p;
    }
    p.raText = Mid(command, e + 1, h - e - 1);
    p.raHours = NumericValue(p.raText);
    if (p.raHours < 0 || p.raHours > 23) {
        p.error = "invalid RA hour";
        return p;
    }
    std::size_t m = InStr(h + 1, upper, 'M');
    if (m == 0) {
        p.error = "'hour' not specified";
        return p;
    }
    p.name1 = Mid(command, e - 2, m - (e - 2) + 1);
    p.namesRead = true;
    p.raMinutes = NumericValue(Mid(command, h + 1, m - h - 1));
    if (!(p.raMinutes >= 0 && p.raMinutes < 60)) {
        p.error = "invalid RA minutes";
        return p;
    }
    std::size_t q = InStr(m + 3, upper, '=');
    if (q == 0) {
        p.error = "'dec=' not specified";
        return p;
    }
    std::size_t d = InStr(q + 1, upper, 'D');
    if (d == 0) {
        p.error = "invalid Dec degrees";
        return p;
    }
    p.decText = Mid(command, q + 1, d - q - 1);
    p.decDegrees = NumericValue(p.decText);
    if (p.decDegrees < -90 || p.decDegrees > 90) {
        p.error = "invalid Dec degrees";
        return p;
    }
    std::size_t n = InStr(q + 1, upper, 'M');
    if (n <= d) {
        p.error = "invalid Dec minutes";
        return p;
    }
    p.decMinutes = NumericValue(Mid(command, d + 1, n - d - 1));
    if (!(p.decMinutes >= 0 && p.decMinutes < 60)) {
        p.error = "invalid Dec minutes";
        return p;
    }
    // "-0" whole degrees keeps its sign through the marker.
    std::string degrees = Trim(p.decText);
    bool negativeText = !degrees.empty() && degrees.front() == '-';
    p.decSign = (p.decDegrees > -1 && p.decDegrees < 0) || (p.decDegrees == 0 && negativeText) ? -1 : 1;
    if (p.decDegrees == 0) p.decDegrees = 0;  // no negative zero
    p.name2 = q >= 4 ? command.substr(q - 4) : command;
    return p;
}

bool SplitShellWords(const std::string& text, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) return false;
            word += text.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size() &&
                    (text[j + 1] == '"' || text[j + 1] == '\\' || text[j + 1] == '$' || text[j + 1] == '`')) {
                    ++j;
                }
                word += text[j];
            }
            if (j >= text.size()) return false;
            i = j;
        } else if (c == '\\') {
            if (i + 1 < text.size()) word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

std::optional<bool> ParseOnOff(const std::string& argument) {
    double value = NumericValue(argument);
    if (value == 1) return true;
    if (value == 0) return false;
    return std::nullopt;
}

}  // namespace nocta
