// A hand-held GPS receiver (NMEA 0183 RMC sentences at 4800 baud) sets the
// observer's place and the computer's clock.
#pragma once

#include <string>

namespace nocta {

struct App;

// Load window's "Load From GPS Device".
void GPSload_Click(App& app);

// One sentence "$GPRMC,..." (other talkers such as $GNRMC too): true when it
// carried a valid fix and its values were applied.
bool ParseRMC(App& app, const std::string& sentence);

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
                text_ = "$";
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
