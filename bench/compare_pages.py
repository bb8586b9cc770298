#!/usr/bin/env python3
"""Compares two gray page renders (PGM, as `pdftoppm -gray` writes them) by
their dark pixels, allowing one pixel of shift.

    compare_pages.py REFERENCE.pgm OTHER.pgm [THRESHOLD]

A pixel is dark below THRESHOLD (128). A dark pixel of one page counts as
matched when the other page has a dark pixel on it or on one of its eight
neighbours. Prints the dark pixels of each page, the unmatched ones of each,
and their sum as a share of the reference's dark pixels; then, for
comparison, the pixels dark on one page only, without any shift; last the
weight of each page (its darkness, 255 less the gray value, summed over all
pixels) and how far the other's lies from the reference's:

    dark 51234 50987 unmatched 812 640 differ 2.83 % (without shift 9.10 %) weight 9871234 9712345 -1.61 %

Exit status 0, or 2 for unreadable files or pages of different sizes.
"""

import sys


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    # The header: P5, width, height, maximum, each after white space and
    # comments; one white-space byte ends it.
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P5" or int(fields[3]) > 255:
        raise ValueError(path + ": not an 8-bit binary PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    if len(pixels) != width * height:
        raise ValueError(path + ": short pixel data")
    return width, height, pixels


def dark_rows(width, height, pixels, threshold):
    """Each row as an integer, one bit a pixel, set for a dark one."""
    table = bytes(ord("1") if value < threshold else ord("0") for value in range(256))
    return [int(pixels[r * width:(r + 1) * width].translate(table), 2) for r in range(height)]


def unmatched(rows, other, width):
    """The dark pixels of `rows` with no dark pixel of `other` within one."""
    mask = (1 << width) - 1
    spread = [(row | (row << 1) | (row >> 1)) & mask for row in other]
    count = 0
    for r, row in enumerate(rows):
        near = spread[r]
        if r > 0:
            near |= spread[r - 1]
        if r + 1 < len(spread):
            near |= spread[r + 1]
        count += bin(row & ~near).count("1")
    return count


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    threshold = int(argv[3]) if len(argv) == 4 else 128
    try:
        reference = read_pgm(argv[1])
        other = read_pgm(argv[2])
    except (OSError, ValueError) as error:
        sys.stderr.write("compare_pages.py: %s\n" % error)
        return 2
    if reference[:2] != other[:2]:
        sys.stderr.write("compare_pages.py: the pages differ in size\n")
        return 2
    width, height = reference[:2]
    a = dark_rows(width, height, reference[2], threshold)
    b = dark_rows(width, height, other[2], threshold)
    dark_a = sum(bin(row).count("1") for row in a)
    dark_b = sum(bin(row).count("1") for row in b)
    miss_a = unmatched(a, b, width)
    miss_b = unmatched(b, a, width)
    exact = sum(bin(row_a ^ row_b).count("1") for row_a, row_b in zip(a, b))
    share = 100.0 * (miss_a + miss_b) / dark_a if dark_a else 0.0
    exact_share = 100.0 * exact / dark_a if dark_a else 0.0
    weight_a = width * height * 255 - sum(reference[2])
    weight_b = width * height * 255 - sum(other[2])
    weight_share = 100.0 * (weight_b - weight_a) / weight_a if weight_a else 0.0
    print("dark %d %d unmatched %d %d differ %.2f %% (without shift %.2f %%) weight %d %d %+.2f %%"
          % (dark_a, dark_b, miss_a, miss_b, share, exact_share, weight_a, weight_b, weight_share))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
