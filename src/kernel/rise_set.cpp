#include "kernel/rise_set.h"

#include <cmath>

#include "kernel/angles.h"
#include "kernel/spherical.h"
#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// Sidereal hours to clock hours: the Moon lags 0.0366 of a day per day, the
// stars gain 0.0027. A negative interval has wrapped past 0 h of sidereal
// time; it is scaled as the interval it stands for (d + 24) less a day.
double Scale(const RiseSetInput& in, double d) {
    const double rate = in.moon ? 1.0366 : 0.9973;
    if (d < 0) return (d + 24) * rate - 24;
    return d * rate;
}

// Hour angle of the rising and setting point, in hours; p: polar distance,
// c: the observer's colatitude (radians).
double RisingHourAngle(const RiseSetInput& in, double p, double c) {
    const double z0 = (in.sunOrMoon ? 90.82333 : 90.57333) / kDegreesPerRadian;
    double x = std::cos(z0) - (std::cos(c) * std::cos(p)) / (std::sin(c) * std::sin(p));
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    return AngleFromCosine(x) * kDegreesPerRadian / 15;
}

// hh:mm with the minutes never shown as 60.
std::string EventClockText(double t) {
    const double whole = std::floor(t);
    double minutes = (t - whole) * 60;
    if (minutes > 59) minutes = 59;
    return FormatDigits(whole, "00") + ":" + FormatDigits(minutes, "00");
}

// A coming event's clock time folded into the day; " +" when it falls on the next day.
double NextClockTime(double t, double now, std::string& marker) {
    if (t >= 24) {
        t -= 24;
        marker = " +";
    } else if (t < 0) {
        t += 24;
    }
    if (t < now) marker = " +";
    return t;
}

void Rise(const RiseSetInput& in, double p, double c, RiseTransitSet& out) {
    const double hh = RisingHourAngle(in, p, c);
    const double now = in.clockNow;
    double riseLst = in.raHours - hh;
    if (riseLst < 0) riseLst += 24;
    std::string marker = "  ";
    double t;
    if (in.apparentAltitude >= 0) {
        t = now - Scale(in, in.siderealTime - riseLst);
        out.risePrefix = "Rose At = ";
        if (t >= 24) {
            t -= 24;
        } else if (t < 0) {
            t += 24;
            marker = " -";
        }
        if (t - now > 0.01) marker = " -";
    } else {
        t = NextClockTime(now + Scale(in, riseLst - in.siderealTime), now, marker);
        out.risePrefix = "NextRise = ";
    }
    out.riseText = EventClockText(t) + marker;
}

void Set(const RiseSetInput& in, double p, double c, RiseTransitSet& out) {
    const double hh = RisingHourAngle(in, p, c);
    const double now = in.clockNow;
    double setLst = in.raHours + hh;
    if (setLst >= 24) setLst -= 24;
    std::string marker = "  ";
    double t;
    if (in.apparentAltitude >= 0) {
        t = NextClockTime(now + Scale(in, setLst - in.siderealTime), now, marker);
        out.setPrefix = "Sets At = ";
    } else {
        t = now - Scale(in, in.siderealTime - setLst);
        if (t >= 24) {
            t -= 24;
        } else if (t < 0) {
            t += 24;
        }
        if (t > now) marker = " -";
        out.setPrefix = "Last Set = ";
    }
    out.setText = EventClockText(t) + marker;
}

void Transit(const RiseSetInput& in, RiseTransitSet& out) {
    const double now = in.clockNow;
    std::string marker = "  ";
    double d = in.raHours - in.siderealTime;
    if (d < -12)
        d += 24;
    else if (d > 12)
        d -= 24;
    d *= in.moon ? 1.0366 : 0.9973;
    out.transitPrefix = d >= 0 ? "NextTransit = " : "LastTransit = ";
    double t = now + d;
    if (t >= 24) {
        t -= 24;
        marker = " +";
    } else if (t < 0) {
        t += 24;
        marker = " -";
    }
    out.transitText = EventClockText(t) + marker;
}

}  // namespace

RiseTransitSet RiseTransitSetOf(const RiseSetInput& in) {
    RiseTransitSet out;
    const double p = kPi / 2 - in.decDegrees / kDegreesPerRadian;
    const double c = kPi / 2 - in.latitude;
    const double phi = in.latitude;

    // Circumpolar on the geometric horizon.
    bool alwaysUp, neverRises;
    if (phi >= 0) {
        alwaysUp = p < phi;
        neverRises = !alwaysUp && p > kPi - phi;
    } else {
        alwaysUp = p - phi >= kPi;
        neverRises = !alwaysUp && p + phi <= 0;
    }
    if (alwaysUp) {
        out.riseText = "Always Up";
        out.setText = "Never";
        out.risePrefix = "RiseTime = ";
    } else if (neverRises) {
        out.riseText = "Never Rises";
        out.risePrefix = "RiseTime = ";
        out.setText = "Never";
        out.transitPrefix = "   ";
    }

    if (out.riseText.empty()) Rise(in, p, c, out);
    if (out.riseText != "Never Rises") Transit(in, out);
    if (out.setText.empty()) Set(in, p, c, out);
    return out;
}

}  // namespace nocta
