#include "actions/observing_log.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include "actions/home_file.h"
#include "actions/scope_families.h"
#include "kernel/body.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/telescope_settings.h"
#include "storage/durable_file.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace nocta {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A number as the log prints it: shortest form, sign or space in front, a space after.
std::string Printed(double value) { return TextOfNumber(value) + " "; }

std::string PrintedTenths(double value) { return Printed(RoundHalfEvenDecimals(value, 1)); }

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else
            return false;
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

std::string ObjectLine(const ProgramState& s) {
    auto u = ToUtf8Text;
    const std::string when = " " + LogDateText(s) + " " + LogLocalTimeText(s);
    const std::string alt = ". Alt=" + PrintedTenths(s.object.apparentAltitude) + "°";
    if (s.object.body < Body::Sun) {
        std::string line = u(s.object.name1) + " " + u(s.object.name2) + " " + u(s.object.name3) + " " +
                           u(s.object.name4) + " " + u(s.object.name5) +
                           " Alt=" + PrintedTenths(s.object.apparentAltitude) + "°";
        if (!s.object.magnitudeText.empty()) line += " MAG=" + u(Left(s.object.magnitudeText, 5));
        return line + when;
    }
    // A body's line carries the main window's texts of it, built from the same values.
    if (s.object.body == Body::Sun)
        return u(s.object.name1) + " " + "Dist=" + u(s.object.name2) + alt + " " +
               u(BodySizeCaption(s.object, s.solar)) + when;
    if (s.object.body == Body::Moon) {
        return u(s.object.name1) + " " + u(MoonPhaseCaption(s.solar)) + " " + u(ElongationCaption(s.object, s.solar)) +
               " " + u(MoonDistanceCaption(s.object)) + " " + u(BodySizeCaption(s.object, s.solar)) + " " + alt + when;
    }
    return u(s.object.name1) + " " + "Dist=" + u(s.object.name2) + " " + u(s.object.name3) + alt + " " +
           u(BodySizeCaption(s.object, s.solar)) + when;
}

// The log names a serial family by its number; an INDI mount is none of
// them, and 0 is the one number every reader of these logs knows for that.
int16_t LoggedScopeNumber(ScopeProtocol protocol) { return FamilyNumber(FamilyOf(protocol)); }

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

std::string LogDateText(const ProgramState& s) { return DateText(s.clock); }

std::string LogLocalTimeText(const ProgramState& s) {
    return s.clock.hourText + ":" + s.clock.minuteText + ":" + s.clock.secondText;
}

std::string LogUTTimeText(const ProgramState& s) {
    return UniversalTimeText(s.clock) + ":" + s.clock.secondText + " " + s.clock.dayShiftMark;
}

namespace {

// The entry's lines on the console, without the blank lines around a header.
void ShowOnConsole(ScriptConsole& console, const std::string& entry, bool error) {
    std::size_t start = 0;
    while (start < entry.size()) {
        std::size_t end = entry.find(kLineEnd, start);
        if (end == std::string::npos) end = entry.size();
        std::string line = entry.substr(start, end - start);
        start = end + 2;
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        console.LogLine(line, error && start >= entry.size());
    }
}

}  // namespace

bool WriteLogEntry(ProgramState& s, Dialogs& dialogs, ScriptConsole& console, const std::string& text, bool error) {
    std::string entry;
    std::string lastLogName = s.files.lastLogName;
    if (lastLogName.empty()) {
        lastLogName = "  ";
        entry += std::string("  ") + kLineEnd;
        entry += std::string(s.script.active ? "COMMAND LOG WRITTEN " : "OBSERVING NOTES WRITTEN ") + LogDateText(s) +
                 " STARTING " + LogLocalTimeText(s) + " LOCAL TIME, GMT= " + LogUTTimeText(s) +
                 " LOCATION FILE: " + ToUtf8Text(s.files.homeFileName) + " LAT=" + Printed(s.observer.latitudeDegrees) +
                 "°" + PrintedTenths(s.observer.latitudeMinutes) + "' LONG=" + Printed(s.observer.longitudeDegrees) +
                 "°" + PrintedTenths(s.observer.longitudeMinutes) +
                 "' GOTO SCOPE=" + Printed(LoggedScopeNumber(s.telescope.protocol)) + kLineEnd;
        entry += std::string("  ") + kLineEnd;
    }
    if (s.object.source != ObjectSource::None) {
        if (!(s.object.name1 == lastLogName && !s.script.active)) {
            lastLogName = s.object.name1;
            entry += ObjectLine(s) + kLineEnd;
        }
    } else {
        entry += "No Object Selected  " + LogDateText(s) + " " + LogLocalTimeText(s) + kLineEnd;
    }
    entry += ToUtf8Text(text) + kLineEnd;
    if (s.script.commandLineHasScript) ShowOnConsole(console, entry, error);

    // The entry goes in whole or not at all: a kill or a full disk leaves no cut line.
    auto path = ResolveWriteTarget(AppDirPath(s, s.files.logFileName));
    bool written = path && AppendRecordDurably(*path, entry) == 0;
    if (!written) {
        // The header stays due, so the next entry that can be written carries it.
        dialogs.Beep();
        dialogs.MessageBox("CAN'T WRITE TO OBSERVING LOG " + s.files.logFileName, MessageButtons::Ok);
        return false;
    }
    s.files.lastLogName = lastLogName;
    return true;
}

void OnObservingLog(App& app) {
    auto& s = app.state;
    std::string name = (s.search.transientCatalog && s.object.body < Body::Sun) ? s.object.name2 : s.object.name1;
    const std::string prompt = "Enter Observing Notes for " + ToUtf8Text(name) + " - a blank line exits";
    std::string answer = app.platform.dialogs.InputBox(prompt, "Write to Observing Log  " + s.files.logFileName, "");
    while (!answer.empty()) {
        WriteLogEntry(app.state, app.platform.dialogs, app.platform.console, answer);
        answer = app.platform.dialogs.InputBox(prompt, "Write to Observing Log", "");
    }
}

}  // namespace nocta
