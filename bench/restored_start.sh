#!/usr/bin/env bash
# Medians of 10 pairs: the application's start to its restored, signed-in shell asking for its
# data against a bare Qt window with the same fonts (bench/bare_window, a program of its own
# that links nothing of the application); time, CPU and peak RSS, and their ratios.
#   bench/restored_start.sh [--keyring] [--first-window | --first-frame | --settled]
#   (after TAVRIK_BUILD_TARGET=tavrik_bench_restored_start scripts/build, which builds both)
# --keyring reads the session from the real protected storage (it needs a D-Bus session with an
# unlocked keyring, e.g. from a throw-away desktop session); without it both read nothing real.
# --first-window stops the application at its window's first paint instead, --first-frame once
# that first frame is painted whole, --settled a second after it (the first page's motion over).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="${TAVRIK_BUILD_DIR:-$root/build}/bench/tavrik_bench_restored_start"
bare="${TAVRIK_BUILD_DIR:-$root/build}/bench/tavrik_bare_window"
pairs=${PAIRS:-10}
keyring=
first_window=
for argument in "$@"; do
  case "$argument" in
    --keyring) keyring=--keyring ;;
    --first-window | --first-frame | --settled) first_window=$argument ;;
    *) echo "usage: $0 [--keyring] [--first-window | --first-frame | --settled]" >&2; exit 2 ;;
  esac
done
# The server the stored session names, on loopback: it signs the session in and answers every
# read empty.
server_log=$(mktemp)
python3 -u - >"$server_log" 2>/dev/null <<'PY' &
import http.server, json
class Site(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(length)
        if "get_logged_user" in self.path:
            body = {"message": "anna@tavrik.kz"}
        elif self.path.startswith("/api/resource/"):
            body = {"data": []}
        else:
            body = {"message": []}
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    do_GET = do_POST = answer
    def log_message(self, *args):
        pass
site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
print(site.server_address[1], flush=True)
site.serve_forever()
PY
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; rm -f "$server_log"' EXIT
until [ -s "$server_log" ]; do sleep 0.1; done
export TAVRIK_BENCH_SERVER="http://127.0.0.1:$(head -1 "$server_log")"
[ "$keyring" = --keyring ] && "$program" store
launch() { TAVRIK_LAUNCH_NS=$(date +%s%N) "$@"; }
pairs_log=$(mktemp)
trap 'kill "$server_pid" 2>/dev/null; rm -f "$server_log" "$pairs_log"' EXIT
for _ in $(seq "$pairs"); do
  # Each line: the application's ms, KiB and CPU ms, then the bare window's.
  echo "$(launch "$program" app $keyring $first_window) $(launch "$bare")" >>"$pairs_log"
done
python3 - "$pairs_log" <<'PY'
import statistics, sys
pairs = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
print(f"medians of {len(pairs)} pairs   application   bare window   ratio (median of the pairs')")
for name, column, scale in (("start to ready (ms)", 0, 1), ("CPU (ms)", 2, 1),
                            ("peak RSS (MiB)", 1, 1024)):
    app = statistics.median(p[column] for p in pairs) / scale
    bare = statistics.median(p[column + 3] for p in pairs) / scale
    ratio = statistics.median(p[column] / p[column + 3] for p in pairs)
    print(f"{name:<20}  {app:11.1f}   {bare:11.1f}   {ratio:5.2f}")
PY
