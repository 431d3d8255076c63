#!/usr/bin/env bash
# The stand-in services' memory under a long run: starts imagery-service and premium-service on
# free ports, sends each REQUESTS requests over one kept-alive connection (curl with a URL
# range), and prints each service's resident memory before and after and the time taken. A
# service that kept every request, or made a kept-alive client wait for its delayed
# acknowledgement, would show it here. Run after scripts/setup.
#
#   benchmarks/service_memory.sh [REQUESTS]      default 100000
set -euo pipefail
cd "$(dirname "$0")/.."
requests=${1:-100000}
bin=build/bin
work=$(mktemp -d)
"$bin/imagery-service" --port 0 >"$work/imagery.out" &
imagery_pid=$!
"$bin/premium-service" --port 0 --data-dir "$work" >"$work/premium.out" &
premium_pid=$!
trap 'kill "$imagery_pid" "$premium_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# The address a service prints once it serves: "listening on ADDRESS:PORT".
address_in() {
  until grep -q '^listening on ' "$1"; do sleep 0.1; done
  sed -n 's/^listening on //p' "$1"
}
imagery_address=$(address_in "$work/imagery.out")
premium_address=$(address_in "$work/premium.out")

resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

measure() {
  local name=$1 pid=$2
  shift 2
  local before after start milliseconds
  before=$(resident_kb "$pid")
  start=$(date +%s%N)
  curl -s "$@" >/dev/null
  milliseconds=$((($(date +%s%N) - start) / 1000000))
  after=$(resident_kb "$pid")
  printf '%s: %d requests in %d ms; resident %d KB before, %d KB after (%+d KB)\n' \
    "$name" "$requests" "$milliseconds" "$before" "$after" $((after - before))
}

# A capabilities-less GetMap that the service answers with its exception report: every request
# is received, recorded and answered, and nothing is drawn.
measure imagery-service "$imagery_pid" \
  "http://$imagery_address/ogcmap.ashx?request=GetMap&n=[1-$requests]"
measure premium-service "$premium_pid" -d "<not-soap/>" -H "Content-Type: text/xml" \
  "http://$premium_address/service.asmx?n=[1-$requests]"
