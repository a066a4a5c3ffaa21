// PLACEHOLDER: window shell until its controls are wired.
#include "ui/FileSelect.h"

namespace nocta::ui {

FileSelect::FileSelect(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {}

void FileSelect::Render() { RenderWindow(this, app_.fileSelect.window); }

}  // namespace nocta::ui
