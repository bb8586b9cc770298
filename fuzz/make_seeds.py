#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz/corpus/<target>/ (seed-*).

Inputs that libFuzzer once found to crash are kept there too (crash-*),
as regression cases; this script leaves them alone.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "seed-" + name), "wb") as f:
        f.write(data)


# ----- text_to_real: the edge cases of the conversion -----------------------
texts = [
    "12", " 12", "-3.2", "+.5", "1.5E-03", "2.0E+01", ".5", "5.", ".", "-.",
    "1e+", "1e+5.2", "1E5000", "1e4998", "1e-4998", "abc", "-abc", "1.5x", "12 ",
    "", "1E", "1Ex", "+-5", "1,5", "1e4932", "1.18973149535723176502e+4932",
    "1.2e4932", "3.6e-4951", "1e-4960", "9" * 300, "0." + "0" * 300 + "1",
    "1" * 40 + "." + "2" * 40 + "e-20", "0" * 50 + "7", "1e00000000000000000000001",
]
for i, t in enumerate(texts):
    write("text_to_real", "%02d" % i, t.encode())


# ----- format_real: 80-bit patterns, width, decimals -------------------------
def extended(sign, exponent, significand):
    return struct.pack("<QH", significand, (sign << 15) | exponent)


def from_double(v):
    bits = struct.unpack("<Q", struct.pack("<d", v))[0]
    sign, exp11, frac = bits >> 63, (bits >> 52) & 0x7FF, bits & ((1 << 52) - 1)
    if exp11 == 0 and frac == 0:
        return extended(sign, 0, 0)
    assert exp11 != 0 and exp11 != 0x7FF
    return extended(sign, exp11 - 1023 + 16383, (1 << 63) | (frac << 11))


patterns = [
    (from_double(0.0), 1, 3), (from_double(-0.0), 1, 3), (from_double(-0.001), 1, 2),
    (from_double(-0.4), 1, 0), (from_double(-0.6), 1, 0), (from_double(0.125), 1, 2),
    (from_double(2.5), 1, 0), (from_double(234.5), 1, 0), (from_double(9.9999999), 1, 2),
    (from_double(0.000009), 1, 5), (from_double(3.14159), 8, 5), (from_double(100.0), 8, 5),
    (from_double(0.5), 1, 25), (from_double(2.0 ** 120), 1, 5), (from_double(-2.0 ** 120), 40, 5),
    (from_double(1e35), 1, 18), (from_double(9.999999999999999e35), 1, 0),
    (from_double(1.0e22), 1, 0), (from_double(1e-300), 1, 18),
    (extended(0, 0x7FFF, 1 << 63), 8, 6),              # infinity
    (extended(1, 0x7FFF, 1 << 63), 8, 6),              # minus infinity
    (extended(0, 0x7FFF, (1 << 63) | 1), 8, 6),        # NaN
    (extended(1, 0x7FFF, 3 << 62), 8, 6),              # quiet NaN
    (extended(0, 0x7FFF, 1), 8, 6),                    # pseudo-NaN
    (extended(0, 0x7FFF, 0), 8, 6),                    # pseudo-infinity
    (extended(0, 0, 1), 1, 18),                        # smallest denormal
    (extended(1, 0, (1 << 63) - 1), 1, 18),            # largest denormal
    (extended(0, 0, 1 << 63), 1, 18),                  # pseudo-denormal
    (extended(0, 0x4000, 1 << 62), 8, 6),              # unnormal
    (extended(0, 0x4000, 0), 8, 6),                    # unnormal zero
    (extended(0, 0x7FFE, (1 << 64) - 1), 70, 200),     # largest finite, wide
    (extended(0, 1, 1 << 63), 255, 255),               # smallest normal
]
for i, (bits, width, decimals) in enumerate(patterns):
    write("format_real", "%02d" % i, bits + bytes([width, decimals]))


# ----- console: the dialogue and the readers ---------------------------------
def lines(*answers, encoding="utf-8"):
    return "".join(a + "\n" for a in answers).encode(encoding)


linear = ["0", "10", "n", "1", "0.5", "1", "n"]
tail = ["unten", "oben", "rechts", "links", "", "120", "80", "", "Kennlinie",
        "Widerstand", "fig:kl", "g", "werte.sav", "Messung 1"]
dialogues = [
    linear + ["0", "100", "n", "10", "5", "0", "j", "n"] + tail,
    ["1", "1000", "j", "j", "", "1", "1e5", "J", "n", "ja", "0", "1", "nein", "2", "1", "$10", "n"]
    + tail[:7] + ["  2.5 mm", "80", "", "", "", "", "d", "", "u", "", "   ", ""],
    linear + ["1,5"],
    linear + ["1e39"],
    linear + ["1E"],
    ["", "0", "x" * 300],
]
for i, d in enumerate(dialogues):
    write("console", "dialogue-%02d" % i, b"\x00" + lines(*d))
# Raw bytes: NULs, code page 437 letters, lone UTF-8 continuation bytes.
raw = linear + ["0", "1", "n", "1", "1", "300", "n", "n"] + ["\x80" * 400, "\x84\x94\x81\x99\x9a",
      "a\x00b", "\xc3"] + ["", "1", "1", "", "", "", "\xff", "g", "\x00", ""]
