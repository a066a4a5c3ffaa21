#!/usr/bin/env python3
"""Simulated serial devices for practising and testing without hardware.

Each run opens a pseudo-terminal, prints its path on the first line of
standard output and answers as a device of the chosen kind:

  celestron   NexStar-style (family 1): J, E, R (hex GoTo), P (GPS pass-through)
  nexstar2    original NexStar 5/8 (family 2): ?, R + 4 bytes
  starguide   original NexStar 60/80/114 and Tasco (family 3): R + 6 bytes
  meade       LX200-style (family 4): #:GR#, #:GD#, #:Gg# ... #:Sr, #:Sd, #:MS# ...
  gps         hand-held NMEA 0183 receiver: RMC (and GGA) sentences

With --log FILE every line setting seen and every byte received is written
to FILE ("SETTINGS 9600 8N1", "RX 23 3A 47 52 23", "TX ..."), flushed at once.

With --tcp PORT it listens on TCP instead (127.0.0.1 unless --host says
otherwise), as a Wi-Fi telescope adapter does, and prints tcp://HOST:PORT.

Example:
  python3 tools/simulators/nocta_sim.py meade --link ~/.local/share/nocta/COM1
  NOCTA_COM1=/dev/pts/7 nocta
  python3 tools/simulators/nocta_sim.py celestron --tcp 4030
  NOCTA_COM1=tcp://127.0.0.1:4030 nocta
"""

import argparse
import datetime
import math
import os
import random
import select
import signal
import socket
import sys
import termios
import time
import tty

SPEEDS = {getattr(termios, "B%d" % b): b for b in
          (50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200,
           38400, 57600, 115200, 230400, 460800, 500000, 576000, 921600, 1000000)
          if hasattr(termios, "B%d" % b)}


def describe_settings(fd):
    iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(fd)
    size = {termios.CS5: 5, termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}[cflag & termios.CSIZE]
    if not cflag & termios.PARENB:
        parity = "N"
    else:
        parity = "O" if cflag & termios.PARODD else "E"
    stop = 2 if cflag & termios.CSTOPB else 1
    return "%d %d%s%d" % (SPEEDS.get(ospeed, 0), size, parity, stop)


class Log:
    def __init__(self, path):
        self.file = open(path, "a", buffering=1) if path else None

    def line(self, text):
        if self.file:
            self.file.write(text + "\n")
            self.file.flush()

    def bytes(self, kind, data):
        self.line(kind + " " + " ".join("%02X" % b for b in data))


class Device:
    """Turns received bytes into replies (a list of byte strings)."""

    def __init__(self, options):
        self.options = options
        self.buffer = b""

    def feed(self, data):
        self.buffer += data
        replies = []
        while True:
            consumed, reply = self.parse(self.buffer)
            if consumed == 0:
                break
            self.buffer = self.buffer[consumed:]
            if reply is not None:
                replies.append(reply)
        return replies

    def parse(self, buffer):  # -> (bytes consumed, reply or None)
        return len(buffer), None


def hex_bytes(text):
    return bytes.fromhex(text.replace(" ", ""))


