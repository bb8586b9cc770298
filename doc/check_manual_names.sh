#!/usr/bin/env bash
# The check of check_manual.sh takes whole option names: a page that names
# --decimal but not --decimal-comma does not pass for it.
#
#   check_manual_names.sh PAGE DATENBILD WORK_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped because groff is missing (a
# failure instead when CI is set).
set -u
page=$1
datenbild=$2
work=$3
# The page stands in a tree of its own, beside the German page that --help
# names, so that the name is all it lacks.
mkdir -p "$work/doc"
cp "$(dirname "$page")/datenbild.de.1" "$work/doc/"
cut_page=$work/doc/$(basename "$page")
sed 's/\\-\\-decimal\\-comma/\\-\\-decimal/g' "$page" >"$cut_page"
if grep -q 'decimal\\-comma' "$cut_page"; then
  echo "FAILED: could not take --decimal-comma out of the page"
  exit 1
fi
output=$(bash "$(dirname "$0")/check_manual.sh" "$cut_page" "$datenbild")
status=$?
[ "$status" = 77 ] && { echo "$output"; exit 77; }
if [ "$status" = 0 ]; then
  echo "FAILED: a page without --decimal-comma passed: $output"
  exit 1
fi
if [ "$output" != "FAILED: the page does not name --decimal-comma" ]; then
  echo "FAILED: check_manual.sh said: $output"
  exit 1
fi
echo "PASSED: a page with --decimal alone does not name --decimal-comma"
