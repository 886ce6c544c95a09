#!/usr/bin/env bash
# `brondel --deliver-due` against a stand-in desktop notification service: a private
# session bus with the notification daemon of python3-dbusmock, which logs every call.
# Checks that what fell due is posted once, what is not due yet waits, nothing is posted
# twice, and nothing is delivered while the app itself runs (holds the data folder).
#   deliver_due_test.sh BRONDEL WORK_DIR
set -euo pipefail
brondel="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data"

bus_info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="unix:path=$work/bus")
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus_info" | sed -n 1p)
bus_pid=$(echo "$bus_info" | sed -n 2p)
mock_pid=
cleanup() {
  [ -n "$mock_pid" ] && kill "$mock_pid" 2>/dev/null || true
  kill "$bus_pid" 2>/dev/null || true
}
trap cleanup EXIT

/usr/bin/python3 -m dbusmock --template notification_daemon -l "$work/mock.log" >"$work/mock.out" 2>&1 &
mock_pid=$!
# The daemon owns its name once it has started; a start of a few seconds is allowed for.
for _ in $(seq 1 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true"; then
    break
  fi
  sleep 0.1
done

cat >"$work/data/notifications.json" <<'JSON'
{
  "nextId": 4,
  "channels": [{"id": "calls", "name": "Calls", "description": ""}],
  "scheduled": [
    {"id": 1, "title": "Brondel", "body": "Missed call from Brumm", "channel": "calls", "time": "2027-01-02 09:00:00", "smallIcon": "", "largeIcon": ""},
    {"id": 2, "title": "Brondel", "body": "A letter is waiting", "channel": "calls", "time": "2027-01-02 09:30:00", "smallIcon": "", "largeIcon": ""},
    {"id": 3, "title": "Brondel", "body": "Come back tomorrow", "channel": "calls", "time": "2027-01-03 09:00:00", "smallIcon": "", "largeIcon": ""}
  ],
  "displayed": []
}
JSON

posted() { grep -c "Notify " "$work/mock.log" || true; }
deliver() { "$brondel" --deliver-due --data-dir "$work/data" --date "$1" >>"$work/deliver.out" 2>&1; }

# While the app runs it holds the data folder and delivers its own.
flock "$work/data/.running.lock" "$brondel" --deliver-due --data-dir "$work/data" --date "2027-01-02 10:00:00" >>"$work/deliver.out" 2>&1
[ "$(posted)" -eq 0 ] || { echo "FAIL: posted while the app runs"; cat "$work/mock.log"; exit 1; }

deliver "2027-01-02 10:00:00"
[ "$(posted)" -eq 2 ] || { echo "FAIL: expected the two due notifications posted"; cat "$work/mock.log" "$work/deliver.out"; exit 1; }
grep -q "Missed call from Brumm" "$work/mock.log" && grep -q "A letter is waiting" "$work/mock.log" ||
  { echo "FAIL: the posted texts differ"; cat "$work/mock.log"; exit 1; }
grep -q '"Brondel"' "$work/mock.log" || { echo "FAIL: the sender is not named"; cat "$work/mock.log"; exit 1; }

deliver "2027-01-02 10:01:00"
[ "$(posted)" -eq 2 ] || { echo "FAIL: a notification was posted twice"; cat "$work/mock.log"; exit 1; }

deliver "2027-01-03 09:00:05"
[ "$(posted)" -eq 3 ] || { echo "FAIL: the next day's notification was not posted"; cat "$work/mock.log"; exit 1; }
ids() { python3 -c "import json,sys; print(sorted(n['id'] for n in json.load(open(sys.argv[1]))[sys.argv[2]]))" "$work/data/notifications.json" "$1"; }
[ "$(ids scheduled)" = "[]" ] && [ "$(ids displayed)" = "[1, 2, 3]" ] ||
  { echo "FAIL: the posted ones are not marked shown"; cat "$work/data/notifications.json"; exit 1; }

# The window posts what falls due while it runs, and a click on it opens the app as a tap
# on the notification does.
# A first run plans the month's reminders (planning replaces what was scheduled); then a
# delayed call falls due a few seconds into the windowed run.
"$brondel" --headless --run-for 1 --date "2027-01-02 09:00:00" --data-dir "$work/window-data" >/dev/null 2>&1
id=$(python3 - "$work/window-data/notifications.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
new_id = data["nextId"]
data["scheduled"].insert(0, {"id": new_id, "title": "Brondel", "body": "Brumm is calling back", "channel": "",
                             "time": "2027-01-02 10:00:03", "smallIcon": "", "largeIcon": ""})
data["nextId"] = new_id + 1
json.dump(data, open(path, "w"))
print(new_id)
PY
)
LSAN_OPTIONS="suppressions=$(dirname "$0")/../window/lsan.supp" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$brondel" --ads none --run-for 20 --date "2027-01-02 10:00:00" --data-dir "$work/window-data" --log-file "$work/window.log" \
  >"$work/window.out" 2>&1 &
app=$!
for _ in $(seq 1 300); do grep -q "posted notification $id " "$work/window.log" 2>/dev/null && break; sleep 0.1; done
grep -q "posted notification $id " "$work/window.log" || { echo "FAIL: the window did not post the due notification"; kill $app; grep -i notification "$work/window.log"; exit 1; }
server_id=$(sed -n "s/.*posted notification $id (the server.s \([0-9]*\)).*/\1/p" "$work/window.log")
/usr/bin/python3 - "$server_id" <<'PY'
import sys, dbus
mock = dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
mock.EmitSignal("org.freedesktop.Notifications", "ActionInvoked", "us",
                [dbus.UInt32(int(sys.argv[1])), "default"], dbus_interface="org.freedesktop.DBus.Mock")
PY
for _ in $(seq 1 300); do grep -q "Opened from notification $id " "$work/window.log" && break; sleep 0.1; done
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true
grep -q "Opened from notification $id (clicked on the desktop)" "$work/window.log" ||
  { echo "FAIL: the click on the desktop's notification did not reach the app"; cat "$work/window.log"; exit 1; }

# No service on the bus: nothing is marked shown, so the next run still posts it.
kill "$mock_pid"; wait "$mock_pid" 2>/dev/null || true; mock_pid=
python3 - "$work/data/notifications.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["scheduled"].append({"id": 9, "title": "Brondel", "body": "Late", "channel": "calls",
                          "time": "2027-01-04 09:00:00", "smallIcon": "", "largeIcon": ""})
data["nextId"] = 10
json.dump(data, open(path, "w"))
PY
set +e
"$brondel" --deliver-due --data-dir "$work/data" --date "2027-01-04 10:00:00" >"$work/absent.out" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || { echo "FAIL: no service, yet the run reported success"; exit 1; }
[ "$(ids scheduled)" = "[9]" ] || { echo "FAIL: a notification that could not be posted was marked shown"; exit 1; }
echo "deliver-due test passed"
