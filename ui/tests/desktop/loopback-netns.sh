#!/usr/bin/env bash
# Runs the sandbox and the shell in a network namespace of their own (start it under
# `unshare --map-root-user --net --mount`): loopback, plus one veth whose default route takes everything else, so
# any lookup (the name server is behind it) or connection beyond loopback shows up in its sent-packet count.
#   loopback-netns.sh <sandbox binary> <sandbox data folder> <shell binary> [<card reader names>]
# With reader names (".local" names, space-separated) the sandbox's stand-in reader listens on port 80 and the
# namespace's hosts file names it by each of them, as a school's network does.
# Prints "netns sent=<packets>" once ready and again when it ends (on SIGTERM).
set -euo pipefail
sandbox=$1 data=$2 shell=$3 readers=${4:-}

echo 1 > /proc/sys/net/ipv6/conf/all/disable_ipv6  # keeps the link quiet: no address autoconfiguration
echo 1 > /proc/sys/net/ipv6/conf/default/disable_ipv6
ip link set lo up
ip link add out0 type veth peer name out1
ip link set out1 up
ip link set out0 up
ip addr add 10.255.0.1/24 dev out0
ip route add default via 10.255.0.2 dev out0
resolv=$(mktemp)
echo "nameserver 10.255.0.53" > "$resolv"
mount --bind "$resolv" /etc/resolv.conf
reader_flags=()
if [ -n "$readers" ]; then
  hosts=$(mktemp)
  printf '127.0.0.1 localhost %s\n::1 localhost\n' "$readers" > "$hosts"
  mount --bind "$hosts" /etc/hosts
  reader_flags=(--reader-port 80)
fi
sent() { awk '$1 == "out0:" { print $11 }' /proc/net/dev; }

pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  echo "netns sent=$(sent)"
  exit 0
}
trap finish TERM INT

"$sandbox" --data "$data" --port 8787 --seed demo "${reader_flags[@]}" >"$data/sandbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null && break
  sleep 0.05
done
echo "netns sent=$(sent)"
dbus-run-session -- "$shell" &
pids+=($!)
wait
