# Shared by the typesetting scripts of latex/tests (sourced, not run).

# typeset_text TEXT_FILE: the text pdftotext found, as one line, the
# hyphenations of line ends undone, ligatures spelled out and umlauts
# composed (the accented letters of the old TeX fonts come out as a letter
# and a combining diaeresis), so that a text reads as typed wherever TeX
# broke it.
typeset_text() {
  local diaeresis=$'\xcc\x88'
  tr '\n\f' '  ' <"$1" |
    sed -e 's/ﬁ/fi/g; s/ﬂ/fl/g; s/ﬀ/ff/g; s/ﬃ/ffi/g; s/ﬄ/ffl/g' -e 's/- //g; s/  */ /g' \
      -e "s/a$diaeresis/ä/g; s/o$diaeresis/ö/g; s/u$diaeresis/ü/g" \
      -e "s/A$diaeresis/Ä/g; s/O$diaeresis/Ö/g; s/U$diaeresis/Ü/g"
}
