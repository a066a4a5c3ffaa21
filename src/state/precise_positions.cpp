#include "state/precise_positions.h"

#include <cmath>
#include <string>

#include "kernel/ecliptic.h"
#include "kernel/horizon.h"
#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/program_state.h"
#include "state/transforms.h"

namespace nocta {

namespace {

constexpr double kPiExact = 3.14159265358979323846;
constexpr double kDegPerRad = 180.0 / kPiExact;
constexpr double kKmPerAu = 149597870.7;
constexpr double kMoonRadiusKm = 1737.4;

// Whole hours and minutes, whole degrees (no negative zero) and unsigned minutes.
Equatorial SplitPlace(double raHours, double decDegrees) {
    Equatorial p;
    raHours = std::fmod(raHours, 24.0);
    if (raHours < 0) raHours += 24;
    p.raHours = std::trunc(raHours);
    p.raMinutes = (raHours - p.raHours) * 60;
    p.decDegrees = std::trunc(decDegrees) + 0.0;
    p.decMinutes = std::fabs(decDegrees - p.decDegrees) * 60;
    p.decSign = (p.decDegrees == 0 && decDegrees < 0) ? -1 : 1;
    CarryDecMinutes(p);
    if (p.raMinutes >= 59.9999995) {  // keeps "24h 00m" from showing
        p.raMinutes = 0;
        p.raHours = p.raHours >= 23 ? 0 : p.raHours + 1;
    }
    return p;
}

void ShowPlace(ProgramState& s, const ApparentPlace& place) {
    s.object.position = SplitPlace(place.raHours, place.decDegrees);
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign < 0 && !s.object.decText.empty()) s.object.decText[0] = '-';
    s.precise.shownRa = PositionRaHours(s);
    s.precise.shownDec = PositionDecDegrees(s);
}

std::string ClockText(double localHours, const char* sameDay, std::string& marker) {
    marker = sameDay;
    if (localHours >= 24) {
        localHours -= 24;
        marker = " +";
    } else if (localHours < 0) {
        localHours += 24;
        marker = " -";
    }
    double whole = std::floor(localHours);
    double minutes = std::floor((localHours - whole) * 60);
    return FormatDigits(whole, "00") + ":" + FormatDigits(minutes, "00");
}

}  // namespace

double PositionRaHours(const ProgramState& s) { return s.object.position.raHours + s.object.position.raMinutes / 60; }
double PositionDecDegrees(const ProgramState& s) { return DeclinationFromDegrees(s.object.position); }

PreciseSite PreciseSiteOf(const ProgramState& s) {
    return {-s.observer.longitude, s.observer.latitude, s.observer.heightMetres, false};
}

const PreciseFrame& CurrentPreciseFrame(ProgramState& s) {
    PrecisePositions& p = s.precise;
    const double ut = s.clock.julianDate;
    const bool samePlace = p.frameUt >= 0 && p.frameLatitude == s.observer.latitude &&
                           p.frameLongitude == s.observer.longitude && p.frameHeight == s.observer.heightMetres;
    if (samePlace && p.frameUt == ut) return p.frame;
    if (samePlace && std::fabs(ut - p.fullFrame.ut1Jd) * 86400 <= kAdvanceFrameSeconds) {
        p.frame = AdvancePreciseFrame(p.fullFrame, ut);
    } else {
        p.fullFrame = PreciseFrameOf(ut, PreciseSiteOf(s));
        p.frame = p.fullFrame;
    }
    p.frameUt = ut;
    p.frameLatitude = s.observer.latitude;
    p.frameLongitude = s.observer.longitude;
    p.frameHeight = s.observer.heightMetres;
    return p.frame;
}

void RememberGivenPlace(ProgramState& s) {
    PrecisePositions& p = s.precise;
    if (PositionRaHours(s) == p.shownRa && PositionDecDegrees(s) == p.shownDec) return;
    p.givenRa = PositionRaHours(s);
    p.givenDec = PositionDecDegrees(s);
    p.givenEpoch = s.object.precessFromEpoch;
    p.sourceCurrent = false;
}

