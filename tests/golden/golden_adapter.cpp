#include "golden/golden_adapter.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/main_window.h"
#include "app/startup.h"
#include "astro/solar_system.h"
#include "catalog/best_of.h"
#include "catalog/catalog_select.h"
#include "catalog/data_entry.h"
#include "catalog/search.h"
#include "files/file_select.h"
#include "files/home_file.h"
#include "files/observing_log.h"
#include "serial/port_names.h"
#include "serial/serial_device.h"
#include "support/fake_platform.h"
#include "telescope/goto.h"
#include "telescope/location_exchange.h"
#include "telescope/readback.h"
#include "telescope/scope_form.h"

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
    for (std::size_t i = 0; i < l.items.size(); ++i) Put(out, key + ".item" + Num(static_cast<long long>(i)), l.items[i]);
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
    int GetSettings(LineSettings& settings) override { settings = settings_; return 0; }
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
    int Close() override { log_.push_back({"close", ""}); return 0; }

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
        const char* kind = buttons == MessageButtons::Ok ? "ok" : buttons == MessageButtons::OkCancel ? "okcancel" : "yesno";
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

Program::Program() : impl_(std::make_unique<Impl>()) { impl_->s.AppDir = impl_->dir.str(); }
Program::~Program() = default;

const std::string& Program::AppDir() const { return impl_->s.AppDir; }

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
    writer.s.AppDir = impl_->dir.str();
    writer.s.ObserverLatitude = latitudeDegrees / kDegreesPerRadian;
    writer.s.ObserverLongitude = westLongitudeDegrees / kDegreesPerRadian;
    writer.s.TelescopeModel = scopeModel;
    writer.s.TelescopeType = static_cast<int16_t>(scopeModel / 100);
    writer.s.ComPort = static_cast<int16_t>(comPort);
    writer.s.FirstUseDate = 2461000;
    WriteHomeFile(writer.app);
}

void Program::Start() { Main(impl_->app, impl_->dir.str(), ""); }
void Program::Tick() { Timer1_Timer(impl_->app); }

void Program::AnswerInputs(const std::vector<std::string>& answers) {
    for (const auto& a : answers) impl_->dialogs.inputAnswers.push_back(a);
}
void Program::AnswerMessages(const std::vector<std::string>& answers) {
    for (const auto& a : answers)
        impl_->dialogs.messageAnswers.push_back(a == "no" ? MessageAnswer::No
                                                  : a == "cancel" ? MessageAnswer::Cancel
                                                  : a == "yes" ? MessageAnswer::Yes : MessageAnswer::Ok);
}

std::vector<std::string> Program::TakeDialogs() {
    const auto& asked = impl_->dialogs.asked;
    std::vector<std::string> lines(asked.begin() + static_cast<std::ptrdiff_t>(impl_->seen), asked.end());
    impl_->seen = asked.size();
    return lines;
}

void Program::Search(const std::string& name) {
    AnswerInputs({name});
    SimpleSearch_Click(impl_->app);
}
void Program::NextMatch() { NextMatchButton_Click(impl_->app); }

void Program::SelectCatalog(const std::string& fileName) {
    CatalogButton_Click(impl_->app);
    CatalogSelect_Dir1_Change(impl_->app, impl_->dir.str());
    const auto& files = impl_->app.catalogSelect.File1.items;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == fileName) CatalogSelect_File1_Click(impl_->app, static_cast<int>(i));
}
void Program::DefaultCatalog() {
    CatalogButton_Click(impl_->app);
    CatalogSelect_DefaultCat_Click(impl_->app);
}

void Program::PickBody(int row) { List1_Click(impl_->app, row); }
void Program::BodyRowCount(int& rows) const { rows = static_cast<int>(impl_->app.form1.List1.items.size()); }

