# Shared by the project's scripts: sourced, not run.
set -euo pipefail

RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="${RACINE}/build"
SANITISEURS="${RACINE}/build-sanitiseurs"
WINDOWS_COEUR="${RACINE}/build-windows-coeur"

dire() { printf '==> %s\n' "$*"; }

# Installs the packages of a list (paquets-debian.txt unless named) that are not installed yet.
installer_paquets() {
    local liste="${1:-${RACINE}/scripts/paquets-debian.txt}"
    local manquants=() paquet
    while read -r paquet; do
        [[ -z "${paquet}" || "${paquet}" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "${paquet}" 2>/dev/null | grep -q 'install ok installed'; then
            manquants+=("${paquet}")
        fi
    done < "${liste}"
    if ((${#manquants[@]} == 0)); then
        dire "Debian packages of $(basename "${liste}"): all present"
        return
    fi
    local root=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${manquants[*]}; run this script as root or install sudo." >&2
            exit 1
        fi
        root=(sudo)
    fi
    dire "Installing missing Debian packages: ${manquants[*]}"
    # Another apt may be running: wait for its lock rather than fail.
    "${root[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y \
        --no-install-recommends "${manquants[@]}"
}

# Configures and builds into build/.
construire() {
    dire "Building into ${CONSTRUCTION}"
    if [[ ! -f "${CONSTRUCTION}/CMakeCache.txt" ]]; then
        cmake -S "${RACINE}" -B "${CONSTRUCTION}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "${CONSTRUCTION}"
}

# Configures and builds with clang, ASan and UBSan, and the fuzz targets, into build-sanitiseurs/.
construire_sanitiseurs() {
    dire "Building with AddressSanitizer and UndefinedBehaviorSanitizer into ${SANITISEURS}"
    if [[ ! -f "${SANITISEURS}/CMakeCache.txt" ]]; then
        CC=clang-14 CXX=clang++-14 cmake -S "${RACINE}" -B "${SANITISEURS}" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRP_SANITISEURS=ON -DKRP_FUZZ=ON
    fi
    cmake --build "${SANITISEURS}"
}

# Cross-builds the core and its tests for Windows with MinGW-w64 into build-windows-coeur/;
# a warning stops the build. The tests run under Wine, in a prefix of that folder's own.
construire_windows_coeur() {
    dire "Cross-building the core and its tests for Windows into ${WINDOWS_COEUR}"
    if [[ ! -f "${WINDOWS_COEUR}/CMakeCache.txt" ]]; then
        cmake -S "${RACINE}" -B "${WINDOWS_COEUR}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_TOOLCHAIN_FILE="${RACINE}/cmake/mingw-w64.cmake" -DKRP_UI=OFF \
            -DKRP_AVERTISSEMENTS_FATALS=ON -DKRP_DEMO_LINUX="${CONSTRUCTION}/src/krp-demo"
    fi
    cmake --build "${WINDOWS_COEUR}"
}

# Fails when a C++ file of the tree is not as clang-format writes it.
verifier_format() {
    dire "Checking the format of the C++ files (clang-format)"
    local fichiers
    mapfile -t fichiers < <(cd "${RACINE}" && git ls-files --cached --others --exclude-standard \
        -- '*.cpp' '*.h' ':!:src/ui/icones/*')
    (cd "${RACINE}" && clang-format --dry-run --Werror "${fichiers[@]}")
}
