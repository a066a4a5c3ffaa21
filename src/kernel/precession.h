// Precession of a right ascension and declination between two epochs.
#pragma once

#include "kernel/equatorial.h"

namespace nocta {

struct PrecessedPosition {
    double raHours = 0, raMinutes = 0;      // whole hours 0..23 and minutes
    double decDegrees = 0, decMinutes = 0;  // whole degrees (no negative zero) and unsigned minutes
    bool southOfZero = false;               // declination between 0 and -1 degree (its degrees read 0)
};

// Right ascension (decimal hours) and declination (decimal degrees) at epoch
// `from` -> the position at epoch `to` (years). First-order annual rates m, n
// (arcsec/year, Newcomb's expressions in centuries T from 1900) taken at the
// mean epoch and applied over the whole interval; about an arcminute over a
// century away from the poles.
PrecessedPosition Precess(double raHours, double decDegrees, double from, double to);

// A position in whole hours and minutes, whole degrees, minutes and sign flag
// at epoch `from` -> the same at `to` by Precess (the declination read with its
// sign flag); unchanged when the epochs are equal.
Equatorial PrecessPosition(const Equatorial& position, double from, double to);

}  // namespace nocta
