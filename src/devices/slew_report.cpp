#include "devices/slew_report.h"

#include <cstdint>
#include <string>

#include "kernel/telescope_protocol.h"
#include "state/comm_io.h"

namespace nocta {

SlewReport AskSerialSlewing(const ScopeLink& link, const SlewQuestion& question) {
    const std::string query = question.query;
    link.comm.CommFlush(link.slot);
    if (link.comm.CommWrite(link.slot, query) != static_cast<int32_t>(query.size())) return SlewReport::Unknown;
    std::string reply;
    // Byte by byte up to the "#": a reply read in one piece of its longest length would wait out the time-out.
    while (reply.size() < 64 && reply.find('#') == std::string::npos) {
        const std::size_t before = reply.size();
        if (!ReadRest(link, reply, 1, 300) || reply.size() == before) break;
    }
    const int slewing = question.slewingOf(reply);
    if (slewing < 0) return SlewReport::Unknown;
    return slewing ? SlewReport::Slewing : SlewReport::NotSlewing;
}

}  // namespace nocta
