#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (only what is missing) and fetches the pinned
# Persian font. Safe to run again: it does nothing when everything is in place.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  libssl-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-noto-ui-core openssl
)

# Stages that need more (servers, other compilers, a browser) list their packages in
# scripts/packages.d/*.txt, one per line; '#' starts a comment.
for list in scripts/packages.d/*.txt; do
  [ -f "$list" ] || continue
  while read -r p _; do
    [ -n "$p" ] && [ "${p#\#}" = "$p" ] && PACKAGES+=("$p")
  done <"$list"
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The font: Vazirmatn 33.0.3 from the npm registry, checked against the pinned integrity hash.
FONT_DIR=assets/fonts
FONT_VERSION=33.0.3
FONT_SHA512=$(cat scripts/vazirmatn.sha512)
if [ ! -f "$FONT_DIR/.version-$FONT_VERSION" ]; then
  mkdir -p "$FONT_DIR"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  if command -v npm >/dev/null 2>&1 && (cd "$tmp" && npm pack --silent "vazirmatn@$FONT_VERSION" >/dev/null 2>&1); then
    tgz="$tmp/vazirmatn-$FONT_VERSION.tgz"
    got=$(sha512sum "$tgz" | cut -d' ' -f1)
    if [ "$got" != "$FONT_SHA512" ]; then
      echo "setup: vazirmatn package hash mismatch ($got)" >&2
      exit 1
    fi
    tar -xzf "$tgz" -C "$tmp" \
      --wildcards 'package/misc/UI/fonts/ttf/*.ttf' 'package/misc/UI-Farsi-Digits/fonts/ttf/*.ttf'
    cp "$tmp"/package/misc/UI/fonts/ttf/*.ttf "$tmp"/package/misc/UI-Farsi-Digits/fonts/ttf/*.ttf "$FONT_DIR/"
    touch "$FONT_DIR/.version-$FONT_VERSION"
    echo "setup: fonts installed in $FONT_DIR"
  else
    echo "setup: npm unavailable, the game falls back to Noto Sans Arabic UI" >&2
  fi
fi
