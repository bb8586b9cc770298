#!/usr/bin/env bash
# tests/layers.sh: every include of the program's own code runs downward, as
# the libraries of cmake/layers.cmake link: a folder includes only itself
# and the folders its library links, directly or through them. The linker
# already refuses a call that runs upward; this also finds an upward include
# of a header that needs no definition (an inline function, a record).
#
#   layers.sh REPOSITORY
#
# Tests and benchmarks (*_test.cpp, *_perftest.cpp) may look higher up: they
# link what they use. Exit status: 0 passed, 1 failed.
set -u
repo=$1
layers_file=$repo/cmake/layers.cmake

declare -A links
folders=()
while read -r folder rest; do
  folders+=("$folder")
  links[$folder]=$rest
done < <(sed -n 's/^set(DATENBILD_LAYER_LINKS_\([a-z/]*\) *\(.*\))$/\1 \2/p' "$layers_file" | tr -d '"')
[ ${#folders[@]} -gt 3 ] || { echo "FAILED: no layers found in $layers_file"; exit 1; }

# below FOLDER: every folder under FOLDER, through the links.
below() {
  local -A seen=()
  local queue=(${links[$1]}) next
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$next]:-}" ] && continue
    seen[$next]=1
    queue+=(${links[$next]:-})
  done
  echo "${!seen[@]}"
}

status=0
for folder in "${folders[@]}"; do
  allowed=" $folder $(below "$folder") "
  for file in "$repo/$folder"/*.cpp "$repo/$folder"/*.h; do
    [ -e "$file" ] || continue
    case $file in *_test.cpp | *_perftest.cpp) continue ;; esac
    while read -r included; do
      target=$(dirname "$included")
      [ -n "${links[$target]+set}" ] || continue  # a generated or outside header
      if [[ $allowed != *" $target "* ]]; then
        echo "FAILED: ${file#"$repo"/} includes $included, above $folder"
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
[ "$status" = 0 ] && echo "PASSED: every include of ${folders[*]} runs downward"
exit "$status"
