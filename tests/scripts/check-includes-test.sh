#!/usr/bin/env bash
# scripts/check-includes passes a tree in order and fails, naming the line, on a backward include.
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
echo "check-includes: ok"
