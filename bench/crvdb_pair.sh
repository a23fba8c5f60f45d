#!/usr/bin/env bash
# crvdb against its floor, measured side by side: each round runs the floor (zcat of the
# five inputs crvdb reads, one after another, to /dev/null) and then crvdb for each
# region; the medians of the rounds are printed with their ratio, crvdb's peak memory,
# and whether each database is byte for byte the one in bench/crvdb_reference/ (built
# with every waypoint on the map, --map-fixes all --map-heliports, as builds were then).
#
#   bench/crvdb_pair.sh [CRVDB] [ROUNDS]     (default build/importer/crvdb, 7 rounds)
#
# The inputs are Debian's flightgear-data-base (apt-get install flightgear-data-base), or
# the folder named by CRV_FLIGHTGEAR_DATA. Build crvdb in Release for the figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
crvdb=${1:-$top/build/importer/crvdb}
rounds=${2:-7}
data=${CRV_FLIGHTGEAR_DATA:-/usr/share/games/flightgear}
inputs=("$data/Airports/apt.dat.gz" "$data/Navaids/nav.dat.gz" "$data/Navaids/fix.dat.gz"
        "$data/Navaids/awy.dat.gz" "$data/Navaids/poi.dat.gz")
for f in "${inputs[@]}"; do
  [[ -r $f ]] || { echo "crvdb_pair: $f is missing (apt-get install flightgear-data-base)" >&2; exit 1; }
done
[[ -x $crvdb ]] || { echo "crvdb_pair: $crvdb is not built" >&2; exit 1; }

# name, region, fix policy; the first three are the goal's, the rest the growth table's.
regions=(
  "ma 41,-73.5,43,-69.9 all"
  "ne 40.5,-74,45.5,-67 all"
  "eu 35,-12,72,35 all"
  "us 24,-125,50,-66 airway"
  "na 10,-170,75,-50 none"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((round = 1; round <= rounds; ++round)); do
  start=$(now)
  for f in "${inputs[@]}"; do zcat "$f" > /dev/null; done
  echo "$(now) - $start" | bc -l >> "$work/floor"
  for r in "${regions[@]}"; do
    read -r name box fixes <<< "$r"
    rm -rf "$work/$name"
    start=$(now)
    "$crvdb" build --from "$data" --region "$box" --fixes "$fixes" --map-fixes all --map-heliports \
      --out "$work/$name" > "$work/$name.out" 2> "$work/$name.err"
    echo "$(now) - $start" | bc -l >> "$work/$name.times"
  done
done

floor=$(median < "$work/floor")
printf 'floor: zcat of the five inputs one after another: %.3f s (median of %d)\n\n' "$floor" "$rounds"
printf '%-6s %-22s %-7s %9s %8s %7s %9s %s\n' region box fixes waypoints crvdb ratio peak output
for r in "${regions[@]}"; do
  read -r name box fixes <<< "$r"
  t=$(median < "$work/$name.times")
  waypoints=$(awk '$1 == "wp.db" { print $2 }' "$work/$name.out")
  peak=-
  if [[ -x /usr/bin/time ]]; then
    rm -rf "$work/$name"
    peak=$(/usr/bin/time -f '%M' "$crvdb" build --from "$data" --region "$box" --fixes "$fixes" \
             --map-fixes all --map-heliports --out "$work/$name" 2>&1 > /dev/null | tail -1)
    peak="$((peak / 1024)) MB"
  fi
  check=-
  if [[ -f $top/bench/crvdb_reference/$name.sha256 ]]; then
    if (cd "$work/$name" && sha256sum --quiet -c "$top/bench/crvdb_reference/$name.sha256" > /dev/null 2>&1); then
      check=same
    else
      check=DIFFERENT
    fi
  fi
  printf '%-6s %-22s %-7s %9s %7.3fs %6.2fx %9s %s\n' "$name" "$box" "$fixes" "$waypoints" "$t" \
    "$(echo "$t / $floor" | bc -l)" "$peak" "$check"
done
