#!/usr/bin/env bash
# Our save-file codec side by side with Mono's binary formatter on the same machine and files:
# Mono writes the game's file shapes, then both implementations read (deserialise from memory) and
# write (serialise to memory) each file; prints both times and the ratio (Mono / ours).
# Usage: bench/platform/compare_mono.sh [BUILD_DIR]   (default build/release; builds bench_platform)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
cmake --build "$build" --target bench_platform >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/interop.exe" "$root/tests/engine/platform/nrbf_interop.cs"
mono "$work/interop.exe" write "$work/files" >/dev/null
mono "$work/interop.exe" bench "$work/files" 20000 >"$work/mono.tsv"
HORROR_BENCH_SAVE_DIR="$work/files" "$build/bench/platform/bench_platform" \
  --benchmark_filter='BM_File_' --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
python3 - "$work/mono.tsv" "$work/ours.csv" <<'PY'
import csv, sys
mono = {}
for line in open(sys.argv[1]):
    name, r, w = line.split("\t")
    mono[name] = (float(r), float(w))
ours = {}
rows = [l for l in open(sys.argv[2]) if l.startswith('"BM_File_') or l.startswith('BM_File_')]
for row in csv.reader(rows):
    kind, name = row[0].strip('"').split("/", 1)
    ns = float(row[3]) if row[4] == "ns" else float(row[3]) * {"us": 1e3, "ms": 1e6}[row[4]]
    ours.setdefault(name, {})["read" if kind.endswith("Read") else "write"] = ns
print(f"{'file':20} {'mono read':>10} {'ours read':>10} {'ratio':>7}   {'mono write':>10} {'ours write':>10} {'ratio':>7}")
for name in sorted(mono):
    if name not in ours: continue
    mr, mw = mono[name]; orr, ow = ours[name]["read"], ours[name]["write"]
    print(f"{name:20} {mr:>8.0f}ns {orr:>8.0f}ns {mr/orr:>6.1f}x   {mw:>8.0f}ns {ow:>8.0f}ns {mw/ow:>6.1f}x")
PY
