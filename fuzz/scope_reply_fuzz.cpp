// Telescope and GPS replies: Meade and Celestron decoders, the NMEA sentence
// assembler fed in pieces, the RMC sentence parser.
#include <cstdint>
#include <string>

#include "actions/gps.h"
#include "fuzz_app.h"
#include "kernel/nmea.h"
#include "kernel/telescope_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reply(reinterpret_cast<const char*>(data), size);
    nocta::ScopePosition position;
    nocta::DecodeCelestronPosition(reply, position);
    double hours = 0, minutes = 0, degrees = 0;
    int sign = 1;
    nocta::DecodeMeadeRA(reply, hours, minutes);
    nocta::DecodeMeadeDec(reply, degrees, minutes, sign);
    if (size >= 3) nocta::DecodeCelestronAngle(data[0], data[1], data[2]);
    if (size >= 14) nocta::AddToDateTime(reply.substr(0, 14), data[0] % 3, data[1] % 30, data[2] % 70, 0);
    auto t = nocta::fuzz::MakeApp();
    nocta::ParseRMC(t->app, reply);
    // The same bytes as a receiver would send them, split at every seventh byte.
    nocta::NmeaAssembler assembler;
    for (std::size_t start = 0; start < reply.size(); start += 7) {
        if (assembler.Feed(reply.substr(start, 7), [&](const std::string& sentence) {
                if (sentence.empty() || sentence[0] != '$') std::abort();
                return nocta::ParseRMC(t->app, sentence);
            })) {
            break;
        }
    }
    return 0;
}
