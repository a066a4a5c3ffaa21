// Night vision on a Qt desktop: the night palette becomes the application
// palette (windows, input and message boxes, tooltips), and the palette found
// at start is put back exactly, brushes and all.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "state/platform.h"

namespace nocta {

class QtColourScheme : public ColourScheme {
public:
    // Colours of every mapped role in the active, inactive and disabled groups, 0x00BBGGRR.
    WindowPalette Current() override;
    void Apply(const WindowPalette& palette) override;
    // The night table by meaning: window, text, buttons, bevels, selection, tooltips, disabled text.
    WindowPalette FromSystemColours(const std::vector<uint32_t>& systemColours) override;

    ~QtColourScheme() override;

private:
    void EnterNight();
    void LeaveNight();

    // The last palette made from system colours (the night palette), and what goes with it.
    WindowPalette night_;
    QString nightSheet_;
    uint32_t nightCaretColour_ = 0;
    bool inNight_ = false;
    QString dayStyle_, daySheet_;
    QIcon dayIcon_;
    std::unique_ptr<QObject> caret_;

    struct Snapshot {
        WindowPalette colours;
        QPalette application, toolTip;
    };
    std::vector<Snapshot> seen_;  // palettes handed out by Current(), to be restored as they were
};

}  // namespace nocta