void RememberShownPlace(ProgramState& s) {
    s.precise.shownRa = PositionRaHours(s);
    s.precise.shownDec = PositionDecDegrees(s);
}

void RestoreGivenPlace(ProgramState& s) {
    const PrecisePositions& p = s.precise;
    s.object.position = SplitPlace(p.givenRa, p.givenDec);
    s.object.precessFromEpoch = p.givenEpoch;
}

const J2000Place& CurrentSource(ProgramState& s) {
    RememberGivenPlace(s);
    PrecisePositions& p = s.precise;
    if (!p.sourceCurrent) {
        p.source = MeanPlaceToJ2000(p.givenRa, p.givenDec, p.givenEpoch);
        p.sourceCurrent = true;
    }
    return p.source;
}

void PreciseObjectOfDate(ProgramState& s) {
    // A position other than the last one shown is a mean place of precessFromEpoch: a record,
    // an entry or a script's position. The last one shown is followed from its J2000 place.
    const J2000Place& source = CurrentSource(s);
    ShowPlace(s, StarPlace(CurrentPreciseFrame(s), source.raHours, source.decDegrees));
    s.object.precessFromEpoch = s.object.precessToEpoch;
}

void TakeApparentPlace(ProgramState& s) {
    s.precise.source = J2000OfApparentPlace(CurrentPreciseFrame(s), PositionRaHours(s), PositionDecDegrees(s));
    s.precise.sourceCurrent = true;
    s.precise.givenRa = s.precise.source.raHours;
    s.precise.givenDec = s.precise.source.decDegrees;
    s.precise.givenEpoch = 2000;
    s.precise.shownRa = PositionRaHours(s);
    s.precise.shownDec = PositionDecDegrees(s);
}

void PreciseAltAzToRaDec(ProgramState& s, const ObservedAltAz& observed) {
    double altitude = observed.altitudeDegrees + observed.altitudeMinutes / 60;
    if (altitude == 0) altitude = 1.0 / 120;
    s.object.apparentAltitude = altitude;
    s.object.altitudeMinutes = observed.altitudeMinutes;
    s.object.azimuth = observed.azimuthDegrees + observed.azimuthMinutes / 60;
    s.object.azimuthMinutes = observed.azimuthMinutes;
    s.object.refraction = RefractionOfApparentAltitude(altitude);
    s.object.trueAltitude = altitude - s.object.refraction / 60;
    ShowPlace(s, PlaceOfHorizontal(CurrentPreciseFrame(s), s.object.azimuth, s.object.trueAltitude));
    TakeApparentPlace(s);
}

void PreciseMeanPlaceOfEpoch(ProgramState& s, double epoch) {
    const J2000Place& source = CurrentSource(s);
    J2000Place mean = J2000ToMeanPlace(source.raHours, source.decDegrees, epoch);
    s.object.position = SplitPlace(mean.raHours, mean.decDegrees);
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign < 0 && !s.object.decText.empty()) s.object.decText[0] = '-';
}

void PreciseBodyOfDate(ProgramState& s) {
    ApparentPlace place =
        BodyPlace(CurrentPreciseFrame(s), s.object.body, &s.precise.tracks[static_cast<std::size_t>(s.object.body)]);
    ShowPlace(s, place);
    if (s.object.body == Body::Moon) {
        double km = place.distanceAu * kKmPerAu;
        s.object.moonDistanceKm = static_cast<float>(km);
        s.object.moonDiameterArcmin = static_cast<float>(2 * std::asin(kMoonRadiusKm / km) * kDegPerRad * 60);
    } else {
        s.object.planetDistanceAu = place.distanceAu;
    }
    s.object.precessFromEpoch = 2000;
    s.object.precessToEpoch = s.clock.epochOfDate;
}

void PreciseAltAz(ProgramState& s) {
    PreciseHorizontal h = PreciseHorizontalOf(CurrentPreciseFrame(s), s.object.position);
    StoreAltAz(s, h.apparentAltitude, h.trueAltitude, h.refraction, h.azimuth);
}

