#!/usr/bin/env bash
# wine-env.sh start|stop FOLDER
# Gives a folder (a Windows build folder, or the folder of a run) its own Xvfb
# display and its own 32-bit Wine prefix (a 1024 x 768 virtual desktop, Wine's
# fonts), and keeps the wineserver warm while tests run: a cold server costs
# seconds per test program. With WINE_ENV_USE_DISPLAY=1 the current DISPLAY is
# used instead of a private Xvfb.
set -euo pipefail
usage() {
  echo "usage: wine-env.sh start|stop FOLDER" >&2
  exit 2
}
[ $# -eq 2 ] && [ -n "$2" ] || usage
action=$1
case "$action" in
  start | stop) ;;
  *) usage ;;
esac
mkdir -p "$2"
build=$(cd "$2" && pwd)
envfile=$build/wine.env
# shellcheck disable=SC1091
. "$(dirname "$0")/wine-vars.sh"
# The display comes from this run's start, never from a wine.env left behind.
wine_prefix_vars "$build"

start() {
  # A start after one that was never stopped (a run killed outright) takes
  # over: the old display and server go first, or they would be left behind.
  # In a subshell, so that the old wine.env's display stays out of this one.
  (stop)
  rm -f "$envfile"
  if [ "${WINE_ENV_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
    printf 'export DISPLAY=%s\nXVFB_PID=\n' "$DISPLAY" > "$envfile"
  fi
  local display
  [ -f "$envfile" ] || for display in $(seq 90 250); do
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp > "$build/xvfb.log" 2>&1 &
    local pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$display" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$display" ] && kill -0 "$pid" 2>/dev/null; then
      printf 'export DISPLAY=:%s\nXVFB_PID=%s\n' "$display" "$pid" > "$envfile"
      break
    fi
    kill "$pid" 2>/dev/null || true
  done
  [ -f "$envfile" ] || { echo "wine-env: no free display for Xvfb" >&2; exit 1; }
  # shellcheck disable=SC1090
  . "$envfile"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the Wine prefix in $WINEPREFIX"
    timeout 300 wineboot -i > "$build/wineboot.log" 2>&1
    timeout 60 wineserver -w
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f > /dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f > /dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    timeout 60 wineserver -k || true
    timeout 60 wineserver -w || true
  fi
  wineserver -p
  timeout 120 wine cmd /c exit 0 > /dev/null 2>&1 || true
  # Wine's desktop process ends when no window is left, and the next program to
  # show one starts it again with that program's standard handles: started from
  # a test, it would hold CTest's pipes open for seconds. Start it here, on
  # /dev/null, and keep it alive with a hidden window for the whole run.
  local keeper
  keeper=$(find "$build" -name desktop_keeper.exe -print -quit)
  if [ -n "$keeper" ]; then
    nohup wine "$keeper" < /dev/null > /dev/null 2>&1 &
    printf 'KEEPER_PID=%s\n' "$!" >> "$envfile"
  fi
}

stop() {
  [ -f "$envfile" ] || return 0
  # shellcheck disable=SC1090
  . "$envfile"
  if [ -n "${KEEPER_PID:-}" ]; then kill "$KEEPER_PID" 2>/dev/null || true; fi
  timeout 30 wineserver -k 2>/dev/null || true
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -f "$envfile"
}

case "$action" in
  start) start ;;
  stop) stop ;;
esac
