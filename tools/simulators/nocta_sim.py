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

Example:
  python3 tools/simulators/nocta_sim.py meade --link ~/.local/share/nocta/COM1
  NOCTA_COM1=/dev/pts/7 nocta
"""

import argparse
import datetime
import os
import random
import select
import signal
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


class Celestron(Device):
    def __init__(self, options):
        super().__init__(options)
        self.link_polls = 0
        self.targets = []

    def parse(self, b):
        if not b:
            return 0, None
        c = b[0:1]
        o = self.options
        if c == b"J":
            return 1, bytes([0 if o.not_aligned else 1]) + b"#"
        if c == b"E":
            return 1, o.position.encode() + b"#"
        if c == b"R":
            if len(b) < 10:
                return 0, None
            self.targets.append(b[1:10])
            return 10, b"#"
        if c == b"P":
            if len(b) < 8:
                return 0, None
            message, length = b[3], b[7]
            if o.no_gps:
                return 8, None
            return 8, self.gps_reply(message, length)
        return 1, None  # unknown byte: ignored, as the hand controls do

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


class Meade(Device):
    def __init__(self, options):
        super().__init__(options)
        self.refused = set(options.refuse.split(",")) if options.refuse else set()

    def parse(self, b):
        # Commands look like "#:XX...#"; stray "#" are separators.
        start = b.find(b":")
        if start < 0:
            return (len(b), None) if b.count(b"#") == len(b) else (0, None)
        end = b.find(b"#", start)
        if end < 0:
            return 0, None
        return end + 1, self.answer(b[start + 1:end].decode("latin-1"))

    def answer(self, command):
        o = self.options
        hp = o.high_precision
        code = command[:2]
        deg = b"\xdf"
        if code == "GR":
            return (o.ra_hp if hp else o.ra).encode() + b"#"
        if code == "GD":
            d = o.dec_hp if hp else o.dec
            return d[:3].encode() + deg + d[4:].encode() + b"#"
        if code == "Gg":
            return o.lon.encode("latin-1") + b"#"
        if code == "Gt":
            return o.lat.encode("latin-1") + b"#"
        if code == "GC":
            return o.date.encode() + b"#"
        if code == "GG":
            return o.offset.encode() + b"#"
        if code == "GL":
            return o.local_time.encode() + b"#"
        if code in ("Sr", "Sd", "Sg", "St", "SG", "SL"):
            if code in self.refused or (code == "SG" and "SG." in self.refused and "." in command):
                return b"0"
            return b"1"
        if code == "SC":
            if code in self.refused:
                return b"0"
            return b"1Updating        planetary data. #                              #"
        if code == "MS":
            return b"0"
        return None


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
        gga = nmea("GPGGA,%s,%s,%s,1,08,0.9,545.4,M,46.9,M,," % (o.rmc_time, o.rmc_lat, o.rmc_lon), ending)
        return gga + rmc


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
    parser.add_argument("--silent", action="store_true", help="never answer")
    parser.add_argument("--garbage", action="store_true", help="answer with random bytes of the right length")
    parser.add_argument("--short", action="store_true", help="drop the last byte of every reply")
    parser.add_argument("--long", action="store_true", help="add bytes to every reply")
    parser.add_argument("--nul", action="store_true", help="a NUL byte where the '#' belongs")
    parser.add_argument("--slow", type=int, default=0, metavar="MS", help="wait before answering")
    parser.add_argument("--split", type=int, default=0, metavar="MS", help="send replies in two pieces, MS apart")
    parser.add_argument("--vanish-after", type=int, default=0, metavar="N", help="close the device after N replies")
    # Celestron
    parser.add_argument("--not-aligned", action="store_true")
    parser.add_argument("--position", default="4000,2000", help="E reply RRRR,DDDD")
    parser.add_argument("--no-gps", action="store_true", help="no GPS unit: P commands get no answer")
    parser.add_argument("--gps-link-after", type=int, default=0, metavar="N",
                        help="GPS links after N link polls (-1: never)")
    parser.add_argument("--gps-time", default="2026-12-18T21:30:05", help="UT of the GPS unit")
    parser.add_argument("--gps-lat", default="17F6E6", help="latitude bytes (hex)")
    parser.add_argument("--gps-lon", default="A91111", help="longitude bytes (hex)")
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
    parser.add_argument("--refuse", default="", help="commands answered 0, e.g. SG. (decimal offset only),SG,Sg")
    # GPS
    parser.add_argument("--interval", type=float, default=1.0, help="seconds between sentence groups")
    parser.add_argument("--status", default="A")
    parser.add_argument("--fix-after", type=int, default=0, metavar="N", help="first N sentences without a fix")
    parser.add_argument("--rmc-time", default="123519")
    parser.add_argument("--rmc-date", default="230394")
    parser.add_argument("--rmc-lat", default="4807.040,N")
    parser.add_argument("--rmc-lon", default="01131.000,E")
    parser.add_argument("--sentence", help="send this sentence instead of the RMC")
    parser.add_argument("--line-end", choices=["crlf", "lf"], default="crlf", help="how sentences end")
    options = parser.parse_args()
    options.gps_time = datetime.datetime.fromisoformat(options.gps_time)

    master, slave = os.openpty()
    tty.setraw(slave)  # no echo or line editing before the program sets its own mode
    os.set_blocking(master, False)
    path = os.ttyname(slave)
    if options.link:
        try:
            os.unlink(options.link)
        except FileNotFoundError:
            pass
        os.symlink(path, options.link)
    print(path, flush=True)

    def stop(*_):
        if options.link:
            try:
                os.unlink(options.link)
            except OSError:
                pass
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    log = Log(options.log)
    kinds = {"celestron": Celestron, "nexstar2": NexStarOriginal, "starguide": StarGuide, "meade": Meade}
    device = kinds[options.device](options) if options.device != "gps" else None
    gps = Gps(options) if options.device == "gps" else None
    last_settings = None
    replies = 0
    next_sentence = time.monotonic()

    def send(data):
        try:
            os.write(master, data)
            log.bytes("TX", data)
        except BlockingIOError:
            pass  # nobody reads: the queue is full

    while True:
        timeout = max(0.0, next_sentence - time.monotonic()) if gps else None
        ready, _, _ = select.select([master], [], [], timeout)
        if gps and time.monotonic() >= next_sentence:
            next_sentence += options.interval
            # A receiver only talks: note the settings whenever they change.
            settings = describe_settings(slave)
            if settings != last_settings:
                log.line("SETTINGS " + settings)
                last_settings = settings
            if options.vanish_after and gps.sent >= options.vanish_after:
                log.line("VANISH")
                os.close(slave)
                os.close(master)
                time.sleep(3600)
                return
            data = gps.sentences()
            if options.split and len(data) > 4:
                cut = len(data) // 2 + 3
                send(data[:cut])
                time.sleep(options.split / 1000)
                send(data[cut:])
            else:
                send(data)
        if not ready:
            continue
        try:
            data = os.read(master, 1024)
        except (BlockingIOError, InterruptedError):
            continue
        except OSError:
            time.sleep(0.05)
            continue
        settings = describe_settings(slave)
        if settings != last_settings:
            log.line("SETTINGS " + settings)
            last_settings = settings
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
                log.line("VANISH")
                os.close(slave)
                os.close(master)
                time.sleep(3600)  # keep the process so tests can see the device gone
                return


if __name__ == "__main__":
    main()
