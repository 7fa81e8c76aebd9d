#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ (one .cpp a target) with Debian's clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, then runs every target at once
# for SECONDS each (default 30), starting from its seed corpus in tests/fuzz/corpus/TARGET/.
# Prints each target's executions; fails on any crash, leak, sanitizer report, hang or broken
# check. Inputs a run finds go to build-fuzz/corpus/TARGET/ (kept between runs); a failing input
# is kept as build-fuzz/crashes/TARGET-crash-*, and `build-fuzz/fuzz_TARGET FILE` replays it.
# When clang or its libFuzzer runtime is not here and cannot be installed, says so and stops
# without failing.
#
#   scripts/fuzz.sh            30 seconds a target, as CI runs it
#   scripts/fuzz.sh 3600       an hour a target
#   scripts/fuzz.sh 600 store  ten minutes of the named targets only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. scripts/lib.sh

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number of at least 1, not '$seconds'" >&2
  exit 2
fi
shift || true

out=$root/build-fuzz
mkdir -p "$out/obj" "$out/logs" "$out/crashes"

./scripts/setup.sh fuzz >&2 || true
probe_src=$out/probe.cpp
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe_src"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe_src" -o "$out/probe" >/dev/null 2>&1; then
  stage_skipped fuzz "clang with libFuzzer (Debian's clang and libclang-rt-dev) is not here and could not be installed"
fi

# The game's code under test is built with coverage for libFuzzer; the targets add its main().
# Without -fsanitize=function: clang 14 cannot lay out its check before a coroutine's parts, which
# land in sections of their own ("Cannot represent a difference across sections"), and the sounds
# are made by coroutines.
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize=function
       -fno-sanitize-recover=undefined -Wall -Wextra -Werror -I"$root/src" -I"$root/tests")
lib_flags=("${flags[@]}" -fsanitize=fuzzer-no-link)
# The seam whole (an archive: a target takes only what it calls) but the loader of the window and
# sound module, which wants the build's own stamp and no target calls; and the app's file parsers.
sources=()
for src in src/platform/*/*.cpp; do
  case $src in src/platform/sdl/* | src/platform/media/media_loader.cpp) ;; *) sources+=("$src") ;; esac
done
sources+=(src/app/script.cpp src/app/settings.cpp src/app/options.cpp src/core/computer_level.cpp)

# An object is rebuilt when it is missing, when the flags changed, or when its source or any
# header it included is newer.
# The flags go to clang as a response file, which keeps any spaces in the folder's path intact.
flags_file=$out/obj/flags
if [ "$(cat "$flags_file" 2>/dev/null)" != "$(printf '"%s"\n' "${lib_flags[@]}")" ]; then
  rm -f "$out"/obj/*.o
  printf '"%s"\n' "${lib_flags[@]}" >"$flags_file"
fi
stale() {
  local obj=$1 dep=${1%.o}.d f
  [ -f "$obj" ] && [ -f "$dep" ] || return 0
  for f in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$dep"); do
    [ "$f" -nt "$obj" ] && return 0
  done
  return 1
}
todo=()
objects=()
for src in "${sources[@]}"; do
  obj=$out/obj/$(echo "${src%.cpp}" | tr / _).o
  objects+=("$obj")
  if stale "$obj"; then todo+=("$src" "$obj"); fi
done
if [ ${#todo[@]} -gt 0 ]; then
  echo "fuzz: building $(( ${#todo[@]} / 2 )) objects with $(clang++ --version | head -1)" >&2
  printf '%s\n' "${todo[@]}" | xargs -d '\n' -n 2 -P "${KA_JOBS:-$(nproc)}" sh -c \
    'clang++ @"$0" -MMD -MF "${2%.o}.d" -c "$1" -o "$2"' "$flags_file"
fi
rm -f "$out/libka_fuzz.a"
ar rcs "$out/libka_fuzz.a" "${objects[@]}"

targets=()
if [ $# -gt 0 ]; then
  targets=("$@")
else
  for t in tests/fuzz/*_fuzz.cpp; do
    t=${t##*/}
    targets+=("${t%_fuzz.cpp}")
  done
