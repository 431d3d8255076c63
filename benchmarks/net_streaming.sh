#!/usr/bin/env bash
# Network measurements against one imagery-service started here on a free port:
#   1. a map image of about 50 MB streamed through the session layer to a file (net-fetch),
#      with the process's peak memory growth during the download;
#   2. an 800x600 map image, five times through net-fetch and five times with curl -o.
# Run after scripts/setup; prints one line per download.
set -euo pipefail
cd "$(dirname "$0")/.."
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
