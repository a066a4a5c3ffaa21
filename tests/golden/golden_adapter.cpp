#include "golden/golden_adapter.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "actions/best_of.h"
#include "actions/catalog_window.h"
#include "actions/entry_window.h"
#include "actions/goto.h"
#include "actions/home_file.h"
#include "actions/load_window.h"
#include "actions/location_exchange.h"
#include "actions/main_window_actions.h"
#include "actions/observing_log.h"
#include "actions/readback.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "state/catalog_window_model.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"
#include "state/serial_device.h"
#include "state/solar_scratch.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace golden {

using namespace nocta;

namespace {

constexpr double kDegreesPerRadian = 57.29577957855229;

std::string Hex(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}
std::string Flag(bool b) { return b ? "1" : "0"; }
std::string Num(long long v) { return std::to_string(v); }

void Put(Fields& out, const std::string& key, const std::string& value) { out.emplace_back(key, value); }

void PutControl(Fields& out, const std::string& key, const ControlModel& c) {
    Put(out, key + ".caption", c.caption);
    Put(out, key + ".tooltip", c.tooltip);
    Put(out, key + ".fore", Num(c.foreColour));
    Put(out, key + ".back", Num(c.backColour));
    Put(out, key + ".visible", Flag(c.visible));
    Put(out, key + ".enabled", Flag(c.enabled));
    Put(out, key + ".pressed", Flag(c.pressed));
}
void PutList(Fields& out, const std::string& key, const ListModel& l) {
    for (std::size_t i = 0; i < l.items.size(); ++i)
        Put(out, key + ".item" + Num(static_cast<long long>(i)), l.items[i]);
    Put(out, key + ".count", Num(static_cast<long long>(l.items.size())));
    Put(out, key + ".selected", Num(l.selected));
    Put(out, key + ".tooltip", l.tooltip);
    Put(out, key + ".visible", Flag(l.visible));
    Put(out, key + ".enabled", Flag(l.enabled));
}
void PutCheck(Fields& out, const std::string& key, const CheckModel& c) {
    PutControl(out, key, c.control);
    Put(out, key + ".checked", Flag(c.checked));
}
void PutWindow(Fields& out, const std::string& key, const WindowModel& w) {
    Put(out, key + ".window.caption", w.caption);
    Put(out, key + ".window.fore", Num(w.foreColour));
    Put(out, key + ".window.back", Num(w.backColour));
    Put(out, key + ".window.visible", Flag(w.visible));
}

// A serial device that keeps every byte it is given and hands back queued replies.
class RecordingPort : public SerialPort {
public:
    RecordingPort(std::vector<SerialEvent>& log, std::deque<char>& replies,
                  std::function<std::string(const std::string&)>& responder, int& writesLeft)
        : log_(log), replies_(replies), responder_(responder), writesLeft_(writesLeft) {}
    int SetQueueSizes(int, int) override { return 0; }
    int Purge() override { return 0; }
    int GetSettings(LineSettings& settings) override {
        settings = settings_;
        return 0;
    }
    int ApplySettings(const LineSettings& settings) override {
        settings_ = settings;
        log_.push_back({"settings", std::to_string(settings.baud) + " " + std::to_string(settings.dataBits) +
                                        settings.parity + std::to_string(settings.stopBits)});
        return 0;
    }
    int ClearErrors(uint32_t& flags, int& waiting) override {
        flags = 0;
        waiting = static_cast<int>(replies_.size());
        return 0;
    }
    int Read(int count, int, int, std::string& received) override {
        received.clear();
        while (count-- > 0 && !replies_.empty()) {
            received += replies_.front();
            replies_.pop_front();
        }
        if (!received.empty()) log_.push_back({"read", received});
        return 0;
    }
    int Write(const std::string& data, int, int& written) override {
        log_.push_back({"write", data});
        if (--writesLeft_ < 0) throw std::runtime_error("the conversation wrote more often than the limit");
        if (responder_)
            for (char c : responder_(data)) replies_.push_back(c);
        written = static_cast<int>(data.size());
        return 0;
    }
    int Close() override {
        log_.push_back({"close", ""});
        return 0;
    }

private:
    std::vector<SerialEvent>& log_;
    std::deque<char>& replies_;
    std::function<std::string(const std::string&)>& responder_;
    int& writesLeft_;
    LineSettings settings_;
};

class RecordingSystem : public SerialSystem {
public:
    std::vector<SerialEvent> log;
    std::deque<char> replies;
    std::function<std::string(const std::string&)> responder;
    int writesLeft = 400, writeLimit = 400;
    std::unique_ptr<SerialPort> Open(const std::string& path, int& errorCode) override {
        errorCode = 0;
        log.push_back({"open", path});
        return std::make_unique<RecordingPort>(log, replies, responder, writesLeft);
    }
    std::string ErrorText(int code) override { return "error " + std::to_string(code); }
};

// The test dialogs, keeping input and message boxes in the one order they were asked.
class OrderedDialogs : public nocta::testing::FakeDialogs {
public:
    std::vector<std::string> asked;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        asked.push_back("input title=[" + title + "] prompt=[" + prompt + "] default=[" + defaultText + "]");
        return FakeDialogs::InputBox(prompt, title, defaultText);
    }
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, const std::string& title) override {
        const char* kind = buttons == MessageButtons::Ok         ? "ok"
                           : buttons == MessageButtons::OkCancel ? "okcancel"
                                                                 : "yesno";
        asked.push_back(std::string("message buttons=") + kind + " title=[" + title + "] text=[" + text + "]");
        return FakeDialogs::MessageBox(text, buttons, title);
    }
    void Beep() override {
        asked.push_back("beep");
        FakeDialogs::Beep();
    }
};

}  // namespace

