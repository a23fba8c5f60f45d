#!/usr/bin/env bash
# Time per key of text menus: a headless run of N menu keys against one of none, on the
# same card, the median of several pairs. Usage: bench/menu_keys.sh [BUILD_DIR] [KEYS] [PAIRS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-release}
keys=${2:-10000}
pairs=${3:-7}
program="$build/src/crvpc"
card=$(mktemp -d)
trap 'rm -rf "$card"' EXIT
cp "$build"/data/database/* "$card"/

# Past the title, the first-run notice and the flight-plan question to the main menu,
# then into the setup, flight-plan and logbook menus and out again: every key draws a menu.
start='{Enter}{Enter}n'
rounds=$(( (keys + 5) / 6 ))
keys=$(( rounds * 6 ))
for ((i = 0; i < rounds; ++i)); do printf 'S{Esc}F{Esc}L{Esc}'; done > "$card/many.keys"
printf '%s' "$start" > "$card/none.keys"
{ printf '%s' "$start"; cat "$card/many.keys"; } > "$card/run.keys"

run_ns() {
  local script=$1 begin end
  begin=$(date +%s%N)
  "$program" --frontend headless --keys "$script" --dir "$card" --program-dir "$card" \
    --transcript /dev/null --linger 0 || true
  end=$(date +%s%N)
  echo $((end - begin))
}

run_ns "$card/run.keys" > /dev/null  # the first run writes CRV.MAP
per_key=()
for ((p = 0; p < pairs; ++p)); do
  many=$(run_ns "$card/run.keys")
  none=$(run_ns "$card/none.keys")
  per_key+=($(( (many - none) / keys )))
done
median=$(printf '%s\n' "${per_key[@]}" | sort -n | sed -n "$(( (pairs + 1) / 2 ))p")
echo "menu keys: $keys a run, $pairs pairs; per key (ns): ${per_key[*]}; median $median ns"
