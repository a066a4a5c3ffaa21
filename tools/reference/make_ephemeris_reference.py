#!/usr/bin/python3
"""Writes tests/data/ephemeris/reference.csv: positions, distances and rise,
transit and set times of the Sun, the Moon and the planets from PyEphem
(Debian's python3-ephem, libastro's full VSOP87 / ELP theories) for a fixed
set of instants from 1980 to 2199 and three observers.

Run once with /usr/bin/python3 tools/reference/make_ephemeris_reference.py;
the output is committed. The instants come from a seeded generator, so a rerun
with the same PyEphem version rewrites the same file.

Columns (local time is the observer's clock; UT = local + gmt_offset hours):
  year,month,day,hour,minute      local date and time of the instant (second 0)
  lat_deg,lat_min,lon_deg,lon_min observer: signed whole degrees (north, west
                                  positive) and unsigned minutes
  gmt_offset                      hours added to local time to give UT
  body                            0 Sun .. 9 Pluto (3 Moon)
  epoch                           the epoch of date: local year, +1 after June
  ra_h,dec_deg                    planets and Sun: geometric geocentric place
                                  (astrometric, light time included) precessed
                                  to `epoch`; Moon: apparent topocentric place
  dist_au                         geocentric distance (the Moon's too)
  alt_deg                         geometric altitude of the centre (no refraction)
  rise_prev,rise_next,set_prev,set_next,transit_prev,transit_next
                                  event times as local clock hours plus the day
                                  offset from the local date, "h.hhhhh@d";
                                  "always" / "never" for a circumpolar body
Rising and setting are the moments the centre crosses -0.57333 deg (planets)
or -0.82333 deg (Sun, Moon) of geometric altitude, without refraction: the
points the program itself aims at. The Moon's altitude is topocentric.
"""
import math
import os
import random

import ephem

OBSERVERS = [
    # name, latitude (deg, min, north +), longitude (deg, min, west +), gmt offset (h)
    ("north", 40, 45, 73, 59, 5),
    ("south", -33, 55, -18, 25, -2),
    ("far-north", 59, 55, -10, 45, -1),
]
BODIES = [ephem.Sun, ephem.Mercury, ephem.Venus, ephem.Moon, ephem.Mars, ephem.Jupiter,
          ephem.Saturn, ephem.Uranus, ephem.Neptune, ephem.Pluto]
KM_PER_AU = 149597870.7


def signed(deg, minutes):
    return deg - minutes / 60 if deg < 0 else deg + minutes / 60


def instants():
    rng = random.Random(20240611)
    out = []
    for k in range(40):
        # Spread over 1980-2199, plus a few around 2100 March 1 (the dropped leap day).
        year = 1980 + (k * 219) // 39
        out.append((year, rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23), rng.randint(0, 59)))
    out += [(2100, 3, 1, 12, 0), (2100, 2, 28, 20, 30), (2101, 1, 15, 3, 45), (1980, 1, 1, 0, 0)]
    return out


def local_event(when, ut0_local_midnight, offset):
    """Event (ephem.Date, UT) -> 'local hours@day offset' against the local date."""
    local_days = float(when) - offset / 24.0 - ut0_local_midnight
    day = math.floor(local_days)
    return "%.5f@%d" % ((local_days - day) * 24.0, day)


def events(obs, body, offset, local_midnight):
    result = []
    for name in ("previous_rising", "next_rising", "previous_setting", "next_setting"):
        try:
            result.append(local_event(getattr(obs, name)(body, use_center=True), local_midnight, offset))
        except ephem.AlwaysUpError:
            result.append("always")
        except ephem.NeverUpError:
            result.append("never")
    for name in ("previous_transit", "next_transit"):
        result.append(local_event(getattr(obs, name)(body), local_midnight, offset))
    return result


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "tests", "data", "ephemeris", "reference.csv")
    lines = ["year,month,day,hour,minute,lat_deg,lat_min,lon_deg,lon_min,gmt_offset,body,epoch,"
             "ra_h,dec_deg,dist_au,alt_deg,rise_prev,rise_next,set_prev,set_next,transit_prev,transit_next"]
    for (year, month, day, hour, minute) in instants():
        for (_, lat_d, lat_m, lon_d, lon_m, offset) in OBSERVERS:
            epoch = year + (1 if month > 6 else 0)
            local_midnight = float(ephem.Date((year, month, day, 0, 0, 0)))
            ut = ephem.Date(local_midnight + (hour + minute / 60.0 + offset) / 24.0)
            obs = ephem.Observer()
            obs.lat = str(signed(lat_d, lat_m))
            obs.lon = str(-signed(lon_d, lon_m))  # ephem: east positive
            obs.elevation = 0
            obs.pressure = 0
            obs.date = ut
            for number, make in enumerate(BODIES):
                body = make()
                body.compute(ut, epoch=ephem.Date((epoch, 1, 1)))
                ra, dec = body.a_ra, body.a_dec
                dist = body.earth_distance  # geocentric (a topocentric compute gives the observer's)
                if number == 3:
                    body.compute(obs)
                    ra, dec = body.ra, body.dec
                body.compute(obs)
                alt = math.degrees(body.alt)
                obs.horizon = "-0.82333" if number in (0, 3) else "-0.57333"
                ev = events(obs, body, offset, local_midnight)
                obs.date = ut
                lines.append(",".join(
                    [str(v) for v in (year, month, day, hour, minute, lat_d, lat_m, lon_d, lon_m, offset,
                                      number, epoch)] +
                    ["%.6f" % (math.degrees(ra) / 15), "%.5f" % math.degrees(dec), "%.7f" % dist,
                     "%.3f" % alt] + ev))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", path, len(lines) - 1, "rows")


if __name__ == "__main__":
    main()
