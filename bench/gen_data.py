#!/usr/bin/env python3
"""Writes benchmark data files in TechPlot format: two header lines, BEGIN, then
one "x y" pair a line.

    gen_data.py POINTS OUTFILE [--lf] [--form plain|exponent|mixed|comma|table]

The values depend on nothing but POINTS: x runs from 0.001 in steps of 0.001
(so it suits a linear axis from 0 and a logarithmic one from 0.001 up to
POINTS/1000), y is a slow wave with noise from a fixed-seed generator and
stays in [5, 95] (inside a linear axis 0..100 and a logarithmic one 1..100).
The numbers are built from integers, so every machine writes the same bytes
and the digest of the converted document stays comparable.

The form says how the numbers are written: `plain` (the default) as
"1.234 52.123456", `exponent` both columns as C's %.6e writes them
("1.234000e+00 5.212346e+01"), `mixed` x as %.6f and y as %.6e
("1.234000 5.212346e+01"), the way data loggers and numerical programs write
their values, `comma` both columns as %.6f with a decimal comma and a
semicolon between them ("1,234000;52,123456"), as German loggers and
spreadsheets write them, `table` a German logger's table of three cells: a
time stamp a millisecond after the one before, x and y with decimal commas
("20.12.2026 14:00:00,000;0,001000;52,123456"), behind a naming row and no
BEGIN line; read with --table and x the stamp's seconds plus 0.001, its
points are those of the plain file. Seven significant digits keep every x exact; y is
rounded to them, halves up. The exponent and the mixed file hold the same
values, so they give the same document; the comma file, read with
--decimal-comma, holds the values of the plain file and gives its document.
"""

import math
import sys

FORMS = ("plain", "exponent", "mixed", "comma", "table")


def lcg(state):
    # 64-bit linear congruential generator (Knuth's MMIX constants); its own
    # arithmetic keeps the noise the same on every Python version.
    return (state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF


def fixed6(whole, decimals):
    """%.6f of whole * 10^-decimals, for decimals <= 6: exact."""
    scaled = whole * 10 ** (6 - decimals)
    return "%d.%06d" % (scaled // 1_000_000, scaled % 1_000_000)


def exponent6(whole, decimals):
    """%.6e of whole * 10^-decimals (whole > 0) from integers: seven
    significant digits, halves rounded up."""
    digits = len(str(whole))
    power = digits - 1 - decimals
    if digits > 7:
        cut = 10 ** (digits - 7)
        whole = (whole + cut // 2) // cut
        if whole == 10_000_000:
            whole //= 10
            power += 1
    else:
        whole *= 10 ** (7 - digits)
    return "%d.%06de%s%02d" % (whole // 1_000_000, whole % 1_000_000,
                               "-" if power < 0 else "+", abs(power))


def main(argv):
    args = argv[1:]
    eol = "\r\n"
    form = "plain"
    rest = []
    while args:
        arg = args.pop(0)
        if arg == "--lf":
            eol = "\n"
        elif arg == "--form" and args and args[0] in FORMS:
            form = args.pop(0)
        else:
            rest.append(arg)
    if len(rest) != 2 or not rest[0].isdigit():
        sys.stderr.write("usage: gen_data.py POINTS OUTFILE [--lf] [--form " + "|".join(FORMS) + "]\n")
        return 2
    points = int(rest[0])

    # One period of the wave, sampled at 1000 phases and rounded to whole
    # micro-units: the table holds integers, so libm does not decide a digit.
    wave = [round(40_000_000 * math.sin(2 * math.pi * k / 1000)) for k in range(1000)]

    state = 20240611
    lines = [
        "Benchmark-Messreihe, %d Punkte" % points,
        "Logger 7, Kanal 2; U / mV",
        "BEGIN",
    ]
    if form == "table":
        lines = ["Benchmark-Messreihe, %d Punkte" % points, "Zeitpunkt;t/s;U/mV"]
    chunk = []
    with open(rest[1], "w", newline="") as out:
        out.write(eol.join(lines) + eol)
        for i in range(1, points + 1):
            state = lcg(state)
            noise = (state >> 33) % 10_000_001 - 5_000_000       # +-5.000000
            y = 50_000_000 + wave[(i // 7) % 1000] + noise        # micro-units, 5..95
            if form == "plain":
                line = "%d.%03d %d.%06d" % (i // 1000, i % 1000, y // 1_000_000, y % 1_000_000)
            elif form == "exponent":
                line = exponent6(i, 3) + " " + exponent6(y, 6)
            elif form == "mixed":
                line = fixed6(i, 3) + " " + exponent6(y, 6)
            elif form == "comma":
                line = (fixed6(i, 3) + ";" + fixed6(y, 6)).replace(".", ",")
            else:
                ms = i - 1  # the first stamp is the origin: 14:00:00,000
                stamp = "20.12.2026 %02d:%02d:%02d,%03d" % (
                    14 + ms // 3_600_000, ms // 60_000 % 60, ms // 1000 % 60, ms % 1000)
                line = stamp + ";" + (fixed6(i, 3) + ";" + fixed6(y, 6)).replace(".", ",")
            chunk.append(line)
            if len(chunk) == 65536:
                out.write(eol.join(chunk) + eol)
                chunk.clear()
        if chunk:
            out.write(eol.join(chunk) + eol)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
