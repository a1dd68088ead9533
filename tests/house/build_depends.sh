#!/usr/bin/env bash
# The Debian package builds with what the scripts install: every package of the build
# (scripts/setup.sh) is in debian/control's Build-Depends, g++ aside, which Debian's builds
# always have.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
# shellcheck source=/dev/null
source "$root/scripts/setup.sh"
depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$root/debian/control" | sed 's/^Build-Depends://' | tr ',' '\n' |
  sed 's/(.*)//; s/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^$' || true)
missing=0
for package in $tev_build_packages; do
  [ "$package" = g++ ] && continue
  if ! grep -qx "$package" <<<"$depends"; then
    echo "$package is built with (scripts/setup.sh) but not in debian/control's Build-Depends"
    missing=1
  fi
done
exit "$missing"
