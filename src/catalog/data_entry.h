// The object-entry window (DataEntry): latitude, longitude and object position entry.
#pragma once

#include "app/controls.h"

namespace nocta {

struct DataEntryModel {
    WindowModel window;
};

}  // namespace nocta

namespace nocta {
struct App;
void LatitudeButton_Click(App& app);
void LongitudeButton_Click(App& app);
void ObjectButton_Click(App& app);
void AddObject_Click(App& app);
}  // namespace nocta
