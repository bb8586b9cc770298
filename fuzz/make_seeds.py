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


# ----- table_cell: every form of a table cell --------------------------------
# Mode byte: bit 0 the decimal comma, bits 1-2 the date order (dmy, mdy, ymd,
# found from the cell).
POINT, COMMA = 0, 1
DMY, MDY, YMD, FOUND = 0, 2, 4, 6
cells = [
    (POINT, "21.26"), (COMMA, "21,26"), (COMMA, "11.996,5"), (COMMA, "12 345,6"),
    (COMMA, "12\u00a0345,6"), (COMMA, "12\u202f345,6"), (POINT, "1,234.5"), (POINT, "1'234.5"),
    (POINT, "1.0E1"), (COMMA, "2,5e3"), (POINT, "26.69C"), (POINT, "-3.02dB"), (POINT, "45 %"),
    (POINT, "PWM Percent: 50%"), (POINT, "Vgs=400m"), (POINT, "(-3.02dB,-90.0\u00b0)"),
    (COMMA, "(-3,02dB,-90,0\u00b0)"), (COMMA, "(-3,02dB;-90,0\u00b0)"), (POINT, "3cba6c7"),
    (POINT, "Trace5"), (POINT, ""), (POINT, "NaN"), (POINT, "nan"), (COMMA, "---"), (COMMA, "-"),
    (COMMA, "#NV"), (POINT, "#N/A"), (POINT, "n/a"), (POINT, "inf"), (POINT, "OVL"),
    (POINT, "1.#INF"), (COMMA, "26,69\u00b0C"), (POINT, "9" * 400), (COMMA, "0," + "7" * 300),
    (POINT, "1E5000"), (POINT, "  -0  "), (POINT, "Step Information: Vgs=400m (Step: 2/11)"),
    (FOUND, "20.12.2026 14:03:11"), (YMD, "2026-12-20 14:03:11.250"),
    (YMD, "2026-12-20T14:03:11Z"), (YMD, "2026-12-20T14:03:11+01:00"),
    (FOUND | COMMA, "12/25/2023 16:36:31"), (DMY, "24/07/20 21:00:00"),
    (MDY, "07/24/20 01:00:00 PM"), (MDY, "07/24/20 12:00:00 AM"), (FOUND, "01/06/93"),
    (FOUND, "14:03:11"), (FOUND, "23:59:59.999"), (FOUND, "29.02.2024"), (DMY, "29.02.2023"),
    (FOUND, "31.12.99 23:59:59"), (FOUND, "12/25/2023 16:36:31 26.69C, 26.63C"),
    (FOUND, "14:03:11,25"),
]
for i, (mode, text) in enumerate(cells):
    write("table_cell", "%02d" % i, bytes([mode]) + text.encode())


