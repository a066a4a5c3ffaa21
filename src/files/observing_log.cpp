#include "files/observing_log.h"

#include "app/app.h"
#include "common/durable_file.h"
#include "common/text_numbers.h"
#include "files/home_file.h"

namespace nocta {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int16_t kSun = 0;
constexpr int16_t kMoon = 3;

// A number as the log prints it: shortest form, sign or space in front, a space after.
std::string Printed(double value) { return TextOfNumber(value) + " "; }

std::string PrintedTenths(double value) { return Printed(RoundHalfEvenDecimals(value, 1)); }

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        uint32_t code;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; code = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; code = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; code = c & 0x07; }
        else return false;
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string ObjectLine(const App& app) {
    const auto& s = app.state;
    const auto& f = app.form1;
    auto u = ToUtf8Text;
    const std::string when = " " + LogDateText(s) + " " + LogLocalTimeText(s);
    const std::string alt = ". Alt=" + PrintedTenths(s.ObjectAltitude) + "°";
    if (s.CurrentObjectKind < 0) {
        std::string line = u(s.Name1) + " " + u(s.Name2) + " " + u(s.Name3) + " " + u(s.Name4) + " " + u(s.Name5) + " Alt=" +
                           PrintedTenths(s.ObjectAltitude) + "°";
        if (!s.MagnitudeText.empty()) line += " MAG=" + u(Left(s.MagnitudeText, 5));
        return line + when;
    }
    if (s.CurrentObjectKind == kSun) return u(s.Name1) + " " + "Dist=" + u(s.Name2) + alt + " " + u(f.Name5Label.caption) + when;
    if (s.CurrentObjectKind == kMoon) {
        return u(s.Name1) + " " + u(f.Name2label.caption) + " " + u(f.name3label.caption) + " " +
               u(f.Name4label.caption) + " " + u(f.Name5Label.caption) + " " + alt + when;
    }
    return u(s.Name1) + " " + "Dist=" + u(s.Name2) + " " + u(s.Name3) + alt + " " + u(f.Name5Label.caption) + when;
}

}  // namespace

std::string ToUtf8Text(const std::string& text) {
    if (IsValidUtf8(text)) return text;
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string LogDateText(const ProgramState& s) {
    if (s.USDateOrder) return s.MonthText + "-" + s.DayText + "-" + s.YearText;
    return s.DayText + "-" + s.MonthText + "-" + s.YearText;
}

std::string LogLocalTimeText(const ProgramState& s) { return s.HourText + ":" + s.MinuteText + ":" + s.SecondText; }

std::string LogUTTimeText(const ProgramState& s) { return s.UTTimeText + ":" + s.SecondText + " " + s.DayShiftMark; }

bool WriteLogEntry(App& app, const std::string& text) {
    auto& s = app.state;
    std::string entry;
    std::string lastLogName = s.LastLogName;
    if (lastLogName.empty()) {
        lastLogName = "  ";
        entry += std::string("  ") + kLineEnd;
        entry += std::string(s.ScriptMode ? "COMMAND LOG WRITTEN " : "OBSERVING NOTES WRITTEN ") + LogDateText(s) +
                 " STARTING " + LogLocalTimeText(s) + " LOCAL TIME, GMT= " + LogUTTimeText(s) +
                 " LOCATION FILE: " + ToUtf8Text(s.HomeFileName) + " LAT=" + Printed(s.LatitudeDegrees) + "°" +
                 PrintedTenths(s.LatitudeMinutes) + "' LONG=" + Printed(s.LongitudeDegrees) + "°" +
                 PrintedTenths(s.LongitudeMinutes) + "' GOTO SCOPE=" + Printed(s.TelescopeType) + kLineEnd;
        entry += std::string("  ") + kLineEnd;
    }
    if (s.ObjectStatus != 0) {
        if (!(s.Name1 == lastLogName && !s.ScriptMode)) {
            lastLogName = s.Name1;
            entry += ObjectLine(app) + kLineEnd;
        }
    } else {
        entry += "No Object Selected  " + LogDateText(s) + " " + LogLocalTimeText(s) + kLineEnd;
    }
    entry += ToUtf8Text(text) + kLineEnd;

    // The entry goes in whole or not at all: a kill or a full disk leaves no cut line.
    auto path = ResolveWriteTarget(AppDirPath(s, s.LogFileName));
    bool written = path && AppendRecordDurably(*path, entry) == 0;
    if (!written) {
        // The header stays due, so the next entry that can be written carries it.
        app.platform.dialogs.Beep();
        app.platform.dialogs.MessageBox("CAN'T WRITE TO OBSERVING LOG " + s.LogFileName, MessageButtons::Ok);
        return false;
    }
    s.LastLogName = lastLogName;
    return true;
}

void Command7_Click(App& app) {
    auto& s = app.state;
    std::string name = (s.TransientCatalog && s.CurrentObjectKind < 0) ? s.Name2 : s.Name1;
    const std::string prompt = "Enter Observing Notes for " + ToUtf8Text(name) + " - a blank line exits";
    std::string answer = app.platform.dialogs.InputBox(prompt, "Write to Observing Log  " + s.LogFileName, "");
    while (!answer.empty()) {
        WriteLogEntry(app, answer);
        answer = app.platform.dialogs.InputBox(prompt, "Write to Observing Log", "");
    }
}

}  // namespace nocta
