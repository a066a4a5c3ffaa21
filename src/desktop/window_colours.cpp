#include "desktop/window_colours.h"

#include <initializer_list>

#include "app/app.h"
#include "desktop/night_palette.h"

namespace nocta {

namespace {

constexpr Colour kLinkBlue = 192 << 16;  // red 0, green 0, blue 192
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

Colour HelpLinkColour(const ProgramState& s) { return s.NightVision ? kNightLink : kLinkBlue; }

void RecolourWindows(App& app, Colour oldFore, Colour oldBack) {
    const ProgramState& s = app.state;
    const Recolour change{oldFore, oldBack, s.ForeColour, s.DialogBackColour};

    auto& h = app.helpForm;
    change(h.window);
    change({&h.Text1, &h.Label1, &h.Label2, &h.Label3});
    h.Label1.foreColour = HelpLinkColour(s);

    auto& scope = app.scopeForm;
    change(scope.window);
    change({&scope.OK, &scope.Cancel, &scope.Upload, &scope.ScopeStatus, &scope.Label1});

    auto& entry = app.dataEntry;
    change(entry.window);
    change({&entry.Option1.control, &entry.Option2.control, &entry.Option3.control, &entry.Label1, &entry.Label2,
            &entry.Text1, &entry.Text2, &entry.Label3, &entry.OK});

    auto& catalog = app.catalogSelect;
    change(catalog.window);
    change({&catalog.DefaultCat, &catalog.NewCatalog});

    auto& files = app.fileSelect;
    change(files.window);
    change({&files.Command1, &files.Command2, &files.GPSload, &files.ScopeGPS, &files.GPSstatus, &files.Check1.control});

    auto& searching = app.searching;
    change(searching.window);
    change({&searching.Label1, &searching.CancelSearchButton});
}

}  // namespace nocta