void Program::EnterObject(const std::string& name, const std::vector<std::string>& answers) {
    ObjectButton_Click(impl_->app);
    DataEntry_Text_Change(impl_->app, 1, name);
    DataEntry_Text_Change(impl_->app, 2, "");
    DataEntry_Option_Click(impl_->app, 1);
    AnswerInputs(answers);
    DataEntry_OK_Click(impl_->app);
}

void Program::AddObject() { AddObject_Click(impl_->app); }
void Program::SaveMatches() { WriteMatchButton_Click(impl_->app); }
void Program::WriteLog(const std::vector<std::string>& notes) {
    AnswerInputs(notes);
    AnswerInputs({""});
    Command7_Click(impl_->app);
}
void Program::SaveHome(const std::string& name) {
    AnswerInputs({name});
    Command2_Click(impl_->app);
}
void Program::BestOf() { BestOf_Click(impl_->app); }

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
    Scope_Click(impl_->app);
    ScopeForm_List1_Click(impl_->app, row);
    ScopeForm_List2_Click(impl_->app, comRow);
    ScopeForm_OK_Click(impl_->app);
}
void Program::GoTo() { Command1_Click(impl_->app); }
void Program::ReadBack() {
    ObjectButton_Click(impl_->app);
    DataEntry_Text_Change(impl_->app, 1, "Scope");
    DataEntry_Option_Click(impl_->app, 3);
    DataEntry_OK_Click(impl_->app);
}
void Program::UploadLocation() {
    Scope_Click(impl_->app);
    ScopeForm_Upload_Click(impl_->app);
    ScopeForm_Cancel_Click(impl_->app);
}
void Program::DownloadLocation() {
    Command3_Click(impl_->app);
    FileSelect_ActivateScopeControls(impl_->app);
    ScopeGPS_Click(impl_->app);
}

