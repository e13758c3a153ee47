#!/usr/bin/env bash
# Builds everything with GCC and with clang (both warning-free), then runs
# every test under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
install_test_packages

# Plain logic and the platform helpers never reach up into the windows.
python3 "$ROOT/tools/check-layers.py"

configure_build "$ROOT/build" mingw-w64-x86_64.cmake -DVELMARO_WERROR=ON
ninja -C "$ROOT/build" -j2

# The second compiler keeps the code standard C++ that other Windows compilers accept.
configure_build "$ROOT/build-clang" clang-mingw-w64-x86_64.cmake -DVELMARO_WERROR=ON
ninja -C "$ROOT/build-clang" -j2

# A DLL imported at load time that is not a known DLL could be planted beside the exe.
bash "$ROOT/tools/check-imports.sh" "$ROOT/build/velmaro.exe" "$ROOT/build-clang/velmaro.exe"

# Every test executable runs its tests in a shuffled order, so that a test
# leaning on what an earlier one left behind fails here. The seed is printed;
# VELMARO_TEST_SEED=N replays that order.
seed="${VELMARO_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
echo "Test order: shuffled with seed $seed (replay: VELMARO_TEST_SEED=$seed bash tools/test.sh)"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"

cd "$ROOT/build"
ctest --output-on-failure
