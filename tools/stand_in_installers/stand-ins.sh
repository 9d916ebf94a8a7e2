#!/usr/bin/env bash
# stand-ins.sh register FOLDER EXE_FOLDER
# stand-ins.sh unregister FOLDER
#
# FOLDER is one that scripts/wine-env.sh gives a Wine prefix (FOLDER/wineprefix:
# a Windows build folder, or the folder of a run).
#
# register: copies the stand-in desktop installers (palm_install.exe,
# sis_install.exe, CEAPPMGR.EXE, as the Windows build makes them in
# EXE_FOLDER) into "C:\Program Files\Setup Stand-ins" of that prefix and
# registers them where setup.exe looks for the real ones:
#
#   HKCR\.SIS = EPOCInstall.File.1, its open command sis_install.exe "%1"
#               (found by both the EPOC and the Nokia 9210 lookups)
#   HKCR\.PRC = prcFile, HKLM\Software\Classes\prcFile\shell\open\command
#               palm_install.exe %1
#   HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE
#
# Whatever those keys held before is exported first and comes back with
# unregister, which also removes the programs. Registering again refreshes the
# programs and keeps the first backup. The stand-ins write what they receive to
# the file named by SETUP_STAND_IN_RECORD (see stand_in.h for the modes).
set -euo pipefail

usage() {
  echo "usage: stand-ins.sh register FOLDER EXE_FOLDER | stand-ins.sh unregister FOLDER" >&2
  exit 2
}
[ $# -ge 2 ] || usage
action=$1
folder=$(cd "$2" 2> /dev/null && pwd) || { echo "stand-ins: no folder $2" >&2; exit 1; }
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/wine-vars.sh
. "$root/scripts/wine-vars.sh"
wine_vars "$folder"
prefix=$WINEPREFIX
[ -f "$prefix/system.reg" ] || { echo "stand-ins: $folder has no Wine prefix (scripts/wine-env.sh start)" >&2; exit 1; }

state=$prefix/setup-stand-ins
programs="$prefix/drive_c/Program Files/Setup Stand-ins"
keys=(
  'HKEY_CLASSES_ROOT\.SIS'
  'HKEY_CLASSES_ROOT\EPOCInstall.File.1'
  'HKEY_CLASSES_ROOT\.PRC'
  'HKEY_LOCAL_MACHINE\Software\Classes\prcFile'
  'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE'
)

# Wine sees the whole Unix file system as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

import() {
  # regedit wants CRLF line ends in a REGEDIT4 file.
  sed 's/$/\r/' "$1" > "$1.crlf"
  wine regedit /S "$(windows_path "$1.crlf")"
  rm -f "$1.crlf"
}

delete_keys() {
  local file=$state/delete.reg key
  printf 'REGEDIT4\n\n' > "$file"
  for key in "${keys[@]}"; do printf '[-%s]\n\n' "$key" >> "$file"; done
  import "$file"
}

register() {
  local exes=$1 exe
  for exe in palm_install.exe sis_install.exe CEAPPMGR.exe; do
    [ -f "$exes/$exe" ] || { echo "stand-ins: $exes/$exe is missing (build the Windows tree)" >&2; exit 1; }
  done
  mkdir -p "$state" "$programs"
  if [ ! -f "$state/registered" ]; then
    local n=0 key
    for key in "${keys[@]}"; do
      n=$((n + 1))
      rm -f "$state/backup-$n.reg"
      # A key that is not there exports nothing: nothing to bring back.
      wine regedit /E "$(windows_path "$state/backup-$n.reg")" "$key" > /dev/null 2>&1 || true
    done
    touch "$state/registered"
  fi
  cp "$exes/palm_install.exe" "$programs/palm_install.exe"
  cp "$exes/sis_install.exe" "$programs/sis_install.exe"
  cp "$exes/CEAPPMGR.exe" "$programs/CEAPPMGR.EXE"
  delete_keys
  cat > "$state/register.reg" << 'REG'
REGEDIT4

[HKEY_CLASSES_ROOT\.SIS]
@="EPOCInstall.File.1"

[HKEY_CLASSES_ROOT\EPOCInstall.File.1\shell\open\command]
@="\"C:\\Program Files\\Setup Stand-ins\\sis_install.exe\" \"%1\""

[HKEY_CLASSES_ROOT\.PRC]
@="prcFile"

[HKEY_LOCAL_MACHINE\Software\Classes\prcFile\shell\open\command]
@="C:\\Program Files\\Setup Stand-ins\\palm_install.exe %1"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE]
@="C:\\Program Files\\Setup Stand-ins\\CEAPPMGR.EXE"
REG
  import "$state/register.reg"
  echo "stand-ins: registered in $prefix"
}

unregister() {
  [ -f "$state/registered" ] || { echo "stand-ins: nothing registered in $prefix"; return 0; }
  delete_keys
  local backup
  for backup in "$state"/backup-*.reg; do
    [ -f "$backup" ] && wine regedit /S "$(windows_path "$backup")"
  done
  rm -rf "$programs" "$state"
  echo "stand-ins: removed from $prefix"
}

case "$action" in
  register) [ $# -eq 3 ] || usage; register "$3" ;;
  unregister) [ $# -eq 2 ] || usage; unregister ;;
  *) usage ;;
esac
