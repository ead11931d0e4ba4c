# JACK for the whole test run (sourced by scripts/test, which runs under set -euo pipefail): the tests
# that play through the default server use it all along. qv7_start_jack starts a dummy-driver server in
# the background when none runs, and qv7_stop_jack stops the one it started. Neither ever fails the
# caller: when no server can be started the tests that need one skip (under CI they fail), and this
# says why. Tests that change or end a server start jackd2 servers of their own under private names.

QV7_JACK_PID=""

qv7_jack_running() {
  command -v jack_lsp >/dev/null 2>&1 && jack_lsp >/dev/null 2>&1
}

qv7_start_jack() {
  if qv7_jack_running; then
    echo "JACK: a server is running already; the test uses it."
    return 0
  fi
  if ! command -v jackd >/dev/null 2>&1; then
    echo "JACK: jackd is not installed; the real-server test will skip."
    return 0
  fi
  local log
  log="$(mktemp -t qv7-jackd.XXXXXX)"
  # No device reservation over D-Bus: there is no session bus when running as root or in CI.
  JACK_NO_AUDIO_RESERVATION=1 jackd -d dummy -r 48000 -p 1024 >"$log" 2>&1 &
  QV7_JACK_PID=$!
  local up=1
  if command -v jack_wait >/dev/null 2>&1; then
    jack_wait -w -t 10 >/dev/null 2>&1 && up=0
  else
    for _ in $(seq 1 50); do
      qv7_jack_running && { up=0; break; }
      sleep 0.2
    done
  fi
  if [ "$up" -ne 0 ] || ! kill -0 "$QV7_JACK_PID" 2>/dev/null; then
    echo "JACK: the server did not start; the real-server test will skip. jackd said:"
    sed 's/^/  /' "$log" | tail -n 20
    kill "$QV7_JACK_PID" 2>/dev/null || true
    wait "$QV7_JACK_PID" 2>/dev/null || true
    QV7_JACK_PID=""
  else
    echo "JACK: started a dummy server (48000 Hz, 1024 frames) as process $QV7_JACK_PID."
  fi
  rm -f "$log"
  return 0
}

qv7_stop_jack() {
  [ -n "$QV7_JACK_PID" ] || return 0
  kill "$QV7_JACK_PID" 2>/dev/null || true
  wait "$QV7_JACK_PID" 2>/dev/null || true
  QV7_JACK_PID=""
  return 0
}
