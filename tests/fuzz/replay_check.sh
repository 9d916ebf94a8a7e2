#!/bin/sh
# replay_check.sh RUNNER REPLAY: the corpus replay of the Windows build fails,
# naming the input, when an input crashes or fails an assertion, and when it
# finds no input at all; it passes when every input comes back.
runner=$1
replay=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  printf '%s\n' "$out" >&2
  exit 1
}
windows() { printf 'Z:%s' "$1" | tr / '\\'; }

corpus() {
  rm -rf "$work/corpus"
  mkdir "$work/corpus"
  printf 'fine' > "$work/corpus/a"
  [ -z "$1" ] || printf '%s' "$1" > "$work/corpus/b"
}
replay() {
  status=0
  out=$("$runner" "$replay" "$(windows "$work/corpus")" 2>&1) || status=$?
}

corpus ""
replay
[ "$status" -eq 0 ] || fail "inputs that come back: exit status $status"
corpus trap
replay
[ "$status" -ne 0 ] || fail "a crashing input passed"
printf '%s\n' "$out" | grep -q 'exception 0xC000001D .* on input .*corpus.b' ||
  fail "the crash does not name its input"
corpus assert
replay
[ "$status" -ne 0 ] || fail "a failed assertion passed"
printf '%s\n' "$out" | grep -q 'Assertion failed' || fail "the assertion is not shown"
rm -rf "$work/corpus"
mkdir "$work/corpus"
replay
[ "$status" -ne 0 ] || fail "a replay of no input passed"
echo "replay_check: ok"
