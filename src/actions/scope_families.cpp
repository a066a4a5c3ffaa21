#include "actions/scope_families.h"
#include "actions/scope_port.h"

#include <cmath>

#include "actions/indi_mount_actions.h"
#include "actions/location_exchange.h"
#include "actions/readback.h"
#include "actions/slew_watch.h"
#include "devices/scope_goto.h"
#include "state/app.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_window_model.h"
#include "state/line_settings.h"
#include "state/load_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"

namespace nocta {

namespace {

constexpr double kNoTelescopeCode = 10000;

// What the window shows after a serial slew (a script shows nothing), and whether it went out.
bool TellSerialSlew(Dialogs& dialogs, bool quiet, int comPort, const char* afterSlew, const SerialSlewResult& result,
                    std::string* failure) {
    auto show = [&](const std::string& text) {
        if (!quiet) dialogs.MessageBox(text, MessageButtons::Ok);
    };
    switch (result.outcome) {
        case SerialSlewOutcome::OpenFailed: show(result.message); return false;
        case SerialSlewOutcome::WriteFailed: show("UNABLE TO WRITE TO COM " + std::to_string(comPort)); return false;
        case SerialSlewOutcome::Refused: {
            const std::string text = "The telescope refused the slew: " + result.message;
            if (failure) *failure = text;
            show(text);
            return false;
        }
        case SerialSlewOutcome::Sent: break;
    }
    if (afterSlew) dialogs.MessageBox(afterSlew, MessageButtons::Ok);
    if (result.closeFailed) show("UNABLE TO CLOSE COM " + std::to_string(comPort));
    return true;
}

bool SerialGoTo(App& app, const ScopeFamily& family, std::string* failure) {
    const int comPort = app.state.telescope.comPort;
    const SerialSlewResult result =
        GoToObject(ScopeLink{app.comm, app.platform.events, {}}, comPort,
                   {family.lineSettings, family.slew(ScopePositionOf(app.state.object.position))});
    return TellSerialSlew(app.platform.dialogs, app.state.script.active, comPort, family.afterSlew, result, failure);
}

bool IndiMountGoTo(App& app, const ScopeFamily&, std::string* failure) {
    return IndiGoTo({app.comm, app.platform.events, app.state.script.active ? nullptr : &app.platform.dialogs},
                    app.state.object.position, IndiSettingsOf(app.state.telescope, app.comm.timeouts.answerWaitMs), {},
                    failure);
}

bool IndiMountReadBack(App& app) {
    std::optional<Equatorial> position = IndiReadPosition(
        {app.comm, app.platform.events, app.state.script.active ? nullptr : &app.platform.dialogs},
        IndiSettingsOf(app.state.telescope, app.comm.timeouts.answerWaitMs),
        [&progress = app.entryWindow.progressLabel.caption](const std::string& text) { progress = text; });
    if (position) TakeScopePosition(app.state, *position);
    return position.has_value();
}

bool IndiMountUpload(App& app, const Progress& progress) {
    return IndiUpload(app, IndiSettingsOf(app.state.telescope, app.comm.timeouts.answerWaitMs), progress);
}

void IndiMountDownload(App& app) {
    IndiDownload(app, IndiSettingsOf(app.state.telescope, app.comm.timeouts.answerWaitMs),
                 [&app](const std::string& text) { app.loadWindow.gpsStatusLabel.caption = text; });
}

bool MeadeUpload(App& app, const Progress&) { return UploadMeade(app); }

void MeadeDownload(App& app) { MeadeLocation(app); }

SlewPhase IndiMountSlewPhase(const SlewQuestionLink& link, const ScopeFamily&) {
    SlewWatch& w = link.watch;
    return IndiSlewPhase(link.comm, link.events, IndiSettingsOf(link.telescope, link.comm.timeouts.answerWaitMs),
                         w.raHours, w.decDegrees, w.alert);
}

std::vector<ScopeFamily> BuildFamilies() {
    std::vector<ScopeFamily> families;
    families.push_back({
        .protocol = ScopeProtocol::None,
        .rows = {{.text = "0 - No Goto Telescope", .code = kNoTelescopeCode}},
    });
    families.push_back({
        .protocol = ScopeProtocol::Celestron,
        .rows =
            {
                {.text = "1 - Celestron NexStar GPS Family: 8 / 9.25 / 11", .code = 101, .hasGps = true},
                {.text = "1 - Celestron NexStar 5i / 8i",
                 .code = 102,
                 .withGps = 107,
                 .withoutGps = 108,
                 .variants = {{.code = 107, .hasGps = true}, {.code = 108}}},
                {.text = "1 - Celestron NexStar 60 / 80 /114/, Nexstar 4 made since 2002", .code = 103},
                {.text = "1 - Celestron CGE and Advanced Series with GoTo",
                 .code = 104,
                 .withGps = 105,
                 .withoutGps = 106,
                 .variants = {{.code = 105, .hasGps = true}, {.code = 106}}},
            },
        .lineSettings = kSettings9600Stop2,
        .slew = CelestronHexSlew,
        .scriptGoTo = true,
        .slewPhase = AskSerialSlewPhase,
        .slewQuestion = {kCelestronSlewingQuery, CelestronSlewingOf},
        .goTo = SerialGoTo,
        .readBack = CelestronLoad,
        .download = CelestronGPS,
        .downloadCaption = "Load from Celestron GPS Scope",
        .downloadTooltip = "Begin the process of loading data from a Celestron GPS telescope",
        .downloadNeedsGps = true,
        .hint = "Hint: You can download your location and set your system time from your Celestron GPS. Click "
                "Location/Option 'Load'.",
    });
    families.push_back({
        .protocol = ScopeProtocol::CelestronClassic,
        .rows = {{.text = "2 - Celestron Original NexStar 5 / 8", .code = 201}},
        .lineSettings = kSettings9600Stop1,
        .slew = CelestronFourByteSlew,
        .scriptGoTo = true,
        .goTo = SerialGoTo,
    });
    families.push_back({
        .protocol = ScopeProtocol::CelestronClassicSmall,
        .rows =
            {
                {.text = "3 - Celestron Original NexStar 60 / 80 / 114, Original Nexstar 4 (2001 and before)",
                 .code = 301},
                {.text = "3 - Tasco StarGuide", .code = 302},
            },
        .lineSettings = kSettings9600Stop1,
        .slew = CelestronSixByteSlew,
        // Its hand controller hangs on a second slew until a key is pressed, so no script may send one.
        .afterSlew = "You must press a key on the scope before next 'GOTO' to prevent telescope lockup ",
        .goTo = SerialGoTo,
    });
    families.push_back({
        .protocol = ScopeProtocol::Meade,
        .rows =
            {
                {.text = "4 - Meade LX-200, LX-90 and compatibles",
                 .code = 401,
                 .withGps = 405,
                 .withoutGps = 407,
                 .builtInGps = 406,
                 .variants = {{.code = 405, .hasGps = true},
                              {.code = 406, .hasGps = true, .handlesDaylightSaving = true},
                              {.code = 407}}},
                {.text = "4 - Meade Autostar and compatibles", .code = 402, .handlesDaylightSaving = true},
                {.text = "4 - Quarvel Controllers (Meade compatible)", .code = 403},
                {.text = "4 - Vixen SkySensor 2000 (Meade compatible)", .code = 404},
            },
        .lineSettings = kSettings9600Stop1,
        .slew = MeadeSlew,
        .scriptGoTo = true,
        .slewPhase = AskSerialSlewPhase,
        .slewQuestion = {kMeadeSlewingQuery, MeadeSlewingOf},
        .goTo = SerialGoTo,
        .readBack = MeadeLoad,
        .upload = MeadeUpload,
        .download = MeadeDownload,
        .downloadCaption = "Load Position from Meade Scope",
        .downloadTooltip = "Begin the process of loading data from a Meade Goto telescope",
        .hint = "Hint: You can upload ('Scope') or download ('Load') your position and the time to or from your "
                "telescope.",
    });
    families.push_back({
        .protocol = ScopeProtocol::Indi,
        .indi = true,
        .rows = {{.text = "INDI mount", .code = kNoTelescopeCode}},
        .scriptGoTo = true,
        .slewPhase = IndiMountSlewPhase,
        .goTo = IndiMountGoTo,
        .readBack = IndiMountReadBack,
        .upload = IndiMountUpload,
        .download = IndiMountDownload,
        .downloadTooltip = "Begin the process of loading the place and time from the INDI mount at ",
    });
    return families;
}

bool RowHasModel(const ScopeModelRow& row, double code) {
    if (row.code == code) return true;
    for (const ScopeModelVariant& variant : row.variants)
        if (variant.code == code) return true;
    return false;
}

}  // namespace

bool DownloadOffered(const ScopeFamily& family, bool scopeHasGps) {
    return family.download && (!family.downloadNeedsGps || scopeHasGps);
}

int16_t FamilyNumber(const ScopeFamily& family) {
    return family.indi ? int16_t{0} : ScopeProtocolNumber(family.protocol);
}

const std::vector<ScopeFamily>& ScopeFamilies() {
    static const std::vector<ScopeFamily> families = BuildFamilies();
    return families;
}

const ScopeFamily& FamilyOf(ScopeProtocol protocol) {
    for (const ScopeFamily& family : ScopeFamilies())
        if (family.protocol == protocol) return family;
    return ScopeFamilies().front();
}

const ScopeFamily* FamilyOfModelCode(double code, bool indiMarked) {
    if (code == kNoTelescopeCode) return &FamilyOf(indiMarked ? ScopeProtocol::Indi : ScopeProtocol::None);
    double number = std::trunc(code < 100 ? code : code / 100);
    for (const ScopeFamily& family : ScopeFamilies())
        if (!family.indi && FamilyNumber(family) == number) return &family;
    return nullptr;
}

bool FamilyHasModel(const ScopeFamily& family, double code) {
    for (const ScopeModelRow& row : family.rows)
        if (RowHasModel(row, code)) return true;
    return false;
}

const std::vector<TelescopeRow>& TelescopeRows() {
    static const std::vector<TelescopeRow> rows = [] {
        std::vector<TelescopeRow> list;
        for (const ScopeFamily& family : ScopeFamilies())
            for (const ScopeModelRow& model : family.rows) list.push_back({&family, &model});
        return list;
    }();
    return rows;
}

int TelescopeRowFor(ScopeProtocol protocol, double modelCode) {
    const auto& rows = TelescopeRows();
    for (bool ownFamily : {true, false})
        for (std::size_t i = 0; i < rows.size(); ++i)
            if ((rows[i].family->protocol == protocol) == ownFamily && RowHasModel(*rows[i].model, modelCode))
                return static_cast<int>(i);
    return -1;
}

bool AskScopeHasGPS(Dialogs& dialogs, TelescopeSettings& telescope) {
    telescope.hasGps = dialogs.MessageBox("Does this Scope have a GPS?", MessageButtons::YesNo) == MessageAnswer::Yes;
    return telescope.hasGps;
}

double DecodeScopeModel(Dialogs& dialogs, TelescopeSettings& telescope, double modelCode) {
    telescope.hasGps = false;
    telescope.handlesDaylightSaving = false;
    for (const TelescopeRow& entry : TelescopeRows()) {
        const ScopeModelRow& row = *entry.model;
        for (const ScopeModelVariant& variant : row.variants) {
            if (variant.code != modelCode) continue;
            telescope.hasGps = variant.hasGps;
            telescope.handlesDaylightSaving = variant.handlesDaylightSaving;
            return modelCode;
        }
        if (row.code != modelCode) continue;
        if (row.withGps == 0) {
            telescope.hasGps = row.hasGps;
            telescope.handlesDaylightSaving = row.handlesDaylightSaving;
            return modelCode;
        }
        if (!AskScopeHasGPS(dialogs, telescope)) return row.withoutGps;
        if (row.builtInGps != 0 &&
            dialogs.MessageBox("Is the GPS Built In?", MessageButtons::YesNo) == MessageAnswer::Yes) {
            telescope.handlesDaylightSaving = true;
            return row.builtInGps;
        }
        return row.withGps;
    }
    return modelCode;
}

}  // namespace nocta