struct Program::Impl {
    nocta::testing::TestApp t;  // its clock, desktop, pump, timer and colours
    OrderedDialogs dialogs;
    Platform platform{t.clock, dialogs, t.desktop, t.events, t.timer, t.colours};
    App app{platform};
    ProgramState& s = app.state;
    nocta::testing::TempDir dir;
    RecordingSystem serial;
    std::size_t seen = 0;
};

Program::Program() : impl_(std::make_unique<Impl>()) { impl_->s.files.appDir = impl_->dir.str(); }
Program::~Program() = default;

const std::string& Program::AppDir() const { return impl_->s.files.appDir; }

void Program::CopyShippedFile(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(NOCTA_SOURCE_DIR) / "data" / name, impl_->dir.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void Program::SetClock(const Instant& local, const Zone& zone) {
    impl_->t.clock.now = {local.year, local.month, local.day, local.hour, local.minute, local.second};
    impl_->t.clock.zone.biasMinutes = zone.biasMinutes;
    impl_->t.clock.zone.standardBiasMinutes = 0;
    impl_->t.clock.zone.daylightBiasMinutes = zone.daylightBiasMinutes;
    impl_->t.clock.zone.daylightNow = zone.daylightNow;
}

void Program::WriteHome(double latitudeDegrees, double westLongitudeDegrees, double scopeModel, int comPort) {
    nocta::testing::TestApp writer;
    writer.s.files.appDir = impl_->dir.str();
    writer.s.observer.latitude = latitudeDegrees / kDegreesPerRadian;
    writer.s.observer.longitude = westLongitudeDegrees / kDegreesPerRadian;
    writer.s.telescope.model = scopeModel;
    writer.s.telescope.protocol = static_cast<ScopeProtocol>(static_cast<int16_t>(scopeModel / 100));
    writer.s.telescope.comPort = static_cast<int16_t>(comPort);
    writer.s.files.firstUseDate = 2461000;
    WriteHomeFile(writer.app);
}

void Program::Start() { RunStartup(impl_->app, impl_->dir.str(), ""); }
void Program::Tick() { OnRefreshTick(impl_->app); }

void Program::AnswerInputs(const std::vector<std::string>& answers) {
    for (const auto& a : answers) impl_->dialogs.inputAnswers.push_back(a);
}
void Program::AnswerMessages(const std::vector<std::string>& answers) {
    for (const auto& a : answers)
        impl_->dialogs.messageAnswers.push_back(a == "no"       ? MessageAnswer::No
                                                : a == "cancel" ? MessageAnswer::Cancel
                                                : a == "yes"    ? MessageAnswer::Yes
                                                                : MessageAnswer::Ok);
}

std::vector<std::string> Program::TakeDialogs() {
    const auto& asked = impl_->dialogs.asked;
    std::vector<std::string> lines(asked.begin() + static_cast<std::ptrdiff_t>(impl_->seen), asked.end());
    impl_->seen = asked.size();
    return lines;
}

void Program::Search(const std::string& name) {
    AnswerInputs({name});
    OnSimpleSearch(impl_->app);
}
void Program::NextMatch() { OnNextMatch(impl_->app); }

void Program::SelectCatalog(const std::string& fileName) {
    OnCatalog(impl_->app);
    OnCatalogFolderChanged(impl_->app, impl_->dir.str());
    const auto& files = impl_->app.catalogWindow.fileList.items;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == fileName) OnCatalogFileChosen(impl_->app, static_cast<int>(i));
}
void Program::DefaultCatalog() {
    OnCatalog(impl_->app);
    OnDefaultCatalog(impl_->app);
}

