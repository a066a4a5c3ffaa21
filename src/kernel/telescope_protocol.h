// The telescopes' wire formats as byte strings, apart from the conversations:
// what goes out for a slew, and what the replies mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

// The current object's position as the state holds it.
struct ScopePosition {
    double raHours = 0, raMinutes = 0;
    double decDegrees = 0, decMinutes = 0;
    int decSign = 1;  // -1 marks a declination between 0 and -1 degree
};

// Positive when object.position.decDegrees >= 0 and object.position.decSign > 0.
bool DeclinationPositive(const ScopePosition& position);

// Celestron 16-bit fraction of a circle, before rounding:
// RA p = (h*60 + m) * 15 * 3 * 1.011358; Dec p = (d*60 + m) * 3 * 1.011358,
// negative declinations as the complement (21600 - minutes of arc).
double CelestronRAValue(const ScopePosition& position);
double CelestronDecValue(const ScopePosition& position);

// p rounded once (halves to even) and wrapped to 16 bits; its high byte is
// taken from the rounded value, so 8191.9998 gives 20 00 and not 1F 00.
uint16_t CelestronWord(double p);

// What a write of a slew is answered with, read before the next write goes out.
enum class ScopeReply {
    None,        // nothing is read
    SetAnswer,   // one byte: "1" taken, "0" invalid (LX200 set commands)
    SlewAnswer,  // LX200 ":MS#": "0", or a digit and a message ending in "#" (MeadeSlewAnswerOf)
};

// One write of a slew: its bytes, a pause before it, and when `byteByByte`
// each byte written alone after a pause of `pauseMs` (the hex form's pacing);
// then the reply it is answered with.
struct ScopeWrite {
    std::string bytes;
    int pauseMs = 0;
    bool byteByByte = false;
    ScopeReply reply = ScopeReply::None;
    // A SetAnswer of "0": the slew stops before the next write, with this as the reason.
    std::string invalidReason{};
};
bool operator==(const ScopeWrite& a, const ScopeWrite& b);

// Slews, as the writes in their order. Celestron's words come from
// CelestronWord of the RA and Dec values above.
// Hex form (NexStar GPS and later): after 5 ms, "R" + 4 hex + "," + 4 hex
// (upper case), each byte after 5 ms.
std::vector<ScopeWrite> CelestronHexSlew(const ScopePosition& position);
// Original NexStar 5 / 8: "?", then after 5 ms "R" + RA hi, lo, Dec hi, lo.
std::vector<ScopeWrite> CelestronFourByteSlew(const ScopePosition& position);
// Original NexStar 60 / 80 / 114 and Tasco: after 5 ms "R" + RA hi, lo, 0, Dec hi, lo, 0.
std::vector<ScopeWrite> CelestronSixByteSlew(const ScopePosition& position);
// Meade: MeadeRACommand, MeadeDecCommand, kMeadeSlew, with no pause, each
// answered (the two set answers, then the slew answer). A target the mount
// calls invalid stops the slew, so it cannot slew to its previous target.
std::vector<ScopeWrite> MeadeSlew(const ScopePosition& position);

// The LX200 answer to ":MS#" (Meade's Telescope Serial Command Protocol and the
// LX200 manuals): "0" the slew is possible; "1" object below the horizon, "2"
// below the higher limit, and on older mounts "4" above the lower limit or "3"
// it could hit the tripod, each but "3" followed by a message ending in "#".
// `reply` is what came, possibly nothing. Unread: empty, or not of this form.
enum class SlewAnswerKind { Accepted, Refused, Unread };
struct SlewAnswer {
    SlewAnswerKind kind = SlewAnswerKind::Unread;
    std::string message;  // when Refused: the mount's message, padding trimmed, or the code's meaning
};
SlewAnswer MeadeSlewAnswerOf(const std::string& reply);

// Family 4: "#:Sr HH:MM.T#", "#:Sd sDD*MM#" (minutes that would show as 60
// carry into the next unit), then "#:MS#" is sent as is.
std::string MeadeRACommand(const ScopePosition& position);
std::string MeadeDecCommand(const ScopePosition& position);
inline constexpr const char* kMeadeSlew = "#:MS#";

// Whether a slew is under way. Meade "#:D#" answers a bar string while slewing
// and a bare "#" once it is over (LX200 command set); Celestron NexStar "L"
// answers "1#" or "0#" (NexStar communication protocol). A complete reply gives
// 1 slewing or 0 not; -1 when the reply is incomplete or no answer to the question.
inline constexpr const char* kMeadeSlewingQuery = "#:D#";
inline constexpr const char* kCelestronSlewingQuery = "L";
int MeadeSlewingOf(const std::string& reply);
int CelestronSlewingOf(const std::string& reply);

// Celestron "E" reply RRRR,DDDD# -> position; false when a field is not 4 hex digits.
bool DecodeCelestronPosition(const std::string& reply, ScopePosition& position);

// Meade "#:GR#" reply: HH:MM.T# (8) or HH:MM:SS# (9); "#:GD#": sDD*MM# (7)
// or sDD*MM:SS# (10). False when the reply is not of these forms.
bool DecodeMeadeRA(const std::string& reply, double& hours, double& minutes);
bool DecodeMeadeDec(const std::string& reply, double& degrees, double& minutes, int& decSign);

// Celestron GPS pass-through: 80, 1, 176, message, 0, 0, 0, reply length.
std::string CelestronGPSQuery(int message, int replyLength);

// Signed 24-bit angle of the GPS replies: magnitude in degrees and whether
// the high bit marked it negative (180 - d for a marked value).
struct SignedAngle {
    double degrees = 0;
    bool negative = false;
};
SignedAngle DecodeCelestronAngle(unsigned char b1, unsigned char b2, unsigned char b3);

// Date-time texts: hhmmssMMDDyyyy, 14 characters.
std::string MakeDateTimeText(int hour, int minute, int second, int month, int day, int year);
std::string AddToDateTime(const std::string& text, int days, int hours, int minutes, int seconds);
std::string SubtractFromDateTime(const std::string& text, int days, int hours, int minutes, int seconds);

}  // namespace nocta
