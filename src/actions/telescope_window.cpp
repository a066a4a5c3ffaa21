#include "actions/telescope_window.h"

#include "actions/indi_mount_actions.h"
#include "actions/location_exchange.h"
#include "devices/conversation.h"
#include "devices/port_names.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/window_models.h"
#include "views/main_window.h"

namespace nocta {

const std::vector<TelescopeRow>& TelescopeRows() {
    static const std::vector<TelescopeRow> rows = {
        {"0 - No Goto Telescope", 10000, ScopeProtocol::None},
        {"1 - Celestron NexStar GPS Family: 8 / 9.25 / 11", 101, ScopeProtocol::Celestron},
        {"1 - Celestron NexStar 5i / 8i", 102, ScopeProtocol::Celestron},
        {"1 - Celestron NexStar 60 / 80 /114/, Nexstar 4 made since 2002", 103, ScopeProtocol::Celestron},
        {"1 - Celestron CGE and Advanced Series with GoTo", 104, ScopeProtocol::Celestron},
        {"2 - Celestron Original NexStar 5 / 8", 201, ScopeProtocol::CelestronClassic},
        {"3 - Celestron Original NexStar 60 / 80 / 114, Original Nexstar 4 (2001 and before)", 301,
         ScopeProtocol::CelestronClassicSmall},
        {"3 - Tasco StarGuide", 302, ScopeProtocol::CelestronClassicSmall},
        {"4 - Meade LX-200, LX-90 and compatibles", 401, ScopeProtocol::Meade},
        {"4 - Meade Autostar and compatibles", 402, ScopeProtocol::Meade},
        {"4 - Quarvel Controllers (Meade compatible)", 403, ScopeProtocol::Meade},
        {"4 - Vixen SkySensor 2000 (Meade compatible)", 404, ScopeProtocol::Meade},
        {"INDI mount", 10000, ScopeProtocol::Indi},
    };
    return rows;
}

int TelescopeRowForModel(double modelCode) {
    struct Extra {
        double code;
        int row;
    };
    static const Extra refined[] = {{107, 2}, {108, 2}, {105, 4}, {106, 4}, {405, 8}, {406, 8}, {407, 8}};
    const auto& rows = TelescopeRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].modelCode == modelCode) return static_cast<int>(i);
    for (const Extra& extra : refined)
        if (extra.code == modelCode) return extra.row;
    return -1;
}

int TelescopeRowForProtocol(ScopeProtocol protocol) {
    const auto& rows = TelescopeRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].protocol == protocol) return static_cast<int>(i);
    return -1;
}

bool AskScopeHasGPS(App& app) {
    app.state.telescope.hasGps =
        app.platform.dialogs.MessageBox("Does this Scope have a GPS?", MessageButtons::YesNo) == MessageAnswer::Yes;
    return app.state.telescope.hasGps;
}

double DecodeScopeModel(App& app, double modelCode) {
    ProgramState& s = app.state;
    s.telescope.hasGps = false;
    s.telescope.handlesDaylightSaving = false;
    int code = static_cast<int>(modelCode);
    if (code != modelCode) return modelCode;
    switch (code) {
        case 101:
        case 105:
        case 107:
        case 405: s.telescope.hasGps = true; return modelCode;
        case 102: return AskScopeHasGPS(app) ? 107 : 108;
        case 104: return AskScopeHasGPS(app) ? 105 : 106;
        case 401:
            if (!AskScopeHasGPS(app)) return 407;
            if (app.platform.dialogs.MessageBox("Is the GPS Built In?", MessageButtons::YesNo) == MessageAnswer::Yes) {
                s.telescope.handlesDaylightSaving = true;
                return 406;
            }
            return 405;
        case 402: s.telescope.handlesDaylightSaving = true; return modelCode;
        case 406:
            s.telescope.hasGps = true;
            s.telescope.handlesDaylightSaving = true;
            return modelCode;
        default: return modelCode;
    }
}

namespace {

bool ValidRow(int row) { return row >= 0 && row < static_cast<int>(TelescopeRows().size()); }

ScopeProtocol RowProtocol(int row) {
    return ValidRow(row) ? TelescopeRows()[static_cast<std::size_t>(row)].protocol : ScopeProtocol::None;
}

// The server and device fields belong to the INDI row; the ports mean nothing to it.
void SelectRow(App& app, int row) {
    TelescopeWindowModel& form = app.telescopeWindow;
    form.telescopeList.selected = ValidRow(row) ? row : -1;
    bool indi = RowProtocol(form.telescopeList.selected) == ScopeProtocol::Indi;
    for (ControlModel* control :
         {&form.indiServerLabel, &form.indiServerField, &form.indiDeviceLabel, &form.indiDeviceField})
        control->visible = indi;
    form.portList.enabled = !indi;
}

void CloseScopeForm(App& app) {
    OnTelescopeWindowClose(app);
    app.telescopeWindow.window.visible = false;
}

void PaintControl(ControlModel& control, const ProgramState& s) {
    control.foreColour = s.appearance.foreColour;
    control.backColour = s.appearance.dialogBackColour;
}

}  // namespace

void OnScope(App& app) {
    ProgramState& s = app.state;
    TelescopeWindowModel& form = app.telescopeWindow;
    form.window.caption = "Select or Manage Goto Telescope";
    form.window.backColour = s.appearance.dialogBackColour;
    form.window.foreColour = s.appearance.foreColour;
    form.statusLabel.caption = "";
    OnTelescopeWindowLoad(app);
    form.window.visible = true;
}

