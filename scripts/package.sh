#!/usr/bin/env bash
# Packages the default build (build/, the one the tests run on, configured and built here
# when missing) as a .deb in build-package/ and proves it on a fresh Debian 12: a minimal
# root made by debootstrap installs the .deb with apt-get (which must bring in everything
# the programs need), then varnelle-calc runs and the window starts on an X server.
# The debootstrap root is kept as a tarball in ~/.cache/varnelle (VARNELLE_CACHE_DIR), so
# later runs on the machine, from any clone, start at once from a fresh copy of it. Needs
# root (or sudo) for debootstrap, mount and chroot. VARNELLE_DEBIAN_MIRROR overrides the
# mirror, which is otherwise the one apt uses here.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing dpkg-dev debootstrap lintian appstream desktop-file-utils

build=$PWD/build-package
root=$build/bookworm-root
cache_dir=${VARNELLE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/varnelle}
cache=$cache_dir/bookworm-minbase.tar
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

step() { printf '\n== %s\n' "$*"; }

# The URI of the first Debian source for a suite, from one-line and deb822 source lists.
debian_uri() {
  local suite=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v s="$suite" '$1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == s) { print $i; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v s="$suite" 'BEGIN { RS = ""; FS = "\n" } {
        uri = ""; deb = 0; found = 0
        for (j = 1; j <= NF; j++) {
          n = split($j, w, /[ \t]+/)
          if (w[1] == "Types:") for (k = 2; k <= n; k++) if (w[k] == "deb") deb = 1
          if (w[1] == "URIs:") uri = w[2]
          if (w[1] == "Suites:") for (k = 2; k <= n; k++) if (w[k] == s) found = 1
        }
        if (deb && found && uri != "") { print uri; exit }
      }' "$f"
  done
}

# Unmounts whatever is mounted under a folder, deepest first, so that removing the folder
# can never reach into the host's /dev or /proc.
unmount_under() {
  local dir
  dir=$(realpath -m "$1")
  awk -v d="$dir/" 'index($2 "/", d) == 1 { print $2 }' /proc/self/mounts | sort -r |
    while read -r mnt; do "${sudo[@]}" umount -l "$mnt"; done
}
trap 'unmount_under "$root"; unmount_under "$build/bootstrap"' EXIT

# The build the tests ran on is packaged as it is: CPack strips its binaries, so the package
# is the same as a Release build's but for -O2, and no third build of every source is made.
step "the default build in build/"
varnelle_build default build
grep -Eq '^CMAKE_BUILD_TYPE:STRING=(RelWithDebInfo|Release)$' build/CMakeCache.txt ||
  { echo "build/ is not an optimised build: package only RelWithDebInfo or Release" >&2; exit 1; }

step "cpack"
mkdir -p "$build"
rm -f "$build"/varnelle_*.deb
cpack --config build/CPackConfig.cmake -B "$build"
debs=("$build"/varnelle_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one varnelle_*.deb" >&2; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

step "lintian (for information; its findings do not fail the run)"
lintian --tag-display-limit 0 "$deb" || true

step "desktop entry and AppStream data as the package ships them"
contents=$build/deb-contents
rm -rf "$contents"
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/org.varnelle.Varnelle.desktop"
appstreamcli validate-tree --no-net "$contents"

step "fresh Debian 12 root"
if [ ! -f "$cache" ]; then
  mirror=${VARNELLE_DEBIAN_MIRROR:-$(debian_uri bookworm | head -n 1)}
  mirror=${mirror:-http://deb.debian.org/debian}
  unmount_under "$build/bootstrap"
  "${sudo[@]}" rm -rf --one-file-system "$build/bootstrap"
  "${sudo[@]}" debootstrap --variant=minbase bookworm "$build/bootstrap" "$mirror"
  unmount_under "$build/bootstrap"
  security=$(debian_uri bookworm-security | head -n 1)
  {
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    echo "deb ${security:-http://deb.debian.org/debian-security} bookworm-security main"
  } | "${sudo[@]}" tee "$build/bootstrap/etc/apt/sources.list" >/dev/null
  mkdir -p "$cache_dir"
  "${sudo[@]}" tar -C "$build/bootstrap" -cf "$cache.tmp" .
  mv "$cache.tmp" "$cache"
  "${sudo[@]}" rm -rf --one-file-system "$build/bootstrap"
fi
unmount_under "$root"
"${sudo[@]}" rm -rf --one-file-system "$root"
mkdir -p "$root"
"${sudo[@]}" tar -C "$root" -xf "$cache"
"${sudo[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
"${sudo[@]}" mount -t proc proc "$root/proc"
"${sudo[@]}" mount --bind /dev "$root/dev"
"${sudo[@]}" mount --bind /dev/pts "$root/dev/pts"
in_root() { "${sudo[@]}" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

step "apt-get install ./$(basename "$deb") in the fresh root"
"${sudo[@]}" cp "$deb" "$root/tmp/"
in_root apt-get update -q
# Without recommends, so that the package's own dependencies are shown to be enough.
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends \
  ./$(basename "$deb") xvfb xauth x11-utils"

step "the installed programs"
got=$(in_root varnelle-calc --version)
[ "$got" = "varnelle-calc $version" ] || { echo "varnelle-calc --version: $got" >&2; exit 1; }
echo "$got"
in_root varnelle-calc --dist 4,2 --closer 10
in_root sh -c 'ls /usr/share/man/man1/varnelle-calc.1.gz /usr/share/metainfo/org.varnelle.Varnelle.metainfo.xml'
# Under Xvfb: the window must be mapped, and still be running two seconds later. It is
# then ended with SIGTERM, and that exit (143) is the one expected.
"${sudo[@]}" tee "$root/tmp/check-window.sh" >/dev/null <<'CHECK'
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/runtime-root
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
varnelle >/tmp/varnelle.log 2>&1 &
pid=$!
fail() { echo "varnelle: $*" >&2; cat /tmp/varnelle.log >&2; kill "$pid" 2>/dev/null; exit 1; }
tries=0
until id=$(xwininfo -root -tree | awk '/ "Varnelle": / { print $1; exit }') &&
      [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable; do
  kill -0 "$pid" 2>/dev/null || fail "ended before its window showed"
  tries=$((tries + 1))
  [ "$tries" -le 200 ] || fail "no window after 20 s"
  sleep 0.1
done
echo "window $id is viewable"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "ended after its window showed"
kill "$pid"
wait "$pid"
status=$?
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM"
! grep -i font /tmp/varnelle.log || fail "complains about fonts"
echo "varnelle ran for 2 s on xcb; its messages:"
cat /tmp/varnelle.log
CHECK
in_root xvfb-run -a -s "-screen 0 1024x768x24" sh /tmp/check-window.sh

step "done: $(basename "$deb") installs and runs on a fresh Debian 12"