void Program::PickBody(int row) { OnBodyChosen(impl_->app, static_cast<Body>(row)); }
void Program::BodyRowCount(int& rows) const {
    rows = static_cast<int>(impl_->app.mainWindow.solarSystemList.items.size());
}

void Program::EnterObject(const std::string& name, const std::vector<std::string>& answers) {
    OnObject(impl_->app);
    OnEntryTextChanged(impl_->app, 1, name);
    OnEntryTextChanged(impl_->app, 2, "");
    OnEntryOptionChosen(impl_->app, 1);
    AnswerInputs(answers);
    OnEntryWindowOk(impl_->app);
}

void Program::AddObject() { OnAddObject(impl_->app); }
void Program::SaveMatches() { OnSaveMatches(impl_->app); }
void Program::WriteLog(const std::vector<std::string>& notes) {
    AnswerInputs(notes);
    AnswerInputs({""});
    OnObservingLog(impl_->app);
}
void Program::SaveHome(const std::string& name) {
    AnswerInputs({name});
    OnSaveHome(impl_->app);
}
void Program::BestOf() { OnBestOfTheSky(impl_->app); }

void Program::AttachRecordingSerial() {
    AttachSerial(impl_->app, impl_->serial);
    for (int port = 1; port <= 8; ++port)
        impl_->t.desktop.environment["NOCTA_COM" + std::to_string(port)] = "/dev/golden-com" + std::to_string(port);
}
void Program::QueueSerialReply(const std::string& bytes) {
    for (char c : bytes) impl_->serial.replies.push_back(c);
}
void Program::SetSerialResponder(std::function<std::string(const std::string&)> responder, int writeLimit) {
    impl_->serial.responder = std::move(responder);
    impl_->serial.writeLimit = impl_->serial.writesLeft = writeLimit;
}
std::vector<SerialEvent> Program::TakeSerial() {
    std::vector<SerialEvent> events;
    events.swap(impl_->serial.log);
    impl_->serial.replies.clear();
    impl_->serial.writesLeft = impl_->serial.writeLimit;
    return events;
}

void Program::ChooseTelescope(int row, int comRow) {
    OnScope(impl_->app);
    OnTelescopeChosen(impl_->app, row);
    OnPortChosen(impl_->app, comRow);
    OnTelescopeWindowOk(impl_->app);
}
void Program::GoTo() { OnGoTo(impl_->app); }
void Program::ReadBack() {
    OnObject(impl_->app);
    OnEntryTextChanged(impl_->app, 1, "Scope");
    OnEntryOptionChosen(impl_->app, 3);
    OnEntryWindowOk(impl_->app);
}
void Program::UploadLocation() {
    OnScope(impl_->app);
    OnUploadToScope(impl_->app);
    OnTelescopeWindowCancel(impl_->app);
}
void Program::DownloadLocation() {
    OnLoadHome(impl_->app);
    ActivateLoadWindowScopeControls(impl_->app.loadWindow, impl_->app.state.telescope);
    OnLoadFromScope(impl_->app);
}

