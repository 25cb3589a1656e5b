#!/usr/bin/env bash
# Real fuzzing of the loaders with clang's libFuzzer, AddressSanitizer and UBSan: the level
# parser (level_parser), the level parser plus building the level scene and a few frames of
# play (level_scene), and the prefs store opened on arbitrary file bytes (store_open).
#
# Usage: tools/fuzz.sh [minutes per target] [target ...]   (default: 5 minutes, every target)
#
# It builds into build-fuzz/ with clang, seeds a working corpus per target in
# build-fuzz/corpus/<target>/ from the shipped files (assets/levels, fuzz/seeds/store_open) and
# the past crash inputs, and runs each target for the time given with its dictionary
# (fuzz/level.dict, fuzz/store.dict). An input that crashes a target is written to
# fuzz/regressions/<target>/: mend the fault, keep the input (give it a name that says what it
# is) and commit it, and ./test replays it from then on. Exits non-zero when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure-packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

minutes="${1:-5}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_parser level_scene store_open)

# clang 14 cannot emit UBSan's function-type check in coroutines ("Cannot represent a
# difference across sections"), so that one check is left out.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRAIN_GAME_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

declare -A seeds=([level_parser]=assets/levels [level_scene]=assets/levels [store_open]=fuzz/seeds/store_open)
declare -A dicts=([level_parser]=fuzz/level.dict [level_scene]=fuzz/level.dict [store_open]=fuzz/store.dict)
status=0
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  cp -n "${seeds[$target]}"/* "$corpus"/
  find "fuzz/regressions/$target" -type f ! -name .keep -exec cp -n {} "$corpus"/ \;
  echo "fuzzing $target for $minutes minute(s)"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$target" "$corpus" -dict="${dicts[$target]}" \
    -max_total_time=$((minutes * 60)) -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="fuzz/regressions/$target/" || status=1
done
exit $status
