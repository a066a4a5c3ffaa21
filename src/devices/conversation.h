// Pieces every telescope and GPS conversation shares: slot 3 on "COM" +
// telescope.comPort, the open-failure message, the protocol's pauses.
#pragma once

#include <string>

namespace nocta {

struct App;

inline constexpr int kScopeSlot = 3;

// "UNABLE TO OPEN COM " + port, and on a second line the device and why it
// was refused (PortRefusalCause of the last serial error).
std::string OpenFailureMessage(App& app);

// The device path and the cause of an open refusal in words, with what to do
// where there is something to do: for errno `code` (-1: the slot is open
// already), `systemText` the system's own text for causes without words of ours.
std::string PortRefusalCause(const std::string& device, int code, const std::string& systemText);

// Opens slot 3 with the settings. On failure shows the open message (unless
// `quiet`), flushes and closes the slot, and returns false.
bool OpenScopePort(App& app, const std::string& settings, bool quiet = false);

// Ends a conversation: flush and close slot 3.
void CloseScopePort(App& app);

void Pause(App& app, int milliseconds);

// Message box with an OK button.
void ShowMessage(App& app, const std::string& text);

// Reads more of a reply that is still arriving: up to `more` bytes within
// about `waitMs` of silence. Returns false when the port failed.
bool ReadRest(App& app, std::string& reply, int more, int waitMs = 100);

// A number as the messages show it: "8", "-5.5".
std::string PlainNumber(double value);

}  // namespace nocta
