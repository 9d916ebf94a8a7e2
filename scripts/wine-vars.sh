# shellcheck shell=sh
# How this project runs Wine, in one place: sourced (not run) by the scripts
# and by the Windows build's test runner (cmake/wine-run.sh.in), all of which
# give a folder its own Wine prefix in FOLDER/wineprefix.
#
#   . scripts/wine-vars.sh
#   wine_prefix_vars FOLDER   # the prefix and how Wine runs in it
#   wine_vars FOLDER          # the same, and the display scripts/wine-env.sh
#                             # start gave the folder (FOLDER/wine.env)
#
# A 32-bit prefix, since the program is 32-bit; Wine's own messages off unless
# WINEDEBUG asks for some; no Mono or Gecko, whose install prompts would stop
# a run that has no one to answer them.

wine_prefix_vars() {
  WINEPREFIX="$1/wineprefix"
  WINEARCH=win32
  WINEDEBUG="${WINEDEBUG:--all}"
  WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
}

wine_vars() {
  wine_prefix_vars "$1"
  # shellcheck disable=SC1091
  if [ -f "$1/wine.env" ]; then . "$1/wine.env"; fi
}
