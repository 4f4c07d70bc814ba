#!/bin/sh
# Every ELF file of the staged program tree (the executables, the kit modules,
# the libraries) searches for libraries only in folders relative to itself:
# each RUNPATH or RPATH entry starts with $ORIGIN.
# Usage: staged_runpath.sh STAGE_FOLDER
stage=$1
if [ -z "$stage" ] || [ ! -d "$stage" ]; then
  echo "no staged program tree at '$stage'"
  exit 1
fi
checked=0
bad=0
tmp=$(mktemp) || exit 1
trap 'rm -f "$tmp"' EXIT
find "$stage" -type f > "$tmp"
while IFS= read -r file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' \n')" = "177ELF" ] || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  old_ifs=$IFS
  IFS=:
  for entry in $paths; do
    case "$entry" in
      '$ORIGIN' | '$ORIGIN/'*) ;;
      *)
        echo "$file: searches $entry"
        bad=$((bad + 1))
        ;;
    esac
  done
  IFS=$old_ifs
done < "$tmp"
if [ "$checked" -eq 0 ]; then
  echo "no ELF file in $stage"
  exit 1
fi
echo "$checked staged ELF files, $bad search paths not relative to the file"
[ "$bad" -eq 0 ]
