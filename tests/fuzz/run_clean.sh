#!/bin/sh
# run_clean.sh FUZZER [ARGUMENTS...]
# Runs a fuzz target with a temporary folder of its own and fails when the
# target fails or leaves anything there: a target's scratch folder must be gone
# when it ends, or every run of the tests would add one to /tmp.
tmp=$(mktemp -d) || exit 1
status=0
TMPDIR=$tmp "$@" || status=$?
left=$(ls -A "$tmp")
rm -rf "$tmp"
if [ -n "$left" ]; then
  echo "run_clean: $1 left in its temporary folder: $left" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
