#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/sound/playback_cpu.sh [build dir] [seconds per phase] [runs]
#
# Playback CPU through a real sound server: starts a private PulseAudio server with a 48 kHz null
# sink, makes the demo folder, and runs, side by side in each run, the program (playback_cpu, on
# the sound service's own PulseAudio output; SDL_AUDIODRIVER=pulseaudio keeps it from SDL's other
# drivers) and the players a user would otherwise run, `paplay` and sox's `play`,
# on demo 1's sound. Also listens to the sink's monitor for a Stop click until silence and a demo
# click until it is heard. Prints each run and the medians. Needs the build's playback_cpu and
# tessary-demogen (cmake --preset bench), and pulseaudio, pulseaudio-utils, sox, libsox-fmt-pulse.
# Each player asks the server for its own latency; PULSE_LATENCY_MSEC, when set, is the latency of
# all three (the program otherwise asks for its own, paplay and sox for the server's default).
# LATENCIES="200 400 1000" adds, in each run, the program's CPU while demo 1 plays with each of
# these latencies (ms) asked of the server, against the same sox and paplay: a sound server's
# latency is what the program's CPU follows, and what a replaced sound goes on under its successor.
set -euo pipefail
build=${1:-build/bench}
seconds=${2:-10}
runs=${3:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
driver="$build/bench/sound/playback_cpu"
for tool in pulseaudio pactl paplay play sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (see scripts/packages.txt)" >&2; exit 1; }
done
[[ -x "$driver" ]] || { echo "missing $driver: cmake --preset bench && cmake --build --preset bench" >&2; exit 1; }

work=$(mktemp -d)
server=""
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/prepare-demos.sh" "$build" "$work/demos"
[[ -f "$work/demos/demo1.wav" ]] || { echo "no demo files: build tessary-demogen" >&2; exit 1; }

# A server of our own: its own runtime folder and socket, no other sinks, never idle-exits.
export PULSE_RUNTIME_PATH="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" HOME="$work"
mkdir -p "$PULSE_RUNTIME_PATH"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit --log-target=stderr \
  -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
  -L "module-null-sink sink_name=bench rate=48000 channels=2" 2>"$work/pulse.log" &
server=$!
export PULSE_SERVER="unix:$work/pulse.sock"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink bench

# The other players play a file long enough for the whole window: demo 1 repeated.
sox "$work/demos/demo1.wav" "$work/long.wav" repeat $((seconds * 2 + 10))

# CPU of a running process over the window: the time its threads ran (ns, from the scheduler's
# statistics, not /proc's 10 ms ticks, which a player that needs a few ms a second falls between)
# over wall time.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns}'; }
cpu_of() {
  local pid=$1
  sleep 1
  local a; a=$(run_ns "$pid")
  local t0; t0=$(date +%s.%N)
  sleep "$seconds"
  local b; b=$(run_ns "$pid")
  local t1; t1=$(date +%s.%N)
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.3f", 100 * (b - a) / 1e9 / (t1 - t0) }'
}

player_cpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  cpu_of "$pid"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}

results="$work/results"
for run in $(seq "$runs"); do
  echo "== run $run"
  SDL_AUDIODRIVER=pulseaudio "$driver" "$work/demos" "$seconds" | tee "$work/program.txt"
  paplay_cpu=$(player_cpu paplay "$work/long.wav")
  play_cpu=$(AUDIODRIVER=pulseaudio player_cpu play -q "$work/long.wav")
  echo "paplay                 cpu ${paplay_cpu} %"
  echo "sox play               cpu ${play_cpu} %"
  demo1=$(awk '/^demo 1 playing/ {print $5}' "$work/program.txt")
  demo8=$(awk '/^demo 8 playing/ {print $5}' "$work/program.txt")
  stopped=$(awk '/^after Stop/ {print $4}' "$work/program.txt")
  startms=$(awk '/^demo click/ {print $9}' "$work/program.txt")
  stopms=$(awk '/^Stop click/ {print $8}' "$work/program.txt")
  afterend=$(awk '/^callbacks in the second after/ {print $NF}' "$work/program.txt")
  silencems=$(awk '/^request.*from silence/ {print $9}' "$work/program.txt")
  playingms=$(awk '/^request.*while playing/ {print $9}' "$work/program.txt")
  sinkstopms=$(awk '/^at the sink: Stop click/ {print $9}' "$work/program.txt")
  sinksilencems=$(awk '/^at the sink: demo click.*from silence/ {print $11}' "$work/program.txt")
  sinkplayingms=$(awk '/^at the sink: demo click.*while playing/ {print $11}' "$work/program.txt")
  echo "$demo1 $demo8 $stopped $paplay_cpu $play_cpu $startms $stopms $silencems $playingms" \
    "${sinkstopms:-nan} ${sinksilencems:-nan} ${sinkplayingms:-nan} ${afterend:-nan}" >>"$results"
  for latency in ${LATENCIES:-}; do
    cpu=$(PULSE_LATENCY_MSEC=$latency SDL_AUDIODRIVER=pulseaudio "$driver" "$work/demos" "$seconds" --cpu-only 2>/dev/null |
      awk '/^demo 1 playing/ {print $5}')
    echo "program at ${latency} ms latency, demo 1 playing: cpu ${cpu} %"
    echo "$latency $cpu" >>"$work/sweep"
  done
done

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
col() { awk -v c="$1" '{print $c}' "$results" | median; }
echo "== medians of $runs runs, $seconds s per phase"
echo "program, demo 1 playing: $(col 1) %   demo 8 playing: $(col 2) %   after Stop: $(col 3) %"
echo "paplay: $(col 4) %   sox play: $(col 5) %"
awk -v p="$(col 1)" -v a="$(col 4)" -v s="$(col 5)" \
  'BEGIN { printf "demo 1 against paplay: %.2fx   against sox play: %.2fx\n", p / a, p / s }'
echo "demo click to its first rendered buffer: $(col 6) ms   Stop click until it returned: $(col 7) ms"
echo "sound request to its first rendered buffer: from silence $(col 8) ms, while another plays $(col 9) ms"
echo "at the sink: Stop click to silence $(col 10) ms;" \
  "demo click to heard: from silence $(col 11) ms, while another plays $(col 12) ms"
echo "callbacks in the second after a sound played once ended: $(col 13)"
for latency in ${LATENCIES:-}; do
  awk -v l="$latency" '$1 == l {print $2}' "$work/sweep" | median | awk -v l="$latency" -v s="$(col 5)" \
    '{ printf "program at %s ms latency, demo 1 playing: %s %%, against sox play: %.2fx\n", l, $1, $1 / s }'
done
