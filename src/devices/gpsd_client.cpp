#include "devices/gpsd_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "state/comm_io.h"

namespace nocta {

namespace {

constexpr std::size_t kMaxLine = 65536;  // SKY reports are long; anything longer is not gpsd

}  // namespace

GpsdReading WaitForGpsdFix(CommIO& comm, int slot, int limitMs, const std::function<void(const std::string&)>& progress,
                           const std::function<void(int)>& pause, const std::function<bool(const GpsdFix&)>& accept) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto elapsedMs = [&start] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
    GpsdReading reading;
    if (comm.CommWrite(static_cast<int16_t>(slot), "?WATCH={\"enable\":true,\"json\":true};\n") < 0) {
        reading.outcome = GpsdOutcome::Failed;
        return reading;
    }
    std::string line;
    bool overlong = false;
    bool heard = false;
    int heightUntilMs = -1;  // after a fix without a height: how long a later one may take
    while (elapsedMs() < (heightUntilMs >= 0 ? std::min(heightUntilMs, limitMs) : limitMs)) {
        std::string bytes;
        int32_t count = 0;  // what is there now: a short read must not wait out the time-out
        int32_t got = comm.CommRead(static_cast<int16_t>(slot), bytes, count);
        if (got < 0) {
            reading.outcome = heightUntilMs >= 0 ? GpsdOutcome::Fix : GpsdOutcome::Failed;
            return reading;
        }
        if (got == 0) {
            pause(20);
            continue;
        }
        for (char c : bytes) {
            if (c != '\n') {
                if (line.size() < kMaxLine)
                    line += c;
                else
                    overlong = true;
                continue;
            }
            if (!overlong) {
                if (!heard && line.find("\"class\":\"VERSION\"") != std::string::npos) {
                    heard = true;
                    progress("Waiting for Valid Satellite Data Fix");
                }
                GpsdFix fix;
                if (ParseGpsdFix(line, fix)) {
                    if (heightUntilMs >= 0 && fix.ellipsoidHeightMetres) {
                        reading.ellipsoidHeightMetres = fix.ellipsoidHeightMetres;
                        return reading;
                    }
                    if (heightUntilMs < 0 && accept(fix)) {
                        reading.outcome = GpsdOutcome::Fix;
                        reading.ellipsoidHeightMetres = fix.ellipsoidHeightMetres;
                        if (fix.ellipsoidHeightMetres) return reading;
                        heightUntilMs = elapsedMs() + kGpsdHeightWaitMs;
                    }
                }
            }
            line.clear();
            overlong = false;
        }
    }
    return reading;
}

}  // namespace nocta
