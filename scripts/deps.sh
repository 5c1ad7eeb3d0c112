# Sourced by run.sh and test.sh: installs, through apt-get, whatever of the build's
# Debian packages is missing, and nothing when all are there.
varnelle_packages=(
  cmake make g++ pkgconf ccache clang-format
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  fonts-dejavu-core desktop-file-utils appstream groff-base
  xvfb xauth openbox x11-utils xdotool
  mawk
  gettext qt6-l10n-tools qt6-translations-l10n locales
  emscripten chromium chromium-driver python3-selenium
  firefox-esr
  g++-mingw-w64-x86-64-posix wine64
)

varnelle_install_missing() {
  local missing=() pkg
  for pkg in "${varnelle_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The npm registry's packages of the tests, with the machine's own Node.js: in each folder
# exactly its committed lock, again only when the lock has changed; no install script runs.
# tests/web/firefox has puppeteer-core, which drives Firefox and brings no browser (the tests
# launch Debian's firefox-esr); tests/lint has ESLint and TypeScript, which check the pages'
# scripts (scripts/lint.sh).
varnelle_install_node_modules() {
  local folder
  command -v npm >/dev/null ||
    { echo "Need Node.js with npm for the Firefox tests and the lint" >&2; return 1; }
  for folder in tests/web/firefox tests/lint; do
    cmp -s "$folder/package-lock.json" "$folder/node_modules/.varnelle-lock" && continue
    echo "Installing $folder/node_modules (npm ci)"
    (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund) &&
      cp "$folder/package-lock.json" "$folder/node_modules/.varnelle-lock" || return 1
  done
}

# Configures on first use (or when the cache is gone) and builds incrementally after.
varnelle_build() {
  local preset=$1 dir=$2
  [ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset" || return 1
  cmake --build --preset "$preset" -j "$(nproc)"
}

# The browser page, by emscripten, into build-web/web/varnelle.html. Debian's emscripten
# comes with its libraries built, so nothing is downloaded or compiled into its cache.
varnelle_build_web() {
  varnelle_build web build-web
}
