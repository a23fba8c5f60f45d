#!/usr/bin/env bash
# The map cycle over dense real regions: builds Los Angeles, Frankfurt and Chicago from
# FlightGear's data with crvdb's default map content and with every fix and heliport on
# the map (--map-fixes all --map-heliports), then runs bench_map_cycle at 30 and 60 nm
# over each (and over the sample database, Boston, built both ways), the build BEFORE and the build AFTER
# one after the other in each of PAIRS rounds, and prints each figure's median.
#
#   bench/map_regions.sh FLIGHTGEAR_DIR WORK_DIR AFTER_BUILD [BEFORE_BUILD [PAIRS]]
#
# FLIGHTGEAR_DIR holds Airports/apt.dat.gz and Navaids/*.dat.gz (Debian's
# flightgear-data-base, /usr/share/games/flightgear, or its files unpacked elsewhere).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fg=$1 work=$2 after=$3 before=${4:-} pairs=${5:-5}
mkdir -p "$work"
regions=("la 32.5,-120,35.5,-116 KLAX,KSMO,KVNY" "frankfurt 48.5,7,51.5,10.5 EDDF,EDFE,EDFM"
         "chicago 40.5,-89.5,43.5,-86 KORD,KMDW,KPWK")
for r in "${regions[@]}"; do
  read -r name box plan <<< "$r"
  [ -f "$work/$name/chk100.db" ] || "$after/importer/crvdb" build --from "$fg" --region "$box" --out "$work/$name" > /dev/null 2>&1
  [ -f "$work/${name}_all/chk100.db" ] ||
    "$after/importer/crvdb" build --from "$fg" --region "$box" --map-fixes all --map-heliports --out "$work/${name}_all" > /dev/null 2>&1
done
# Boston: the sample database (built with the build) and the same with every fix.
[ -f "$work/boston_all/chk100.db" ] ||
  "$after/importer/crvdb" build --from "$top/data/sample" --airspace "$top/data/sample/airspace.txt" --map-fixes all \
    --map-heliports --out "$work/boston_all" > /dev/null 2>&1
# Written long before, as a database on the card is (a file changed within the last
# second is read from the disk every time).
touch -d '1 hour ago' "$work"/*/*

run() {  # BUILD DB PLAN -> lines "name median_us records_in_view reads"
  CRV_BENCH_MAP_DB=$2 CRV_BENCH_PLAN=$3 "$1/bench/bench_map_cycle" --benchmark_filter='MapCycle/(30|60)$|Floor/(30|60)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { in_view = "-"; reads = "-"; for (i = 1; i <= NF; ++i) { if ($i ~ /^in_view=/) in_view = substr($i, 9); if ($i ~ /^reads=/) reads = substr($i, 7) }
                     t = $2; if ($3 == "ns") t /= 1000; print $1, t, in_view, reads }'
}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((p = 0; p < pairs; p++)); do
  for build in $before $after; do
    run "$build" "" "KBOS,PVD,BDL" | sed "s|^|$build boston |" >> "$results"
    run "$build" "$work/boston_all" "KBOS,PVD,BDL" | sed "s|^|$build boston_all |" >> "$results"
    for r in "${regions[@]}"; do
      read -r name _ plan <<< "$r"
      for db in "$name" "${name}_all"; do run "$build" "$work/$db" "$plan" | sed "s|^|$build $db |" >> "$results"; done
    done
  done
done
# The median of the rounds' medians, per build, database and benchmark.
sort -k1,1 -k2,2 -k3,3 -k4,4g "$results" |
  awk '{ key = $1 " " $2 " " $3; v[key] = v[key] " " $4; n[key]++; iv[key] = $5; rd[key] = $6 }
       END { for (k in v) { split(substr(v[k], 2), a, " "); printf "%s %.1f us  in_view %s  reads %s\n", k, a[int((n[k] + 1) / 2)], iv[k], rd[k] } }' |
  sort
