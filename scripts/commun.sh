# Shared by the project's scripts: sourced, not run.
set -euo pipefail

RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="${RACINE}/build"
SANITISEURS="${RACINE}/build-sanitiseurs"
WINDOWS_COEUR="${RACINE}/build-windows-coeur"
# Jobs of the builds and the tests: every processor this process may use, unless KRP_TACHES says.
TACHES="${KRP_TACHES:-$(nproc)}"

# Wine gives files the names of the locale's character set: under a locale that is not UTF-8
# (none set, or C) it cannot create a name outside ASCII. C.UTF-8 is on every Debian.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then
    export LC_ALL=C.UTF-8
fi

dire() { printf '==> %s\n' "$*"; }

# Says how many programs Wine did not start and cmake/wine-relance.sh ran again, and empties
# the prefix's log of them.
reprises_wine() {
    local journal="$1.reprises"
    [[ -s "${journal}" ]] || return 0
    dire "Wine did not start $(wc -l <"${journal}") program(s) at once (no output); each ran again:"
    sed 's/^/    /' "${journal}"
    rm -f "${journal}"
}

# Installs the packages of the lists given (paquets-debian.txt unless named) that are not
# installed yet: as root, or through sudo. Where neither can be, prints the one line for root
# to run, and stops.
installer_paquets() {
    local listes=("$@")
    ((${#listes[@]} > 0)) || listes=("${RACINE}/scripts/paquets-debian.txt")
    local manquants=() paquet liste
    for liste in "${listes[@]}"; do
        while read -r paquet; do
            [[ -z "${paquet}" || "${paquet}" == \#* ]] && continue
            [[ " ${manquants[*]} " == *" ${paquet} "* ]] && continue
            if ! dpkg-query -W -f='${Status}' "${paquet}" 2>/dev/null | grep -q 'install ok installed'; then
                manquants+=("${paquet}")
            fi
        done <"${liste}"
    done
    if ((${#manquants[@]} == 0)); then
        dire "Debian packages of $(basename -a "${listes[@]}" | paste -sd ' '): all present"
        return
    fi
    local root=()
    if [[ "$(id -u)" -ne 0 ]]; then
        # sudo is used when it lets this user in: at once, or after a password typed at a
        # terminal (a user who is not a sudoer is refused only then).
        local pourquoi=""
        if ! command -v sudo >/dev/null; then
            pourquoi="sudo is not installed"
        elif sudo -n true 2>/dev/null; then
            root=(sudo)
        elif [[ ! -t 0 ]]; then
            pourquoi="sudo cannot ask for a password with no terminal"
        elif sudo -v; then
            root=(sudo)
        else
            pourquoi="sudo refuses this user"
        fi
        if ((${#root[@]} == 0)); then
            cat >&2 <<FIN
Missing Debian packages: ${manquants[*]}
Installing them needs root, and ${pourquoi}. As root, run this line:

    apt-get update && apt-get install --no-install-recommends ${manquants[*]}

then run scripts/$(basename "$0") again as yourself ($(id -un)).
FIN
            exit 1
        fi
    fi
    dire "Installing missing Debian packages: ${manquants[*]}"
    local debut=${SECONDS} avant
    avant="$(dpkg-query -W -f='${Status}\n' | grep -c ' installed$' || true)"
    # Another apt may be running: wait for its lock rather than fail.
    "${root[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y \
        --no-install-recommends "${manquants[@]}"
    dire "Installed ${#manquants[@]} packages named in the lists, $(($(dpkg-query -W -f='${Status}\n' |
        grep -c ' installed$') - avant)) in all, in $((SECONDS - debut)) s"
}

# Root never builds into another user's clone: what it made there would be root's, and that
# user's next run would fail on it. A build folder left by root is named.
verifier_proprietaire() {
    local proprietaire
    proprietaire="$(stat -c %U "${RACINE}")"
    if [[ "$(id -u)" -eq 0 && "$(stat -c %u "${RACINE}")" -ne 0 ]]; then
        echo "This clone belongs to ${proprietaire}: root builds nothing in it, so that what is" >&2
        echo "built stays theirs. The Debian packages are in place: run scripts/$(basename "$0") again as ${proprietaire}." >&2
        exit 1
    fi
    local dossier
    for dossier in "${RACINE}"/build "${RACINE}"/build-*; do
        if [[ -e "${dossier}" && ! -w "${dossier}" ]]; then
            echo "${dossier} is not writable by $(id -un) (owned by $(stat -c %U "${dossier}"), made by an earlier run as root?)." >&2
            echo "Remove it as its owner (rm -rf ${dossier}) and run scripts/$(basename "$0") again." >&2
            exit 1
        fi
    done
}

# Configures a build folder (cmake's arguments follow it) unless it holds a complete
# configuration: a first try that stopped half-way leaves a cache but no build.ninja, and a
# CMakeLists.txt or a .cmake file newer than the cache may have changed what is found.
configurer() {
    local dossier="$1"
    shift
    if [[ -f "${dossier}/build.ninja" && -f "${dossier}/CMakeCache.txt" ]] &&
        [[ -z "$(find "${RACINE}" \( -path "${RACINE}/build*" -o -path "${RACINE}/.git" \) -prune -o \
            \( -name CMakeLists.txt -o -name '*.cmake' -o -name '*.in' \) \
            -newer "${dossier}/CMakeCache.txt" -print -quit)" ]]; then
        return
    fi
    cmake -S "${RACINE}" -B "${dossier}" -G Ninja "$@"
}

# Configures and builds into build/.
construire() {
    verifier_proprietaire
    dire "Building into ${CONSTRUCTION}"
    configurer "${CONSTRUCTION}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "${CONSTRUCTION}" --parallel "${TACHES}"
}

# Configures and builds with clang, ASan and UBSan, and the fuzz targets, into build-sanitiseurs/.
construire_sanitiseurs() {
    verifier_proprietaire
    dire "Building with AddressSanitizer and UndefinedBehaviorSanitizer into ${SANITISEURS}"
    CC=clang-14 CXX=clang++-14 configurer "${SANITISEURS}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRP_SANITISEURS=ON -DKRP_FUZZ=ON
    cmake --build "${SANITISEURS}" --parallel "${TACHES}"
}

# Cross-builds the core and its tests for Windows with MinGW-w64 into build-windows-coeur/;
# a warning stops the build. The tests run under Wine, in a prefix of that folder's own.
construire_windows_coeur() {
    verifier_proprietaire
    dire "Cross-building the core and its tests for Windows into ${WINDOWS_COEUR}"
    configurer "${WINDOWS_COEUR}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="${RACINE}/cmake/mingw-w64.cmake" -DKRP_UI=OFF \
        -DKRP_AVERTISSEMENTS_FATALS=ON -DKRP_DEMO_LINUX="${CONSTRUCTION}/src/krp-demo"
    cmake --build "${WINDOWS_COEUR}" --parallel "${TACHES}"
}

# Fails when a C++ file of the tree is not as clang-format writes it. Outside a git checkout
# (a copy of the tree), the files found under it are checked.
verifier_format() {
    dire "Checking the format of the C++ files (clang-format)"
    local liste fichiers
    if [[ "$(git -C "${RACINE}" rev-parse --show-toplevel 2>/dev/null)" == "${RACINE}" ]] &&
        liste="$(cd "${RACINE}" && git ls-files --cached --others --exclude-standard \
            -- '*.cpp' '*.h' ':!:src/ui/icones/*' 2>/dev/null)"; then
        :
    else
        echo "    ${RACINE} is not a git checkout git can read: checking the C++ files found in it"
        liste="$(cd "${RACINE}" && find . \( -path './build*' -o -path ./.git -o -path ./src/ui/icones \) \
            -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)"
    fi
    mapfile -t fichiers <<<"${liste}"
    if [[ -z "${liste}" ]]; then
        echo "No C++ file found under ${RACINE} to check the format of." >&2
        exit 1
    fi
    # Never from standard input: with no file named, clang-format would wait on it.
    (cd "${RACINE}" && clang-format --dry-run --Werror "${fichiers[@]}" </dev/null)
}
