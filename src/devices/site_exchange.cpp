#include "devices/site_exchange.h"

#include <cstdint>

#include "state/comm_io.h"

namespace nocta {

namespace {

const std::string kNoResponse = "No scope response yet. Verify Connection.\n\r";

enum class Reply { Ok, Invalid, Failed, Silent };

struct MeadeStep {
    const char* query;
    const char* status;
    int count;
    const char* invalidMessage;  // nullptr: the step never judges the "#"
};

// One Meade query until its reply has a length the step accepts.
Reply AskMeade(const ScopeLink& link, const MeadeStep& step, std::string& reply) {
    for (const AnswerDeadline deadline(link);;) {
        if (deadline.Passed()) {
            link.Close();
            return Reply::Silent;
        }
        link.Pause(5);
        if (link.comm.CommWrite(link.slot, step.query) != 5) {
            link.Close();
            return Reply::Failed;
        }
        link.Report(step.status);
        link.Pause(50);
        int32_t count = step.count;
        int32_t got = link.comm.CommRead(link.slot, reply, count);
        if (got <= 0) continue;  // nothing yet (or a port gone: the next write tells)
        std::string query = step.query;
        if (query == "#:Gg#") {
            if (got >= 7) return Reply::Ok;
        } else if (query == "#:GG#") {
            // A 6-byte offset that is still arriving when 4 bytes are in.
            if (got == 4 && reply[3] == '.' && !ReadRest(link, reply, 2)) continue;
            got = static_cast<int32_t>(reply.size());
            if (got == 4 || got == 6)
                return reply[static_cast<std::size_t>(got - 1)] == '#' ? Reply::Ok : Reply::Invalid;
        } else if (got == step.count) {
            return reply[static_cast<std::size_t>(got - 1)] == '#' ? Reply::Ok : Reply::Invalid;
        }
    }
}

// Celestron GPS pass-through query: the data bytes, or an ending (port closed).
ExchangeOutcome AskCelestron(const ScopeLink& link, int message, int length, std::string& data, std::string& why) {
    std::string frame = CelestronGPSQuery(message, length);
    for (const AnswerDeadline deadline(link);;) {
        if (deadline.Passed()) {
            link.Close();
            return ExchangeOutcome::NoAnswer;
        }
        link.comm.CommFlush(link.slot);
        for (char c : frame) {
            link.Pause(5);
            if (link.comm.CommWrite(link.slot, std::string(1, c)) != 1) {
                link.Close();
                return ExchangeOutcome::WriteFailed;
            }
        }
        link.Pause(100);
        std::string reply;
        int32_t count = 16;
        if (link.comm.CommRead(link.slot, reply, count) <= 0) continue;
        if (static_cast<int>(reply.size()) < length + 1 || reply[static_cast<std::size_t>(length)] != '#') {
            link.Close();
            why = "Invalid Scope Response";
            return ExchangeOutcome::Refused;
        }
        data = reply.substr(0, static_cast<std::size_t>(length));
        return ExchangeOutcome::Done;
    }
}

int Byte(const std::string& text, std::size_t i) { return static_cast<int>(static_cast<unsigned char>(text[i])); }

SignedAngle Angle(const std::string& d) {
    return DecodeCelestronAngle(static_cast<unsigned char>(d[0]), static_cast<unsigned char>(d[1]),
                                static_cast<unsigned char>(d[2]));
}

enum class Sent { Accepted, Refused, Failed, Silent };

// One upload command until the telescope answers; its first byte is "1" when taken.
Sent SendMeade(const ScopeLink& link, const std::string& command, const char* statusOnReply, std::string& reply) {
    for (const AnswerDeadline deadline(link);;) {
        if (deadline.Passed()) {
            link.Close();
            return Sent::Silent;
        }
        link.Pause(5);
        if (link.comm.CommWrite(link.slot, command) != static_cast<int32_t>(command.size())) {
            link.Close();
            return Sent::Failed;
        }
        link.Pause(100);
        int32_t count = 1;
        if (link.comm.CommRead(link.slot, reply, count) <= 0) continue;
        if (statusOnReply != nullptr) link.Report(statusOnReply);
        return reply[0] == '1' ? Sent::Accepted : Sent::Refused;
    }
}

}  // namespace

MeadeSiteReplies ReadMeadeSite(const ScopeLink& link, const std::function<bool()>& withTime) {
    MeadeSiteReplies out;
    link.comm.CommFlush(link.slot);
    link.Report(kNoResponse);

    Reply r = AskMeade(link, {"#:Gg#", "Waiting for Scope Longitude.", 8, nullptr}, out.longitude);
    if (r == Reply::Failed) return {ExchangeOutcome::WriteFailed, {}, {}, {}, {}, {}, {}};
    if (r == Reply::Silent) return {ExchangeOutcome::NoAnswer, {}, {}, {}, {}, {}, {}};
    const MeadeStep steps[] = {
        {"#:Gt#", "Waiting for Scope Latitude.", 7, "Invalid Scope Response to Latitude Query"},
        {"#:GC#", "Waiting for Scope Calendar Date.", 9, "Invalid Scope Response to Date Query"},
        {"#:GG#", "Waiting for Scope GMT Offset.", 4, "Invalid Scope Response to GMT Offset Query"},
        {"#:GL#", "Waiting for Scope Time.", 9, "Invalid Scope Response to Time Query"},
    };
    std::string* replies[] = {&out.latitude, &out.date, &out.offset, &out.time};
    for (int i = 0; i < 4; ++i) {
        if (i == 1) {
            out.timeAsked = withTime();
            if (!out.timeAsked) break;
        }
        r = AskMeade(link, steps[i], *replies[i]);
        if (r == Reply::Failed) return {ExchangeOutcome::WriteFailed, {}, {}, {}, {}, {}, {}};
        if (r == Reply::Silent) return {ExchangeOutcome::NoAnswer, {}, {}, {}, {}, {}, {}};
        if (r == Reply::Invalid) {
            link.Close();
            return {ExchangeOutcome::Refused, steps[i].invalidMessage, {}, {}, {}, {}, {}};
        }
    }
    out.outcome = ExchangeOutcome::Done;
    return out;
}

ExchangeOutcome WaitForCelestronGpsLink(const ScopeLink& link, std::string& message) {
    std::string data;
    for (;;) {
        ExchangeOutcome asked = AskCelestron(link, 55, 1, data, message);
        if (asked != ExchangeOutcome::Done) return asked;
        if (Byte(data, 0) == 1) return ExchangeOutcome::Done;
        link.Report("Waiting for scope to achieve GPS link");
        link.Pause(500);
    }
}

CelestronGpsTime ReadCelestronGpsTime(const ScopeLink& link) {
    CelestronGpsTime out;
    link.Report("Waiting for scope to obtain valid time from GPS");
    std::string data, date, year, time;
    for (;;) {
        out.outcome = AskCelestron(link, 54, 1, data, out.message);
        if (out.outcome != ExchangeOutcome::Done) return out;
        if (Byte(data, 0) == 1) break;
        link.Pause(500);
    }
    link.Report("Waiting for response to Date Query");
    if ((out.outcome = AskCelestron(link, 3, 2, date, out.message)) != ExchangeOutcome::Done) return out;
    link.Report("Waiting for response to Year Query");
    if ((out.outcome = AskCelestron(link, 4, 2, year, out.message)) != ExchangeOutcome::Done) return out;
    link.Report("Waiting for response to Time Query");
    if ((out.outcome = AskCelestron(link, 51, 3, time, out.message)) != ExchangeOutcome::Done) return out;
    out.year = Byte(year, 0) * 256 + Byte(year, 1);
    out.month = Byte(date, 0);
    out.day = Byte(date, 1);
    out.hour = Byte(time, 0);
    out.minute = Byte(time, 1);
    out.second = Byte(time, 2);
    return out;
}

CelestronGpsPlace ReadCelestronGpsPlace(const ScopeLink& link) {
    CelestronGpsPlace out;
    std::string latitude, longitude;
    link.Report("Waiting for response to Latitude Query");
    if ((out.outcome = AskCelestron(link, 1, 3, latitude, out.message)) != ExchangeOutcome::Done) return out;
    link.Report("Waiting for response to Longitude Query");
    if ((out.outcome = AskCelestron(link, 2, 3, longitude, out.message)) != ExchangeOutcome::Done) return out;
    out.latitude = Angle(latitude);
    out.longitude = Angle(longitude);
    return out;
}

MeadeUploadResult UploadMeadeSite(const ScopeLink& link, const MeadeSiteUpload& upload) {
    link.comm.CommFlush(link.slot);
    link.Report(kNoResponse);
    std::string reply;
    auto fail = [&link, &reply](Sent sent, UploadStep step, const std::string& what) {
        if (sent == Sent::Failed) return MeadeUploadResult{ExchangeOutcome::WriteFailed, step, ""};
        if (sent == Sent::Silent) return MeadeUploadResult{ExchangeOutcome::NoAnswer, step, ""};
        link.Close();
        return MeadeUploadResult{ExchangeOutcome::Refused, step, what + reply};
    };

    Sent sent = SendMeade(link, upload.longitude, "Waiting for Scope Response to Longitude.", reply);
    if (sent != Sent::Accepted) return fail(sent, UploadStep::Longitude, "Invalid Scope Response to Set Longitude=");

    link.Report("Waiting for Scope Response to Latitude.");
    sent = SendMeade(link, upload.latitude, nullptr, reply);
    if (sent != Sent::Accepted) return fail(sent, UploadStep::Latitude, "Invalid Scope Response to Set Latitude= ");

    link.Report("Waiting for Scope Response to GMT Offset.");
    sent = SendMeade(link, upload.offset, nullptr, reply);
    if (sent == Sent::Refused) sent = SendMeade(link, upload.offsetWhole, nullptr, reply);
    if (sent != Sent::Accepted) return fail(sent, UploadStep::Offset, "Invalid Scope Response to Set GMT Offset= ");

    link.Pause(100);
    link.Report("Waiting for Scope Response to Date Upload");
    sent = SendMeade(link, upload.date(), nullptr, reply);
    if (sent != Sent::Accepted) return fail(sent, UploadStep::Date, "Invalid Scope Response to Date Upload= ");

    link.Pause(500);
    link.comm.CommFlush(link.slot);  // the rest of the date reply
    link.Report("Waiting for Scope Response to Time Upload.");
    sent = SendMeade(link, upload.time(), nullptr, reply);
    if (sent != Sent::Accepted) return fail(sent, UploadStep::Time, "Invalid Scope Response to Time Upload= ");
    return {ExchangeOutcome::Done, UploadStep::Time, ""};
}

}  // namespace nocta
