#!/usr/bin/env bash
# Builds the browser site (scripts/web.sh) and plays it in Debian's headless Chromium from a
# server on 127.0.0.1 (tests/web/check.js). When the browser toolchain is absent and cannot be
# installed, says so in one line and stops without failing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

. scripts/lib.sh

# What the browser check needs beyond the site's build. When it cannot be had, the check is skipped:
# scripts/test.sh shows that in its table (and fails on it under CI unless KA_SKIP names it).
# A package is asked for only when its command is missing: Node.js and npm may come from elsewhere
# than Debian, and Debian's npm would pull its own Node.js over that one.
want=()
for pair in emcc:emscripten chromium:chromium node:nodejs npm:npm; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || want+=("${pair#*:}")
done
[ ${#want[@]} -eq 0 ] || need_packages "web tests" "${want[@]}" || true
for tool in emcc chromium node npm; do
  command -v "$tool" >/dev/null 2>&1 || stage_skipped "web tests" "$tool is not here and could not be installed"
done

./scripts/web.sh >&2
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent) >&2 ||
    stage_skipped "web tests" "the page driver (playwright-core) could not be installed from npm"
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