def wrap180(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


class Mount:
    """Where the mount points, and a GoTo that moves it toward the target at
    a set rate (degrees per second on each axis), RA the shorter way round."""

    def __init__(self, rate):
        self.rate = rate
        self.ra = 0.0  # degrees
        self.dec = 0.0
        self.target = None
        self.last = time.monotonic()

    def update(self):
        now = time.monotonic()
        step = self.rate * (now - self.last)
        self.last = now
        if self.target is None:
            return
        ra, dec = self.target
        dra = wrap180(ra - self.ra)
        ddec = dec - self.dec
        self.ra = (self.ra + max(-step, min(step, dra))) % 360.0
        self.dec += max(-step, min(step, ddec))
        if abs(wrap180(ra - self.ra)) < 1e-9 and abs(dec - self.dec) < 1e-9:
            self.ra, self.dec = ra % 360.0, dec
            self.target = None

    def position(self):
        self.update()
        return self.ra, self.dec

    def goto(self, ra, dec):
        self.update()
        self.target = (ra % 360.0, max(-90.0, min(90.0, dec)))

    def sync(self, ra, dec):
        self.update()
        self.target = None
        self.ra, self.dec = ra % 360.0, dec

    def abort(self):
        self.update()
        self.target = None

    def slewing(self):
        self.update()
        return self.target is not None


class Clock:
    """The hand control's clock: shows the time it was started with until a
    client sets it; a clock that was set runs on from there."""

    def __init__(self, when):
        self.when = when
        self.set_at = None

    def now(self):
        if self.set_at is None:
            return self.when
        return self.when + datetime.timedelta(seconds=int(time.monotonic() - self.set_at))

    def set(self, when):
        self.when = when
        self.set_at = time.monotonic()


def alt_az(ra, dec, latitude, longitude_east, ut):
    """Altitude and azimuth (degrees, azimuth from north through east)."""
    jd = (ut - datetime.datetime(2000, 1, 1, 12)).total_seconds() / 86400.0
    lst = (280.46061837 + 360.98564736629 * jd + longitude_east) % 360.0
    h, d, phi = math.radians(lst - ra), math.radians(dec), math.radians(latitude)
    alt = math.asin(math.sin(d) * math.sin(phi) + math.cos(d) * math.cos(phi) * math.cos(h))
    az = math.atan2(-math.sin(h) * math.cos(d), math.cos(phi) * math.sin(d) - math.sin(phi) * math.cos(d) * math.cos(h))
    return math.degrees(alt), math.degrees(az) % 360.0


class Celestron(Device):
    """NexStar hand control (GPS, i-series, CGE ...): the program's J, E, R and
    GPS pass-through, and the rest of the published serial commands a client
    uses: Kx, V, m, t/T, h/H, w/W, L, M, S/s, e/r, Z/z, P to the motors."""

    def __init__(self, options):
        super().__init__(options)
        self.link_polls = 0
        self.targets = []
        self.mount = Mount(options.slew_rate)
        self.moved = False  # until then E answers --position as given
        ra, dec = options.position.split(",")
        self.mount.sync(int(ra, 16) / 65536.0 * 360.0, wrap180(int(dec, 16) / 65536.0 * 360.0))
        self.tracking = options.tracking
        self.clock = Clock(datetime.datetime.fromisoformat(options.scope_time))
        self.gmt_offset = options.scope_offset
        self.dst = 0
        self.site = list(hex_bytes(options.site))

    @staticmethod
    def fraction(degrees, bits):
        return int(round((degrees % 360.0) / 360.0 * (1 << bits))) % (1 << bits)

    def position_text(self, precise):
        ra, dec = self.mount.position()
        if precise:
            return "%08X,%08X" % (self.fraction(ra, 24) << 8, self.fraction(dec, 24) << 8)
        if not self.moved:
            return self.options.position
        return "%04X,%04X" % (self.fraction(ra, 16), self.fraction(dec, 16))

    def angles(self, text):
        ra, dec = text.decode("latin-1").split(",")
        bits = 4 * len(ra)
        return int(ra, 16) / (1 << bits) * 360.0, wrap180(int(dec, 16) / (1 << bits) * 360.0)

    def local_place(self):
        a = self.site
        latitude = (a[0] + a[1] / 60 + a[2] / 3600) * (-1 if a[3] else 1)
        east = (a[4] + a[5] / 60 + a[6] / 3600) * (-1 if a[7] else 1)
        return latitude, east

    def parse(self, b):
        if not b:
            return 0, None
        c = b[0:1]
        o = self.options
        fixed = {b"K": 2, b"H": 9, b"W": 9, b"T": 2, b"R": 10, b"S": 10, b"r": 18, b"s": 18, b"B": 10, b"b": 18}
        if c in fixed and len(b) < fixed[c]:
            return 0, None
        if c == b"J":
            return 1, bytes([0 if o.not_aligned else 1]) + b"#"
        if c == b"E":
            return 1, self.position_text(False).encode() + b"#"
        if c == b"e":
            return 1, self.position_text(True).encode() + b"#"
        if c in (b"Z", b"z"):
            ra, dec = self.mount.position()
            latitude, east = self.local_place()
            ut = self.clock.now() - datetime.timedelta(hours=self.gmt_offset + self.dst)
            alt, az = alt_az(ra, dec, latitude, east, ut)
            if c == b"Z":
                return 1, ("%04X,%04X" % (self.fraction(az, 16), self.fraction(alt, 16))).encode() + b"#"
            return 1, ("%08X,%08X" % (self.fraction(az, 24) << 8, self.fraction(alt, 24) << 8)).encode() + b"#"
        if c in (b"R", b"r"):
            n = fixed[c]
            self.targets.append(b[1:n])
            try:
                self.mount.goto(*self.angles(b[1:n]))
                self.moved = True
            except ValueError:
                pass
            return n, b"#"
        if c in (b"S", b"s"):
            n = fixed[c]
            try:
                self.mount.sync(*self.angles(b[1:n]))
                self.moved = True
            except ValueError:
                pass
            return n, b"#"
        if c in (b"B", b"b"):  # GoTo in azimuth and altitude: accepted, not simulated
            return fixed[c], b"#"
        if c == b"K":
            return 2, b[1:2] + b"#"
        if c == b"V":
            major, minor = (int(x) for x in o.version.split("."))
            return 1, bytes([major, minor]) + b"#"
        if c == b"m":
            return 1, bytes([o.model]) + b"#"
        if c == b"t":
            return 1, bytes([self.tracking]) + b"#"
        if c == b"T":
            self.tracking = b[1]
            return 2, b"#"
        if c == b"L":
            return 1, (b"1" if self.mount.slewing() else b"0") + b"#"
        if c == b"M":
            self.mount.abort()
            return 1, b"#"
        if c == b"h":
            when = self.clock.now()
            offset = self.gmt_offset if self.gmt_offset >= 0 else 256 + self.gmt_offset
            return 1, bytes([when.hour, when.minute, when.second, when.month, when.day, when.year % 100,
                             offset, self.dst]) + b"#"
        if c == b"H":
            q, r, s_, t, u, v, w, x = b[1:9]
            try:
                self.clock.set(datetime.datetime(2000 + v, t, u, q, r, s_))
                self.gmt_offset = w if w < 128 else w - 256
                self.dst = 1 if x else 0
            except ValueError:
                pass
            return 9, b"#"
        if c == b"w":
            return 1, bytes(self.site) + b"#"
        if c == b"W":
            self.site = list(b[1:9])
            return 9, b"#"
        if c == b"x" or c == b"y":  # hibernate, wake up
            return 1, b"#"
        if c == b"P":
            if len(b) < 8:
                return 0, None
            destination, message, length = b[2], b[3], b[7]
            if destination == 176:
                if o.no_gps:
                    return 8, None
                return 8, self.gps_reply(message, length)
            return 8, self.motor_reply(destination, message, length)
        return 1, None  # unknown byte: ignored, as the hand controls do

    def motor_reply(self, destination, message, length):
        if message == 254 and destination in (16, 17):  # motor controller version
            data = bytes([5, 13])
        elif message == 19 and destination in (16, 17):  # slew done: ff once the GoTo is over
            data = bytes([0 if self.mount.slewing() else 255])
        else:
            data = bytes(length)
        return data[:length].ljust(length, b"\0") + b"#"

    def gps_reply(self, message, length):
        o = self.options
        when = o.gps_time
        if message == 55:
            self.link_polls += 1
            linked = o.gps_link_after >= 0 and self.link_polls > o.gps_link_after
            data = bytes([1 if linked else 0])
        elif message == 54:
            data = bytes([1])
        elif message == 3:
            data = bytes([when.month, when.day])
        elif message == 4:
            data = bytes([when.year >> 8, when.year & 255])
        elif message == 51:
            data = bytes([when.hour, when.minute, when.second])
        elif message == 1:
            data = hex_bytes(o.gps_lat)
        elif message == 2:
            data = hex_bytes(o.gps_lon)
        elif message == 254:
            data = bytes([1, 6])
        else:
            data = bytes(length)
        return data[:length].ljust(length, b"\0") + b"#"


class NexStarOriginal(Device):
    """Family 2: "?" then "R" and four position bytes."""

    def parse(self, b):
        if not b:
            return 0, None
        if b[0:1] == b"?":
            return 1, b"#"
        if b[0:1] == b"R":
            return (5, None) if len(b) >= 5 else (0, None)
        return 1, None


class StarGuide(Device):
    """Family 3: "R", RA hi, lo, 0, Dec hi, lo, 0."""

    def parse(self, b):
        if not b:
            return 0, None
        if b[0:1] == b"R":
            return (7, None) if len(b) >= 7 else (0, None)
        return 1, None


def numbers(text):
    """Sign and the digit groups of a sexagesimal text: "-05*23:30" -> (-1, ["05", "23", "30"])."""
    text = text.strip()
    sign = -1 if text.startswith("-") else 1
    groups, current = [], ""
    for ch in text.lstrip("+-"):
        if ch.isdigit() or (ch == "." and current):
            current += ch
        elif current:
            groups.append(current)
            current = ""
    if current:
        groups.append(current)
    return sign, groups


def sexagesimal(text):
    sign, groups = numbers(text)
    if not groups:
        raise ValueError(text)
    value = 0.0
    for i, g in enumerate(groups[:3]):
        value += float(g) / (60 ** i)
    return sign * value


class Meade(Device):
    """LX200 and Autostar: the program's position, place and time commands,
    and what clients ask besides: the ACK byte, :GV?#, :Gc#, :GM#, :GT#, :D#,
    :CM#, :Q#, :U# (precision), with position, place and time kept."""

    def __init__(self, options):
        super().__init__(options)
        self.refused = set(options.refuse.split(",")) if options.refuse else set()
        self.high = options.high_precision
        self.mount = Mount(options.slew_rate)
        self.moved = False  # until then the position texts are the options as given
        self.target_ra = None
        self.target_dec = None
        self.lon, self.lat, self.offset = options.lon, options.lat, options.offset
        month, day, year = (int(x) for x in options.date.split("/"))
        h, m, sec = (int(x) for x in options.local_time.split(":"))
        self.clock = Clock(datetime.datetime(2000 + year, month, day, h, m, sec))
        self.tracking = options.tracking_rate

    def start_moving(self):
        if not self.moved:
            self.mount.sync(15 * sexagesimal(self.options.ra_hp if self.high else self.options.ra),
                            sexagesimal(self.options.dec_hp if self.high else self.options.dec))
            self.moved = True

    def ra_text(self):
        if not self.moved:
            return self.options.ra_hp if self.high else self.options.ra
        ra = self.mount.position()[0] / 15.0
        if self.high:
            t = int(round(ra * 3600)) % 86400
            return "%02d:%02d:%02d" % (t // 3600, t // 60 % 60, t % 60)
        t = int(round(ra * 600)) % 14400
        return "%02d:%02d.%d" % (t // 600, t // 10 % 60, t % 10)

    def dec_text(self):
        if not self.moved:
            return self.options.dec_hp if self.high else self.options.dec
        dec = self.mount.position()[1]
        sign = "-" if dec < 0 else "+"
        if self.high:
            t = int(round(abs(dec) * 3600))
            return "%s%02d*%02d:%02d" % (sign, t // 3600, t // 60 % 60, t % 60)
        t = int(round(abs(dec) * 60))
        return "%s%02d*%02d" % (sign, t // 60, t % 60)

    def parse(self, b):
        # Commands look like ":XX...#"; the ACK byte stands alone; anything
        # else before a command ("#" separators, noise) is skipped.
        if not b:
            return 0, None
        if b[0] == 6:
            return 1, self.options.alignment.encode()
        if b[0:1] != b":":
            return 1, None
        end = b.find(b"#")
        if end < 0:
            return 0, None
        return end + 1, self.answer(b[1:end].decode("latin-1"))

    def answer(self, command):
        o = self.options
        code = command[:2]
        value = command[2:].strip()
        deg = b"\xdf"
        if code == "GR":
            return self.ra_text().encode() + b"#"
        if code == "GD":
            d = self.dec_text()
            return d[:3].encode() + deg + d[4:].encode() + b"#"
        if code == "Gr" or code == "Gd":  # the target
            if code == "Gr":
                return ("%02d:%02d:%02d" % self.split(self.target_ra or 0.0)).encode() + b"#"
            d = self.target_dec or 0.0
            return (("-" if d < 0 else "+") + "%02d*%02d:%02d" % self.split(abs(d))).encode() + b"#"
        if code == "Gg":
            return self.lon.encode("latin-1") + b"#"
        if code == "Gt":
            return self.lat.encode("latin-1") + b"#"
        if code == "GC":
            when = self.clock.now()
            return ("%02d/%02d/%02d" % (when.month, when.day, when.year % 100)).encode() + b"#"
        if code == "GG":
            return self.offset.encode() + b"#"
        if code == "GL":
            return self.clock.now().strftime("%H:%M:%S").encode() + b"#"
        if code == "Ga":
            return self.clock.now().strftime("%I:%M:%S").encode() + b"#"
        if code == "GS":
            return self.sidereal_text().encode() + b"#"
        if code == "GA" or code == "GZ":
            alt, az = self.alt_az()
            if code == "GA":
                t = int(round(abs(alt) * 60))
                return (("-" if alt < 0 else "+") + "%02d" % (t // 60)).encode() + deg + ("%02d#" % (t % 60)).encode()
            t = int(round(az * 60)) % 21600
            return ("%03d" % (t // 60)).encode() + deg + ("%02d#" % (t % 60)).encode()
        if command == "GVP":
            return o.product.encode() + b"#"
        if command == "GVN":
            return o.firmware.encode() + b"#"
        if command == "GVD":
            return b"Dec 18 2026#"
        if command == "GVT":
            return b"21:30:00#"
        if command == "GVF":
            return (o.product + "|" + o.firmware).encode() + b"#"
        if code == "Gc":
            return b"24#"
        if code in ("GM", "GN", "GO", "GP"):
            return ("Site %d" % ("MNOP".index(command[1]) + 1)).encode() + b"#"
        if code == "GT":
            return ("%04.1f" % self.tracking).encode() + b"#"
        if code == "GW":  # Autostar II: alignment, tracking, stars aligned
            return (o.alignment + ("T" if self.tracking > 0 else "N") + "1").encode() + b"#"
        if code in ("Sr", "Sd", "Sg", "St", "SG", "SL"):
            if code in self.refused or (code == "SG" and "SG." in self.refused and "." in command):
                return b"0"
            try:
                self.store(code, value)
            except (ValueError, IndexError):
                return b"0"
            return b"1"
        if code == "SC":
            if code in self.refused:
                return b"0"
            try:
                month, day, year = (int(x) for x in value.split("/"))
                now = self.clock.now()
                self.clock.set(now.replace(year=2000 + year, month=month, day=day))
            except ValueError:
                return b"0"
            return b"1Updating        planetary data. #                              #"
        if code == "ST":  # tracking frequency
            try:
                self.tracking = float(value)
            except ValueError:
                return b"0"
            return b"2"
        if code in ("SM", "SN", "SO", "SP", "Sw", "Sb", "Sh", "So"):
            return b"1"
        if code == "MS":
            if o.slew_answer != "0":  # a refusal: the mount stays where it is
                return o.slew_answer.encode("latin-1")
            if self.target_ra is None or self.target_dec is None:
                return b"0"
            self.start_moving()
            self.mount.goto(self.target_ra * 15, self.target_dec)
            return b"0"
        if code == "CM":
            if self.target_ra is not None and self.target_dec is not None:
                self.start_moving()
                self.mount.sync(self.target_ra * 15, self.target_dec)
            return b" M31 EX GAL MAG 3.5 SZ178.0'#"
        if code == "D":
            # Bars while a GoTo is under way, nothing once it is over.
            return (b"\x7f\x7f\x7f\x7f" if self.moved and self.mount.slewing() else b"") + b"#"
        if code[:1] == "Q":  # :Q# stops everything, :Qn# ... one direction
            if self.moved:
                self.mount.abort()
            return None
        if code == "U":
            self.high = not self.high
            return None
        if code == "TQ":
            self.tracking = 60.1
            return None
        return None  # motions, rates, focus: no reply

    @staticmethod
    def split(value):
        t = int(round(value * 3600))
        return t // 3600, t // 60 % 60, t % 60

    def store(self, code, value):
        if code == "Sr":
            self.target_ra = sexagesimal(value) % 24
        elif code == "Sd":
            dec = sexagesimal(value)
            if abs(dec) > 90:
                raise ValueError(value)
            self.target_dec = dec
        elif code == "Sg":
            sexagesimal(value)
            self.lon = value if value[:1] in "+-" else "+" + value
        elif code == "St":
            sexagesimal(value)
            self.lat = value if value[:1] in "+-" else "+" + value
        elif code == "SG":
            float(value)
            self.offset = value if value[:1] in "+-" else "+" + value
        elif code == "SL":
            h, m, sec = (int(float(x)) for x in value.split(":"))
            self.clock.set(self.clock.now().replace(hour=h, minute=m, second=sec))

    def place(self):
        # LX200 longitudes count westward.
        return sexagesimal(self.lat), -sexagesimal(self.lon)

    def universal_time(self):
        return self.clock.now() + datetime.timedelta(hours=float(self.offset))

    def alt_az(self):
        ra, dec = (self.mount.position() if self.moved else
                   (15 * sexagesimal(self.ra_text()), sexagesimal(self.dec_text())))
        latitude, east = self.place()
        return alt_az(ra, dec, latitude, east, self.universal_time())

    def sidereal_text(self):
        _, east = self.place()
        jd = (self.universal_time() - datetime.datetime(2000, 1, 1, 12)).total_seconds() / 86400.0
        lst = (280.46061837 + 360.98564736629 * jd + east) % 360.0 / 15.0
        return "%02d:%02d:%02d" % self.split(lst)


def nmea(body, ending="\r\n"):
    checksum = 0
    for ch in body.encode("latin-1"):
        checksum ^= ch
    return ("$%s*%02X%s" % (body, checksum, ending)).encode("latin-1")


class Gps:
    def __init__(self, options):
        self.options = options
        self.sent = 0

    def sentences(self):
        o = self.options
        self.sent += 1
        status = "V" if self.sent <= o.fix_after else o.status
        ending = "\n" if o.line_end == "lf" else "\r\n"
        if o.sentence:
            rmc = (o.sentence + ending).encode("latin-1")
        else:
            rmc = nmea("GPRMC,%s,%s,%s,%s,022.4,084.4,%s,003.1,W" % (o.rmc_time, status, o.rmc_lat, o.rmc_lon, o.rmc_date),
                       ending)
        if o.gga:
            gga = (o.gga + ending).encode("latin-1")
        else:
            quality = "0" if status == "V" else "1"
            gga = nmea("GPGGA,%s,%s,%s,%s,08,0.9,545.4,M,46.9,M,," % (o.rmc_time, o.rmc_lat, o.rmc_lon, quality), ending)
        if o.gga_order == "none":
            return rmc
        return gga + rmc if o.gga_order == "before" else rmc + gga


def spoil(reply, options):
    if options.garbage:
        return bytes(random.choice(b"ABCDEFXYZ0123456789:*") for _ in reply)
    if options.short and len(reply) > 1:
        return reply[:-1]
    if options.long:
        return reply + b"EXTRA#"
    if options.nul:
        return reply.replace(b"#", b"\0", 1) if b"#" in reply else reply + b"\0"
    return reply


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("device", choices=["celestron", "nexstar2", "starguide", "meade", "gps"])
    parser.add_argument("--link", help="make this path a symlink to the pseudo-terminal (e.g. AppDir/COM1)")
    parser.add_argument("--log", help="append settings seen and bytes received to this file")
    parser.add_argument("--tcp", type=int, metavar="PORT",
                        help="listen on this TCP port instead of a pty (0: any free port); prints tcp://HOST:PORT")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on with --tcp")
    parser.add_argument("--silent", action="store_true", help="never answer")
    parser.add_argument("--garbage", action="store_true", help="answer with random bytes of the right length")
    parser.add_argument("--short", action="store_true", help="drop the last byte of every reply")
    parser.add_argument("--long", action="store_true", help="add bytes to every reply")
    parser.add_argument("--nul", action="store_true", help="a NUL byte where the '#' belongs")
    parser.add_argument("--slow", type=int, default=0, metavar="MS", help="wait before answering")
    parser.add_argument("--split", type=int, default=0, metavar="MS", help="send replies in two pieces, MS apart")
    parser.add_argument("--vanish-after", type=int, default=0, metavar="N", help="close the device after N replies")
    parser.add_argument("--slew-rate", type=float, default=4.0, metavar="DEG",
                        help="GoTo speed in degrees per second on each axis")
    # Celestron
    parser.add_argument("--not-aligned", action="store_true")
    parser.add_argument("--position", default="4000,2000", help="E reply RRRR,DDDD")
    parser.add_argument("--no-gps", action="store_true", help="no GPS unit: P commands get no answer")
    parser.add_argument("--gps-link-after", type=int, default=0, metavar="N",
                        help="GPS links after N link polls (-1: never)")
    parser.add_argument("--gps-time", default="2026-12-18T21:30:05", help="UT of the GPS unit")
    parser.add_argument("--gps-lat", default="17F6E6", help="latitude bytes (hex)")
    parser.add_argument("--gps-lon", default="A91111", help="longitude bytes (hex)")
    parser.add_argument("--version", default="4.21", help="hand control version (V)")
    parser.add_argument("--model", type=int, default=1, help="model number (m): 1 GPS series, 5 CGE ...")
    parser.add_argument("--tracking", type=int, default=2, help="tracking mode (t): 0 off, 1 alt-az, 2 EQ N, 3 EQ S")
    parser.add_argument("--scope-time", default="2026-12-18T21:30:00", help="hand control local time (h)")
    parser.add_argument("--scope-offset", type=int, default=-8, help="hand control hours from UT (h)")
    parser.add_argument("--site", default="281E0000 7A0F0001",
                        help="hand control place (w): lat deg min sec N0/S1, lon deg min sec E0/W1, hex")
    # Meade
    parser.add_argument("--high-precision", action="store_true")
    parser.add_argument("--ra", default="05:34.5")
    parser.add_argument("--dec", default="+22*01")
    parser.add_argument("--ra-hp", default="05:34:30")
    parser.add_argument("--dec-hp", default="+22*01:30")
    parser.add_argument("--lon", default="+122*15")
    parser.add_argument("--lat", default="+40*30")
    parser.add_argument("--date", default="12/31/24")
    parser.add_argument("--offset", default="+08")
    parser.add_argument("--local-time", default="21:30:00")
    parser.add_argument("--alignment", default="P", help="ACK reply: A alt-az, P polar, G German polar, L land")
    parser.add_argument("--product", default="LX200 Classic", help=":GVP# reply")
    parser.add_argument("--firmware", default="4.2g", help=":GVN# reply")
    parser.add_argument("--tracking-rate", type=float, default=60.1, help=":GT# reply (Hz)")
    parser.add_argument("--refuse", default="", help="commands answered 0, e.g. SG. (decimal offset only),SG,Sg")
    parser.add_argument("--slew-answer", default="0", metavar="TEXT",
                        help=":MS# answer: 0 slews; 1Object Below Horizon# or 2Object Below Higher# refuse")
    # GPS
    parser.add_argument("--interval", type=float, default=1.0, help="seconds between sentence groups")
    parser.add_argument("--status", default="A")
    parser.add_argument("--fix-after", type=int, default=0, metavar="N", help="first N sentences without a fix")
    parser.add_argument("--rmc-time", default="123519")
    parser.add_argument("--rmc-date", default="230394")
    parser.add_argument("--rmc-lat", default="4807.040,N")
    parser.add_argument("--rmc-lon", default="01131.000,E")
    parser.add_argument("--sentence", help="send this sentence instead of the RMC")
    parser.add_argument("--gga", help="send this sentence instead of the GGA")
    parser.add_argument("--gga-order", choices=["before", "after", "none"], default="before",
                        help="the GGA before or after each RMC, or none")
    parser.add_argument("--line-end", choices=["crlf", "lf"], default="crlf", help="how sentences end")
    options = parser.parse_args()
    options.gps_time = datetime.datetime.fromisoformat(options.gps_time)

    listener = None
    if options.tcp is not None:
        # A Wi-Fi adapter or serial-to-network bridge: the same bytes over TCP.
        listener = socket.socket(socket.AF_INET6 if ":" in options.host else socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((options.host, options.tcp))
        listener.listen(1)
        host = "[%s]" % options.host if ":" in options.host else options.host
        path = "tcp://%s:%d" % (host, listener.getsockname()[1])
        master = slave = None
    else:
        master, slave = os.openpty()
        tty.setraw(slave)  # no echo or line editing before the program sets its own mode
        os.set_blocking(master, False)
        path = os.ttyname(slave)
    if options.link:
        try:
            os.unlink(options.link)
        except FileNotFoundError:
            pass
        if listener:
            with open(options.link, "w") as f:
                f.write(path + "\n")
        else:
            os.symlink(path, options.link)
    print(path, flush=True)

    def stop(*_):
        if options.link:
            try:
                os.unlink(options.link)
            except OSError:
                pass
        sys.exit(0)

    # A signal that lands just before a blocking call would wait behind it (its handler runs
    # between instructions): it also writes to this pipe, and every wait watches the pipe.
    wake_read, wake_write = os.pipe()
    os.set_blocking(wake_write, False)
    signal.set_wakeup_fd(wake_write)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    def wait(readable, timeout=None):
        """The descriptors of `readable` ready within `timeout` seconds (None: no limit)."""
        ready, _, _ = select.select(readable + [wake_read], [], [], timeout)
        if wake_read in ready:
            os.read(wake_read, 64)
        return [f for f in ready if f != wake_read]

    log = Log(options.log)
    kinds = {"celestron": Celestron, "nexstar2": NexStarOriginal, "starguide": StarGuide, "meade": Meade}
    device = kinds[options.device](options) if options.device != "gps" else None
    gps = Gps(options) if options.device == "gps" else None
    last_settings = None
    replies = 0
    next_sentence = time.monotonic()
    connection = None

    def note_settings():
        nonlocal last_settings
        if slave is None:
            return  # a network connection has no line settings
        settings = describe_settings(slave)
        if settings != last_settings:
            log.line("SETTINGS " + settings)
            last_settings = settings

    def hang_up():
        nonlocal connection, master
        log.line("DISCONNECT")
        connection.close()
        connection = master = None

    def send(data):
        if master is None:
            return
        try:
            os.write(master, data)
            log.bytes("TX", data)
        except BlockingIOError:
            pass  # nobody reads: the queue is full
        except OSError:
            if connection:
                hang_up()

    def vanish():
        log.line("VANISH")
        if listener:
            if connection:
                connection.close()
            listener.close()
        else:
            os.close(slave)
            os.close(master)
        wait([], 3600)  # keep the process so tests can see the device gone

    while True:
        if listener and connection is None:
            # One client at a time, as on a serial line; the next may come later.
            if not wait([listener]):
                continue
            connection, peer = listener.accept()
            connection.setblocking(False)
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            master = connection.fileno()
            log.line("CONNECT")
            next_sentence = time.monotonic()
        timeout = max(0.0, next_sentence - time.monotonic()) if gps else None
        ready = wait([master], timeout)
        if gps and time.monotonic() >= next_sentence:
            next_sentence += options.interval
            # A receiver only talks: note the settings whenever they change.
            note_settings()
            if options.vanish_after and gps.sent >= options.vanish_after:
                vanish()
                return
            data = gps.sentences()
            if options.split and len(data) > 4:
                cut = len(data) // 2 + 3
                send(data[:cut])
                time.sleep(options.split / 1000)
                send(data[cut:])
            else:
                send(data)
        if not ready or master is None:
            continue
        try:
            data = os.read(master, 1024)
        except (BlockingIOError, InterruptedError):
            continue
        except OSError:
            if connection:
                hang_up()
                continue
            time.sleep(0.05)
            continue
        if connection and not data:
            hang_up()
            continue
        note_settings()
        log.bytes("RX", data)
        if device is None or options.silent:
            continue
        for reply in device.feed(data):
            reply = spoil(reply, options)
            if options.slow:
                time.sleep(options.slow / 1000)
            if options.split and len(reply) > 1:
                send(reply[:len(reply) // 2])
                time.sleep(options.split / 1000)
                send(reply[len(reply) // 2:])
            else:
                send(reply)
            replies += 1
            if options.vanish_after and replies >= options.vanish_after:
                vanish()
                return


if __name__ == "__main__":
    main()
