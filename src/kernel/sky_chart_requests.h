// What goes to the planetarium programs and what comes back, as text: KStars's
// D-Bus calls and the form requests of Stellarium's Remote Control plugin, and
// the parsing of their answers (XML elements, JSON values, unit vectors).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nocta {

// The chart the observer asks for.
struct ChartPointing {
    double raHours = 0, decDegrees = 0;            // mean equator and equinox of date
    double raJ2000Hours = 0, decJ2000Degrees = 0;  // the same place referred to J2000.0
    double latitudeDegrees = 0;                    // north positive
    double longitudeDegrees = 0;                   // east positive
    double julianDayUt = 0;                        // the displayed date and time, UT
    double zoneHours = 0;                          // local standard time minus UT
    double fieldDegrees = 0;
    std::string placeName;
};

using BusArgument = std::variant<bool, int32_t, double, std::string>;
struct BusCall {
    std::string method;
    std::vector<BusArgument> arguments;
    bool operator==(const BusCall&) const = default;
};

inline constexpr const char* kKStarsService = "org.kde.kstars";
inline constexpr const char* kKStarsPath = "/KStars";
inline constexpr const char* kKStarsInterface = "org.kde.kstars";

// KStars's place: setGPSLocation(longitude east, latitude, elevation 0, standard zone hours).
BusCall KStarsPlaceCall(const ChartPointing& p);
// KStars's clock: setLocalTime of the UT instant shifted by `offsetHours`, the zone KStars
// applies at the place (its own daylight rule), to the nearest second.
BusCall KStarsTimeCall(double julianDayUt, double offsetHours);
// Centre, tracking and field: equatorial coordinates first (KStars 3.6 loses a centre given
// in horizontal mode), setRaDec with the position of date (hours, degrees; its J2000
// counterpart leaves the centre undefined), setTracking to keep it there while the clock
// runs, setApproxFOV with the width in degrees.
std::vector<BusCall> KStarsViewCalls(const ChartPointing& p);

// A form request (POST) to the Remote Control plugin.
struct FormRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
    // application/x-www-form-urlencoded
    std::string Body() const;
    bool operator==(const FormRequest&) const = default;
};
inline constexpr int kStellariumPort = 8090;

// Place (degrees, east positive), the equatorial mount (so the chart stays on the object while
// the clock runs), time (Julian day UT), centre (a J2000 unit vector; Stellarium's own frame
// for positions) and field (degrees), in that order.
std::vector<FormRequest> StellariumRequests(const ChartPointing& p);
// The same chart as a startup script for a Stellarium that is not running yet.
std::string StellariumStartScript(const ChartPointing& p);

// Percent-encoding of a form value (RFC 3986 unreserved characters kept).
std::string FormEncode(const std::string& text);

// Unit vector <-> right ascension (hours) and declination (degrees).
std::string UnitVectorText(double raHours, double decDegrees);
struct RaDec {
    double raHours = 0, decDegrees = 0;
};
// "[x, y, z]" -> direction; nullopt when not three finite numbers of nonzero length.
std::optional<RaDec> RaDecOfVectorText(const std::string& text);

// The text of the first element <tag>...</tag> (entities &quot; &amp; &lt; &gt; &apos; decoded).
std::optional<std::string> XmlElementText(const std::string& xml, const std::string& tag);
// A value of a JSON document by its path of object keys: a string's text, or a number, true,
// false or null as written. nullopt when the path is absent or the text is no JSON.
std::optional<std::string> JsonValueAt(const std::string& json, const std::vector<std::string>& path);
// A number text in the C locale; nullopt when it is not one.
std::optional<double> NumberOfText(const std::string& text);
// A value of an INI file: key in [group].
std::optional<std::string> IniValue(const std::string& ini, const std::string& group, const std::string& key);

struct CalendarInstant {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// Julian day -> Gregorian calendar date and time rounded to the second (Meeus, Astronomical
// Algorithms, ch. 7), and back.
CalendarInstant CalendarOfJulianDay(double julianDay);
double JulianDayOfCalendar(const CalendarInstant& c);

}  // namespace nocta
