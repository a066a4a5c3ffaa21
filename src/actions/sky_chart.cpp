#include "actions/sky_chart.h"

#include "devices/program_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "actions/catalog_record.h"
#include "actions/entry_window.h"
#include "devices/planetarium.h"
#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/equatorial.h"
#include "kernel/precession.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/chart_links.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/platform.h"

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

bool LookUpSkyChart(Desktop& desktop, ProgramFiles& files) {
    std::string chosen = desktop.Environment("NOCTA_SKYCHART");
    std::string path = desktop.Environment("PATH");
    std::string choice;
    for (char c : chosen) choice += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string program;
    if (chosen.find('/') != std::string::npos) {
        // A path names the "skychart" program itself, as it always could.
        if (IsExecutableFile(chosen)) program = fs::absolute(chosen).string();
        choice = "skychart";
    } else {
        if (choice != "kstars" && choice != "stellarium" && choice != "skychart" && choice != "none") choice = "auto";
        if (choice == "auto" || choice == "skychart") program = FindOnPath(path, "skychart");
    }
    files.skyChartChoice = choice;
    if (choice == "auto" || choice == "kstars") files.kstarsProgram = FindOnPath(path, "kstars");
    if (choice == "auto" || choice == "stellarium") files.stellariumProgram = FindOnPath(path, "stellarium");
    std::string config = desktop.Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = desktop.Environment("HOME") + "/.config";
    files.kstarsConfigFile = config + "/kstarsrc";
    if (!program.empty()) {
        files.skyChartProgram = program;
        files.skyChartDir = fs::path(program).parent_path().string();
    }
    files.skyChartInstalled = !program.empty() || !files.kstarsProgram.empty() || !files.stellariumProgram.empty();
    return files.skyChartInstalled;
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

ChartPointing SkyChartPointing(const ProgramState& s) {
    ChartPointing p;
    const Equatorial& position = s.object.position;
    p.raHours = position.raHours + position.raMinutes / 60;
    p.decDegrees = DeclinationFromSignFlag(position);
    double epoch = s.clock.epochOfDate;
    PrecessedPosition j2000 = Precess(p.raHours, p.decDegrees, epoch == 0 ? 2000 : epoch, 2000);
    p.raJ2000Hours = j2000.raHours + j2000.raMinutes / 60;
    p.decJ2000Degrees =
        (j2000.decDegrees < 0 || j2000.southOfZero ? -1 : 1) * (std::fabs(j2000.decDegrees) + j2000.decMinutes / 60);
    p.latitudeDegrees = s.observer.latitude * kDegreesPerRadian;
    p.longitudeDegrees = -s.observer.longitude * kDegreesPerRadian;
    p.julianDayUt = s.clock.julianDate;
    p.zoneHours = -s.clock.standardGmtOffset;
    p.fieldDegrees = SkyChartField(s);
    p.placeName = s.files.homeFileName;
    return p;
}

namespace {

enum class ChartProgram { None, SkyChart, KStars, Stellarium };

bool Allows(const ProgramFiles& files, const char* program) {
    return files.skyChartChoice == "auto" || files.skyChartChoice == program;
}

void Tell(Dialogs& dialogs, const std::string& text) { dialogs.MessageBox(text, MessageButtons::Ok, "SkyChart"); }

// A hand-off or take-back at a time: the waits below let the window's events run.
class BusyGuard {
public:
    explicit BusyGuard(ProgramState& s) : busy_(s.files.skyChartBusy), taken_(!busy_) { busy_ = true; }
    ~BusyGuard() {
        if (taken_) busy_ = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Taken() const { return taken_; }

private:
    bool& busy_;
    bool taken_;
};

// The running program the choice allows: KStars on the bus, then Stellarium's plugin.
// `stellariumSilent` is set when Stellarium runs but its plugin does not answer.
ChartProgram RunningChart(ChartLinks* links, const ProgramFiles& files, bool& stellariumSilent) {
    stellariumSilent = false;
    if (!links) return ChartProgram::None;
    if (Allows(files, "kstars") && links->BusNameOwned(kKStarsService)) return ChartProgram::KStars;
    if (Allows(files, "stellarium")) {
        bool refused = false;
        if (StellariumAnswers(*links, files.stellariumPort, refused)) return ChartProgram::Stellarium;
        stellariumSilent = ProcessRunning("/proc", "stellarium");
    }
    return ChartProgram::None;
}

// Waits, with the window's events running, until `ready` or the start-up limit.
template <typename Ready>
bool WaitForStart(EventPump& events, int waitMs, Ready ready) {
    for (int waited = 0; waited < waitMs; waited += 250) {
        if (ready()) return true;
        events.DoEvents();
        events.Sleep(250);
    }
    return ready();
}

void StartKStars(Platform& platform, ChartLinks& links, const ProgramFiles& files, const ChartPointing& p) {
    if (!platform.desktop.StartProgram(files.kstarsProgram, {}, "")) {
        Tell(platform.dialogs, "KStars could not be started (" + files.kstarsProgram + ").");
        return;
    }
    ChartResult result;
    // KStars takes its bus name before its chart is ready: the first calls may time out.
    bool answered = WaitForStart(platform.events, files.chartStartWaitMs, [&] {
        if (!links.BusNameOwned(kKStarsService) || !KStarsReady(links)) return false;
        result = PointKStars(links, p);
        return result.ok;
    });
    if (!answered)
        Tell(platform.dialogs,
             result.message.empty() ? KStarsSilentMessage(files.chartStartWaitMs / 1000) : result.message);
}

void StartStellarium(Platform& platform, const ProgramFiles& files, const ChartPointing& p) {
    // Stellarium runs a startup script given by its path (its name must end in ".ssc"):
    // the chart needs no plugin then.
    std::string script = (fs::path(files.appDir) / "skychart.ssc").string();
    {
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out << StellariumStartScript(p);
        if (!out.flush()) {
            Tell(platform.dialogs, "The start-up script for Stellarium could not be written (" + script + ").");
            return;
        }
    }
    if (!platform.desktop.StartProgram(files.stellariumProgram, {"--startup-script", script}, ""))
        Tell(platform.dialogs, "Stellarium could not be started (" + files.stellariumProgram + ").");
}

}  // namespace

void OnSkyChart(App& app) {
    auto& s = app.state;
    if (!s.files.skyChartInstalled) return;
    BusyGuard busy(s);
    if (!busy.Taken()) return;
    ChartPointing p = SkyChartPointing(s);
    bool stellariumSilent = false;
    switch (RunningChart(app.chartLinks, s.files, stellariumSilent)) {
        case ChartProgram::KStars: {
            ChartResult result = PointKStars(*app.chartLinks, p);
            if (!result.ok) Tell(app.platform.dialogs, result.message);
            return;
        }
        case ChartProgram::Stellarium: {
            ChartResult result = PointStellarium(*app.chartLinks, s.files.stellariumPort, p);
            if (!result.ok) Tell(app.platform.dialogs, result.message);
            return;
        }
        default: break;
    }
    if (stellariumSilent && s.files.skyChartProgram.empty() && s.files.kstarsProgram.empty()) {
        Tell(app.platform.dialogs, StellariumPluginMessage(s.files.stellariumPort));
        return;
    }
    if (!s.files.skyChartProgram.empty()) {
        // Failure to start is not reported: the chart simply does not appear.
        app.platform.desktop.StartProgram(s.files.skyChartProgram, SplitWindowsCommandLine(SkyChartParameters(s)), "");
    } else if (!s.files.kstarsProgram.empty() && app.chartLinks) {
        StartKStars(app.platform, *app.chartLinks, s.files, p);
    } else if (!s.files.stellariumProgram.empty()) {
        if (stellariumSilent)
            Tell(app.platform.dialogs, StellariumPluginMessage(s.files.stellariumPort));
        else
            StartStellarium(app.platform, s.files, p);
    }
}

bool SkyChartCanHandBack(const ProgramState& s, std::string& why) {
    if (!s.files.kstarsProgram.empty() || !s.files.stellariumProgram.empty()) {
        why.clear();
        return true;
    }
    why = s.files.skyChartProgram.empty() ? "Needs KStars or Stellarium: no planetarium program was found"
                                          : "The 'skychart' program hands nothing back; KStars or Stellarium can";
    return false;
}

bool LoadFromSkyChart(App& app) {
    auto& s = app.state;
    BusyGuard busy(s);
    if (!busy.Taken()) return false;
    bool stellariumSilent = false;
    ChartObject object;
    ChartResult result;
    switch (RunningChart(app.chartLinks, s.files, stellariumSilent)) {
        case ChartProgram::KStars:
            result = KStarsCentredObject(*app.chartLinks, s.files.kstarsConfigFile, object);
            break;
        case ChartProgram::Stellarium:
            result = StellariumSelectedObject(*app.chartLinks, s.files.stellariumPort, object);
            break;
        default:
            result.message = stellariumSilent ? StellariumPluginMessage(s.files.stellariumPort)
                                              : "Neither KStars nor Stellarium is running: start one and pick the "
                                                "object there.";
            break;
    }
    if (!result.ok) {
        Tell(app.platform.dialogs, result.message);
        return false;
    }
    double fromEpoch = 2000;
    if (object.ofDateJulianDay != 0) fromEpoch = 2000 + (object.ofDateJulianDay - 2451545.0) / 365.25;
    double ra = std::fmod(std::fmod(object.raJ2000Hours, 24) + 24, 24);
    double dec = std::clamp(object.decJ2000Degrees, -90.0, 90.0);
    // Whole units and minutes as a typed position holds them.
    double raHours = std::floor(ra), raMinutes = (ra - raHours) * 60;
    double decDegrees = std::trunc(dec), decMinutes = std::fabs(dec - decDegrees) * 60;
    s.object.body = Body::None;
    s.object.position.raHours = raHours;
    s.object.position.raMinutes = raMinutes;
    s.object.position.decDegrees = decDegrees;
    s.object.position.decMinutes = decMinutes;
    s.object.position.decSign = (dec < 0 && decDegrees == 0) ? -1 : 1;
    s.object.decText = TextOfNumber(decDegrees);
    if (s.object.position.decSign < 0) s.object.decText[0] = '-';
    s.object.catalogEpoch = fromEpoch;
    PrecessObjectBetween(s, fromEpoch, s.clock.epochOfDate);
    MakeEnteredObjectCurrent(app, {object.name, object.secondName, "", "", ""}, object.magnitudeText);
    return true;
}

}  // namespace nocta
