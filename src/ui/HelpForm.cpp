// PLACEHOLDER: window shell until its controls are wired.
#include "ui/HelpForm.h"

namespace nocta::ui {

HelpForm::HelpForm(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void HelpForm::Render() { RenderWindow(this, app_.helpForm.window); }

}  // namespace nocta::ui
