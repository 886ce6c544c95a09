#!/bin/sh
# run.sh OUTDIR DATADIR COMMAND...: runs COMMAND in OUTDIR (where its screenshots land)
# on an emptied DATADIR, so every atlas visit starts as a first install.
set -e
out="$1"; data="$2"; shift 2
rm -rf "$data"
mkdir -p "$out"
cd "$out"
exec "$@"
