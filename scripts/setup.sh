#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build and the tests need.
# Idempotent: quiet and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools
  wine wine32:i386 wine64 libwine-dev
  libzxing-dev libzint-dev
  libcairo2-dev libpango1.0-dev libharfbuzz-dev libgdk-pixbuf-2.0-dev fonts-noto-cjk
  libleptonica-dev libpoppler-glib-dev
  libssl-dev openssl
  softhsm2 opensc gnutls-bin libp11-kit-dev
  cups cups-bsd printer-driver-cups-pdf libcups2-dev poppler-utils
  xxd file
  lintian man-db bash-completion nsis lld llvm-14
  python3 emscripten node-acorn chromium python3-zxing-cpp python3-numpy
)

# Node and npm for web/: Debian's, unless a Node is installed already.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The npm packages of web/'s tests, by the exact versions of web/package-lock.json.
# puppeteer-core downloads no browser: the tests drive Debian's chromium.
npm_packages() {
  local web
  web="$(dirname "$0")/../web"
  if ! cmp -s "$web/package-lock.json" "$web/node_modules/.setup-lock.json" 2>/dev/null; then
    echo "setup: installing web/'s npm packages" >&2
    (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null &&
      cp package-lock.json node_modules/.setup-lock.json)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  npm_packages
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
npm_packages
