#!/usr/bin/env bash
# Medians of 10 pairs: the application's start to its restored, signed-in shell asking for its
# data against a bare Qt window with the same fonts; time and peak RSS, and their ratios.
#   bench/restored_start.sh [--keyring]   (after TAVRIK_BUILD_TARGET=tavrik_bench_restored_start scripts/build)
# --keyring reads the session from the real protected storage (it needs a D-Bus session with an
# unlocked keyring, e.g. from a throw-away desktop session); without it both read nothing real.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="${TAVRIK_BUILD_DIR:-$root/build}/bench/tavrik_bench_restored_start"
pairs=${PAIRS:-10}
keyring=${1:-}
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
run() { TAVRIK_LAUNCH_NS=$(date +%s%N) "$program" "$@"; }
app_ms=(); app_kib=(); bare_ms=(); bare_kib=()
for _ in $(seq "$pairs"); do
  read -r ms kib < <(run app $keyring); app_ms+=("$ms"); app_kib+=("$kib")
  read -r ms kib < <(run bare); bare_ms+=("$ms"); bare_kib+=("$kib")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
a=$(median "${app_ms[@]}"); b=$(median "${bare_ms[@]}")
ak=$(median "${app_kib[@]}"); bk=$(median "${bare_kib[@]}")
awk -v a="$a" -v b="$b" -v ak="$ak" -v bk="$bk" -v n="$pairs" 'BEGIN {
  printf "medians of %d pairs   application   bare window   ratio\n", n
  printf "start to ready (ms)   %11.1f   %11.1f   %5.2f\n", a, b, a / b
  printf "peak RSS (MiB)        %11.1f   %11.1f   %5.2f\n", ak / 1024, bk / 1024, ak / bk }'
