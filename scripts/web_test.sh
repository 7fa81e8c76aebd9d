#!/usr/bin/env bash
# Builds the browser site (scripts/web.sh) and plays it in Debian's headless Chromium from a
# server on 127.0.0.1 (tests/web/check.js). When the browser toolchain is absent and cannot be
# installed, says so in one line and stops without failing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
need=()
for p in emscripten chromium nodejs npm; do
  command -v "$p" >/dev/null 2>&1 && continue
  [ "$p" = emscripten ] && command -v emcc >/dev/null 2>&1 && continue
  need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "web tests: installing ${need[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  { "${sudo_cmd[@]}" apt-get update -qq && "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"; } \
    >&2 || true
fi
for tool in emcc chromium node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "web tests: skipped, $tool is not here and could not be installed" >&2
    exit 0
  fi
done

./scripts/web.sh >&2
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent) >&2 || {
    echo "web tests: skipped, the page driver (playwright-core) could not be installed from npm" >&2
    exit 0
  }
fi

# A server of the site's folder on a free port of 127.0.0.1, for as long as the check runs.
site=$root/build-web/site
port_file=$(mktemp)
python3 - "$site" "$port_file" <<'PY' &
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
handler = functools.partial(Quiet, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[2], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 50); do [ -s "$port_file" ] && break; sleep 0.1; done
port=$(cat "$port_file")
mkdir -p build-web/shots
node tests/web/check.js "http://127.0.0.1:$port/" build-web/shots
