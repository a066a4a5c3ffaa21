// The telescope conversations replayed against recorded transcripts
// (tests/data/devices): a pseudo-terminal answers as the file says, and the
// bytes the program sent must be the file's, to the byte.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "actions/scope_port.h"
#include "devices/scope_goto.h"
#include "devices/scope_readback.h"
#include "devices/site_exchange.h"
#include "state/comm_io.h"
#include "state/line_settings.h"
#include "telescope/sim_support.h"

namespace nocta::testing {
namespace {

struct Transcript {
    std::string conversation;
    std::vector<std::pair<char, std::string>> steps;  // '>' sent by the program, '<' answered
    std::string result;
    bool hasHeader = false;
};

std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

Transcript Load(const std::filesystem::path& file) {
    Transcript t;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line[0] == '#')
            t.hasHeader = true;
        else if (line.rfind("@ ", 0) == 0)
            t.conversation = line.substr(2);
        else if (line.rfind("= ", 0) == 0)
            t.result = line.substr(2);
        else if ((line[0] == '>' || line[0] == '<') && line.size() > 2)
            t.steps.emplace_back(line[0], Unescape(line.substr(2)));
    }
    return t;
}

// The telescope's side of the pseudo-terminal: waits for each command of the
// transcript and sends its answer; a command out of turn closes the line, so
// the conversation ends with a write failure instead of waiting for ever.
class Replayer {
public:
    Replayer(int master, const Transcript& t) : master_(master), thread_([this, &t] { Run(t); }) {}
    ~Replayer() {
        stop_ = true;
        thread_.join();
        if (master_ >= 0) close(master_);
    }
    std::string Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Run(const Transcript& t) {
        std::size_t step = 0, matched = 0;  // bytes of `received_` already matched
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            char buffer[256];
            ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            received_.append(buffer, static_cast<std::size_t>(got));
            while (step < t.steps.size() && t.steps[step].first == '>' &&
                   received_.size() - matched >= t.steps[step].second.size()) {
                const std::string& expected = t.steps[step].second;
                if (received_.compare(matched, expected.size(), expected) != 0) {
                    close(master_);
                    master_ = -1;
                    return;
                }
                matched += expected.size();
                ++step;
                if (step < t.steps.size() && t.steps[step].first == '<') {
                    const std::string& answer = t.steps[step].second;
                    if (write(master_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return;
                    ++step;
                }
            }
        }
    }

    int master_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

std::string Describe(const PositionReadback& r) {
    if (r.outcome != ReadbackOutcome::Read)
        return r.outcome == ReadbackOutcome::WriteFailed ? "write failed" : r.message;
    return "read";
}

// "read h m d m sign": the position within 1e-5 of the file's figures.
void ExpectPosition(const PositionReadback& r, const std::string& expected) {
    ASSERT_EQ(Describe(r), "read");
    std::istringstream in(expected.substr(5));
    double raHours, raMinutes, decDegrees, decMinutes;
    int sign;
    in >> raHours >> raMinutes >> decDegrees >> decMinutes >> sign;
    EXPECT_NEAR(r.position.raHours, raHours, 1e-5);
    EXPECT_NEAR(r.position.raMinutes, raMinutes, 1e-5);
    EXPECT_NEAR(r.position.decDegrees, decDegrees, 1e-5);
    EXPECT_NEAR(r.position.decMinutes, decMinutes, 1e-5);
    EXPECT_EQ(r.position.decSign, sign);
}

TEST(DeviceTranscript, EveryFileReplaysToTheByte) {
    std::filesystem::path folder = std::filesystem::path(NOCTA_SOURCE_DIR) / "tests/data/devices";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        Transcript t = Load(entry.path());
        EXPECT_TRUE(t.hasHeader) << "a transcript says where it came from";
        std::string sent;
        std::vector<std::string> commands;
        for (const auto& [direction, bytes] : t.steps) {
            if (direction != '>') continue;
            sent += bytes;
            commands.push_back(bytes);
        }

        SimApp p;
        int master = -1, slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        p.desktop.environment["NOCTA_COM1"] = ttyname(slave);
        ASSERT_TRUE(OpenScopePort(p.app.comm, p.s.telescope.comPort, kSettings9600Stop1, &p.dialogs));
        close(slave);
        std::vector<std::string> progress;
        ScopeLink link{p.app.comm, p.events, [&progress](const std::string& text) { progress.push_back(text); }};
        std::string received;
        {
            Replayer replayer(master, t);
            if (t.conversation == "meade-position") {
                ExpectPosition(ReadMeadePosition(link), t.result);
            } else if (t.conversation == "celestron-position") {
                ExpectPosition(ReadCelestronPosition(link, false), t.result);
            } else if (t.conversation == "meade-upload") {
                ASSERT_EQ(commands.size(), 6u);
                MeadeSiteUpload upload{commands[0],
                                       commands[1],
                                       commands[2],
                                       commands[3],
                                       [&commands] { return commands[4]; },
                                       [&commands] { return commands[5]; }};
                MeadeUploadResult r = UploadMeadeSite(link, upload);
                EXPECT_EQ(r.outcome == ExchangeOutcome::Done ? "done" : r.message, t.result);
                p.app.comm.CommClose(kScopeSlot);
            } else if (t.conversation == "meade-goto") {
                const SerialSlewResult r = GoToObject(link, 1, {kSettings9600Stop1, MeadeSlew({0, 42.7, 41, 16, 1})});
                EXPECT_EQ(r.outcome == SerialSlewOutcome::Sent      ? "sent"
                          : r.outcome == SerialSlewOutcome::Refused ? "refused " + r.message
                                                                    : "failed " + r.message,
                          t.result);
                EXPECT_FALSE(r.closeFailed);
            } else {
                ADD_FAILURE() << "unknown conversation " << t.conversation;
            }
            received = replayer.Received();
        }
        EXPECT_EQ(received, sent);
        // A slew's answers come at once: it has nothing to say while it waits.
        if (t.conversation != "meade-goto") {
            EXPECT_FALSE(progress.empty()) << "the conversation says what it waits for";
        }
        EXPECT_FALSE(p.app.comm.IsOpen(kScopeSlot));
    }
    EXPECT_GE(files, 4);
}

}  // namespace
}  // namespace nocta::testing
