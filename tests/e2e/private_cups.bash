# A private print scheduler (cupsd) for tests: its own folder, a free port on 127.0.0.1, no
# contact with the system's scheduler, stopped by its process id.
#
# Sourced, it gives:
#   cups_start DIR       configures DIR and starts the scheduler; sets CUPS_HOST
#                        (127.0.0.1:PORT, for lp -h or CUPS_SERVER) and CUPS_PID
#   cups_add_queue NAME  a queue that writes each job, byte for byte, to DIR/out/NAME.bin
#   cups_wait_done NAME  waits until the queue has no job left (false after 10 s)
#   cups_stop            stops the scheduler; put it in the EXIT trap
# Run as `bash private_cups.bash serve DIR QUEUE...`, it starts the scheduler with those
# queues, writes CUPS_HOST to DIR/host once they are ready, and stops the scheduler when its
# standard input closes.
# The jobs run as the lp user and write below DIR, so DIR's parent folders must let others
# through (mktemp -d makes a folder only its owner may enter). The scheduler's own logs are
# in DIR/log/.

PATH=$PATH:/usr/sbin:/sbin  # cupsd and the admin commands live there
CUPS_DIR="" CUPS_HOST="" CUPS_PID=""

_cups_free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 40000))
    (: <> "/dev/tcp/127.0.0.1/$port") 2> /dev/null || { echo "$port"; return 0; }
  done
  return 1
}

_cups_write_config() {
  local port=$1 account=""
  [ "$(id -u)" -eq 0 ] && account=$'User lp\nGroup lp'  # cupsd refuses to run jobs as root
  cat > "$CUPS_DIR/cupsd.conf" << CONF
Listen 127.0.0.1:$port
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$CUPS_DIR/cups-files.conf" << CONF
FileDevice Yes
ServerRoot $CUPS_DIR
RequestRoot $CUPS_DIR/spool
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
TempDir $CUPS_DIR/spool
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
$account
SystemGroup root
CONF
}

# A driver whose only filter passes the job's bytes through unchanged (a queue without any
# driver would complete its jobs but write nothing).
_cups_write_ppd() {
  cat > "$CUPS_DIR/file.ppd" << 'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FILEQ.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test File Printer"
*ShortNickName: "Test File Printer"
*NickName: "Test File Printer"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*cupsFilter: "text/plain 0 gziptoany"
*cupsFilter: "application/octet-stream 0 gziptoany"
PPD
}

# The process exists and has not ended (a child that ended stays a zombie until waited for).
_cups_alive() {
  local state
  read -r _ _ state _ 2> /dev/null < "/proc/$1/stat" && [ "$state" != Z ]
}

_cups_wait_running() {
  for _ in $(seq 100); do
    _cups_alive "$CUPS_PID" || return 1
    LC_ALL=C lpstat -h "$CUPS_HOST" -r 2> /dev/null | grep -q "scheduler is running" && return 0
    sleep 0.05
  done
  return 1
}

cups_start() {
  command -v cupsd > /dev/null || { echo "cupsd is not installed" >&2; return 1; }
  CUPS_DIR=$(cd "$1" && pwd) || return 1
  chmod 755 "$CUPS_DIR"  # the jobs run as lp and write below it
  mkdir -p "$CUPS_DIR"/{spool,cache,state,log,out}
  if [ "$(id -u)" -eq 0 ]; then
    chown lp:lp "$CUPS_DIR/out"
    runuser -u lp -- test -w "$CUPS_DIR/out" || { echo "the lp user cannot reach $CUPS_DIR/out" >&2; return 1; }
  else
    chmod 777 "$CUPS_DIR/out"
  fi
  _cups_write_ppd
  local port
  for _ in 1 2 3; do
    port=$(_cups_free_port) || return 1
    _cups_write_config "$port"
    cupsd -f -c "$CUPS_DIR/cupsd.conf" -s "$CUPS_DIR/cups-files.conf" >> "$CUPS_DIR/log/cupsd.out" 2>&1 &
    CUPS_PID=$!
    CUPS_HOST=127.0.0.1:$port
    _cups_wait_running && return 0
    cups_stop
  done
  echo "the private scheduler did not start; see $CUPS_DIR/log/" >&2
  return 1
}

cups_add_queue() {
  lpadmin -h "$CUPS_HOST" -p "$1" -v "file://$CUPS_DIR/out/$1.bin" -P "$CUPS_DIR/file.ppd" -E \
    2>> "$CUPS_DIR/log/lpadmin.out"  # it warns that drivers are deprecated
}

cups_wait_done() {
  for _ in $(seq 200); do
    [ -z "$(lpstat -h "$CUPS_HOST" -o "$1" 2> /dev/null)" ] && return 0
    sleep 0.05
  done
  return 1
}

cups_stop() {
  [ -n "$CUPS_PID" ] || return 0
  kill -TERM "$CUPS_PID" 2> /dev/null
  for _ in $(seq 40); do
    _cups_alive "$CUPS_PID" || break
    sleep 0.05
  done
  kill -KILL "$CUPS_PID" 2> /dev/null
  wait "$CUPS_PID" 2> /dev/null
  CUPS_PID=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ] && [ "${1:-}" = serve ]; then
  dir=${2:?usage: private_cups.bash serve DIR QUEUE...}
  shift 2
  trap cups_stop EXIT
  cups_start "$dir" || exit 1
  for queue in "$@"; do cups_add_queue "$queue" || exit 1; done
  echo "$CUPS_HOST" > "$dir/host.new" && mv "$dir/host.new" "$dir/host"
  while read -r _; do :; done  # until standard input closes
fi
