// PLACEHOLDER: window shell until its controls are wired.
#include "ui/Searching.h"

namespace nocta::ui {

Searching::Searching(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void Searching::Render() { RenderWindow(this, app_.searching.window); }

}  // namespace nocta::ui