fi
for t in "${targets[@]}"; do
  if [ ! -f "tests/fuzz/${t}_fuzz.cpp" ]; then
    echo "fuzz.sh: no target '$t' (tests/fuzz/${t}_fuzz.cpp)" >&2
    exit 2
  fi
done
pids=()
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "tests/fuzz/${t}_fuzz.cpp" "$out/libka_fuzz.a" -lbox2d -ldl \
    -o "$out/fuzz_$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

# The targets' files go to a folder of this run's own, in memory where the machine has it.
scratch=$(mktemp -d /dev/shm/knockabout-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export KA_FUZZ_SCRATCH=$scratch
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Each target's longest input reaches past the bound on what it reads (the store's 1 MiB, the
# 64 KiB of settings.txt and user-dirs.dirs, an input script's 16 MiB), and seeds made here sit
# on each side of it, so the bounds are tried from the first second.
max_len_of() {
  case $1 in
    store) echo $(( (1 << 20) + 4096 )) ;;
    settings | user_dirs) echo $(( (64 << 10) + 4096 )) ;;
    script) echo $(( (16 << 20) + 4096 )) ;;
    *) echo 16384 ;;
  esac
}
bound_seeds() {  # TARGET FOLDER: a file of exactly the bound and one a byte past it
  local bound line
  case $1 in
    store) bound=$(( 1 << 20 )); line='k\t1\n' ;;
    settings) bound=$(( 64 << 10 )); line='store.host = example.com\n' ;;
    user_dirs) bound=$(( 64 << 10 )); line='XDG_PICTURES_DIR="$HOME/Shots"\n' ;;
    script) bound=$(( 16 << 20 )); line='0 click play\n' ;;
    *) return 0 ;;
  esac
  mkdir -p "$2"
  { printf "$line"; head -c $(( bound - $(printf "$line" | wc -c) - 1 )) /dev/zero | tr '\0' '#'; printf '\n'; } >"$2/at-bound"
  { cat "$2/at-bound"; printf '#'; } >"$2/past-bound"
}

echo "fuzz: running ${targets[*]} for $seconds s each" >&2
declare -A pid_of
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  bound_seeds "$t" "$out/seeds/$t"
  seeds=()
  [ -d "$out/seeds/$t" ] && seeds=("$out/seeds/$t")
  dict=()
  [ -f "tests/fuzz/$t.dict" ] && dict=(-dict="tests/fuzz/$t.dict")
  # The target's own standard error is closed (-close_fd_mask=2): the game's diagnostics about
  # every bad file would fill the log; libFuzzer's and the sanitizers' reports still reach it.
  "$out/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len_of "$t")" \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/crashes/$t-" "${dict[@]}" \
    "$out/corpus/$t" "tests/fuzz/corpus/$t" "${seeds[@]}" >"$out/logs/$t.log" 2>&1 &
  pid_of[$t]=$!
done

failed=()
for t in "${targets[@]}"; do
  rc=0
  wait "${pid_of[$t]}" || rc=$?
  log=$out/logs/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  if [ "$rc" -eq 0 ]; then
    printf 'fuzz: %-9s %10s execs in %s s (%s/s), %s inputs in its corpus\n' \
      "$t" "${execs:-?}" "$seconds" "$(( ${execs:-0} / seconds ))" "$corpus"
  else
    failed+=("$t")
    echo "fuzz: $t FAILED (exit $rc); from its log, $log:"
    grep -E 'fuzz check failed|ERROR:|runtime error:|SUMMARY:|^ *#[0-9]+ 0x.* in (ka::|LLVMFuzzerTestOneInput)' "$log" |
      head -40 | sed 's/^/  /'
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    [ -n "$artifact" ] && echo "  replay: $out/fuzz_$t $artifact"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets clean"
