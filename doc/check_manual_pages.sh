#!/usr/bin/env bash
# Keeps the German manual page in step with the English one: both must have
# the same sections and subsections in the same order, each with as many
# tagged paragraphs (.TP) as its counterpart, name the same long options
# anywhere in the page, and tag the same options, exit statuses and package
# keys in the sections OPTIONS, EXIT STATUS and the subsection of
# \datenbildinput (found by their place in the English page). What is
# compared is read from the pages themselves, so an option added to the
# English page fails here until the German page has it too.
#
#   check_manual_pages.sh ENGLISH_PAGE GERMAN_PAGE
#
# Exit status: 0 in step, 1 not.
set -u
english=$1
german=$2
status=0
fail() {
  echo "FAILED: $*"
  status=1
}
for page in "$english" "$german"; do
  [ -s "$page" ] || { echo "FAILED: no page $page"; exit 1; }
done

# sections PAGE: one line per .SH or .SS: its kind and its number of .TP.
sections() {
  awk '/^\.S[HS]( |$)/ { if (n) print kind, tp; n++; kind = $1; tp = 0; next }
       /^\.TP( |$)/ { tp++ }
       END { if (n) print kind, tp }' "$1"
}
# options PAGE: every long option the page names, once each.
options() {
  grep -oE '\\-\\-[a-z][a-z-]*[a-z]' "$1" | sed 's/\\-/-/g' | sort -u
}
# section_index PAGE PATTERN: the number (from 1) of the first .SH or .SS
# whose line matches PATTERN.
section_index() {
  awk -v pattern="$2" '/^\.S[HS]( |$)/ { n++; if ($0 ~ pattern) { print n; exit } }' "$1"
}
# tags PAGE INDEX: the language-free words of the tags (the line after
# .TP) in section INDEX: options, numbers, key=value words, single words.
tags() {
  awk -v want="$2" '
    /^\.S[HS]( |$)/ { n++; next }
    n == want && tag { tag = 0; line = $0
      sub(/^\.[A-Z]+ /, "", line)
      gsub(/\\f[BIRP]|"|,/, " ", line)
      count = split(line, words, " ")
      out = ""
      for (i = 1; i <= count; i++) {
        w = words[i]
        if (count == 1 || w ~ /^\\-\\-[a-z-]+=?$/ || w ~ /^[0-9]+$/ || w ~ /^[a-z]+=[a-z|]*$/)
          out = out " " w
      }
      print substr(out, 2)
      next }
    n == want && /^\.TP( |$)/ { tag = 1 }' "$1" | sed 's/\\-/-/g'
}

english_sections=$(sections "$english")
german_sections=$(sections "$german")
if [ "$english_sections" != "$german_sections" ]; then
  fail "the sections differ (kind and number of .TP, in order):"
  diff <(echo "$english_sections") <(echo "$german_sections") | sed 's/^/  /'
fi

english_options=$(options "$english")
german_options=$(options "$german")
for option in $english_options; do
  grep -qx -- "$option" <<<"$german_options" || fail "$german does not name $option"
done
for option in $german_options; do
  grep -qx -- "$option" <<<"$english_options" || fail "$english does not name $option"
done

for pattern in '^\.SH OPTIONS' '^\.SH "EXIT STATUS"' 'datenbildinput'; do
  index=$(section_index "$english" "$pattern")
  if [ -z "$index" ]; then
    fail "$english has no section matching $pattern"
    continue
  fi
  english_tags=$(tags "$english" "$index")
  german_tags=$(tags "$german" "$index")
  [ -n "$english_tags" ] || fail "no tags in the section matching $pattern of $english"
  if [ "$english_tags" != "$german_tags" ]; then
    fail "the tags of section $index ($pattern) differ:"
    diff <(echo "$english_tags") <(echo "$german_tags") | sed 's/^/  /'
  fi
done

[ $status = 0 ] &&
  echo "PASSED: $german in step with $english ($(wc -l <<<"$english_sections") sections, options $(echo $english_options))"
exit $status
