#!/usr/bin/env bash
# Network measurements against one imagery-service started here on a free port:
#   1. a map image of about 50 MB streamed through the session layer to a file (net-fetch),
#      with the process's peak memory growth during the download;
#   2. an 800x600 map image, five times through net-fetch and five times with curl -o;
#   3. the same 50 MB image twice through Skyplate's AL_GetTerraServiceMap (map-fetch), with
#      the peak memory growth of each call;
#   4. the 800x600 image, RUNS times through AL_GetTerraServiceMap and RUNS times with curl -o
#      of the same URL, and the ratio of the median times (the goal is at most 1.2).
# Map requests go without a capture point, so nothing is stamped. Run after scripts/setup;
# prints one line per download.
#
#   benchmarks/net_streaming.sh [RUNS]      default 9
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
bin=build/bin
work=$(mktemp -d)
coproc SERVICE { exec "$bin/imagery-service" --port 0 --jpeg-quality 100; }
trap 'kill "$SERVICE_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r _ _ address <&"${SERVICE[0]}"
port=${address##*:}

big="ogcmap.ashx?version=1.1.1&request=GetMap&Layers=UrbanArea&Styles=&SRS=EPSG:26916&BBOX=500000.000000,4000000.000000,505000.000000,4005000.000000&width=10000&height=10000&format=image/jpeg&Exceptions=se_xml"
small="ogcmap.ashx?version=1.1.1&request=GetMap&Layers=doq&Styles=&SRS=EPSG:26916&BBOX=500000.000000,4000000.000000,501000.000000,4001000.000000&width=800&height=600&format=image/jpeg&Exceptions=se_xml"

echo "50 MB image through the session layer:"
"$bin/net-fetch" 127.0.0.1 "$port" "$big" "$work/big.jpg"

echo "800x600 image, session layer then curl -o:"
for _ in 1 2 3 4 5; do
  "$bin/net-fetch" 127.0.0.1 "$port" "$small" "$work/small.jpg"
done
for _ in 1 2 3 4 5; do
  curl -s -o "$work/small-curl.jpg" -w "bytes=%{size_download} seconds=%{time_total} (curl)\n" \
    "http://127.0.0.1:$port/$small"
done
cmp -s "$work/small.jpg" "$work/small-curl.jpg" && echo "both downloads are byte-identical"

# The library reads no settings of this machine and sends its built-in host to the service.
map_fetch() {
  PLATFORM_PREFIX="$work/prefix" PLATFORM_CONNECT_TO="imagery.skyplate.localhost:80:127.0.0.1:$port" \
    "$bin/map-fetch" "$@"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "50 MB image through AL_GetTerraServiceMap, twice (the first call also sets the HTTP layer up):"
map_fetch 500000 4000000 505000 4005000 26916 10000 10000 3 "$work/big-map.jpg" 2
cmp -s "$work/big.jpg" "$work/big-map.jpg" && echo "the same bytes as through the session layer"

echo "800x600 image, AL_GetTerraServiceMap then curl -o, $runs runs each:"
map_fetch 500000 4000000 501000 4001000 26916 800 600 1 "$work/map.jpg" "$runs" | tee "$work/map-runs"
for ((i = 0; i < runs; i++)); do
  curl -s -o "$work/map-curl.jpg" -w "bytes=%{size_download} seconds=%{time_total} (curl)\n" \
    "http://127.0.0.1:$port/$small"
done | tee "$work/curl-runs"
cmp -s "$work/map.jpg" "$work/map-curl.jpg" && echo "both downloads are byte-identical"
export_median=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' "$work/map-runs" | median)
curl_median=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' "$work/curl-runs" | median)
awk -v a="$export_median" -v c="$curl_median" \
  'BEGIN { printf "median seconds: AL_GetTerraServiceMap %.4f, curl -o %.4f, ratio %.2f (goal <= 1.2)\n", a, c, a / c }'
