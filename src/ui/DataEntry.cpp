// PLACEHOLDER: window shell until its controls are wired.
#include "ui/DataEntry.h"

namespace nocta::ui {

DataEntry::DataEntry(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void DataEntry::Render() { RenderWindow(this, app_.dataEntry.window); }

}  // namespace nocta::ui
