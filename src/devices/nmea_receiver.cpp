#include "devices/nmea_receiver.h"

#include <cstdint>

#include "kernel/nmea.h"
#include "state/comm_io.h"
#include "state/platform.h"

namespace nocta {

NmeaOutcome ReadNmeaFix(const ScopeLink& link, const std::function<bool(const std::string& sentence)>& accept) {
    link.comm.CommFlush(link.slot);
    link.Report("No valid NMEA data yet seen. Verify GPS Configuration and Connection");
    NmeaAssembler assembler;
    const std::function<bool(const std::string&)> onSentence = [&link, &accept](const std::string& sentence) {
        if (sentence.size() < 7 || sentence.compare(3, 4, "RMC,") != 0) return false;
        link.Report("Waiting for Valid Satellite Data Fix");
        if (!accept(sentence)) return false;
        link.Report("GPS Data Valid");
        return true;
    };
    bool fixed = false;
    while (!fixed) {
        std::string bytes;
        int32_t count = 256;
        int32_t got = link.comm.CommRead(link.slot, bytes, count);
        link.events.DoEvents();
        if (got < 0) {
            link.Close();
            return NmeaOutcome::ReadFailed;
        }
        if (got == 0) {
            link.Pause(20);  // nothing yet: do not spin
            continue;
        }
        fixed = assembler.Feed(bytes, onSentence);
    }
    link.Close();
    return NmeaOutcome::Fixed;
}

}  // namespace nocta
