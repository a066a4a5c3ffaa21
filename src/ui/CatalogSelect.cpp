// PLACEHOLDER: window shell until its controls are wired.
#include "ui/CatalogSelect.h"

namespace nocta::ui {

CatalogSelect::CatalogSelect(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void CatalogSelect::Render() { RenderWindow(this, app_.catalogSelect.window); }

}  // namespace nocta::ui
