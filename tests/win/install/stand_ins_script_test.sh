#!/usr/bin/env bash
# stand_ins_script_test.sh SCRIPT FOLDER EXE_FOLDER
# stand-ins.sh registers the stand-in installers where the lookups find them,
# and unregister gives the prefix back as it was: a ".PRC" class of someone
# else's is there before and after.
set -euo pipefail
script=$1 folder=$2 exes=$3
# shellcheck source=../../../scripts/wine-vars.sh
. "$(dirname "$0")/../../../scripts/wine-vars.sh"
wine_vars "$folder"
prefix=$WINEPREFIX
work=$(mktemp -d)
trap 'bash "$script" unregister "$folder" > /dev/null; rm -rf "$work"
      wine reg delete "HKCR\\.PRC" /f > /dev/null 2>&1 || true' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
default_of() { wine reg query "$1" /ve 2> /dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'; }

wine reg add 'HKCR\.PRC' /ve /d SomeoneElses.prc /f > /dev/null
wine reg add 'HKCR\.PRC' /v Extra /d kept /f > /dev/null

bash "$script" register "$folder" "$exes"
[ "$(default_of 'HKCR\.SIS')" = EPOCInstall.File.1 ] || fail ".SIS class"
[ "$(default_of 'HKCR\EPOCInstall.File.1\shell\open\command')" = \
  '"C:\Program Files\Setup Stand-ins\sis_install.exe" "%1"' ] || fail "SIS open command"
[ "$(default_of 'HKCR\.PRC')" = prcFile ] || fail ".PRC class"
[ "$(default_of 'HKLM\Software\Classes\prcFile\shell\open\command')" = \
  'C:\Program Files\Setup Stand-ins\palm_install.exe %1' ] || fail "Palm command"
manager=$(default_of 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE')
[ "$manager" = 'C:\Program Files\Setup Stand-ins\CEAPPMGR.EXE' ] || fail "CEAPPMGR path: $manager"
for exe in palm_install.exe sis_install.exe CEAPPMGR.EXE; do
  [ -f "$prefix/drive_c/Program Files/Setup Stand-ins/$exe" ] || fail "$exe not copied"
done

# The registered manager runs and records its parameter (wine quotes it).
record="Z:${work//\//\\}\\record.txt"
SETUP_STAND_IN_RECORD=$record SETUP_STAND_IN_MODE=quiet wine "$manager" 'C:\my dist\setup.ini'
grep -q '^parameters="C:\\my dist\\setup.ini"' "$work/record.txt" || fail "record: $(cat "$work/record.txt")"
grep -q '^missing=C:\\my dist\\setup.ini' "$work/record.txt" || fail "record: $(cat "$work/record.txt")"

# Registered twice, the first backup stays the one that comes back.
bash "$script" register "$folder" "$exes" > /dev/null
bash "$script" unregister "$folder"
[ "$(default_of 'HKCR\.PRC')" = SomeoneElses.prc ] || fail ".PRC not given back"
wine reg query 'HKCR\.PRC' /v Extra 2> /dev/null | grep -q kept || fail ".PRC lost its other value"
! wine reg query 'HKCR\.SIS' > /dev/null 2>&1 || fail ".SIS left behind"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE' \
  > /dev/null 2>&1 || fail "App Paths left behind"
[ ! -e "$prefix/drive_c/Program Files/Setup Stand-ins" ] || fail "programs left behind"
bash "$script" unregister "$folder" | grep -q "nothing registered" || fail "second unregister"
echo "stand-ins.sh registers and gives the prefix back"
