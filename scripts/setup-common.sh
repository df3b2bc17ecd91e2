# SPDX-License-Identifier: MIT
# Shared by scripts/test and scripts/run: installs what is missing and configures a build.

STRANDMILL_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  libcli11-dev fonts-liberation2 ccache libmimalloc-dev time clang libclang-rt-14-dev
  bash-completion desktop-file-utils clang-tidy libpcre2-dev)

strandmill_install_packages() {
  local missing=()
  local pkg
  for pkg in "${STRANDMILL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# strandmill_configure BUILD_DIR [cmake options...]
strandmill_configure() {
  local dir=$1
  shift
  local launcher=()
  # ccache makes a rebuild in a fresh clone (CI, a second work tree) cost little.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$STRANDMILL_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}
