#!/usr/bin/env bash
# Installs what is missing, builds (build/) and starts the box demo. Arguments are
# passed to the demo (see build/demo/pliant_demo --help). Without a display it runs
# under Xvfb with Space held for 600 frames and saves the last frame as a PNG.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "${PLIANT_JOBS:-2}" --target pliant_demo

demo=build/demo/pliant_demo
if [ -n "${DISPLAY:-}" ]; then
  exec "$demo" "$@"
fi

shot=$(pwd)/build/demo-screenshot.png
echo "demo: no display; running 600 frames under Xvfb with Space held"
xvfb-run -a -s "-screen 0 1024x768x24" "$demo" --hold-space --frames 600 --screenshot "$shot" "$@"
echo "demo: screenshot of the last frame: $shot"
