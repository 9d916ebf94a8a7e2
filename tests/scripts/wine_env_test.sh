#!/usr/bin/env bash
# The one Wine environment: wine-env.sh's usage, the variables wine-vars.sh
# gives, and the test runner configured from cmake/wine-run.sh.in passing them
# to wine (a stand-in that prints what it got).
set -euo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=
fail() { echo "FAIL: $*" >&2; printf '%s\n' "$out" >&2; exit 1; }

# Usage errors, before anything is made.
for args in "" "start" "stop" "start ''" "restart $work/made"; do
  status=0
  out=$(eval "bash '$repo/scripts/wine-env.sh' $args" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "wine-env.sh $args: exit status $status, not 2"
  grep -q '^usage: wine-env.sh start|stop FOLDER$' <<< "$out" || fail "wine-env.sh $args: no usage"
done
[ ! -e "$work/made" ] || fail "a usage error made its folder"

# The variables, in a POSIX shell as the runner has.
mkdir -p "$work/tree"
printf 'export DISPLAY=:77\nXVFB_PID=\n' > "$work/tree/wine.env"
show='echo "$WINEPREFIX|$WINEARCH|$WINEDEBUG|$WINEDLLOVERRIDES|${DISPLAY:-none}"'
out=$(env -u WINEDEBUG -u DISPLAY sh -c ". '$repo/scripts/wine-vars.sh'; wine_vars '$work/tree'; $show")
[ "$out" = "$work/tree/wineprefix|win32|-all|mscoree,mshtml=|:77" ] || fail "wine_vars gave $out"
out=$(env WINEDEBUG=+relay DISPLAY=:5 WINEPREFIX=/elsewhere \
  sh -c ". '$repo/scripts/wine-vars.sh'; wine_prefix_vars '$work/tree'; $show")
[ "$out" = "$work/tree/wineprefix|win32|+relay|mscoree,mshtml=|:5" ] ||
  fail "wine_prefix_vars gave $out (the folder's prefix, the asked-for WINEDEBUG, no display)"

# The runner as CMake writes it, with a wine that shows its environment.
mkdir -p "$work/bin"
printf '#!/bin/sh\n%s\necho "args: $*"\n' "$show" > "$work/bin/wine"
chmod +x "$work/bin/wine"
sed -e "s|@SETUP_WINE_VARS@|$repo/scripts/wine-vars.sh|" -e "s|@CMAKE_BINARY_DIR@|$work/tree|" \
  "$repo/cmake/wine-run.sh.in" > "$work/tree/wine-run.sh"
grep -q '@[A-Z_]*@' "$work/tree/wine-run.sh" && fail "the runner has a value CMake does not fill in"
out=$(env -u WINEDEBUG -u DISPLAY PATH="$work/bin:$PATH" sh "$work/tree/wine-run.sh" test.exe --x 'a b')
[ "$out" = "$work/tree/wineprefix|win32|-all|mscoree,mshtml=|:77
args: test.exe --x a b" ] || fail "the runner gave $out"
echo "wine_env_test: ok"
