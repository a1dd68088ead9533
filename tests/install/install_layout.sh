#!/usr/bin/env bash
# Installs the build into a fresh folder with DESTDIR and checks what a desktop and a user
# find there. Tools that check the desktop entry and the manual pages are needed; without
# them the test is skipped, except in CI, where their absence is a broken set-up.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need() {
  command -v "$1" >/dev/null && return 0
  [ "${CI:-}" = true ] && fail "$1 is missing"
  echo "skipped: $1 is missing"; exit 0
}
need desktop-file-validate
need man

DESTDIR="$stage" cmake --install "$build" --prefix /opt/tev >/dev/null
root="$stage/opt/tev"
for program in tev tevquiz tevkit; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
for file in tev.pdf tevquiz.dat 154_01.df 154_01.cdf 154_01.snd 154_01s/r004.raw; do
  [ -f "$root/share/tev/demo/$file" ] || fail "the demo set lacks $file"
done
for file in authoring.md import/a12_02.csv import/a12_02.mapping; do
  [ -f "$root/share/doc/tev/$file" ] || fail "the authoring guide's share/doc/tev/$file is not installed"
done
# The demo's question base builds from its installed source into the installed base, and a
# new incident's questions take numbers that base does not use.
"$root/bin/tevkit" build questions "$root/share/doc/tev/questions/tevquiz.questions" "$stage/tevquiz.dat" >/dev/null \
  || fail "the installed source of the demo's question base does not build"
cmp -s "$stage/tevquiz.dat" "$root/share/tev/demo/tevquiz.dat" || fail "the installed question source is not the demo's base"
(cd "$stage" && "$root/bin/tevkit" new incident k32_01 >/dev/null) || fail "tevkit new incident"
grep -q '^601 602 603 604$' "$stage/k32_01/k32_01.cases" || fail "a new incident's questions clash with the demo's"
desktop-file-validate "$root/share/applications/tev.desktop" || fail "the desktop entry is not valid"
grep -q '^Categories=Education;Simulation;$' "$root/share/applications/tev.desktop" || fail "categories"
for size in 16 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/tev.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header holds width and height as 32-bit big-endian numbers at bytes 16 and 20.
  [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $4 + 256 * $3, $8 + 256 * $7}')" = "$size $size" ] \
    || fail "the ${size}x${size} icon has another size"
done
for page in tev tevquiz tevkit; do
  out=$(MANWIDTH=80 man -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null) || fail "man -l $page.1"
  [ -z "$out" ] || fail "man -l $page.1 warns: $out"
  MANWIDTH=80 man -l "$root/share/man/man1/$page.1" 2>/dev/null | grep -q "SYNOPSIS" || fail "$page.1 renders nothing"
done
# Run from anywhere, the installed program finds the demo set installed beside it.
"$root/bin/tev" --version | grep -q '^tev 2.00$' || fail "tev --version"
err=$(cd "$stage" && TEV_HOST=headless TEV_KEYS= "$root/bin/tev" 2>&1 >/dev/null) && status=0 || status=$?
[ "$status" = 124 ] || fail "the installed tev ended with $status: $err"
grep -q "using the demo data set in $root/share/tev/demo" <<<"$err" || fail "the installed demo set is not used: $err"
