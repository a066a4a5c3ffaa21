#include "actions/solar_system_list.h"

#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
#include "state/solar_system.h"

namespace nocta {

void OnBodyChosen(App& app, Body body) {
    ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    f.generalNote.caption.clear();
    s.object.name2 = std::string(12, ' ');
    s.object.name3 = std::string(12, ' ');
    if (body < Body::Sun || body > Body::Pluto) return;

    const int number = BodyNumber(body);
    f.solarSystemList.selected = number;
    s.search.bestOfMode = false;
    s.object.name1 = FixedWidth(BodyName(number), 12);
    ComputeBody(s, number);

    CloseCatalogFile(app);
    s.search.catalogOpen = false;
    s.search.longNameSearch = false;
    s.object.addable = false;
    s.object.magnitudeText = "  ";
    s.object.source = ObjectSource::Found;
    s.object.riseSetValid = false;

    WriteBodyDistanceText(s);

    f.simpleSearchButton.enabled = true;
    RefreshAll(app);
}

}  // namespace nocta
