#!/usr/bin/python3
"""Instants around sunrise and sunset when the Sun's centre stands at a chosen
geometric (unrefracted) altitude, for the Sun-limit table test
(tests/telescope/sun_safety_test.cpp). PyEphem (Debian 12 package
python3-ephem) is independent of the program's solar theory.

Prints one C++ table row per instant: what it is, latitude (degrees, north
positive), longitude (degrees, west positive), UT date and time (rounded to the
second), the altitude aimed at.
"""
import ephem

PLACES = [
    # name, latitude, longitude (east positive), date searched from (UT)
    ("Quito", "-0:13.2", "-78:30.75", "2026/3/20 00:00"),
    ("Oulu", "65:0.7", "25:27.9", "2026/6/10 00:00"),
]
ALTITUDES = ["-0.45", "-0.70", "-0.95"]  # above the old limit; in the band it missed; down

for name, lat, lon, start in PLACES:
    for event in ("rising", "setting"):
        for altitude in ALTITUDES:
            o = ephem.Observer()
            o.lat, o.lon, o.elevation = lat, lon, 0
            o.pressure = 0  # geometric altitude: no refraction
            o.horizon = altitude
            o.date = start
            sun = ephem.Sun()
            when = (o.next_rising if event == "rising" else o.next_setting)(sun, use_center=True)
            t = ephem.Date(round(when * 86400) / 86400.0).tuple()
            print('    {"%s %s, centre %s deg", %.4f, %.4f, %d, %d, %d, %d, %d, %d, %s},'
                  % (name, event, altitude, float(o.lat) * 180 / ephem.pi, -float(o.lon) * 180 / ephem.pi,
                     *[int(x) for x in t[:5]], int(round(t[5])), altitude))
