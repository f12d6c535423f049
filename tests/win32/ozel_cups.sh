# Sourced by tests/win32/calistir: a private CUPS server on loopback in "$1" with two CUPS-PDF
# printers, the second the default; sets CUPS_SERVER and CUPS_PID. Returns non-zero with a reason in
# CUPS_NEDEN when it cannot be had here (not root, CUPS or CUPS-PDF missing, no start).
ozel_cups_baslat()
{
  local k=$1 port i
  CUPS_NEDEN=""
  if [ "$(id -u)" -ne 0 ]; then CUPS_NEDEN="a private cupsd needs root here"; return 1; fi
  if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null; then CUPS_NEDEN="cups is not installed"; return 1; fi
  if [ ! -e /usr/lib/cups/backend/cups-pdf ] || [ ! -e /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
    CUPS_NEDEN="printer-driver-cups-pdf is not installed"; return 1
  fi
  mkdir -p "$k"/{cache,state,log,spool,tmp}
  chmod 1777 "$k/tmp"
  for deneme in 1 2 3 4 5; do
    # A port taken by another server makes cupsd end at once: then the next one is tried.
    port=$((20000 + RANDOM % 40000))
    cat >"$k/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing Off
LogLevel warn
WebInterface No
DefaultAuthType None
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
    cat >"$k/cups-files.conf" <<CONF
ServerRoot $k
CacheDir $k/cache
StateDir $k/state
RequestRoot $k/spool
TempDir $k/tmp
ErrorLog $k/log/error_log
AccessLog $k/log/access_log
PageLog $k/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
CONF
    /usr/sbin/cupsd -f -c "$k/cupsd.conf" -s "$k/cups-files.conf" >"$k/log/cupsd.out" 2>&1 &
    CUPS_PID=$!
    for i in $(seq 1 100); do
      kill -0 "$CUPS_PID" 2>/dev/null || break
      if lpstat -h "localhost:$port" -r 2>/dev/null | grep -q "is running"; then
        export CUPS_SERVER="localhost:$port" CUPS_SERVERROOT="$k"
        return 0
      fi
      sleep 0.1
    done
    kill "$CUPS_PID" 2>/dev/null; wait "$CUPS_PID" 2>/dev/null || true
  done
  CUPS_NEDEN="cupsd did not come up: $(cat "$k/log/cupsd.out" "$k/log/error_log" 2>/dev/null | tail -3)"
  return 1
}

ozel_cups_yazici_ekle()
{
  lpadmin -h "$CUPS_SERVER" -p "$1" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
}

ozel_cups_durdur()
{
  [ -n "${CUPS_PID:-}" ] || return 0
  kill "$CUPS_PID" 2>/dev/null || true
  wait "$CUPS_PID" 2>/dev/null || true
  CUPS_PID=""
}
