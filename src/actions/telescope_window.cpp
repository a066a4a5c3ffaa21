#include "actions/telescope_window.h"

#include "actions/indi_mount_actions.h"
#include "actions/location_exchange.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/port_names.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/files_state.h"
#include "state/platform.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "views/main_window.h"

namespace nocta {

namespace {

bool ValidRow(int row) { return row >= 0 && row < static_cast<int>(TelescopeRows().size()); }

// The family of a row; no telescope for no row.
const ScopeFamily& RowFamily(int row) {
    return ValidRow(row) ? *TelescopeRows()[static_cast<std::size_t>(row)].family : FamilyOf(ScopeProtocol::None);
}

// The server and device fields belong to the INDI row; the ports mean nothing to it.
void SelectRow(TelescopeWindowModel& form, int row) {
    form.telescopeList.selected = ValidRow(row) ? row : -1;
    bool indi = RowFamily(form.telescopeList.selected).indi;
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
    for (const TelescopeRow& row : TelescopeRows()) form.telescopeList.items.push_back(row.model->text);
    form.portList.items.clear();
    form.portRowTooltips.clear();
    for (int port = 1; port <= 8; ++port) {
        form.portList.items.push_back("Com" + std::to_string(port));
        form.portRowTooltips.push_back(DescribeComDevice(app.comm, port));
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
    form.okButton.enabled = true;
    SelectRow(app.telescopeWindow, TelescopeRowFor(s.telescope.protocol, s.telescope.model));
    form.uploadButton.enabled = RowFamily(form.telescopeList.selected).upload != nullptr;
    form.portList.selected = s.telescope.comPort >= 1 && s.telescope.comPort <= 8 ? s.telescope.comPort - 1 : -1;
}

void OnTelescopeChosen(App& app, int row) {
    SelectRow(app.telescopeWindow, row);
    bool indi = RowFamily(app.telescopeWindow.telescopeList.selected).indi;
    if (!indi && app.state.telescope.comPort == 0 && app.state.telescope.protocol != ScopeProtocol::None)
        ShowMessage(app.platform.dialogs, "Now you must select a COM port");
}

void OnTelescopeRowMoved(App& app, int row) { SelectRow(app.telescopeWindow, row); }

void OnIndiServerEdited(App& app, const std::string& text) { app.telescopeWindow.indiServerField.caption = text; }

void OnIndiDeviceEdited(App& app, const std::string& text) { app.telescopeWindow.indiDeviceField.caption = text; }

void OnPortChosen(App& app, int row) {
    if (row < 0 || row >= 8) {
        app.telescopeWindow.portList.selected = -1;
        ShowMessage(app.platform.dialogs, "No Com Port Selected!");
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
    const ScopeFamily& family = RowFamily(row);
    if (!selected) {
        ShowMessage(app.platform.dialogs, "Make a Selection");
    } else {
        s.telescope.model = TelescopeRows()[static_cast<std::size_t>(row)].model->code;
        if (family.protocol == ScopeProtocol::None) s.telescope.comPort = 0;
        // An INDI mount leaves the port as it was: it is the serial telescope's, should the user go back to it.
        if (family.indi) {
            std::string server = Trim(form.indiServerField.caption);
            s.telescope.indiServer = server.empty() ? kIndiDefaultServer : server;
            s.telescope.indiDevice = Trim(form.indiDeviceField.caption);
        }
    }
    s.telescope.model = DecodeScopeModel(app.platform.dialogs, s.telescope, s.telescope.model);
    if (selected) {
        s.telescope.protocol = family.protocol;
        s.files.configChanged = true;
        ShowScopeType(app);
        CloseScopeForm(app);
    } else {
        ShowMessage(app.platform.dialogs, "No Scope Selected!");
    }
    if (s.telescope.comPort == 0 && s.telescope.model != 10000)
        ShowMessage(app.platform.dialogs, "No Com Port Selected!");
}

void OnTelescopeWindowCancel(App& app) { CloseScopeForm(app); }

void OnUploadToScope(App& app) {
    ProgramState& s = app.state;
    TelescopeWindowModel& form = app.telescopeWindow;
    if (!s.clock.realTime) {
        ShowMessage(app.platform.dialogs, "Must be in Real-Time Mode for Upload Operation");
        CloseScopeForm(app);
        return;
    }
    form.uploadButton.enabled = false;
    form.okButton.enabled = false;
    // The model decides, as it does the capability flags; the INDI mount's code is no telescope's.
    const ScopeFamily* family = FamilyOfModelCode(s.telescope.model, FamilyOf(s.telescope.protocol).indi);
    if (family && family->upload && FamilyHasModel(*family, s.telescope.model)) {
        const Progress status = [&form](const std::string& text) { form.statusLabel.caption = text; };
        if (family->upload(app, status)) {
            form.statusLabel.caption = "";
            ShowMessage(app.platform.dialogs, "Successful Upload to Telescope");
        }
    } else {
        ShowMessage(app.platform.dialogs, "Function not Available");
    }
    CloseScopeForm(app);
}

void OnTelescopeWindowClose(App& app) {
    app.telescopeWindow.uploadButton.enabled = true;
    app.comm.CommClose(kScopeSlot);
}

}  // namespace nocta
