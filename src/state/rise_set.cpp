#include "state/rise_set.h"

#include <cmath>

#include "state/app.h"
#include "kernel/text_numbers.h"

namespace nocta {

namespace {

constexpr double kDegPerRad = 57.29577957855229;
constexpr double kPi = 3.14159265;

bool IsSunOrMoon(const ProgramState& s) {
    return s.object.body == Body::Sun || s.object.body == Body::Moon;
}

double ClockNow(const ProgramState& s) {
    return NumericValue(s.clock.hourText) + NumericValue(s.clock.minuteText) / 60 + NumericValue(s.clock.secondText) / 3600;
}

// Sidereal hours to clock hours: the Moon lags 0.0366 of a day per day, the
// stars gain 0.0027. A negative interval has wrapped past 0 h of sidereal
// time; it is scaled as the interval it stands for (d + 24) less a day.
double Scale(const ProgramState& s, double d) {
    const double rate = s.object.body == Body::Moon ? 1.0366 : 0.9973;
    if (d < 0) return (d + 24) * rate - 24;
    return d * rate;
}

// Hour angle of the rising and setting point, in hours.
double RisingHourAngle(const ProgramState& s, double p, double c) {
    const double z0 = (IsSunOrMoon(s) ? 90.82333 : 90.57333) / kDegPerRad;
    double x = std::cos(z0) - (std::cos(c) * std::cos(p)) / (std::sin(c) * std::sin(p));
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    double h;
    if (x == 0) {
        h = kPi / 2;
    } else {
        h = std::atan(std::fabs(std::sqrt(1 - x * x) / x));
        if (x < 0) h = kPi - h;
    }
    return h * kDegPerRad / 15;
}

double RightAscensionHours(const ProgramState& s) { return s.object.position.raHours + s.object.position.raMinutes / 60; }

// hh:mm with the minutes never shown as 60.
std::string ClockText(double t) {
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

}  // namespace

void ComputeRise(ProgramState& s, double p, double c) {
    const double hh = RisingHourAngle(s, p, c);
    const double now = ClockNow(s);
    double riseLst = RightAscensionHours(s) - hh;
    if (riseLst < 0) riseLst += 24;
    std::string marker = "  ";
    double t;
    if (s.object.apparentAltitude >= 0) {
        t = now - Scale(s, s.clock.siderealTime - riseLst);
        s.object.risePrefix = "Rose At = ";
        if (t >= 24) {
            t -= 24;
        } else if (t < 0) {
            t += 24;
            marker = " -";
        }
        if (t - now > 0.01) marker = " -";
    } else {
        t = NextClockTime(now + Scale(s, riseLst - s.clock.siderealTime), now, marker);
        s.object.risePrefix = "NextRise = ";
    }
    s.object.riseText = ClockText(t) + marker;
}

void ComputeSet(ProgramState& s, double p, double c) {
    const double hh = RisingHourAngle(s, p, c);
    const double now = ClockNow(s);
    double setLst = RightAscensionHours(s) + hh;
    if (setLst >= 24) setLst -= 24;
    std::string marker = "  ";
    double t;
    if (s.object.apparentAltitude >= 0) {
        t = NextClockTime(now + Scale(s, setLst - s.clock.siderealTime), now, marker);
        s.object.setPrefix = "Sets At = ";
    } else {
        t = now - Scale(s, s.clock.siderealTime - setLst);
        if (t >= 24) {
            t -= 24;
        } else if (t < 0) {
            t += 24;
        }
        if (t > now) marker = " -";
        s.object.setPrefix = "Last Set = ";
    }
    s.object.setText = ClockText(t) + marker;
}

void ComputeTransit(ProgramState& s) {
    const double now = ClockNow(s);
    std::string marker = "  ";
    double d = RightAscensionHours(s) - s.clock.siderealTime;
    if (d < -12)
        d += 24;
    else if (d > 12)
        d -= 24;
    d *= s.object.body == Body::Moon ? 1.0366 : 0.9973;
    s.object.transitPrefix = d >= 0 ? "NextTransit = " : "LastTransit = ";
    double t = now + d;
    if (t >= 24) {
        t -= 24;
        marker = " +";
    } else if (t < 0) {
        t += 24;
        marker = " -";
    }
    s.object.transitText = ClockText(t) + marker;
}

void ComputeRiseTransitSet(App& app) {
    ProgramState& s = app.state;
    s.object.riseText.clear();
    s.object.setText.clear();
    s.object.transitText.clear();
    s.object.riseSetValid = true;

    double delta = DeclinationFromDegrees(s.object.position);
    const double p = kPi / 2 - delta / kDegPerRad;
    const double c = kPi / 2 - s.observer.latitude;
    const double phi = s.observer.latitude;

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
        s.object.riseText = "Always Up";
        s.object.setText = "Never";
        s.object.risePrefix = "RiseTime = ";
    } else if (neverRises) {
        s.object.riseText = "Never Rises";
        s.object.risePrefix = "RiseTime = ";
        s.object.setText = "Never";
        s.object.transitPrefix = "   ";
    }

    if (s.object.riseText.empty()) ComputeRise(s, p, c);
    if (s.object.riseText != "Never Rises") ComputeTransit(s);
    if (s.object.setText.empty()) ComputeSet(s, p, c);
}

}  // namespace nocta
