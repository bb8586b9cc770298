#!/usr/bin/env bash
# Renders the manual page and fails on any warning of groff or man, and
# when the page does not name every option of the program.
#
#   check_manual.sh PAGE DATENBILD
#
# Exit status: 0 passed, 1 failed, 77 skipped because groff is missing (a
# failure instead when CI is set).
set -u
page=$1
datenbild=$2

if ! command -v groff >/dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "FAILED: groff is missing in CI (install groff)"
    exit 1
  fi
  echo "SKIPPED: groff is missing (install groff)"
  exit 77
fi

status=0
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAILED: groff -man -ww warns:"
  printf '%s\n' "$warnings"
  status=1
fi
if command -v man >/dev/null 2>&1; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAILED: man --warnings warns:"
    printf '%s\n' "$warnings"
    status=1
  fi
fi

# Every option that --help lists is told in the page.
rendered=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
# Whole names: --decimal must not stand for --decimal-comma.
options=$("$datenbild" --help | grep -E '^  --' | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u)
[ -n "$options" ] || { echo "FAILED: --help lists no options"; status=1; }
for option in $options; do
  if ! grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$rendered"; then
    echo "FAILED: the page does not name $option"
    status=1
  fi
done
# The help is German: in the source tree it points to the German page, and
# whatever page it names there exists.
help=$("$datenbild" --help)
named=$(grep -oE 'man -l [^ )]+' <<<"$help" | sed 's/^man -l //')
tree=$(cd "$(dirname "$page")/.." && pwd)
for path in $named; do
  [ -f "$tree/$path" ] || { echo "FAILED: --help names $path, which is not in the source tree"; status=1; }
done
case $page in
  *.de.1)
    grep -qx "doc/$(basename "$page")" <<<"$named" ||
      { echo "FAILED: --help does not point to the German page doc/$(basename "$page")"; status=1; }
    ;;
esac
[ "$status" = 0 ] && echo "PASSED: $page renders without warnings and names $(echo $options)"
exit "$status"
