#include "devices/nmea_receiver.h"

#include <cstdint>

#include "kernel/nmea.h"
#include "state/comm_io.h"
#include "state/platform.h"

namespace nocta {

namespace {

bool IsKind(const std::string& sentence, const char* kind) {
    return sentence.size() >= 7 && sentence.compare(3, 3, kind) == 0 && sentence[6] == ',';
}

constexpr int kPauseMs = 20;
constexpr int kGgaWaitPauses = 75;   // about 1.5 s of silence after the RMC taken
constexpr int kGgaWaitBytes = 1200;  // about 2.5 s of other sentences at 4800 baud

}  // namespace

NmeaReading ReadNmeaFix(const ScopeLink& link, const std::function<bool(const std::string& sentence)>& accept) {
    link.comm.CommFlush(link.slot);
    link.Report("No valid NMEA data yet seen. Verify GPS Configuration and Connection");
    NmeaAssembler assembler;
    NmeaReading reading;
    bool fixed = false;
    // Before the fix a GGA gives the height (the last one counts) and an RMC is offered to
    // `accept`; after it, when no height had come, the first GGA or the next RMC ends the reading.
    const std::function<bool(const std::string&)> onSentence = [&](const std::string& sentence) {
        if (IsKind(sentence, "GGA")) {
            reading.ellipsoidHeightMetres = GgaEllipsoidHeight(sentence);
            return fixed;
        }
        if (!IsKind(sentence, "RMC")) return false;
        if (fixed) return true;
        link.Report("Waiting for Valid Satellite Data Fix");
        if (!accept(sentence)) return false;
        link.Report("GPS Data Valid");
        fixed = true;
        return reading.ellipsoidHeightMetres.has_value();
    };
    int quietPauses = 0, bytesAfterFix = 0;
    bool done = false;
    while (!done) {
        std::string bytes;
        int32_t count = 256;
        int32_t got = link.comm.CommRead(link.slot, bytes, count);
        link.events.DoEvents();
        if (got < 0) {
            link.Close();
            reading.outcome = fixed ? NmeaOutcome::Fixed : NmeaOutcome::ReadFailed;
            return reading;
        }
        if (got == 0) {
            if (fixed && ++quietPauses > kGgaWaitPauses) break;
            link.Pause(kPauseMs);  // nothing yet: do not spin
            continue;
        }
        if (fixed) bytesAfterFix += got;
        done = assembler.Feed(bytes, onSentence) || (fixed && bytesAfterFix > kGgaWaitBytes);
    }
    link.Close();
    reading.outcome = NmeaOutcome::Fixed;
    return reading;
}

}  // namespace nocta
