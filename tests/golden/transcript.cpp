#include "golden/transcript.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace golden {

std::string Escape(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

Transcript::Transcript(std::string name, const std::string& header) : name_(std::move(name)) {
    std::istringstream in(header);
    for (std::string line; std::getline(in, line);) lines_.push_back("# " + line);
    lines_.push_back("# Regenerate: NOCTA_GOLDEN_UPDATE=1 build/tests/test_golden (see README.md here).");
}

std::string Transcript::Clean(const std::string& text) const {
    std::string out = text;
    if (appDir_.empty()) return out;
    for (std::size_t at = out.find(appDir_); at != std::string::npos; at = out.find(appDir_, at + 8))
        out.replace(at, appDir_.size(), "<APPDIR>");
    return out;
}

void Transcript::Section(const std::string& title) { lines_.push_back("== " + Clean(title)); }
void Transcript::Line(const std::string& text) { lines_.push_back(Escape(Clean(text))); }

void Transcript::Changes(const std::string& scope, const Fields& fields) {
    auto& last = last_[scope];
    for (const auto& [key, value] : fields) {
        auto it = last.find(key);
        if (it != last.end() && it->second == value) continue;
        lines_.push_back(key + " = " + Escape(Clean(value)));
        last[key] = value;
    }
}

void Transcript::Bytes(const std::string& label, const std::string& bytes) {
    const std::string cleaned = Clean(bytes);
    lines_.push_back(label + " (" + std::to_string(bytes.size()) + " bytes)");
    // One line of the file per transcript line, its line end kept visible.
    std::size_t start = 0;
    while (start < cleaned.size()) {
        std::size_t end = cleaned.find('\n', start);
        end = end == std::string::npos ? cleaned.size() : end + 1;
        lines_.push_back("  |" + Escape(cleaned.substr(start, end - start)));
        start = end;
    }
}

void Transcript::Dialogs(const std::vector<std::string>& lines) {
    for (const auto& line : lines) lines_.push_back("dialog " + Escape(Clean(line)));
}

void Transcript::Serial(const std::vector<SerialEvent>& events) {
    for (const auto& e : events) lines_.push_back("serial " + e.kind + " " + Escape(e.bytes));
}

std::string Transcript::Check() const {
    const std::filesystem::path path = std::filesystem::path(NOCTA_SOURCE_DIR) / "tests/data/golden" / (name_ + ".txt");
    std::string rendered;
    for (const auto& line : lines_) rendered += line + "\n";
    const char* update = std::getenv("NOCTA_GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << rendered;
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "no transcript " + path.string() + " (run with NOCTA_GOLDEN_UPDATE=1 to record it)";
    std::vector<std::string> committed;
    for (std::string line; std::getline(in, line);) committed.push_back(line);
    const std::size_t n = std::max(committed.size(), lines_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string* want = i < committed.size() ? &committed[i] : nullptr;
        const std::string* got = i < lines_.size() ? &lines_[i] : nullptr;
        if (want && got && *want == *got) continue;
        std::ostringstream out;
        out << path.filename().string() << " differs at line " << i + 1 << ":\n";
        for (std::size_t k = i >= 4 ? i - 4 : 0; k < i; ++k) out << "    " << k + 1 << "   " << committed[k] << "\n";
        out << "  - " << i + 1 << "   " << (want ? *want : "<end of file>") << "\n";
        out << "  + " << i + 1 << "   " << (got ? *got : "<end of transcript>") << "\n";
        for (std::size_t k = i + 1; k < std::min(n, i + 4); ++k)
            out << "  +  " << k + 1 << "  " << (k < lines_.size() ? lines_[k] : "") << "\n";
        return out.str();
    }
    return "";
}

}  // namespace golden
