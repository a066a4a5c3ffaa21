#include "actions/sky_chart.h"

#include "devices/program_files.h"

#include <cmath>
#include <filesystem>

#include "kernel/text_numbers.h"
#include "state/app.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

// Degrees, whole minutes and seconds of a place: "DDd" "MMm" "SS.Ss".
std::string PlaceText(double degrees, double minutes, const char* degreePattern) {
    double whole = std::floor(minutes);
    return FormatDigits(degrees, degreePattern) + "d" + FormatDigits(whole, "00") + "m" +
           FormatDigits(60 * (minutes - whole), "00.0") + "s";
}

}  // namespace

bool LookUpSkyChart(App& app) {
    auto& s = app.state;
    Desktop& desktop = app.platform.desktop;
    std::string chosen = desktop.Environment("NOCTA_SKYCHART");
    std::string program;
    if (!chosen.empty()) {
        if (IsExecutableFile(chosen)) program = fs::absolute(chosen).string();
    } else {
        program = FindOnPath(desktop.Environment("PATH"), "skychart");
    }
    if (program.empty()) return false;
    s.files.skyChartProgram = program;
    s.files.skyChartDir = fs::path(program).parent_path().string();
    s.files.skyChartInstalled = true;
    return true;
}

double SkyChartField(const ProgramState& s) {
    int kind = BodyNumber(s.object.body);
    if (kind >= 0 && kind <= 6) return 70;
    if (kind == 7 || kind == 8) return 30;
    if (kind == 9) return 5;
    double magnitude = NumericValue(s.object.magnitudeText);
    if (magnitude < 3) return 70;
    if (magnitude < 5) return 40;
    if (magnitude < 7) return 30;
    if (magnitude < 9) return 25;
    if (magnitude < 10) return 20;
    if (magnitude < 11) return 10;
    if (magnitude < 12) return 8;
    return 5;
}

std::string SkyChartParameters(const ProgramState& s) {
    // A place less than a degree south or east has 0 whole degrees: the sign goes in front by hand,
    // or the chart would read it as north or west.
    std::string latitudeSign = s.observer.latitude >= 0 ? "+" : (s.observer.latitudeDegrees == 0 ? "-" : "");
    std::string longitudeSign = s.observer.longitude < 0 && s.observer.longitudeDegrees == 0 ? "-" : "";
    std::string text =
        " -o \"LAT:" + latitudeSign + PlaceText(s.observer.latitudeDegrees, s.observer.latitudeMinutes, "00") +
        " LON:" + longitudeSign + PlaceText(s.observer.longitudeDegrees, s.observer.longitudeMinutes, "000") +
        " ALT:000m OBS:" + s.files.homeFileName + "\"";
    // Decimal hours and degrees in one pattern, so that minutes close to 60 carry into the whole part.
    text += " -ar " + FormatDigits(s.object.position.raHours + s.object.position.raMinutes / 60, "00.0000");
    bool south = DeclinationSouth(s.object.position);
    text += std::string(south ? " -de -" : " -de ") +
            FormatDigits(std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60, "00.0000");
    text += " -d " + FormatDigits(NumericValue(s.clock.yearText), "0") + "-" +
            FormatDigits(NumericValue(s.clock.monthText), "0") + "-" +
            FormatDigits(NumericValue(s.clock.dayText), "00");
    text += "T" + FormatDigits(NumericValue(s.clock.hourText), "00") + ":" +
            FormatDigits(NumericValue(s.clock.minuteText), "00") + ":" +
            FormatDigits(NumericValue(s.clock.secondText), "00");
    text += " -w " + FormatDigits(SkyChartField(s), "00.00");
    return FixDecimalSeparator(text);
}

std::vector<std::string> SplitWindowsCommandLine(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (i + run < text.size() && text[i + run] == '\\') ++run;
            if (i + run < text.size() && text[i + run] == '"') {
                // 2n backslashes and a quote: n backslashes, the quote toggles; 2n+1: n and a literal quote.
                current.append(run / 2, '\\');
                if (run % 2)
                    current += '"';
                else
                    quoted = !quoted;
                i += run + 1;
            } else {
                current.append(run, '\\');
                i += run;
            }
        } else if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                current += '"';  // "" inside quotes is one literal quote
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            current += c;
            ++i;
        }
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

void OnSkyChart(App& app) {
    auto& s = app.state;
    if (!s.files.skyChartInstalled || s.files.skyChartProgram.empty()) return;
    // Failure to start is not reported: the chart simply does not appear.
    app.platform.desktop.StartProgram(s.files.skyChartProgram, SplitWindowsCommandLine(SkyChartParameters(s)), "");
}

}  // namespace nocta
