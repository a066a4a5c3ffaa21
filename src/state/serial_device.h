// What the serial module needs of the machine's serial devices. The POSIX
// implementation (termios) is in platform/posix/serial_device.h; anything that
// can open a path and move bytes can stand in for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace nocta {

// Line settings as the device holds them.
struct LineSettings {
    int baud = 9600;
    char parity = 'N';  // N, E, O, M (mark), S (space)
    int dataBits = 8;
    int stopBits = 1;  // 1 or 2
    bool operator==(const LineSettings&) const = default;
};

// Error flags in the classic communications layout, so they read the same
// wherever they come from.
enum CommErrorFlag : uint32_t {
    ReceiveOverflow = 0x0001,  // receive queue overflow
    Overrun = 0x0002,          // hardware overrun
    ParityError = 0x0004,      // parity error
    FramingError = 0x0008,     // framing error
    BreakReceived = 0x0010,    // break received
};

// One open device. Every operation returns 0 or a system error code.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual int SetQueueSizes(int receiveBytes, int transmitBytes) = 0;
    virtual int Purge() = 0;  // abort transfers, discard both queues
    virtual int GetSettings(LineSettings& settings) = 0;
    virtual int ApplySettings(const LineSettings& settings) = 0;
    // Error flags since the last call (cleared by reading them) and the number
    // of bytes waiting in the receive queue.
    virtual int ClearErrors(uint32_t& flags, int& waiting) = 0;
    // Blocks until `count` bytes have arrived, `intervalMs` pass between two
    // bytes, or `totalMs` pass in all. `received` holds what arrived.
    virtual int Read(int count, int intervalMs, int totalMs, std::string& received) = 0;
    // Blocks until all is written or `totalMs` pass; `written` counts the bytes sent.
    virtual int Write(const std::string& data, int totalMs, int& written) = 0;
    virtual int Close() = 0;
};

class SerialSystem {
public:
    virtual ~SerialSystem() = default;
    // Opens an existing device for exclusive reading and writing; nullptr and
    // an error code on failure.
    virtual std::unique_ptr<SerialPort> Open(const std::string& path, int& errorCode) = 0;
    // The system's text for an error code.
    virtual std::string ErrorText(int code) = 0;
};

}  // namespace nocta
