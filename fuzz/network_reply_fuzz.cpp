// What network peers send: INDI's XML stream fed in pieces, gpsd's JSON
// reports and the RMC sentence made of a fix, the address forms.
#include <cstdint>
#include <string>

#include "actions/gps.h"
#include "devices/gpsd_client.h"
#include "devices/indi_client.h"
#include "fuzz_app.h"
#include "kernel/nmea.h"
#include "platform/posix/tcp_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::map<std::string, nocta::IndiProperty>> devices;
    std::map<std::string, std::string> messages;
    nocta::IndiParser parser;
    for (std::size_t start = 0; start < bytes.size(); start += 13)
        parser.Feed(bytes.substr(start, 13), devices, &messages);

    nocta::GpsdFix fix;
    if (nocta::ParseGpsdFix(bytes, fix)) {
        std::string rmc = nocta::RmcFromGpsdFix(fix);
        if (rmc.compare(0, 7, "$GPRMC,") != 0) std::abort();
        auto t = nocta::fuzz::MakeApp();
        nocta::ParseRMC(t->app, rmc);
    }
    nocta::GpsdTcpAddress(bytes);
    nocta::IndiTcpAddress(bytes);
    nocta::NetworkAddress address;
    nocta::ParseNetworkAddress(bytes, "tcp://", address);
    return 0;
}
