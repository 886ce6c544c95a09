#!/bin/sh
# run.sh OUTDIR DATADIR PENDING LANGUAGE SIZE COMMAND...
# Runs the atlas tour COMMAND in OUTDIR (where its screenshots land) on an emptied DATADIR,
# so every tour starts as a first install, with the layout check reporting into OUTDIR.
# Passes when the tour runs through and every visit with layout faults is listed in
# PENDING ("VISIT LANGUAGE SIZE", * for any); prints the faults of the others.
set -e
out="$1"; data="$2"; pending="$3"; language="$4"; size="$5"; shift 5
rm -rf "$data"
mkdir -p "$out"
cd "$out"
report="$out/faults-$(basename "$data" -data).txt"
rm -f "$report"
"$@" --layout-report "$report"
[ -f "$report" ] || exit 0
status=0
for visit in $(sed -n 's/^== .* at \(.*\)\.png$/\1/p' "$report" | sort -u); do
  if grep -Eq "^$visit (\*|$language) (\*|$size)( |\$)" "$pending"; then
    continue
  fi
  echo "layout faults at $visit ($language, $size), not listed in $pending:"
  awk -v at="at $visit.png" '/^== /{p = index($0, at) > 0; next} p' "$report"
  status=1
done
exit $status