Equatorial PreciseShownPlace(const PreciseFrame& frame, const Equatorial& meanPlace, double epoch) {
    const J2000Place source =
        MeanPlaceToJ2000(meanPlace.raHours + meanPlace.raMinutes / 60, DeclinationFromDegrees(meanPlace), epoch);
    const ApparentPlace place = StarPlace(frame, source.raHours, source.decDegrees);
    return SplitPlace(place.raHours, place.decDegrees);
}

PreciseHorizontal PreciseHorizontalOf(const PreciseFrame& frame, const Equatorial& shown) {
    ApparentPlace place;
    place.raHours = shown.raHours + shown.raMinutes / 60;
    place.decDegrees = DeclinationFromDegrees(shown);
    return HorizontalOfPlace(frame, place);
}

void PreciseRiseTransitSetTexts(ProgramState& s) {
    const double now = s.clock.julianDate;
    PrecisePositions& p = s.precise;
    const Body body = s.object.body;
    const bool star = body < Body::Sun || body > Body::Pluto;
    const double ra = star ? p.source.raHours : 0, dec = star ? p.source.decDegrees : 0;
    const double day = body == Body::Moon ? 1.1 : 1.0;
    if (p.riseBody != body || p.riseRa != ra || p.riseDec != dec || p.riseLatitude != s.observer.latitude ||
        p.riseLongitude != s.observer.longitude || now < p.riseFrom || now > p.riseUntil) {
        const PreciseSite site = PreciseSiteOf(s);
        const Body which = star ? Body::None : body;
        p.riseNext = PreciseRiseTransitSet(now, site, which, ra, dec, std::nullopt, &p.riseTrack);
        p.riseLast = PreciseRiseTransitSet(now - day, site, which, ra, dec, std::nullopt, &p.riseTrack);
        p.riseFrom = now;
        p.riseUntil = now + 0.5;
        for (const auto& event : {p.riseNext.rise, p.riseNext.transit, p.riseNext.set})
            if (event && *event < p.riseUntil) p.riseUntil = *event;
        p.riseBody = body;
        p.riseRa = ra;
        p.riseDec = dec;
        p.riseLatitude = s.observer.latitude;
        p.riseLongitude = s.observer.longitude;
    }
    const double clockNow = s.clock.hour + s.clock.minute / 60 + s.clock.second / 3600;
    auto local = [&](double jd) { return clockNow + (jd - now) * 24; };
    const bool up = s.object.apparentAltitude >= 0;
    const PreciseRiseSet& next = p.riseNext;
    const PreciseRiseSet& last = p.riseLast;
    std::string marker;
    s.object.riseSetValid = true;
    if (next.circumpolar || next.neverRises) {
        s.object.risePrefix = "RiseTime = ";
        s.object.riseText = next.circumpolar ? "Always Up" : "Never Rises";
        s.object.setText = "Never";
    } else {
        // Up now: the last rise and the coming set; down: the coming rise and the last set.
        const double none = std::nan("");
        double rise = (up ? last.rise : next.rise).value_or(none);
        double set = (up ? next.set : last.set).value_or(none);
        if (up && rise > now) rise = none;
        if (!up && set > now) set = none;
        s.object.risePrefix = up ? "Rose At = " : "NextRise = ";
        s.object.setPrefix = up ? "Sets At = " : "Last Set = ";
        s.object.riseText = std::isnan(rise) ? "--:--  " : ClockText(local(rise), "  ", marker) + marker;
        s.object.setText = std::isnan(set) ? "--:--  " : ClockText(local(set), "  ", marker) + marker;
    }
    if (next.neverRises) {
        s.object.transitPrefix = "   ";
        s.object.transitText.clear();
        return;
    }
    // The nearer of the last and the coming transit.
    std::optional<double> transit = next.transit;
    if (last.transit && *last.transit <= now && (!transit || now - *last.transit < *transit - now))
        transit = last.transit;
    if (transit) {
        s.object.transitPrefix = *transit >= now ? "NextTransit = " : "LastTransit = ";
        s.object.transitText = ClockText(local(*transit), "  ", marker) + marker;
    }
}

}  // namespace nocta
