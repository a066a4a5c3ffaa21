// The serial module: four port slots over the machine's serial devices. Every
// telescope and GPS conversation goes through it; it never shows a message,
// callers judge the result codes and read commLastError.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "state/serial_device.h"

namespace nocta {

class EventPump;

struct CommPortSlot {
    std::unique_ptr<SerialPort> handle;  // empty after a failed open
    bool isOpen = false;
    LineSettings settings;
    std::string devicePath;  // what the device name resolved to
};

struct CommError {
    int32_t code = 0;
    std::string operation;
    std::string message;
};

// Port time-outs. The defaults are the program's; tests shorten them.
struct CommTimeouts {
    int readIntervalMs = 5000;
    int readTotalPerByteMs = 1;
    int readTotalConstantMs = 1000;
    int writeTotalPerByteMs = 1000;
    // How long a conversation asks a device that stays silent before it gives up.
    int answerWaitMs = 10000;
};

class CommIO {
public:
    static constexpr int kSlots = 4;
    static constexpr int kQueueBytes = 1024;

    // The devices, the event pump the reads and writes let run, and how a
    // device name ("COM1") becomes a path. Until attached every open fails.
    void Attach(SerialSystem* system, EventPump* events, std::function<std::string(const std::string&)> resolveName);

    int32_t CommOpen(int16_t slot, const std::string& name, const std::string& settings);
    int32_t CommClose(int16_t slot);
    int32_t CommFlush(int16_t slot);
    int32_t CommRead(int16_t slot, std::string& data, int32_t& count);
    int32_t CommWrite(int16_t slot, const std::string& data);

    bool IsOpen(int16_t slot) const;
    // The slot's line settings (as applied by the last open).
    LineSettings SlotSettings(int16_t slot) const;
    // The device path a name opens ("COM1" -> "/dev/ttyUSB0").
    std::string DevicePathFor(const std::string& name) const;

    CommError commLastError;
    CommTimeouts timeouts;

private:
    bool ValidSlot(int16_t slot, const char* operation);
    int32_t CommSetError(const std::string& operation, int code);
    int32_t CommSetErrorFlags(const std::string& operation, int code, int16_t slot);
    std::string CommSystemMessage(int code) const;
    void LetEventsRun();

    std::array<CommPortSlot, kSlots + 1> commPorts_{};  // index 0 unused
    SerialSystem* system_ = nullptr;
    EventPump* events_ = nullptr;
    std::function<std::string(const std::string&)> resolveName_;
};

}  // namespace nocta
