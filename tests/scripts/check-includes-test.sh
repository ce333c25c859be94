#!/usr/bin/env bash
# scripts/check-includes passes a tree in order and fails, naming the line, on a backward include,
# and fails on folders that include one another, naming the cycle and an include for each step.
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/state" "$tree/ui" "$tree/platform/sdk" "$tree/platform/demo"
printf '#pragma once\n' > "$tree/state/Saved.hpp"
printf '#pragma once\n' > "$tree/platform/demo/Demo.hpp"
printf '#include "state/Saved.hpp"\n#include <vector>\n' > "$tree/ui/Panel.cpp"
printf '#pragma once\n' > "$tree/ui/Panel.hpp"
"$check" --src "$tree" >/dev/null || { echo "FAIL: a tree in order was refused"; exit 1; }

printf '#include "state/Saved.hpp"\n#include "ui/Panel.hpp"\n' > "$tree/state/Data.cpp"
out=$("$check" --src "$tree" 2>&1) && { echo "FAIL: state including ui was let through"; exit 1; }
grep -q 'src/state/Data.cpp:2: state/ may not include ui/Panel.hpp' <<<"$out" || { echo "FAIL: $out"; exit 1; }
rm "$tree/state/Data.cpp"

printf '#include "platform/demo/Demo.hpp"\n' > "$tree/platform/sdk/Service.cpp"
out=$("$check" --src "$tree" 2>&1) && { echo "FAIL: an interface including a demo object was let through"; exit 1; }
grep -q 'platform/sdk/ may not include platform/demo/Demo.hpp' <<<"$out" || { echo "FAIL: $out"; exit 1; }
rm "$tree/platform/sdk/Service.cpp"

# Two folders of platform/ may include each other as far as the order goes: the cycle check alone sees it.
mkdir -p "$tree/platform/store" "$tree/platform/values" "$tree/platform/ui"
printf '#pragma once\n#include "platform/values/Money.hpp"\n' > "$tree/platform/store/Prefs.hpp"
printf '#pragma once\n#include "platform/ui/Widget.hpp"\n' > "$tree/platform/values/Money.hpp"
printf '#pragma once\n\n#include "platform/store/Prefs.hpp"\n' > "$tree/platform/ui/Widget.hpp"
out=$("$check" --src "$tree" 2>&1) && { echo "FAIL: a cycle of three platform folders was let through"; exit 1; }
grep -q 'platform/store/, platform/ui/, platform/values/ include one another: a cycle platform/store/ -> platform/values/ -> platform/ui/ -> platform/store/' <<<"$out" ||
    { echo "FAIL: the cycle is not named: $out"; exit 1; }
grep -q 'src/platform/ui/Widget.hpp:3: platform/ui/ includes platform/store/Prefs.hpp' <<<"$out" ||
    { echo "FAIL: the step back to the start is not named: $out"; exit 1; }
grep -q 'may not include' <<<"$out" && { echo "FAIL: includes allowed by the order were refused: $out"; exit 1; }
printf '#pragma once\n' > "$tree/platform/ui/Widget.hpp"
"$check" --src "$tree" >/dev/null || { echo "FAIL: the tree without its cycle was refused"; exit 1; }

# A backward include between game folders is a cycle too when the lower folder is reached from the upper one.
printf '#include "ui/Panel.hpp"\n' > "$tree/state/Data.cpp"
out=$("$check" --src "$tree" 2>&1) && { echo "FAIL: state and ui including each other were let through"; exit 1; }
grep -q 'a cycle state/ -> ui/ -> state/' <<<"$out" || { echo "FAIL: the game folders' cycle is not named: $out"; exit 1; }
grep -q 'src/ui/Panel.cpp:1: ui/ includes state/Saved.hpp' <<<"$out" || { echo "FAIL: $out"; exit 1; }
echo "check-includes: ok"
