// NMEA 0183 sentences out of a byte stream.
#pragma once

#include <cstddef>
#include <string>

namespace nocta {

// Collects sentences from received bytes: "$" starts one, a carriage return
// or a line feed ends it (some receivers end lines with LF alone); pieces may
// come in any number of reads.
class NmeaAssembler {
public:
    // Feeds bytes; calls `sentence` for each finished sentence until it returns true.
    template <typename F>
    bool Feed(const std::string& bytes, F&& sentence) {
        for (char c : bytes) {
            if (c == '$') {
                text_.assign(1, '$');  // not = "$": GCC 12 warns falsely (-Wrestrict) once inlined
                collecting_ = true;
            } else if (c == '\r' || c == '\n') {
                if (collecting_ && sentence(text_)) {
                    collecting_ = false;
                    text_.clear();
                    return true;
                }
                collecting_ = false;
                text_.clear();
            } else if (collecting_) {
                text_ += c;
                // No sentence is this long: line noise, drop it.
                if (text_.size() > kMaxSentence) {
                    collecting_ = false;
                    text_.clear();
                }
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kMaxSentence = 200;
    std::string text_;
    bool collecting_ = false;
};

}  // namespace nocta
