// CPU of the Sun, Moon and planet computations and of the rise/transit/set estimate.
#include <benchmark/benchmark.h>

#include "kernel/angles.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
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
    s.observer.latitude = 40.75 / nocta::kDegreesPerRadian;
    s.observer.latitudeDegrees = 40;
    s.observer.latitudeMinutes = 45;
    s.observer.longitude = 73.98 / nocta::kDegreesPerRadian;
    s.observer.longitudeDegrees = 73;
    s.observer.longitudeMinutes = 59;
    s.clock.gmtOffset = 5;
    s.clock.realTime = false;
    s.clock.yearText = "2026";
    s.clock.monthText = "12";
    s.clock.dayText = "18";
    s.clock.hourText = "21";
    s.clock.minuteText = "30";
    s.clock.secondText = "05";
    s.clock.year = 2026, s.clock.month = 12, s.clock.day = 18, s.clock.hour = 21, s.clock.minute = 30,
    s.clock.second = 5;
    nocta::ComputeTimes(s);
    s.object.source = nocta::ObjectSource::Found;
}

// One body computed as the refresh does it: quick theory, accurate theory, distance text.
void BM_BodyComputation(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.s.object.body = static_cast<nocta::Body>(state.range(0));
    for (auto _ : state) {
        nocta::ComputeSolarSystemObject(t.app.state);
        benchmark::DoNotOptimize(t.s.object.position.raMinutes);
    }
}
BENCHMARK(BM_BodyComputation)
    ->ArgName("body")
    ->Arg(nocta::BodyNumber(nocta::Body::Sun))
    ->Arg(nocta::BodyNumber(nocta::Body::Moon))
    ->Arg(nocta::BodyNumber(nocta::Body::Saturn));

// What a refresh with the Moon selected costs in this module and the transforms it needs.
void BM_MoonPositionAltAzRiseSet(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    t.s.object.body = nocta::Body::Moon;
    for (auto _ : state) {
        nocta::ComputeSolarSystemObject(t.app.state);
        nocta::ComputeAltAz(t.s);
        nocta::ComputeRiseTransitSet(t.app.state);
        benchmark::DoNotOptimize(t.s.object.setText);
    }
}
BENCHMARK(BM_MoonPositionAltAzRiseSet);

void BM_RiseTransitSet(benchmark::State& state) {
    TestApp t;
    Prepare(t);
    nocta::ComputeBody(t.s, nocta::BodyNumber(nocta::Body::Mars));
    nocta::ComputeAltAz(t.s);
    for (auto _ : state) {
        nocta::ComputeRiseTransitSet(t.app.state);
        benchmark::DoNotOptimize(t.s.object.riseText);
    }
}
BENCHMARK(BM_RiseTransitSet);

}  // namespace

BENCHMARK_MAIN();
