// What the core asks of the machine and the desktop. Real implementations live in
// platform/posix and platform/qt; tests supply their own (tests/support/fake_platform.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// The computer's time zone: UT = local time + biasMinutes (west positive);
// daylight and standard biases as offsets to add to it.
struct ZoneInfo {
    double biasMinutes = 0;
    double standardBiasMinutes = 0;
    double daylightBiasMinutes = 0;
    bool daylightNow = false;
};

struct UtDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
    virtual ZoneInfo Zone() = 0;
    // Sets the system clock; false when the system refuses (no right to do it).
    virtual bool SetSystemClockUT(const UtDateTime& when) = 0;
};

// YesNoDefaultNo: for a question where a reflex Enter must not say yes; No is also Escape's answer.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Text typed, or "" on Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual MessageAnswer MessageBox(const std::string& text, MessageButtons buttons,
                                     const std::string& title = "") = 0;
    virtual void Beep() = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void ClipboardClear() = 0;
    virtual void ClipboardSetText(const std::string& text) = 0;
    // Opens a file or address with the desktop's default application.
    virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
    // Starts a program with an argument vector (never through a shell).
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingDirectory = "") = 0;
    // The user's desktop folder; "" when it cannot be found.
    virtual std::string DesktopFolder() = 0;
    // The program's icon for a launcher: the icon theme's name where desktops find it, else the
    // icon file's path (a run from a build folder); "" when there is none.
    virtual std::string ProgramIcon() = 0;
    virtual std::string Environment(const std::string& name) = 0;
};

// Lets pending window events run, and pauses.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void DoEvents() = 0;
    virtual void Sleep(int milliseconds) = 0;
    // Whether a long scan should let events run now; a pump that keeps time
    // answers by the time since it last ran, so the scan pays nothing between.
    virtual bool Due() { return true; }
};

// The main window's 900 ms refresh timer.
class RefreshTimer {
public:
    virtual ~RefreshTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
};

// Application palette for night vision: colours 0x00BBGGRR.
struct WindowPalette {
    std::vector<uint32_t> colours;  // one per role, in the platform's own order
    bool operator==(const WindowPalette&) const = default;
};

class ColourScheme {
public:
    virtual ~ColourScheme() = default;
    virtual WindowPalette Current() = 0;
    virtual void Apply(const WindowPalette& palette) = 0;
    // The night palette by system colour index 0 to 24 turned into this platform's palette.
    virtual WindowPalette FromSystemColours(const std::vector<uint32_t>& systemColours) = 0;
};

struct Platform {
    Clock& clock;
    Dialogs& dialogs;
    Desktop& desktop;
    EventPump& events;
    RefreshTimer& timer;
    ColourScheme& colours;
};

}  // namespace nocta
