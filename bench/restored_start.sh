#!/usr/bin/env bash
# One series of starts: the application's, restored and signed in, against the floor (a label
# window with the same fonts, bench/bare_window, a program of its own that links nothing of the
# application), in pairs whose order alternates; wall time, CPU and peak RSS of each, and the
# median and quartiles of the pairs' ratios.
#   bench/restored_start.sh [--keyring] [SERIES]
#   (after TAVRIK_BUILD_TARGET=tavrik_bench_restored_start scripts/build, which builds both)
# SERIES, where each side stops:
#   --chat (the default)  the application at /chat's `chat.info` request leaving, where a
#                         restored session lands; the floor once viewable
#   --dashboard           the application at /dashboard's `get_summary` request leaving, the start
#                         given /dashboard to open as on a command line; the floor once viewable
#   --first-window        both at their window's first paint (the first widget has drawn)
#   --viewable            both once their first frame after the window was exposed is in the
#                         window (on X11: carried out by the X server)
#   --first-frame         both once their first frame is painted whole
#   --settled             the application a second past its first frame; the floor at its first
# PAIRS (default 15) pairs. The platform is offscreen with a 1280×800 screen, or the X display in
# DISPLAY when QT_QPA_PLATFORM=xcb. --keyring reads the session from the real protected storage
# (it needs a D-Bus session with an unlocked keyring); without it both read nothing real. A run
# that fails or does not reach its end stops the series with its output and a non-zero status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="${TAVRIK_BUILD_DIR:-$root/build}/bench/tavrik_bench_restored_start"
floor="${TAVRIK_BUILD_DIR:-$root/build}/bench/tavrik_bare_window"
pairs=${PAIRS:-15}
keyring=()
series=--chat
for argument in "$@"; do
  case "$argument" in
    --keyring) keyring=(--keyring) ;;
    --chat | --dashboard | --first-window | --viewable | --first-frame | --settled)
      series=$argument ;;
    *)
      echo "usage: $0 [--keyring] [--chat | --dashboard | --first-window | --viewable |" \
        "--first-frame | --settled]" >&2
      exit 2 ;;
  esac
done
case "$series" in
  --chat)
    title="restored start to /chat's chat.info, against the floor viewable"
    app_end=(--until tavrik_ai.tavrik_ai.chat.info); floor_end=--viewable ;;
  --dashboard)
    title="restored start to /dashboard's get_summary, against the floor viewable"
    app_end=(--open /dashboard --until tavrik_ai.tavrik_ai.dashboard.get_summary)
    floor_end=--viewable ;;
  --first-window)
    title="first window, to the first paint"; app_end=(--first-window); floor_end=--first-paint ;;
  --viewable)
    title="first window, to viewable"; app_end=(--viewable); floor_end=--viewable ;;
  --first-frame)
    title="first window, to the first frame"; app_end=(--first-frame); floor_end=--first-frame ;;
  --settled)
    title="settled start, against the floor's first frame"; app_end=(--settled)
    floor_end=--first-frame ;;
esac
for binary in "$program" "$floor"; do
  [ -x "$binary" ] || { echo "$binary is not built" >&2; exit 1; }
done
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ "${QT_QPA_PLATFORM:-offscreen}" = offscreen ]; then
  # The offscreen platform's own screen is 800×600, where the application's window would be
  # shrunk to fit: both sides get the screen of a 1280×800 window.
  cat >"$work/screen.json" <<'JSON'
{"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 800,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
  export QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json"
fi
# The server the stored session names, on this computer: it signs the session in and answers
# every read empty.
python3 -u - >"$work/server" 2>/dev/null <<'PY' &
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
until [ -s "$work/server" ]; do sleep 0.1; done
# 0.0.0.0 reaches the server on 127.0.0.1; see storedServer() in restored_start.cpp for why.
export TAVRIK_BENCH_SERVER="http://0.0.0.0:$(head -1 "$work/server")"
if [ ${#keyring[@]} -gt 0 ]; then
  "$program" store
fi
# One run: its figures ("<ms> <KiB> <CPU ms>") on standard output; a run that fails or prints
# anything else stops the series, its standard error shown.
run() {
  local figures
  if ! figures=$(TAVRIK_LAUNCH_NS=$(date +%s%N) "$@" 2>"$work/stderr") ||
    ! [[ $figures =~ ^[0-9.]+\ [0-9]+\ [0-9.]+$ ]]; then
    { echo "this run did not reach its end: $*"; echo "$figures"; cat "$work/stderr"; } >&2
    exit 1
  fi
  echo "$figures"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for pair in $(seq "$pairs"); do
  # Each line: the application's ms, KiB and CPU ms, then the floor's. The side that runs first
  # alternates, so that neither always finds the caches as the other left them.
  if [ $((pair % 2)) -eq 1 ]; then
    app=$(run "$program" app "${keyring[@]}" "${app_end[@]}")
    [ "$pair" -eq 1 ] && app_window=$(grep -m1 '^window' "$work/stderr" || true)
    bare=$(run "$floor" "$floor_end")
    [ "$pair" -eq 1 ] && floor_window=$(grep -m1 '^window' "$work/stderr" || true)
  else
    bare=$(run "$floor" "$floor_end")
    app=$(run "$program" app "${keyring[@]}" "${app_end[@]}")
  fi
  echo "$app $bare" >>"$work/pairs"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
echo "$title"
echo "platform ${QT_QPA_PLATFORM%%:*}; load $load_before before, $load_after after;" \
  "application ${app_window:-(no window at its end)}, floor ${floor_window:-(no window)}"
python3 - "$work/pairs" <<'PY'
import statistics, sys
pairs = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
print(f"{len(pairs)} pairs           application      floor   ratio: median [quartiles]")
for name, column, scale in (("wall (ms)", 0, 1), ("CPU (ms)", 2, 1), ("peak RSS (MiB)", 1, 1024)):
    app = statistics.median(p[column] for p in pairs) / scale
    floor = statistics.median(p[column + 3] for p in pairs) / scale
    ratios = [p[column] / p[column + 3] for p in pairs]
    low, middle, high = statistics.quantiles(ratios, n=4, method="inclusive")
    print(f"{name:<16}  {app:11.1f}  {floor:9.1f}   {middle:5.2f} [{low:.2f}–{high:.2f}]")
PY
