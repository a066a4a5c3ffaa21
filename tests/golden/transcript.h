// A transcript: labelled lines rendered in memory, compared with (or written
// over) a committed file under tests/data/golden.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "golden/golden_adapter.h"

namespace golden {

class Transcript {
public:
    Transcript(std::string name, const std::string& header);
    // Paths equal to `appDir` print as <APPDIR>.
    void SetAppDir(const std::string& appDir) { appDir_ = appDir; }
    void Section(const std::string& title);
    void Line(const std::string& text);
    // Fields that differ from the last call with the same `scope` (all of them the first time).
    void Changes(const std::string& scope, const Fields& fields);
    void Bytes(const std::string& label, const std::string& bytes);
    void Dialogs(const std::vector<std::string>& lines);
    void Serial(const std::vector<SerialEvent>& events);
    // Compares with the committed file (or rewrites it under NOCTA_GOLDEN_UPDATE=1);
    // "" when they agree, else the first difference with context.
    std::string Check() const;

private:
    std::string Clean(const std::string& text) const;
    std::string name_;
    std::string appDir_;
    std::vector<std::string> lines_;
    std::map<std::string, std::map<std::string, std::string>> last_;
};

// Bytes as text: printable ASCII kept, backslash and everything else as \xHH.
std::string Escape(const std::string& bytes);

}  // namespace golden
