#!/usr/bin/env bash
# Builds the Debian package of the build tree $1 with cpack ($2), unpacks it into a
# scratch root with dpkg -x, and runs the installed programs from there: --version, the
# man pages and desktop entry in place, and a headless run without --dir that makes and
# seeds the card folder under XDG_DATA_HOME from the installed database, and crvlog
# reading the logbook of that card.
set -euo pipefail
build=$1
cpack=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/pkg/corvane_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libncursesw6 || fail "Depends lacks ncursesw"
dpkg-deb --field "$deb" Depends | grep -q libexpat1 || fail "Depends lacks expat"
dpkg -x "$deb" "$scratch/root"
usr="$scratch/root/usr"

for program in crv100 crv95 crvpc crvdb crvlog crvplan; do
  "$usr/bin/$program" --version | grep -q "^$program (CORVANE) " || fail "$program --version"
done
for file in share/man/man1/crvpc.1 share/man/man1/crvdb.1 share/man/man1/crvlog.1 share/man/man1/crvplan.1 \
            share/applications/corvane.desktop share/doc/corvane/copyright \
            share/corvane/wp.db share/corvane/chkpc.db share/corvane/NAME.DB share/corvane/RELEASE.TXT; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done

# Started from an unrelated folder without --dir: the card is the XDG folder, seeded with
# the card's database files, and the title screen shows the installed database's period.
mkdir -p "$scratch/elsewhere"
printf '{snap}{Enter}{Enter}n{snap}' >"$scratch/keys"
status=0
(cd "$scratch/elsewhere" &&
  env -u CRV_PROGRAM_DIR XDG_DATA_HOME="$scratch/xdg" "$usr/bin/crvpc" --frontend headless \
    --keys "$scratch/keys" --transcript "$scratch/transcript" --linger 1) || status=$?
[ "$status" -eq 3 ] || { cat "$scratch/transcript" >&2; fail "headless run ended with $status"; }
card="$scratch/xdg/corvane/card"
for file in wp.db cyc.db rwy.db ils.db frq.db chk100.db chk95.db chkpc.db CRV.MAP; do
  [ -f "$card/$file" ] || fail "the card folder lacks $file"
done
[ ! -e "$card/NAME.DB" ] || fail "the card holds program-directory files"
grep -q "The database valid period is:" "$scratch/transcript" || fail "no title screen"
grep -q "Logbook/Flight Times" "$scratch/transcript" || { cat "$scratch/transcript" >&2; fail "no main menu"; }
# crvplan works on the same card: a route imported from the folder it was started in.
printf '<gpx version="1.1"><wpt lat="42.36" lon="-71.01"><name>BOS</name></wpt></gpx>' >"$scratch/route.gpx"
(cd "$scratch/elsewhere" && env -u CRV_PROGRAM_DIR XDG_DATA_HOME="$scratch/xdg" "$usr/bin/crvplan" import ../route.gpx &&
  env -u CRV_PROGRAM_DIR XDG_DATA_HOME="$scratch/xdg" "$usr/bin/crvplan" list | grep -q "^ROUTE ") >/dev/null ||
  fail "crvplan on the installed card"
[ -f "$card/ROUTE.FPM" ] || fail "crvplan wrote no ROUTE.FPM on the card"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the program wrote into the folder it was started from"

# crvlog finds the logbook on the same card (a logbook of no records: the CSV header alone).
: >"$card/logbook.map"
(cd "$scratch/elsewhere" && XDG_DATA_HOME="$scratch/xdg" "$usr/bin/crvlog" >"$scratch/log.csv" 2>"$scratch/log.err") ||
  { cat "$scratch/log.err" >&2; fail "crvlog did not read the card's logbook"; }
head -c 5 "$scratch/log.csv" | grep -q "^date," || fail "crvlog wrote no CSV header"
echo "package test: $(basename "$deb") installs and runs"
