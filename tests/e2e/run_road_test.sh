#!/usr/bin/env bash
# run_road_test.sh WINE_RUN RUN_DRIVER STAND_INS_SH FOLDER EXE_FOLDER DISTRIBUTION ROAD
# The road scripts/run.sh walks without a display, walked here the same way:
# the run driver on a copy of the sample distribution, with the stand-in
# installers registered in this tree's prefix (FOLDER's) and staying until
# they are closed, as run.sh has them. Every answer of the road fits its page
# and is given in turn, each stand-in's window is captured and closed, the
# three installs are recorded, their unpacked folders are gone, and setup.exe
# ends with 0.
set -euo pipefail
wine_run=$1 driver=$2 stand_ins=$3 folder=$4 exes=$5 distribution=$6 road_file=$7
# shellcheck source=../../scripts/wine-vars.sh
. "$(dirname "$0")/../../scripts/wine-vars.sh"
wine_vars "$folder"
work=$(mktemp -d)
trap 'bash "$stand_ins" unregister "$folder" > /dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  sed 's/^/    /' "$work/out.txt" >&2 2> /dev/null || true
  exit 1
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

cp -r "$distribution" "$work/dist"
mkdir -p "$work/shots"
bash "$stand_ins" register "$folder" "$exes" > /dev/null
road=$(grep -v '^#' "$road_file" | tr '\n' ' ')

status=0
SETUP_STAND_IN_RECORD=$(windows_path "$work/installs.txt") SETUP_STAND_IN_MODE=stay \
  SETUP_STAND_IN_TIMEOUT=30000 timeout 300 sh "$wine_run" "$driver" --road "$road" \
  "$(windows_path "$work/shots")" "$(windows_path "$work/dist/setup.exe")" \
  < /dev/null > "$work/out.txt" 2> "$work/err.txt" || status=$?
tr -d '\r' < "$work/out.txt" > "$work/out" && mv "$work/out" "$work/out.txt"

[ "$status" = 0 ] || fail "the driver ended with $status"
grep -q 'the program ended with exit code 0$' "$work/out.txt" || fail "setup.exe did not end with 0"
! grep -q 'does not fit\|finds no button\|no progress' "$work/out.txt" || fail "the road went astray"
# The road's answers, given in its order and nothing else to a page.
given=$(sed -n 's/^\[[ 0-9.]* s\] answered \([^ ]*\) <.*/\1/p' "$work/out.txt" | tr '\n' ' ')
[ "$given" = "$road" ] || fail "answers given: '$given', the road: '$road'"

# Three installs (Agenda and Contacts share a package), each shown in a
# stand-in window that was captured and closed.
records=$(grep -c '^end=0' "$work/installs.txt" || true)
[ "$records" = 3 ] || fail "$records installs recorded: $(cat "$work/installs.txt")"
stayed=$(grep -c '^stayed=closed' "$work/installs.txt" || true)
[ "$stayed" = 3 ] || fail "$stayed stand-in windows closed"
[ "$(grep -c 'window of another program: "Stand-in installer"' "$work/out.txt")" = 3 ] ||
  fail "the stand-in windows were not all captured"
grep -q '^file=.*\\notes\\palm\\TesseraNotes.prc|' "$work/installs.txt" || fail "no Notes"
grep -q '^file=.*\\PALM\\tiles\\TilesScores.pdb|' "$work/installs.txt" || fail "no Tiles"
# Every window captured has its screenshot.
captured=$(grep -c '^ *screenshot [0-9][0-9]-' "$work/out.txt")
[ "$captured" = "$(find "$work/shots" -name '*.bmp' | wc -l)" ] || fail "screenshots missing"
[ -f "$work/shots/01-splash.bmp" ] || fail "no splash captured"

# The unpacked packages' folders under %TMP% are gone again.
while IFS= read -r path; do
  unix=${path#C:\\}
  [ ! -e "$WINEPREFIX/drive_c/${unix//\\//}" ] || fail "left behind: $path"
done < <(tr -d '\r' < "$work/installs.txt" | sed -n 's/^file=\(C:\\[^|]*\)|.*/\1/p')
echo "the run's road: $captured windows, $records installs"
