#!/usr/bin/env bash
# Runs every built fuzzer for SECONDS over a copy of its corpus and fails on any
# crash, leak, timeout or sanitizer report.
#
#   tests/fuzz/run.sh SECONDS
#
# Build first: cmake --preset fuzz && cmake --build --preset fuzz -j 4
# Environment:
#   FUZZ_BUILD_DIR  where the fuzzers were built (build/fuzz)
#   FUZZ_ONLY       run only these fuzzers (space-separated names, e.g. "script_parser army_file")
#   FUZZ_JOBS       parallel fuzzing processes per fuzzer (1); for long runs on more cores
#   FUZZ_MERGE=1    afterwards, merge the inputs that found new coverage into tests/fuzz/corpus/<NAME>/
#   FUZZ_OUT        where crash inputs and logs go (a fresh temporary folder)
# A crash input is kept in FUZZ_OUT; once the fault is mended, copy it into
# tests/fuzz/corpus/<NAME>/ so every later run replays it.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: tests/fuzz/run.sh SECONDS" >&2
  exit 2
fi
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
bin="$build/tests/fuzz"
out="${FUZZ_OUT:-$(mktemp -d /tmp/clashfield-fuzz.XXXXXX)}"
jobs="${FUZZ_JOBS:-1}"
mkdir -p "$out"

shopt -s nullglob
fuzzers=("$bin"/fuzz_*)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "run.sh: no fuzzers in $bin (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 2
fi

# Leaks inside the system libraries are not ours; the same list the asan tests use.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

failed=()
for exe in "${fuzzers[@]}"; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"; name="${name#fuzz_}"
  if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  seeds="$here/corpus/$name"
  work="$out/$name/corpus"
  mkdir -p "$work" "$out/$name/crashes"
  if [ -d "$seeds" ]; then cp -r "$seeds"/. "$work"/; fi
  args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1
        -artifact_prefix="$out/$name/crashes/")
  if [ -f "$here/$name.dict" ]; then args+=(-dict="$here/$name.dict"); fi
  if [ "$jobs" -gt 1 ]; then args+=(-jobs="$jobs" -workers="$jobs"); fi
  log="$out/$name/fuzz.log"
  printf 'fuzz %-16s %ss ... ' "$name" "$seconds"
  (cd "$out/$name" && "$exe" "${args[@]}" "$work") >"$log" 2>&1
  status=$?
  # With -jobs the workers write their own logs and the crash may only show there.
  crashes=("$out/$name"/crashes/*)
  runs="$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$log" "$out/$name"/fuzz-*.log 2>/dev/null |
          awk '{ s += $2 } END { print s + 0 }')"
  if [ $status -ne 0 ] || [ ${#crashes[@]} -gt 0 ]; then
    echo "FAILED (status $status, $runs runs)"
    tail -n 40 "$log"
    for c in "${crashes[@]}"; do echo "  crash input: $c"; done
    failed+=("$name")
  else
    echo "ok ($runs runs, corpus $(ls "$work" | wc -l))"
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ] && [ -d "$seeds" ]; then
    "$exe" -merge=1 "$seeds" "$work" >"$out/$name/merge.log" 2>&1 || true
  fi
done

echo "fuzz output: $out"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzers that failed: ${failed[*]}" >&2
  exit 1
fi
