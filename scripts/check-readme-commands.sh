#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# check-readme-commands.sh [repository]
# Runs every command of the README's sections "Two commands", "Installing" and "Benchmarks,
# sanitizers, fuzzing", in order, in a fresh clone of the repository's committed HEAD, and lists
# which fail. Long runs are cut short: benchmarks to one short repetition, fuzz targets to a few
# seconds, the soak run to a few hundred commands; ./run passes once the program is up.
# It takes an hour or more; it is not part of ./test. Needs root or sudo (the README installs
# the package), and installs and removes the Debian package on this machine as the README does.
#
# Environment: CHECK_DIR  where to clone and keep the logs (default: a new folder in /tmp)
set -uo pipefail
repo=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=${CHECK_DIR:-$(mktemp -d /tmp/tessary-readme-check.XXXXXX)}
clone=$work/clone logs=$work/logs
mkdir -p "$work" "$logs" "$work/home"
rm -rf "$clone"
commit=$(git -C "$repo" rev-parse HEAD)
git clone -q --no-checkout "$repo" "$clone" && git -C "$clone" checkout -q --detach "$commit" || exit 1
echo "Checking the README of $commit in $clone; logs in $logs"

# The commands: lines of the ```sh blocks of the three sections, continuation lines joined.
mapfile -t commands < <(awk '
  /^## / { section = substr($0, 4); next }
  section != "Two commands" && section != "Installing" && section != "Benchmarks, sanitizers, fuzzing" { next }
  /^```sh$/ { inblock = 1; next }
  /^```$/ { inblock = 0; next }
  !inblock { next }
  {
    line = pending $0
    if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1) " "; next }
    pending = ""
    if (line ~ /^[ \t]*(#|$)/) next
    print line
  }' "$clone/README.md")

# The same command, cut short where it would run long.
shorten() {
  sed -E -e 's/-max_total_time=[0-9]+/-max_total_time=5/g' \
         -e 's#(bench/soak/soak [^ ]+) [0-9]+#\1 300#' \
         -e 's#(startup_bench [^ ]+)$#\1 3#' <<<"$1"
}

# Settings for the commands: a home of their own (the README installs to ~/.local), no pager,
# apt without questions, benchmarks with one short repetition.
export HOME=$work/home MANPAGER=cat PAGER=cat
printf 'APT::Get::Assume-Yes "true";\n' >"$work/apt.conf"
export APT_CONFIG=$work/apt.conf
export BENCHMARK_REPETITIONS=1 BENCHMARK_MIN_TIME=0.01
sudo_missing=0
[[ $(id -u) -eq 0 ]] && ! command -v sudo >/dev/null && sudo_missing=1

# ./run ends only when the program does: it passes once the program has run for 10 seconds.
run_program() {
  local command=$1 log=$2 program=$clone/build/release/bin/tessary pid started=0 status
  [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command="xvfb-run -a $command"
  setsid bash -c "$command" >"$log" 2>&1 </dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    for p in /proc/[0-9]*; do
      if [[ $(readlink "$p/exe" 2>/dev/null) == "$program" ]]; then
        started=1
        break
      fi
    done
    if ((started)); then
      sleep 10
      kill -0 "$pid" 2>/dev/null || started=0
      break
    fi
    sleep 5
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM -- "-$pid" 2>/dev/null
    sleep 2
    kill -KILL -- "-$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  status=$?
  ((started)) && return 0
  echo "the program did not stay up (exit status $status)" >>"$log"
  return 1
}

passed=0 failed=0 report=()
for i in "${!commands[@]}"; do
  command=$(shorten "${commands[$i]}")
  ((sudo_missing)) && command=$(sed -E 's/(^|[;&|(] *)sudo /\1/g' <<<"$command")
  log=$(printf '%s/%02d.log' "$logs" "$((i + 1))")
  echo "== $command" | tee "$log.cmd" >&2
  start=$SECONDS
  if [[ $command =~ ^\./run([[:space:]]|$) ]]; then
    (cd "$clone" && run_program "$command" "$log")
  else
    (cd "$clone" && bash -c "$command" </dev/null >"$log" 2>&1)
  fi
  status=$?
  seconds=$((SECONDS - start))
  if ((status == 0)); then
    result=PASS passed=$((passed + 1))
  else
    result=FAIL failed=$((failed + 1))
    tail -n 15 "$log" | sed 's/^/    /' >&2
  fi
  line=$(printf '%s %5ds  %s' "$result" "$seconds" "$command")
  echo "$line" >&2
  report+=("$line")
done

echo
echo "README commands of $commit:"
printf '%s\n' "${report[@]}"
echo "$passed passed, $failed failed"
((failed == 0))