Fields Program::Controls() const {
    const App& a = impl_->app;
    Fields out;
    const MainWindowModel& f = a.mainWindow;
    Put(out, "main.window.title", f.caption);
    Put(out, "main.window.back", Num(f.backColour));
    Put(out, "main.window.fore", Num(f.foreColour));
    Put(out, "main.window.visible", Flag(f.visible));
    const std::pair<const char*, const ControlModel*> controls[] = {
        {"main.date_button", &f.dateButton},
        {"main.time_button", &f.timeButton},
        {"main.latitude_button", &f.latitudeButton},
        {"main.longitude_button", &f.longitudeButton},
        {"main.real_time_button", &f.realTimeButton},
        {"main.catalog_button", &f.catalogButton},
        {"main.search_button", &f.simpleSearchButton},
        {"main.detailed_search_button", &f.detailedSearchButton},
        {"main.next_match_button", &f.nextMatchButton},
        {"main.previous_match_button", &f.previousMatchButton},
        {"main.save_matches_button", &f.saveMatchesButton},
        {"main.best_of_button", &f.bestOfTheSkyButton},
        {"main.object_button", &f.objectButton},
        {"main.add_button", &f.addObjectButton},
        {"main.goto_button", &f.goToButton},
        {"main.scope_button", &f.scopeButton},
        {"main.sky_chart_button", &f.skyChartButton},
        {"main.log_button", &f.observingLogButton},
        {"main.load_button", &f.loadButton},
        {"main.save_button", &f.saveButton},
        {"main.help_button", &f.helpButton},
        {"main.status_label", &f.title},
        {"main.label20", &f.catalogSearchHeading},
        {"main.location_options_label", &f.locationHeading},
        {"main.hint_label", &f.generalNote},
        {"main.date_label", &f.dateLabel},
        {"main.time_label", &f.timeLabel},
        {"main.ut_label", &f.universalTimeLabel},
        {"main.sidereal_label", &f.siderealTimeLabel},
        {"main.latitude_label", &f.latitudeLabel},
        {"main.longitude_label", &f.longitudeLabel},
        {"main.scope_label", &f.scopeTypeLabel},
        {"main.catalog_label", &f.catalogLabel},
        {"main.name1_label", &f.name1Label},
        {"main.name2_label", &f.name2Label},
        {"main.name3_label", &f.name3Label},
        {"main.name4_label", &f.name4Label},
        {"main.name5_label", &f.name5Label},
        {"main.magnitude_label", &f.magnitudeLabel},
        {"main.ra_label", &f.rightAscensionLabel},
        {"main.dec_label", &f.declinationLabel},
        {"main.altitude_label", &f.altitudeLabel},
        {"main.azimuth_label", &f.azimuthLabel},
        {"main.rise_label", &f.riseLabel},
        {"main.transit_label", &f.transitLabel},
        {"main.set_label", &f.setLabel},
    };
    for (const auto& [key, control] : controls) PutControl(out, key, *control);
    PutList(out, "main.bodies_list", f.solarSystemList);
    PutCheck(out, "main.night_check", f.nightVision);

    const LoadWindowModel& fs = a.loadWindow;
    PutWindow(out, "load", fs.window);
    PutList(out, "load.files", fs.homeFileList);
    PutControl(out, "load.ok", fs.okButton);
    PutControl(out, "load.cancel", fs.cancelButton);
    PutControl(out, "load.gps_button", fs.gpsLoadButton);
    PutControl(out, "load.scope_gps_button", fs.scopeLoadButton);
    PutControl(out, "load.gps_status", fs.gpsStatusLabel);
    PutCheck(out, "load.location_only_check", fs.loadTimeCheck);

    const CatalogWindowModel& cs = a.catalogWindow;
    PutWindow(out, "catalog", cs.window);
    PutControl(out, "catalog.default_button", cs.defaultCatalogButton);
    PutControl(out, "catalog.new_button", cs.newCatalogButton);
    PutList(out, "catalog.folders", cs.folderList);
    PutList(out, "catalog.files", cs.fileList);
    Put(out, "catalog.pattern", cs.pattern);

    const SearchProgressWindowModel& sw = a.searchProgressWindow;
    PutWindow(out, "searching", sw.window);
    PutControl(out, "searching.label", sw.progressLabel);
    PutControl(out, "searching.cancel", sw.cancelButton);

    const EntryWindowModel& de = a.entryWindow;
    PutWindow(out, "entry", de.window);
    PutCheck(out, "entry.option1", de.firstOption);
    PutCheck(out, "entry.option2", de.secondOption);
    PutCheck(out, "entry.option3", de.thirdOption);
    PutControl(out, "entry.label1", de.firstFieldLabel);
    PutControl(out, "entry.label2", de.secondFieldLabel);
    PutControl(out, "entry.text1", de.firstField);
    PutControl(out, "entry.text2", de.secondField);
    PutControl(out, "entry.progress", de.progressLabel);
    PutControl(out, "entry.ok", de.okButton);

    const TelescopeWindowModel& sf = a.telescopeWindow;
    PutWindow(out, "telescope", sf.window);
    PutList(out, "telescope.models", sf.telescopeList);
    PutList(out, "telescope.ports", sf.portList);
    for (std::size_t i = 0; i < sf.portRowTooltips.size(); ++i)
        Put(out, "telescope.com" + Num(static_cast<long long>(i + 1)) + ".tooltip", sf.portRowTooltips[i]);
    PutControl(out, "telescope.ok", sf.okButton);
    PutControl(out, "telescope.cancel", sf.cancelButton);
    PutControl(out, "telescope.upload", sf.uploadButton);
    PutControl(out, "telescope.status", sf.statusLabel);
    PutControl(out, "telescope.label", sf.instructionLabel);

    const HelpWindowModel& h = a.helpWindow;
    PutWindow(out, "help", h.window);
    Put(out, "help.exists", Flag(h.exists));
    return out;
}