# ----- table_reader: files of every kind a table comes in --------------------
# Options: bits 0-1 symbols and line, 2 quadratic, 3 clipping, 4 the decimal
# comma forced, 5-7 the column choice (1:2, 2:3, 0:1, 1/60:2, Zeit:CH2, 1:3,
# 1*0.002-10.6:2, 2/3600+1:4). Reading: bits 0-2 the read size, 3-4 the date
# order (found, dmy, mdy, ymd), 5 the file named as a Touchstone file of four
# ports.
C12, C23, C01, C_MIN, C_NAMES, C13, C_OFFSET, C_HOURS = (k << 5 for k in range(8))
BOTH, QUAD, CLIP, COMMA_FORCED = 0x03, 0x04, 0x08, 0x10
WHOLE, BYTEWISE = 0x07, 0x00
FOUND_ORDER, FORCE_DMY, FORCE_MDY, FORCE_YMD = (k << 3 for k in range(4))
AS_S4P = 0x20  # the file named netz.s4p
tables = [
    ("german-logger", BOTH, WHOLE,
     "Datenlogger DL-2;Kanal 1\r\nStart;06.03.2026 08:00\r\nZeit/s;Temperatur/C\r\n0;21,26\r\n60;21,75\r\n120;22,17\r\n"),
    ("humidity-as-temperature", BOTH | C13, WHOLE, "Zeit;T;RH\r\n1200;---;34,0\r\n1300;21,5;35,0\r\n"),
    ("thousands-point", BOTH, WHOLE, "Nr;Wert\r\n1;11.996,5\r\n2;12.001,25\r\n3;12.010,0\r\n"),
    ("thousands-blank", BOTH, WHOLE, "x;y\n1;12 345,6\n2;12 346,1\n"),
    ("thousands-comma-quoted", BOTH, WHOLE, 'x\ty\n1\t"1,234.5"\n2\t"1,240.0"\n'),
    ("thousands-apostrophe", BOTH, WHOLE, "x|y\n1|1'234.5\n2|1'240.5\n"),
    ("exponent-without-sign", BOTH, WHOLE, "t,v\n1.0E1,2.5E0\n2.0E1,3.5E0\n"),
    ("units", BOTH, WHOLE, "T1;T2\n26.69C;26.63C\n26.70C;-3.02dB\n45 %;PWM Percent: 50%\n"),
    ("ltspice-ac", BOTH | C12, WHOLE,
     "Freq.\tV(out)\n1.00000000000000e+001\t(-3.02dB,-90.0\u00b0)\n2.00000000000000e+001\t(-6.02dB,-116.6\u00b0)\n"),
    ("ltspice-steps", BOTH, WHOLE,
     "time\tV(d)\nStep Information: Vgs=400m  (Step: 1/2)\n0\t1\n1\t2\nStep Information: Vgs=800m  (Step: 2/2)\n0\t3\n1\t4\n"),
    ("hash-and-words", BOTH, WHOLE, "3cba6c7 Messung\nTrace5 Trace6\n1 2\n2 3\n"),
    ("missing-values", BOTH | C23, WHOLE,
     "x;y;z\n1;---;34,0\n2;NaN;35,0\n3;;36\n4;#NV;1\n5;#N/A;2\n6;n/a;3\n7;inf;4\n8;OVL;5\n9;-;6\n10;nan;7\n"),
    ("touchstone-four-ports", BOTH | C13, WHOLE | AS_S4P,
     "! 4 Tore\n# GHz S MA R 50\n1.0 1 2 3 4 5 6 7 8\n 21 0 3 4 5 6 7 8\n! Kommentar\n 31 0 3 4 5 6 7 8\n"
     " 41 0 3 4 5 6 7 8\n2.0 1 2 3 4 5 6 7 8\n 22 0 3 4 5 6 7 8\n 32 0 3 4 5 6 7 8\n 42 0\n"),
    ("spreadsheet-errors", BOTH, WHOLE, "x;y\n1;2,5\n2;#DIV/0!\n3;#WERT!\n4;3,5\n5;1.#INF\n6;-1,#IND\n7;4\n"),
    ("german-time", BOTH | C_MIN, WHOLE, "Zeit;Wert\n20.12.2026 14:03:11;1\n20.12.2026 14:04:11;2\n"),
    ("iso-time-fraction", BOTH, WHOLE, "t;v\n2026-12-20 14:03:11.250;1\n2026-12-20 14:03:12.000;2\n"),
    ("iso-time-zone", BOTH, WHOLE, "t,v\n2026-12-20T14:03:11Z,1\n2026-12-20T15:03:12+01:00,2\n"),
    ("logger-line", BOTH, WHOLE, "12/25/2023 16:36:31 26.69C, 26.63C\n12/25/2023 16:36:41 26.70C, 26.64C\n"),
    ("day-first-short-year", BOTH, WHOLE, "24/07/20 21:00:00;1\n25/07/20 01:00:00;2\n"),
    ("twelve-hour-clock", BOTH | C_HOURS, FORCE_MDY,
     "a;t;b;v\n1;07/24/20 12:00:00 AM;0;1\n2;07/24/20 01:00:00 PM;0;2\n3;07/24/20 12:00:00 PM;0;3\n"),
    ("date-alone", BOTH, FOUND_ORDER, "Datum;Wert\n01/06/93;1\n01/07/93;2\n01/08/93;3\n"),
    ("date-order-forced", BOTH, FORCE_DMY, "Datum;Wert\n01/06/93;1\n01/07/93;2\n"),
    ("ymd-forced", BOTH, FORCE_YMD, "Datum;Wert\n2026/12/20;1\n2026/12/21;2\n"),
    ("past-midnight", BOTH, WHOLE, "Uhrzeit;T\n23:59:58;1\n23:59:59;2\n00:00:01;3\n"),
    ("date-and-time-cells", BOTH, WHOLE, "Datum;Uhrzeit;T\n20.12.2026;23:59:59;1\n21.12.2026;00:00:01;2\n"),
    ("leap-day", BOTH, WHOLE, "t;v\n28.02.2024 12:00;1\n29.02.2024 12:00;2\n01.03.2024 12:00;3\n"),
    ("bom-nul-crcrlf", BOTH, BYTEWISE, "\ufeffx;y\r\r\n1;2\r\r\n3\x00;4\r\r\n"),
    ("cr-only", BOTH, WHOLE, "x;y\r1;2\r3;4\r"),
    ("quoted", BOTH, WHOLE, '"Zeit";"Temp, \u00b0C"\n"0";"0,6"\n"1";"0,7"\n"a""b";"1"\n'),
    ("touchstone-noise", BOTH, WHOLE,
     "! S2P\n# Hz S RI R 50\n1e9 0.5 0.1 0.2 0.3 0.4 0.5 0.6 0.7\n2e9 0.4 0.2 0.2 0.3 0.4 0.5 0.6 0.7\n"
     "! noise\n1e9 1.2 0.5 30 0.3\n2e9 1.3 0.5 35 0.3\n"),
    ("blocks", BOTH | QUAD, WHOLE, "x y\n1 2\n2 3\n\nStep 2\n1 3\n2 4\nx y\n3 5\n"),
    ("summary-behind", BOTH | CLIP, WHOLE, "x;y\n1;2\n2;3\nMittelwert;2,5\n"),
    ("header-with-digit", BOTH, WHOLE, "526 B25 DP2 Kopf\nx y\n1 2\n2 3\n"),
    ("rigol-row-number", BOTH | C01, WHOLE,
     "X,CH1,Start,Increment\nSequence,Volt,-1.2e-03,2.0e-06\n0,1.2e-02,,\n1,1.4e-02,,\n"),
    ("names", BOTH | C_NAMES, WHOLE, "Zeit;CH1;CH2\n0;1;2\n1;2;3\n"),
    ("ambiguous-names", BOTH | C_NAMES, WHOLE, "Zeit;CH2 [V];ch2\n0;1;2\n"),
    ("offset", BOTH | C_OFFSET | COMMA_FORCED, WHOLE, "a;b\n1,5;2\n2,5;3\n"),
    ("long-line", BOTH, WHOLE, "x;y\n1;2\n" + "9" * 3000 + ";1\n3;4\n"),
    ("huge", BOTH, WHOLE, "x;y\n1e4932;1\n1e5000;2\n-1e4932;3\n"),
    ("empty", BOTH, WHOLE, ""),
    ("blanks-only", BOTH, WHOLE, "   \n\t\n"),
    ("comments", BOTH, WHOLE, "# a\n! b\n* c\n% d\n1 2\n"),
    ("logger-zone-in-names", BOTH | C23, WHOLE,
     '"Plot Title: Keller"\r\n"#","Date Time, GMT+01:00","Temp, C","RH"\r\n'
     "1,07/24/20 11:00:00 AM,21.334,55.2,,\r\n2,07/24/20 12:00:00 PM,,55.0,Logged,\r\n"
     "3,07/24/20 01:00:00 PM,21.7,54.1,,\r\n"),
    ("numbered-names", BOTH | C23, WHOLE,
     "Zeit;Kanal 1;Kanal 2\r\n0,5;1,25;3,5\r\n1,0;1,5;3,75\r\nZeit;Kanal 1;Kanal 2\r\n1,5;1,75;4,0\r\n"),
    ("units-row", BOTH | C13, WHOLE,
     "Time,Channel A,Channel B\r\n(ms),(V),(V)\r\n\r\n-1.0,0.25,0.5\r\n-0.5,0.75,0.625\r\n"),
    ("names-by-blanks", BOTH | C13, WHOLE,
     "Index   time            v(out)\n0\t0.000000e+00\t1.000000e+00\n1\t1.000000e-03\t9.000000e-01\n"),
    ("word-as-x", BOTH, WHOLE, "Span;20000000;Hz\r\nValues;2;\r\n990000000;-80.12;\r\n995000000;-79.5;\r\nT: 1;H: 2\r\n"),
    ("same-outline-rows", BOTH, BYTEWISE,
     "Zeit;t/s;U/mV\n20.12.2026 23:59:59,998;0,001000;52,123456\n"
     "20.12.2026 23:59:59,999;0,002000;49,232104\n1;2;;;\n"
     "21.12.2026 00:00:00,000;0,003000;48,000001\n21.12.2026 00:00:00,001;0,004000; 9,232104\n"
     "21.12.2026 00:00:00,002;\"0,0050\";49,232104\n21.12.2026 00:00:00,003;0,006000;49,232104\n"),
    ("stamps-and-offset", BOTH | C_OFFSET, WHOLE,
     "Zeit;U\n20.12.2026 23:59:59;1,5\n20.12.2026 23:59:59,5;2,5\n21.12.2026 00:00:00,25;3,5\n"
     "2026-12-21 00:00:01.125;4,5\n21.12.2026 24:00:00,000;5,5\n21.12.2026 00:00:02;6,5\n"),
    ("named-months", BOTH | C_MIN, WHOLE,
     "Zeit;Wert\n04-Jan-2027 10:00:00;1\nMon Jan  4 10:01:00 2027;2\nMo, 04 Jan 2027 11:02:00 +0100;3\n"
     "4. M\u00e4rz 2027;4\nJan 4, 2027 10:03 AM;5\n"),
    ("words-and-values-header", BOTH, WHOLE,
     "Center;1000;Hz\nSpan;2000;Hz\nRBW;10;Hz\nRef;0;dBm\n1;-80\n2;-79\n3;-78\n"),
    ("separator-too-many", BOTH, WHOLE, "t;U;Kommentar\n1;2;ok\n2;3;T\u00fcr; offen\n3;4;ok\n4;5;\nf;g;h\n5;6;x\n"),
    ("durations", BOTH | C_HOURS, WHOLE, "a;t;b;v\n1;23:59:59;0;1\n2;24:00:00;0;2\n3;123:45:10,5;0;3\n4;10000:00;0;4\n"),
    ("names-above-units", BOTH | C_NAMES, WHOLE, "Zeit;CH1;CH2\r\ns;V;V\r\n;Min;Avg\r\n0;1;2\r\n1;2;3\r\nEnde\r\n"),
]
for name, options, reading, text in tables:
    write("table_reader", name, bytes([options, reading]) + text.encode())
# A spreadsheet's "Unicode text": UTF-16 with its byte-order mark.
write("table_reader", "utf16", bytes([BOTH | C_NAMES, BYTEWISE]) +
      "\ufeffZeit\tCH2\r\n0,5\t1,25\r\n1,0\t1,5\r\n".encode("utf-16-le"))