Fields Program::Controls() const {
    const App& a = impl_->app;
    Fields out;
    const Form1Model& f = a.form1;
    Put(out, "main.window.title", f.title);
    Put(out, "main.window.back", Num(f.backColour));
    Put(out, "main.window.fore", Num(f.foreColour));
    Put(out, "main.window.visible", Flag(f.visible));
    const std::pair<const char*, const ControlModel*> controls[] = {
        {"main.date_button", &f.DateButton}, {"main.time_button", &f.TimeButton},
        {"main.latitude_button", &f.LatitudeButton}, {"main.longitude_button", &f.LongitudeButton},
        {"main.real_time_button", &f.RealTime}, {"main.catalog_button", &f.CatalogButton},
        {"main.search_button", &f.SimpleSearch}, {"main.detailed_search_button", &f.DetailedSearch},
        {"main.next_match_button", &f.NextMatchButton}, {"main.previous_match_button", &f.PreviousMatch},
        {"main.save_matches_button", &f.WriteMatchButton}, {"main.best_of_button", &f.BestOf},
        {"main.object_button", &f.ObjectButton}, {"main.add_button", &f.AddObject},
        {"main.goto_button", &f.Command1}, {"main.scope_button", &f.Scope}, {"main.sky_chart_button", &f.SkyChart},
        {"main.log_button", &f.Command7}, {"main.load_button", &f.Command3}, {"main.save_button", &f.Command2},
        {"main.help_button", &f.Help},
        {"main.status_label", &f.Label1}, {"main.label20", &f.Label20}, {"main.location_options_label", &f.LocOpt},
        {"main.hint_label", &f.General}, {"main.date_label", &f.Date}, {"main.time_label", &f.Time},
        {"main.ut_label", &f.gmt}, {"main.sidereal_label", &f.SiderealTime}, {"main.latitude_label", &f.Latitude},
        {"main.longitude_label", &f.Longitude}, {"main.scope_label", &f.ScopeType}, {"main.catalog_label", &f.Catalog},
        {"main.name1_label", &f.Name1}, {"main.name2_label", &f.Name2label}, {"main.name3_label", &f.name3label},
        {"main.name4_label", &f.Name4label}, {"main.name5_label", &f.Name5Label},
        {"main.magnitude_label", &f.Magnitude}, {"main.ra_label", &f.RightAsc}, {"main.dec_label", &f.Declination},
        {"main.altitude_label", &f.Altitude}, {"main.azimuth_label", &f.Azimuth}, {"main.rise_label", &f.RiseTime},
        {"main.transit_label", &f.TransitTime}, {"main.set_label", &f.SetTime},
    };
    for (const auto& [key, control] : controls) PutControl(out, key, *control);
    PutList(out, "main.bodies_list", f.List1);
    PutCheck(out, "main.night_check", f.Check1);

    const FileSelectModel& fs = a.fileSelect;
    PutWindow(out, "load", fs.window);
    PutList(out, "load.files", fs.File1);
    PutControl(out, "load.ok", fs.Command1);
    PutControl(out, "load.cancel", fs.Command2);
    PutControl(out, "load.gps_button", fs.GPSload);
    PutControl(out, "load.scope_gps_button", fs.ScopeGPS);
    PutControl(out, "load.gps_status", fs.GPSstatus);
    PutCheck(out, "load.location_only_check", fs.Check1);

    const CatalogSelectModel& cs = a.catalogSelect;
    PutWindow(out, "catalog", cs.window);
    PutControl(out, "catalog.default_button", cs.DefaultCat);
    PutControl(out, "catalog.new_button", cs.NewCatalog);
    PutList(out, "catalog.folders", cs.Dir1);
    PutList(out, "catalog.files", cs.File1);
    Put(out, "catalog.pattern", cs.pattern);

    const SearchingModel& sw = a.searching;
    PutWindow(out, "searching", sw.window);
    PutControl(out, "searching.label", sw.Label1);
    PutControl(out, "searching.cancel", sw.CancelSearchButton);

    const DataEntryModel& de = a.dataEntry;
    PutWindow(out, "entry", de.window);
    PutCheck(out, "entry.option1", de.Option1);
    PutCheck(out, "entry.option2", de.Option2);
    PutCheck(out, "entry.option3", de.Option3);
    PutControl(out, "entry.label1", de.Label1);
    PutControl(out, "entry.label2", de.Label2);
    PutControl(out, "entry.text1", de.Text1);
    PutControl(out, "entry.text2", de.Text2);
    PutControl(out, "entry.progress", de.Label3);
    PutControl(out, "entry.ok", de.OK);

    const ScopeFormModel& sf = a.scopeForm;
    PutWindow(out, "telescope", sf.window);
    PutList(out, "telescope.models", sf.List1);
    PutList(out, "telescope.ports", sf.List2);
    for (std::size_t i = 0; i < sf.List2RowTooltips.size(); ++i)
        Put(out, "telescope.com" + Num(static_cast<long long>(i + 1)) + ".tooltip", sf.List2RowTooltips[i]);
    PutControl(out, "telescope.ok", sf.OK);
    PutControl(out, "telescope.cancel", sf.Cancel);
    PutControl(out, "telescope.upload", sf.Upload);
    PutControl(out, "telescope.status", sf.ScopeStatus);
    PutControl(out, "telescope.label", sf.Label1);

    const HelpFormModel& h = a.helpForm;
    PutWindow(out, "help", h.window);
    Put(out, "help.exists", Flag(h.exists));
    return out;
}

