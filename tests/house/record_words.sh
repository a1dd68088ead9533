#!/usr/bin/env bash
# A record's words are read by their names (src/replay/incident_format.h), never by a bare
# index: no "w[N]" outside the format header and the tests, which check the names against
# the file's layout.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
if grep -rnE '\bw\[[0-9]+\]' src tools apps demo bench fuzz --include='*.cpp' --include='*.h' |
  grep -v '^src/replay/incident_format\.h:'; then
  echo "name these words with incident_format.h's record_word, frame_word, picture_word, box_word or caption_word"
  exit 1
fi