Fields Program::Position() const {
    const ProgramState& s = impl_->s;
    Fields out;
    const std::pair<const char*, double> doubles[] = {
        {"pos.latitude_rad", s.observer.latitude},
        {"pos.west_longitude_rad", s.observer.longitude},
        {"pos.gmt_offset_h", s.clock.gmtOffset},
        {"pos.standard_gmt_offset_h", s.clock.standardGmtOffset},
        {"pos.ut_hour", s.clock.utHour},
        {"pos.julian_date", s.clock.julianDate},
        {"pos.sidereal_time", s.clock.siderealTime},
        {"pos.sidereal_h", s.clock.siderealHours},
        {"pos.sidereal_m", s.clock.siderealMinutes},
        {"pos.sidereal_s", s.clock.siderealSeconds},
        {"pos.epoch_of_date", s.clock.epochOfDate},
        {"pos.ra_h", s.object.position.raHours},
        {"pos.ra_m", s.object.position.raMinutes},
        {"pos.dec_d", s.object.position.decDegrees},
        {"pos.dec_m", s.object.position.decMinutes},
        {"pos.magnitude", s.object.magnitude},
        {"pos.catalog_epoch", s.object.catalogEpoch},
        {"pos.planet_distance_au", s.object.planetDistanceAu},
        {"pos.moon_distance_km", s.object.moonDistanceKm},
        {"pos.moon_diameter_arcmin", s.object.moonDiameterArcmin},
        {"pos.days_since_1975", s.solar.daysSince1975},
        {"pos.sun_mean_anomaly", s.solar.sunMeanAnomaly},
        {"pos.sun_longitude", s.solar.sunLongitude},
        {"pos.ecliptic_longitude", s.solar.eclipticLongitude},
        {"pos.ecliptic_latitude", s.solar.eclipticLatitude},
        {"pos.ra_decimal_h", s.solar.raDecimalHours},
        {"pos.helio_longitude", s.solar.helioLongitude},
        {"pos.helio_latitude", s.solar.helioLatitude},
        {"pos.radius_vector", s.solar.radiusVector},
        {"pos.earth_radius_vector", s.solar.earthRadiusVector},
        {"pos.sun_distance_au", s.solar.sunDistanceAu},
        {"pos.geocentric_longitude", s.solar.geocentricLongitude},
        {"pos.altitude", s.object.apparentAltitude},
        {"pos.altitude_m", s.object.altitudeMinutes},
        {"pos.apparent_altitude", s.object.apparentAltitude},
        {"pos.azimuth", s.object.azimuth},
        {"pos.azimuth_m", s.object.azimuthMinutes},
        {"pos.refraction", s.object.refraction},
    };
    for (const auto& [key, value] : doubles) Put(out, key, Hex(value));
    const std::pair<const char*, const std::string*> texts[] = {
        {"pos.ut_text", &s.clock.utTimeText},
        {"pos.day_shift", &s.clock.dayShiftMark},
        {"pos.zone", nullptr},
        {"pos.ra_text", &s.object.raText},
        {"pos.dec_text", &s.object.decText},
        {"pos.rise_prefix", &s.object.risePrefix},
        {"pos.rise", &s.object.riseText},
        {"pos.transit_prefix", &s.object.transitPrefix},
        {"pos.transit", &s.object.transitText},
        {"pos.set_prefix", &s.object.setPrefix},
        {"pos.set", &s.object.setText},
        {"pos.moon_phase", &s.solar.moonPhaseText},
        {"pos.moon_elongation", &s.solar.moonElongationText},
        {"pos.name1", &s.object.name1},
        {"pos.name2", &s.object.name2},
        {"pos.name3", &s.object.name3},
        {"pos.name4", &s.object.name4},
        {"pos.name5", &s.object.name5},
        {"pos.magnitude_text", &s.object.magnitudeText},
    };
    for (const auto& [key, value] : texts)
        Put(out, key, value ? *value : s.clock.zoneLetter1 + s.clock.zoneLetter2 + s.clock.zoneLetter3);
    Put(out, "pos.rise_set_valid", Flag(s.object.riseSetValid));
    Put(out, "pos.ut_next_day", Flag(s.clock.utNextDay));
    Put(out, "pos.ut_previous_day", Flag(s.clock.utPreviousDay));
    Put(out, "pos.object_status", Num(static_cast<int>(s.object.source)));
    Put(out, "pos.object_kind", Num(static_cast<int>(s.object.body)));
    Put(out, "pos.dec_sign", Num(s.object.position.decSign));
    Put(out, "pos.match_count", Num(s.search.matchCount));
    Put(out, "pos.match_cursor", Num(s.search.matchCursor));
    Put(out, "pos.transient", Flag(s.search.transientCatalog));
    Put(out, "pos.catalog_file", s.files.catalogFileName);

    // What reached the machine and the desktop.
    const auto& t = impl_->t;
    std::string sets;
    for (const auto& u : t.clock.clockSets)
        sets += std::to_string(u.year) + "-" + std::to_string(u.month) + "-" + std::to_string(u.day) + " " +
                std::to_string(u.hour) + ":" + std::to_string(u.minute) + ":" + std::to_string(u.second) + ";";
    Put(out, "platform.clock_sets", sets);
    Put(out, "platform.clipboard", t.desktop.clipboard);
    std::string opened;
    for (const auto& o : t.desktop.opened) opened += o + ";";
    Put(out, "platform.opened", opened);
    std::string started;
    for (const auto& st : t.desktop.started) {
        started += st.program;
        for (const auto& a : st.arguments) started += " [" + a + "]";
        started += " in [" + st.workingDirectory + "];";
    }
    Put(out, "platform.started", started);
    Put(out, "platform.timer_running", Flag(t.timer.running));
    Put(out, "platform.beeps", Num(impl_->dialogs.beeps));
    Put(out, "platform.palettes_applied", Num(static_cast<long long>(t.colours.applied.size())));
    return out;
}

}  // namespace golden
