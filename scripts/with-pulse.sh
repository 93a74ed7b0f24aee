#!/usr/bin/env bash
# Runs a command with a private PulseAudio daemon whose default sink is a null sink named tlxnull,
# so sound tests can play and record without a sound card. Without pulseaudio the command runs as is.
set -u
if ! command -v pulseaudio >/dev/null 2>&1; then exec "$@"; fi
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export HOME_SAVED="${HOME:-}"
pulseaudio -D -n --exit-idle-time=-1 --disallow-exit --disallow-module-loading=0 \
  --log-target=file:"$XDG_RUNTIME_DIR/pa.log" \
  --load=module-native-protocol-unix --load="module-null-sink sink_name=tlxnull" \
  --load="module-always-sink" >/dev/null 2>&1 || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink tlxnull >/dev/null 2>&1 || true
export TLX_PULSE_SINK=tlxnull
"$@"
rc=$?
pulseaudio --kill >/dev/null 2>&1 || true
rm -rf "$XDG_RUNTIME_DIR"
exit $rc
