// End-to-end support: the device simulators on real pseudo-terminals, and a
// program whose pauses really pause (the devices answer in real time).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "actions/goto.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "kernel/scope_protocol.h"
#include "platform/posix/serial_device.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/telescope_settings.h"
#include "support/background_process.h"
#include "support/fake_platform.h"

extern char** environ;

namespace nocta::testing {

// Sleeps for real; counts the event pumps.
class RealEvents : public EventPump {
public:
    int pumped = 0;
    std::function<void()> onPump;  // lets a test act "from the window" mid-conversation
    void DoEvents() override {
        ++pumped;
        if (onPump) onPump();
    }
    std::function<void()> onSleep;
    void Sleep(int milliseconds) override {
        if (onSleep) onSleep();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// One simulator process; its pty path, and what it logged.
class Simulator {
public:
    Simulator(const std::string& device, std::vector<std::string> options, const std::string& logPath)
        : logPath_(logPath) {
        // Debian's interpreter, not whatever wrapper PATH finds first.
        const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        std::vector<std::string> args = {python, std::string(NOCTA_SOURCE_DIR) + "/tools/simulators/nocta_sim.py",
                                         device, "--log", logPath};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawnp(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // The first line is the device path.
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        path_ = line;
    }
    ~Simulator() {
        // A simulator that outlives its SIGTERM would hold the test up for good.
        if (pid_ > 0 && !StopChild(pid_, false)) ADD_FAILURE() << "the simulator did not stop when asked";
    }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    const std::string& path() const { return path_; }

    std::vector<std::string> LogLines() const {
        std::ifstream in(logPath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Every byte received, in order.
    std::string Received() const { return Bytes("RX "); }
    std::string Sent() const { return Bytes("TX "); }
    // The line settings seen while bytes arrived ("9600 8N1").
    std::vector<std::string> Settings() const {
        std::vector<std::string> settings;
        for (const auto& line : LogLines())
            if (line.rfind("SETTINGS ", 0) == 0) settings.push_back(line.substr(9));
        return settings;
    }
    // Waits until the simulator has logged at least `bytes` received bytes.
    void WaitForReceived(std::size_t bytes, int timeoutMs = 3000) const {
        for (int waited = 0; Received().size() < bytes && waited < timeoutMs; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    std::string Bytes(const std::string& kind) const {
        std::string bytes;
        for (const auto& line : LogLines()) {
            if (line.rfind(kind, 0) != 0) continue;
            std::istringstream hex(line.substr(kind.size()));
            for (std::string b; hex >> b;) bytes += static_cast<char>(std::stoi(b, nullptr, 16));
        }
        return bytes;
    }

    std::string logPath_;
    std::string path_;
    pid_t pid_ = -1;
};

// A program on fake dialogs and clock, real serial devices and real pauses.
struct SimApp {
    FakeClock clock;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    RealEvents events;
    FakeTimer timer;
    FakeColours colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    ProgramState& s = app.state;
    PosixSerialSystem serial;
    TempDir dir;

    SimApp() {
        AttachSerial(app, serial);
        s.files.appDir = dir.str();
        s.telescope.comPort = 1;
        // Replies shorter than the count asked for end at the total time-out.
        app.comm.timeouts.readTotalConstantMs = 150;
    }
    std::string LogPath(const std::string& name) const { return (dir.path() / name).string(); }
    void Connect(const Simulator& sim, int port = 1) {
        desktop.environment["NOCTA_COM" + std::to_string(port)] = sim.path();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }
};

// A GoTo of each family to RA 3h 0m, Dec +45° 0', the same over a serial line and a network
// port: the bytes its telescope receives, and the line settings a serial port is opened with.
struct FamilyGoTo {
    int family;
    const char* device;
    std::string bytes;
    const char* settings;
};

inline const std::vector<FamilyGoTo>& FamilyGoTos() {
    static const std::vector<FamilyGoTo> cases = {
        {1, "celestron", "R2000,2000", "9600 8N2"},
        {2, "nexstar2", std::string("?R\x20\x00\x20\x00", 6), "9600 8N1"},
        {3, "starguide", std::string("R\x20\x00\x00\x20\x00\x00", 7), "9600 8N1"},
        {4, "meade", "#:Sr 03:00.0##:Sd +45*00##:MS#", "9600 8N1"},
    };
    return cases;
}

// Runs the GoTo of `c` against `sim` and checks the bytes it received, the reminder only
// family 3 gets, and that the port was closed.
inline void ExpectGoToSends(SimApp& p, Simulator& sim, const FamilyGoTo& c) {
    ProgramState& s = p.s;
    s.telescope.protocol = static_cast<ScopeProtocol>(c.family);
    s.object.position.raHours = 3, s.object.position.raMinutes = 0, s.object.position.decDegrees = 45,
    s.object.position.decMinutes = 0, s.object.position.decSign = 1;
    p.dialogs.messagesShown.clear();
    EXPECT_TRUE(GoToCurrentObject(p.app));
    sim.WaitForReceived(c.bytes.size());
    EXPECT_EQ(sim.Received(), c.bytes);
    std::vector<std::string> expected;
    if (c.family == 3) expected = {"You must press a key on the scope before next 'GOTO' to prevent telescope lockup "};
    EXPECT_EQ(p.Messages(), expected);
    EXPECT_FALSE(p.app.comm.IsOpen(3));
}

}  // namespace nocta::testing