void OnTelescopeWindowLoad(App& app) {
    ProgramState& s = app.state;
    TelescopeWindowModel& form = app.telescopeWindow;
    form.telescopeList.items.clear();
    for (const auto& row : TelescopeRows()) form.telescopeList.items.push_back(row.text);
    form.portList.items.clear();
    form.portRowTooltips.clear();
    for (int port = 1; port <= 8; ++port) {
        form.portList.items.push_back("Com" + std::to_string(port));
        form.portRowTooltips.push_back(DescribeComDevice(app, port));
    }
    form.instructionLabel.caption = "Select Your Goto Scope and COM Port on This Form";
    form.okButton.caption = "OK";
    form.cancelButton.caption = "Cancel";
    form.uploadButton.caption = "Upload Location and Time to Scope";
    form.indiServerLabel.caption = "INDI server (host:port)";
    form.indiDeviceLabel.caption = "INDI device (empty: the server's first telescope)";
    form.indiServerField.caption = s.telescope.indiServer;
    form.indiDeviceField.caption = s.telescope.indiDevice;
    for (ControlModel* control :
         {&form.okButton, &form.cancelButton, &form.uploadButton, &form.statusLabel, &form.instructionLabel,
          &form.indiServerLabel, &form.indiDeviceLabel, &form.indiServerField, &form.indiDeviceField})
        PaintControl(*control, s);
    form.uploadButton.enabled = false;
    form.okButton.enabled = true;
    // The INDI row's model code is "no telescope", so the family picks it.
    SelectRow(app, s.telescope.protocol == ScopeProtocol::Indi ? TelescopeRowForProtocol(ScopeProtocol::Indi)
                                                               : TelescopeRowForModel(s.telescope.model));
    ScopeProtocol chosen = RowProtocol(form.telescopeList.selected);
    if (form.telescopeList.selected >= 0 && (chosen == ScopeProtocol::Meade || chosen == ScopeProtocol::Indi))
        form.uploadButton.enabled = true;
    form.portList.selected = s.telescope.comPort >= 1 && s.telescope.comPort <= 8 ? s.telescope.comPort - 1 : -1;
}

void OnTelescopeChosen(App& app, int row) {
    SelectRow(app, row);
    bool indi = RowProtocol(app.telescopeWindow.telescopeList.selected) == ScopeProtocol::Indi;
    if (!indi && app.state.telescope.comPort == 0 && app.state.telescope.protocol != ScopeProtocol::None)
        ShowMessage(app, "Now you must select a COM port");
}

void OnTelescopeRowMoved(App& app, int row) { SelectRow(app, row); }

void OnIndiServerEdited(App& app, const std::string& text) { app.telescopeWindow.indiServerField.caption = text; }

void OnIndiDeviceEdited(App& app, const std::string& text) { app.telescopeWindow.indiDeviceField.caption = text; }

void OnPortChosen(App& app, int row) {
    if (row < 0 || row >= 8) {
        app.telescopeWindow.portList.selected = -1;
        ShowMessage(app, "No Com Port Selected!");
        return;
    }
    app.telescopeWindow.portList.selected = row;
    app.state.telescope.comPort = static_cast<int16_t>(row + 1);
}

void OnTelescopeWindowOk(App& app) {
    ProgramState& s = app.state;
    const TelescopeWindowModel& form = app.telescopeWindow;
    int row = form.telescopeList.selected;
    bool selected = ValidRow(row);
    ScopeProtocol protocol = RowProtocol(row);
    if (!selected) {
        ShowMessage(app, "Make a Selection");
    } else if (protocol == ScopeProtocol::None) {
        s.telescope.model = 10000;
        s.telescope.comPort = 0;
    } else if (protocol == ScopeProtocol::Indi) {
        // The port stays as it was: it is the serial telescope's, should the user go back to it.
        s.telescope.model = 10000;
        std::string server = Trim(form.indiServerField.caption);
        s.telescope.indiServer = server.empty() ? kIndiDefaultServer : server;
        s.telescope.indiDevice = Trim(form.indiDeviceField.caption);
    } else {
        s.telescope.model = TelescopeRows()[static_cast<std::size_t>(row)].modelCode;
    }
    s.telescope.model = DecodeScopeModel(app, s.telescope.model);
    if (selected) {
        s.telescope.protocol = protocol;
        s.files.configChanged = true;
        ShowScopeType(app);
        CloseScopeForm(app);
    } else {
        ShowMessage(app, "No Scope Selected!");
    }
    if (s.telescope.comPort == 0 && s.telescope.model != 10000) ShowMessage(app, "No Com Port Selected!");
}

void OnTelescopeWindowCancel(App& app) { CloseScopeForm(app); }

void OnUploadToScope(App& app) {
    ProgramState& s = app.state;
    TelescopeWindowModel& form = app.telescopeWindow;
    if (!s.clock.realTime) {
        ShowMessage(app, "Must be in Real-Time Mode for Upload Operation");
        CloseScopeForm(app);
        return;
    }
    form.uploadButton.enabled = false;
    form.okButton.enabled = false;
    bool indi = s.telescope.protocol == ScopeProtocol::Indi;
    if (indi || (s.telescope.model >= 401 && s.telescope.model <= 407)) {
        const Progress status = [&form](const std::string& text) { form.statusLabel.caption = text; };
        if (indi ? IndiUpload(app, IndiSettingsOf(app), status) : UploadMeade(app)) {
            form.statusLabel.caption = "";
            ShowMessage(app, "Successful Upload to Telescope");
        }
    } else {
        ShowMessage(app, "Function not Available");
    }
    CloseScopeForm(app);
}

void OnTelescopeWindowClose(App& app) {
    app.telescopeWindow.uploadButton.enabled = true;
    app.comm.CommClose(kScopeSlot);
}

}  // namespace nocta
