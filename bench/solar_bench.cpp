// CPU of the Sun, Moon and planet computations and of the rise/transit/set estimate.
#include <benchmark/benchmark.h>

#include "state/clock.h"
#include "state/rise_set.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "support/fake_platform.h"

namespace {

using nocta::testing::TestApp;

void Prepare(TestApp& t) {
    nocta::ProgramState& s = t.s;
    nocta::FillCalendarTables(s);
    nocta::FillSolarSystemTables(s);
    s.ObserverLatitude = 40.75 / 57.29577957855229;
    s.LatitudeDegrees = 40;
    s.LatitudeMinutes = 45;
    s.ObserverLongitude = 73.98 / 57.29577957855229;
    s.LongitudeDegrees = 73;
    s.LongitudeMinutes = 59;
    s.GMTOffset = 5;
    s.RealTimeMode = false;
    s.YearText = "2026";
    s.MonthText = "12";
    s.DayText = "18";
    s.HourText = "21";
    s.MinuteText = "30";
    s.SecondText = "05";
    s.Year = 2026, s.Month = 12, s.Day = 18, s.Hour = 21, s.Minute = 30, s.Second = 5;
    nocta::ComputeTimes(s);
    s.ObjectStatus = nocta::ObjectSource::Found;
}

// One body computed as the refresh does it: quick theory, accurate theory, distance text.
void BM_BodyComputation(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.s.CurrentObjectKind = static_cast<nocta::Body>(state.range(0));
    for (auto _ : state) {
        nocta::ComputeSolarSystemObject(t.app);
        benchmark::DoNotOptimize(t.s.RAMinutes);
    }
}
BENCHMARK(BM_BodyComputation)->ArgName("body")->Arg(nocta::BodyNumber(nocta::Body::Sun))->Arg(nocta::BodyNumber(nocta::Body::Moon))->Arg(nocta::BodyNumber(nocta::Body::Saturn));

// What a refresh with the Moon selected costs in this module and the transforms it needs.
void BM_MoonPositionAltAzRiseSet(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.s.CurrentObjectKind = nocta::Body::Moon;
    for (auto _ : state) {
        nocta::ComputeSolarSystemObject(t.app);
        nocta::ComputeAltAz(t.s);
        nocta::ComputeRiseTransitSet(t.app);
        benchmark::DoNotOptimize(t.s.SetText);
    }
}
BENCHMARK(BM_MoonPositionAltAzRiseSet);

void BM_RiseTransitSet(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    nocta::ComputeBody(t.s, nocta::BodyNumber(nocta::Body::Mars));
    nocta::ComputeAltAz(t.s);
    for (auto _ : state) {
        nocta::ComputeRiseTransitSet(t.app);
        benchmark::DoNotOptimize(t.s.RiseText);
    }
}
BENCHMARK(BM_RiseTransitSet);

}  // namespace

BENCHMARK_MAIN();
