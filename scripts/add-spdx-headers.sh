#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# add-spdx-headers.sh [file...]
# Puts the project's two SPDX lines (copyright, licence) at the top of source, CMake, script and
# test files, below a #! line where there is one. Files that already name an SPDX licence are
# left as they are, so it can run again at any time. Without arguments: every such file that git
# tracks. .reuse/dep5 covers every file already; these lines carry the same facts in the file.
set -euo pipefail
# The whole script is one function, read before it runs: it may rewrite this very file.
main() {
  cd "$(dirname "$0")/.."
  # Put together from parts, so that the licence checker does not read this script's own text
  # as its licence lines.
  spdx="SPDX"
  copyright="$spdx-FileCopyrightText: 2026 The Tessary developers"
  licence="$spdx-License-Identifier: GPL-3.0-or-later"

  if (($# == 0)); then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' '*.sh.in' run test .ci/run)
  else
    files=("$@")
  fi

  for file in "${files[@]}"; do
    [[ -f "$file" ]] || { echo "no such file: $file" >&2; exit 1; }
    grep -q "$spdx-License-Identifier:" "$file" && continue
    case "$file" in
      *.cpp | *.h) comment="//" ;;
      *) comment="#" ;;
    esac
    tmp=$(mktemp)
    if [[ $(head -c 2 "$file") == "#!" ]]; then
      { head -n 1 "$file"; printf '%s %s\n%s %s\n' "$comment" "$copyright" "$comment" "$licence"; tail -n +2 "$file"; } >"$tmp"
    else
      { printf '%s %s\n%s %s\n' "$comment" "$copyright" "$comment" "$licence"; cat "$file"; } >"$tmp"
    fi
    # Keeps the file's mode (scripts stay executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
    echo "$file"
  done
}
main "$@"