write("console", "dialogue-raw", b"\x00" + lines(*raw, encoding="latin-1"))
write("console", "readers-real", b"\x81" + lines("  42", "", "3 4", ".", "1e-40", "\x1a", "7"))
write("console", "readers-whole", b"\x80" + lines("3", "300", "-1", "$10", "$ffffffff", "2147483648"))
write("console", "prompts", b"\xc0" + lines("", "x", "1", "j", "3", "2", "n", "", "Ja", "1", "J"))


# ----- data series: options, reading, failure byte, file ---------------------
mess = b"Probe 7, 300 K\r\nBEGIN\r\n0.5 1.25\r\n1 2.5\r\n2 5\r\n10 25\r\n"
cases = [
    ("mess", 0x0F, 0x07, 0, mess),
    ("mess-polygon-bytewise", 0x03, 0x00, 0, mess),
    ("mess-log", 0x35, 0x06, 0, mess),
    ("second-scale-right", 0x47, 0x06, 0, mess),
    ("second-scale-left", 0xC7, 0x06, 0, mess),
    ("lf-only", 0x07, 0x06, 0, b"Kopf\nbegin\n1 2\n3 4\n"),
    ("no-begin", 0x0F, 0x06, 0, b"nur Kopf\r\n1 2\r\n"),
    ("empty", 0x0F, 0x06, 0, b""),
    ("begin-variants", 0x07, 0x06, 0, b"BEGIN;\r\n\tBEGIN\r\n   \r\n   Begin\r\n1 2\r\n"),
    ("scanner-table", 0x07, 0x05, 0,
     b"BEGIN\r\n1 2 3\r\n-3.2, 4\r\n1.5E-03 2.0E+01\r\n.5 -.5 +.5\r\n..5 +-5\r\n- 5 -\t5\r\n"
     b"-x5 1-2\r\n1e5 2\r\n1E+5 1.2.3\r\n1,,2\r\nP1: 1.0\r\n5. 6\r\n"),
    ("rejected-texts", 0x07, 0x06, 0, b"BEGIN\r\n1e+ 2\r\n1e+5.2 3\r\n4 5"),
    ("last-y-without-line-end", 0x07, 0x06, 0, b"BEGIN\r\n1 2\r\n3 4"),
    ("end-mark", 0x07, 0x06, 0, b"BEGIN\r\n1 2\r\n\x1a3 4\r\n-\x1a5 6\r\n"),
    ("long-number", 0x03, 0x06, 0, b"BEGIN\r\n" + b"1" * 300 + b" 2\r\n"),
    ("huge", 0x07, 0x06, 0, b"BEGIN\r\n1e4932 1.1e4932\r\n-1e4932 1\r\n1e4933 5\r\n"),
    ("signs-and-points", 0x07, 0x03, 0, b"BEGIN\r\n" + b"+-" * 100 + b"." * 100 + b"5 6\r\n"),
    ("long-header", 0x03, 0x06, 0, b"x" * 400 + b"\r\n" + b" " * 300 + b"BEGIN\r\nBEGIN\r\n1 2\r\n"),
    ("cr-only", 0x07, 0x06, 0, b"BEGIN\r1 2\r3 4\r"),
    ("read-fails-after-sign", 0x07, 0x0E, 13, b"BEGIN\r\n1 2\r\n-3 4\r\n"),
    ("read-fails-at-line", 0x07, 0x0E, 12, b"BEGIN\r\n1 2\r\n-3 4\r\n"),
    ("read-fails-short-form", 0x07, 0x8E, 13, b"BEGIN\r\n1 2\r\n-3 4\r\n"),
    ("read-fails-in-header", 0x07, 0x0E, 3, b"BEGIN\r\n1 2\r\n"),
    # Reduced to a print (reading bits 5-6: 50, 600, 4800 dpi).
    ("dpi-columns-and-rules", 0x03, 0x46, 0,
     b"BEGIN\r\n0.01 0.5\r\n0.011 0.9\r\n0.012 0.1\r\n3 5\r\n3.001 9\r\n3.002 -4\r\n7 7\r\n"),
    ("dpi-quadratic-clipped", 0x0F, 0x26, 0,
     b"BEGIN\r\n1 1\r\n1.1 12\r\n1.2 -3\r\n5 5\r\n5.5 5.1\r\n9 9\r\n"),
    # A clipped quadratic line through points far outside the plot area
    # (0..10 mm both ways): arcs of 10^5 dots, a few inside.
    ("far-out-clipped-quadratic", 0x0E, 0x06, 0,
     b"BEGIN\r\n-4000 5\r\n3999 1\r\n5 5\r\n-3000 9\r\n4000 0\r\n0 10\r\n10 0\r\n"),
    # Columns beyond the device columns on both sides: their difference
    # overflowed.
    ("dpi-far-columns", 0x03, 0x66, 0, b"BEGIN\r\n-1e+30 1\r\n1e+30 2\r\n5 3\r\n"),
]
for name, options, reading, fail_at, data in cases:
    write("data_series", name, bytes([options, reading, fail_at]) + data)
