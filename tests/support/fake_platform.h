// A platform the tests control: a settable clock, scripted answers for input and
// message boxes (recording every prompt), a clipboard in memory.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/app.h"
#include "state/platform.h"

namespace nocta::testing {

class FakeClock : public Clock {
public:
    LocalDateTime now;
    ZoneInfo zone;
    std::vector<UtDateTime> clockSets;
    bool allowClockSet = true;

    LocalDateTime Now() override { return now; }
    ZoneInfo Zone() override { return zone; }
    bool SetSystemClockUT(const UtDateTime& when) override {
        clockSets.push_back(when);
        return allowClockSet;
    }
};

struct AskedInput {
    std::string prompt, title, defaultText;
};

struct ShownMessage {
    std::string text;
    MessageButtons buttons;
    std::string title;
};

class FakeDialogs : public Dialogs {
public:
    std::deque<std::string> inputAnswers;      // consumed in order
    std::deque<MessageAnswer> messageAnswers;  // consumed in order; default Ok/Yes
    std::vector<AskedInput> inputsAsked;
    std::vector<ShownMessage> messagesShown;
    int beeps = 0;
    int maxInputs = 1000;  // guards a loop that would ask for ever

    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        inputsAsked.push_back({prompt, title, defaultText});
        if (static_cast<int>(inputsAsked.size()) > maxInputs) throw std::runtime_error("input box asked too often");
        if (inputAnswers.empty()) return "";
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, const std::string& title) override {
        messagesShown.push_back({text, buttons, title});
        if (!messageAnswers.empty()) {
            MessageAnswer answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        if (buttons == MessageButtons::YesNoDefaultNo) return MessageAnswer::No;  // what Enter gives
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void Beep() override { ++beeps; }
};

class FakeDesktop : public Desktop {
public:
    std::string clipboard;
    bool clipboardCleared = false;
    std::vector<std::string> opened;
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingDirectory;
    };
    std::vector<Started> started;
    std::string desktopFolder;
    std::string programIcon = "nocta";
    std::map<std::string, std::string> environment;
    bool openSucceeds = true, startSucceeds = true;

    void ClipboardClear() override {
        clipboard.clear();
        clipboardCleared = true;
    }
    void ClipboardSetText(const std::string& text) override { clipboard = text; }
    bool OpenDocument(const std::string& pathOrUrl) override {
        opened.push_back(pathOrUrl);
        return openSucceeds;
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory) override {
        started.push_back({program, arguments, workingDirectory});
        return startSucceeds;
    }
    std::string DesktopFolder() override { return desktopFolder; }
    std::string ProgramIcon() override { return programIcon; }
    std::string Environment(const std::string& name) override {
        auto it = environment.find(name);
        return it == environment.end() ? "" : it->second;
    }
};

class FakeEvents : public EventPump {
public:
    int pumped = 0;
    int sleptMs = 0;  // the fake clock stays where it is: tests that need time to pass move it themselves
    void DoEvents() override { ++pumped; }
    void Sleep(int milliseconds) override { sleptMs += milliseconds; }
};

class FakeTimer : public RefreshTimer {
public:
    bool running = false;
    int starts = 0, stops = 0;
    void Start() override {
        running = true;
        ++starts;
    }
    void Stop() override {
        running = false;
        ++stops;
    }
    bool Running() const override { return running; }
};

class FakeColours : public ColourScheme {
public:
    WindowPalette current{{1, 2, 3, 4, 5}};
    std::vector<WindowPalette> applied;
    WindowPalette Current() override { return current; }
    void Apply(const WindowPalette& palette) override {
        current = palette;
        applied.push_back(palette);
    }
    WindowPalette FromSystemColours(const std::vector<uint32_t>& systemColours) override {
        return WindowPalette{systemColours};
    }
};

// A fresh App on fake platform parts, with files.appDir in a new temporary folder.
struct TestApp {
    FakeClock clock;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeEvents events;
    FakeTimer timer;
    FakeColours colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    ProgramState& s = app.state;
};

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace nocta::testing
