// PLACEHOLDER: window shell until its controls are wired.
#include "ui/ScopeForm.h"

namespace nocta::ui {

ScopeForm::ScopeForm(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void ScopeForm::Render() { RenderWindow(this, app_.scopeForm.window); }

}  // namespace nocta::ui
