#include "actions/window_colours.h"

#include <initializer_list>

#include "kernel/night_palette.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/colour.h"
#include "state/controls.h"
#include "state/entry_window_model.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/search_progress_window_model.h"
#include "state/telescope_window_model.h"

namespace nocta {

namespace {

constexpr Colour kLinkBlue = 192 << 16;     // red 0, green 0, blue 192
constexpr Colour kDarkLinkBlue = 72 << 16;  // for a background the blue does not stand out on (bright red)
constexpr double kLinkMinContrast = 4.5;    // as for any text meant to be read
constexpr Colour kNightLink = 0x0000FF;

struct Recolour {
    Colour oldFore, oldBack, fore, back;
    void operator()(Colour& foreColour, Colour& backColour) const {
        if (foreColour == oldFore) foreColour = fore;
        if (backColour == oldBack) backColour = back;
    }
    void operator()(WindowModel& w) const { (*this)(w.foreColour, w.backColour); }
    void operator()(std::initializer_list<ControlModel*> controls) const {
        for (ControlModel* c : controls) (*this)(c->foreColour, c->backColour);
    }
};

}  // namespace

Colour HelpLinkColour(const ProgramState& s) {
    if (s.appearance.nightVision) return kNightLink;
    const Colour back = s.appearance.dialogBackColour;
    const double blue = ContrastRatio(kLinkBlue, back);
    return blue >= kLinkMinContrast || blue >= ContrastRatio(kDarkLinkBlue, back) ? kLinkBlue : kDarkLinkBlue;
}

void RecolourWindows(App& app, Colour oldFore, Colour oldBack) {
    const ProgramState& s = app.state;
    const Recolour change{oldFore, oldBack, s.appearance.foreColour, s.appearance.dialogBackColour};

    auto& h = app.helpWindow;
    change(h.window);
    change({&h.topicText, &h.documentationLink, &h.documentationHeading, &h.onlineNote});
    h.documentationLink.foreColour = HelpLinkColour(s);

    auto& scope = app.telescopeWindow;
    change(scope.window);
    change({&scope.okButton, &scope.cancelButton, &scope.uploadButton, &scope.statusLabel, &scope.instructionLabel});

    auto& entry = app.entryWindow;
    change(entry.window);
    change({&entry.firstOption.control, &entry.secondOption.control, &entry.thirdOption.control,
            &entry.chartOption.control, &entry.firstFieldLabel, &entry.secondFieldLabel, &entry.firstField,
            &entry.secondField, &entry.progressLabel, &entry.okButton, &entry.cancelButton});

    auto& catalog = app.catalogWindow;
    change(catalog.window);
    change({&catalog.defaultCatalogButton, &catalog.newCatalogButton});

    auto& files = app.loadWindow;
    change(files.window);
    change({&files.okButton, &files.cancelButton, &files.gpsLoadButton, &files.scopeLoadButton, &files.gpsStatusLabel,
            &files.loadTimeCheck.control});

    auto& searching = app.searchProgressWindow;
    change(searching.window);
    change({&searching.progressLabel, &searching.cancelButton});
}

}  // namespace nocta
