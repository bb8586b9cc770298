#!/usr/bin/env python3
"""Writes benchmark data files in TechPlot format: two header lines, BEGIN, then
one "x y" pair a line.

    gen_data.py POINTS OUTFILE [--lf]

The values depend on nothing but POINTS: x runs from 0.001 in steps of 0.001
(so it suits a linear axis from 0 and a logarithmic one from 0.001 up to
POINTS/1000), y is a slow wave with noise from a fixed-seed generator and
stays in [5, 95] (inside a linear axis 0..100 and a logarithmic one 1..100).
The numbers are built from integers, so every machine writes the same bytes
and the digest of the converted document stays comparable.
"""

import math
import sys


def lcg(state):
    # 64-bit linear congruential generator (Knuth's MMIX constants); its own
    # arithmetic keeps the noise the same on every Python version.
    return (state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--lf"):
        sys.stderr.write("usage: gen_data.py POINTS OUTFILE [--lf]\n")
        return 2
    points = int(argv[1])
    eol = "\n" if len(argv) == 4 else "\r\n"

    # One period of the wave, sampled at 1000 phases and rounded to whole
    # micro-units: the table holds integers, so libm does not decide a digit.
    wave = [round(40_000_000 * math.sin(2 * math.pi * k / 1000)) for k in range(1000)]

    state = 20240611
    lines = [
        "Benchmark-Messreihe, %d Punkte" % points,
        "Logger 7, Kanal 2; U / mV",
        "BEGIN",
    ]
    chunk = []
    with open(argv[2], "w", newline="") as out:
        out.write(eol.join(lines) + eol)
        for i in range(1, points + 1):
            state = lcg(state)
            noise = (state >> 33) % 10_000_001 - 5_000_000       # +-5.000000
            y = 50_000_000 + wave[(i // 7) % 1000] + noise        # micro-units, 5..95
            chunk.append("%d.%03d %d.%06d" % (i // 1000, i % 1000, y // 1_000_000, y % 1_000_000))
            if len(chunk) == 65536:
                out.write(eol.join(chunk) + eol)
                chunk.clear()
        if chunk:
            out.write(eol.join(chunk) + eol)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
