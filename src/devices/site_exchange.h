// Place and time between the program and a GoTo telescope, over an open port:
// the Meade site queries (#:Gg# #:Gt# #:GC# #:GG# #:GL#), the Celestron GPS
// pass-through queries (link, time valid, date, year, time, latitude,
// longitude) and the Meade site upload (#:Sg #:St #:SG #:SC #:SL).
// On a failure the conversation closes the port and says why; on success the
// port stays open for the caller's next step.
#pragma once

#include <functional>
#include <string>

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

enum class ExchangeOutcome {
    Done,
    WriteFailed,  // the port took no bytes: closed, nothing said yet
    Refused,      // the telescope answered wrongly: closed, `message` says so
    NoAnswer,     // no usable answer within comm.timeouts.answerWaitMs: closed
};

// The Meade site replies as the telescope sent them.
struct MeadeSiteReplies {
    ExchangeOutcome outcome = ExchangeOutcome::Refused;
    std::string message;
    std::string longitude, latitude;  // "sDDD*MM#" or "DDD*MM#", "sDD*MM#"
    std::string date, offset, time;   // "MM/DD/YY#", "sHH#" or "sHH.H#", "HH:MM:SS#" (when asked)
    bool timeAsked = false;
};

// `withTime` is asked once the place has come: window events run during the
// conversation and may change the answer.
MeadeSiteReplies ReadMeadeSite(const ScopeLink& link, const std::function<bool()>& withTime);

// Celestron GPS time in UT, read once the GPS has a link and a valid time.
struct CelestronGpsTime {
    ExchangeOutcome outcome = ExchangeOutcome::Refused;
    std::string message;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct CelestronGpsPlace {
    ExchangeOutcome outcome = ExchangeOutcome::Refused;
    std::string message;
    SignedAngle latitude;   // north positive
    SignedAngle longitude;  // as the GPS sends it: east positive
};

// Asks until the telescope's GPS reports a link.
ExchangeOutcome WaitForCelestronGpsLink(const ScopeLink& link, std::string& message);
CelestronGpsTime ReadCelestronGpsTime(const ScopeLink& link);
CelestronGpsPlace ReadCelestronGpsPlace(const ScopeLink& link);

// The Meade upload commands. The date and time commands are built when they
// are sent: the clock the program shows moves on during the conversation.
struct MeadeSiteUpload {
    std::string longitude, latitude;
    std::string offset, offsetWhole;  // "#:SG+05.0#", and "#:SG+05#" for telescopes refusing the first
    std::function<std::string()> date, time;
};

enum class UploadStep { Longitude, Latitude, Offset, Date, Time };

struct MeadeUploadResult {
    ExchangeOutcome outcome = ExchangeOutcome::Refused;
    UploadStep step = UploadStep::Longitude;  // the command that failed
    std::string message;
};

MeadeUploadResult UploadMeadeSite(const ScopeLink& link, const MeadeSiteUpload& upload);

}  // namespace nocta
