#include "state/comm_io.h"

#include <algorithm>
#include <cerrno>

#include "kernel/text_numbers.h"
#include "state/line_settings.h"
#include "state/platform.h"

namespace nocta {

namespace {

constexpr int32_t kSubscriptOutOfRange = 9;

std::string Hex(uint32_t value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return text;
}

}  // namespace

void CommIO::Attach(SerialSystem* system, EventPump* events,
                    std::function<std::string(const std::string&)> resolveName) {
    system_ = system;
    events_ = events;
    resolveName_ = std::move(resolveName);
}

void CommIO::LetEventsRun() {
    if (events_ != nullptr) events_->DoEvents();
}

std::string CommIO::DevicePathFor(const std::string& name) const { return resolveName_ ? resolveName_(name) : name; }

bool CommIO::ValidSlot(int16_t slot, const char* operation) {
    if (slot >= 1 && slot <= kSlots) return true;
    commLastError = {kSubscriptOutOfRange, operation, "Subscript out of range"};
    return false;
}

bool CommIO::IsOpen(int16_t slot) const { return slot >= 1 && slot <= kSlots && commPorts_[slot].isOpen; }

LineSettings CommIO::SlotSettings(int16_t slot) const {
    return slot >= 1 && slot <= kSlots ? commPorts_[slot].settings : LineSettings{};
}

std::string CommIO::CommSystemMessage(int code) const {
    std::string text = system_ != nullptr ? system_->ErrorText(code) : "Error " + std::to_string(code);
    text = text.substr(0, 255);
    auto nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return Trim(text);
}

int32_t CommIO::CommSetError(const std::string& operation, int code) {
    commLastError = {code, operation, CommSystemMessage(code)};
    return code;
}

int32_t CommIO::CommSetErrorFlags(const std::string& operation, int code, int16_t slot) {
    CommSetError(operation, code);
    uint32_t flags = 0;
    int waiting = 0;
    if (commPorts_[slot].handle) commPorts_[slot].handle->ClearErrors(flags, waiting);
    commLastError.message += "  COMM Error Flags = " + Hex(flags);
    return code;
}

int32_t CommIO::CommOpen(int16_t slot, const std::string& name, const std::string& settings) {
    if (!ValidSlot(slot, "CommOpen")) return kSubscriptOutOfRange;
    CommPortSlot& port = commPorts_[slot];
    if (port.isOpen) {
        commLastError = {-1, "CommOpen", "Port in use."};
        return -1;
    }
    port.devicePath = DevicePathFor(name);
    int code = ENODEV;
    port.handle = system_ != nullptr ? system_->Open(port.devicePath, code) : nullptr;
    if (!port.handle) return CommSetError("CommOpen (CreateFile)", code);
    port.isOpen = true;

    if ((code = port.handle->SetQueueSizes(kQueueBytes, kQueueBytes)) != 0)
        return CommSetError("CommOpen (SetupComm)", code);
    if ((code = port.handle->Purge()) != 0) return CommSetError("CommOpen (PurgeComm)", code);
    // The time-outs live in Timeouts and are handed to every read and write.
    LineSettings line;
    if ((code = port.handle->GetSettings(line)) != 0) return CommSetError("CommOpen (GetCommState)", code);
    port.settings = line;
    if (!AmendLineSettings(settings, port.settings)) return CommSetError("CommOpen (BuildCommDCB)", EINVAL);
    if ((code = port.handle->ApplySettings(port.settings)) != 0) return CommSetError("CommOpen (SetCommState)", code);
    return 0;
}

int32_t CommIO::CommClose(int16_t slot) {
    if (!ValidSlot(slot, "CommClose")) return kSubscriptOutOfRange;
    CommPortSlot& port = commPorts_[slot];
    if (!port.isOpen) return 0;
    if (port.handle) {
        int code = port.handle->Close();
        if (code != 0) return CommSetError("CommClose (CloseHandle)", code);
    }
    port.handle.reset();
    port.isOpen = false;
    return 0;
}

int32_t CommIO::CommFlush(int16_t slot) {
    if (!ValidSlot(slot, "CommFlush")) return kSubscriptOutOfRange;
    CommPortSlot& port = commPorts_[slot];
    int code = port.handle ? port.handle->Purge() : EBADF;
    if (code != 0) return CommSetError("CommFlush (PurgeComm)", code);
    return 0;
}

int32_t CommIO::CommRead(int16_t slot, std::string& data, int32_t& count) {
    data.clear();
    if (!ValidSlot(slot, "CommRead")) return -1;
    LetEventsRun();
    // The events may have closed the slot: look it up again.
    CommPortSlot& port = commPorts_[slot];
    uint32_t flags = 0;
    int waiting = 0;
    int code = port.handle ? port.handle->ClearErrors(flags, waiting) : EBADF;
    if (code != 0) {
        CommSetError("CommRead (ClearCommError)", code);
        return -1;
    }
    if (waiting <= 0) return 0;
    int wanted = std::min(std::max(waiting, static_cast<int>(count)), kQueueBytes);
    int total = wanted * timeouts.readTotalPerByteMs + timeouts.readTotalConstantMs;
    std::string received;
    code = port.handle->Read(wanted, timeouts.readIntervalMs, total, received);
    if (code != 0) {
        CommSetErrorFlags("CommRead (ReadFile)", code, slot);
        return -1;
    }
    data = std::move(received);
    return static_cast<int32_t>(data.size());
}

int32_t CommIO::CommWrite(int16_t slot, const std::string& data) {
    if (!ValidSlot(slot, "CommWrite")) return 0;
    CommPortSlot& port = commPorts_[slot];
    int written = 0;
    int code = port.handle
                   ? port.handle->Write(data, static_cast<int>(data.size()) * timeouts.writeTotalPerByteMs, written)
                   : EBADF;
    LetEventsRun();
    if (code == 0) {
        for (int i = 0; i < 10; ++i) LetEventsRun();
        return written;
    }
    CommSetErrorFlags("CommWrite (WriteFile)", code, slot);
    return -1;
}

}  // namespace nocta
