#!/usr/bin/env bash
# A measurement file of an oscilloscope trace, for the figures of the PiCTeX
# load tests: a 50 Hz sine of amplitude 1 over 0 to 100 ms, POINTS points
# evenly spaced, with normal noise of standard deviation NOISE (0.01 is 1 %
# of the amplitude), on standard output in TechPlot format (a header line,
# BEGIN, then "x y" lines).
#
#   sine_data.sh POINTS NOISE
#
# The noise comes from its own generator (Park and Miller's, exact in awk's
# doubles; twelve draws a value), so every machine writes the same points.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 POINTS NOISE" >&2
  exit 2
fi
awk -v points="$1" -v noise="$2" 'BEGIN {
  printf "Sinus 50 Hz, %d Punkte, Rauschen %s\nBEGIN\n", points, noise
  state = 20261220
  pi = atan2(0, -1)
  for (i = 0; i < points; i++) {
    x = points > 1 ? 100 * i / (points - 1) : 0
    sum = 0
    for (k = 0; k < 12; k++) {
      state = (16807 * state) % 2147483647
      sum += state / 2147483647
    }
    printf "%.6f %.6f\n", x, sin(2 * pi * x / 20) + noise * (sum - 6)
  }
}'