Fields Program::Position() const {
    const ProgramState& s = impl_->s;
    Fields out;
    const std::pair<const char*, double> doubles[] = {
        {"pos.latitude_rad", s.ObserverLatitude}, {"pos.west_longitude_rad", s.ObserverLongitude},
        {"pos.gmt_offset_h", s.GMTOffset}, {"pos.standard_gmt_offset_h", s.StandardGMTOffset},
        {"pos.ut_hour", s.UTHour}, {"pos.julian_date", s.JulianDate}, {"pos.sidereal_time", s.SiderealTime},
        {"pos.sidereal_h", s.SiderealHours}, {"pos.sidereal_m", s.SiderealMinutes}, {"pos.sidereal_s", s.SiderealSeconds},
        {"pos.epoch_of_date", s.EpochOfDate}, {"pos.ra_h", s.RAHours}, {"pos.ra_m", s.RAMinutes},
        {"pos.dec_d", s.DecDegrees}, {"pos.dec_m", s.DecMinutes}, {"pos.magnitude", s.Magnitude},
        {"pos.catalog_epoch", s.CatalogEpoch}, {"pos.planet_distance_au", s.PlanetDistanceAU},
        {"pos.moon_distance_km", s.MoonDistanceKm}, {"pos.moon_diameter_arcmin", s.MoonDiameterArcmin},
        {"pos.days_since_1975", s.DaysSince1975}, {"pos.sun_mean_anomaly", s.SunMeanAnomaly},
        {"pos.sun_longitude", s.SunLongitude}, {"pos.ecliptic_longitude", s.EclipticLongitude},
        {"pos.ecliptic_latitude", s.EclipticLatitude}, {"pos.ra_decimal_h", s.RADecimalHours},
        {"pos.helio_longitude", s.HelioLongitude}, {"pos.helio_latitude", s.HelioLatitude},
        {"pos.radius_vector", s.RadiusVector}, {"pos.earth_radius_vector", s.EarthRadiusVector},
        {"pos.sun_distance_au", s.SunDistanceAU}, {"pos.geocentric_longitude", s.GeocentricLongitude},
        {"pos.altitude", s.ObjectAltitude}, {"pos.altitude_m", s.AltitudeMinutes},
        {"pos.apparent_altitude", s.ApparentAltitude}, {"pos.azimuth", s.ObjectAzimuth},
        {"pos.azimuth_m", s.AzimuthMinutes}, {"pos.refraction", s.Refraction},
    };
    for (const auto& [key, value] : doubles) Put(out, key, Hex(value));
    const std::pair<const char*, const std::string*> texts[] = {
        {"pos.ut_text", &s.UTTimeText}, {"pos.day_shift", &s.DayShiftMark}, {"pos.zone", nullptr},
        {"pos.ra_text", &s.RAText}, {"pos.dec_text", &s.DecText}, {"pos.rise_prefix", &s.RisePrefix},
        {"pos.rise", &s.RiseText}, {"pos.transit_prefix", &s.TransitPrefix}, {"pos.transit", &s.TransitText},
        {"pos.set_prefix", &s.SetPrefix}, {"pos.set", &s.SetText}, {"pos.moon_phase", &s.MoonPhaseText},
        {"pos.moon_elongation", &s.MoonElongationText}, {"pos.name1", &s.Name1}, {"pos.name2", &s.Name2},
        {"pos.name3", &s.Name3}, {"pos.name4", &s.Name4}, {"pos.name5", &s.Name5},
        {"pos.magnitude_text", &s.MagnitudeText},
    };
    for (const auto& [key, value] : texts)
        Put(out, key, value ? *value : s.ZoneLetter1 + s.ZoneLetter2 + s.ZoneLetter3);
    Put(out, "pos.rise_set_valid", Flag(s.RiseSetValid));
    Put(out, "pos.ut_next_day", Flag(s.UTNextDay));
    Put(out, "pos.ut_previous_day", Flag(s.UTPreviousDay));
    Put(out, "pos.object_status", Num(s.ObjectStatus));
    Put(out, "pos.object_kind", Num(s.CurrentObjectKind));
    Put(out, "pos.dec_sign", Num(s.DecSign));
    Put(out, "pos.match_count", Num(s.MatchCount));
    Put(out, "pos.match_cursor", Num(s.MatchCursor));
    Put(out, "pos.transient", Flag(s.TransientCatalog));
    Put(out, "pos.catalog_file", s.CatalogFileName);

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
