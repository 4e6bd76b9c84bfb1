# The Windows packages of scripts/windows, and their trial under Wine; sourced by it after the
# build. Every package holds the licences of what it contains: the project's, Qt's LGPL and
# the notices of the third-party code inside Qt, and says which Qt source it was built from.

# The version of the build, as project() gives it.
version_windows() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${WINDOWS}/CMakeCache.txt"
}

# A text file for Notepad: UTF-8 with a byte-order mark and CRLF line ends.
texte_windows() {
    printf '\xef\xbb\xbf'
    sed 's/\r*$/\r/' "$1"
}

# The files a player gets, in $1: the programs, LISEZMOI.txt and licences\.
preparer_contenu() {
    local contenu="$1" source_qt
    source_qt="$(find "${CACHE}/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    rm -rf "${contenu}"
    mkdir -p "${contenu}/licences"
    cp "${WINDOWS}/explorateur-krp.exe" "${contenu}/"
    [[ -f "${WINDOWS}/explorateur-krp-cli.exe" ]] && cp "${WINDOWS}/explorateur-krp-cli.exe" "${contenu}/"
    python3 "${RACINE}/scripts/lisezmoi.py" "${RACINE}/docs/guide.md" >"${contenu}/LISEZMOI.md.tmp"
    texte_windows "${contenu}/LISEZMOI.md.tmp" >"${contenu}/LISEZMOI.txt"
    rm "${contenu}/LISEZMOI.md.tmp"
    texte_windows "${RACINE}/COPYING" >"${contenu}/licences/COPYING.txt"
    texte_windows "${source_qt}/LICENSES/LGPL-3.0-only.txt" >"${contenu}/licences/Qt-LGPL-3.0.txt"
    python3 "${RACINE}/scripts/avis-qt.py" "${source_qt}" >"${contenu}/licences/Qt-tiers.txt.tmp"
    texte_windows "${contenu}/licences/Qt-tiers.txt.tmp" >"${contenu}/licences/Qt-tiers.txt"
    rm "${contenu}/licences/Qt-tiers.txt.tmp"
    cat >"${contenu}/licences/SOURCE-QT.txt.tmp" <<FIN
Explorateur KRP ${VERSION} est un logiciel libre sous licence GNU GPL, version 3 ou
ultérieure (COPYING.txt).

Il contient la bibliothèque Qt ${VERSION_QT_DEBIAN%%+*} (modules Core, Gui et Widgets, et le
module d'extension « windows »), liée statiquement, sous licence GNU LGPL version 3
(Qt-LGPL-3.0.txt) ; Qt-tiers.txt donne les avis des composants tiers inclus dans Qt.

Source exacte de Qt : le paquet source Debian « qt6-base », version ${VERSION_QT_DEBIAN},
de l'archive Debian 12 (bookworm) :
    apt-get source qt6-base=${VERSION_QT_DEBIAN%+b[0-9]*}
construit pour Windows 64 bits avec MinGW-w64 par scripts/windows, avec les options :
    ${OPTIONS_QT[*]}

La source complète d'Explorateur KRP, avec scripts/windows qui refait ce programme sur une
autre version de Qt, est l'archive ${ARCHIVE_SOURCE:-explorateur-krp-${VERSION}-source.tar.gz} publiée avec ce
programme.
FIN
    texte_windows "${contenu}/licences/SOURCE-QT.txt.tmp" >"${contenu}/licences/SOURCE-QT.txt"
    rm "${contenu}/licences/SOURCE-QT.txt.tmp"
}

# What the uninstaller removes: the installed files, then their folders, deepest first.
liste_desinstallation() {
    local contenu="$1" chemin
    (cd "${contenu}" && find . -type f | sort) | while read -r chemin; do
        chemin="${chemin#./}"
        printf 'Delete "$INSTDIR\\%s"\n' "${chemin//\//\\}"
    done
    (cd "${contenu}" && find . -mindepth 1 -type d | sort -r) | while read -r chemin; do
        chemin="${chemin#./}"
        printf 'RMDir "$INSTDIR\\%s"\n' "${chemin//\//\\}"
    done
}

faire_paquets_windows() {
    VERSION="$(version_windows)"
    local base="explorateur-krp-${VERSION}" contenu="${WINDOWS}/paquets/contenu"
    ARCHIVE_SOURCE="${base}-source.tar.gz"
    git -C "${RACINE}" rev-parse --git-dir >/dev/null 2>&1 || ARCHIVE_SOURCE=""
    rm -rf "${WINDOWS}/paquets"
    mkdir -p "${WINDOWS}/paquets"
    preparer_contenu "${contenu}"
    liste_desinstallation "${contenu}" >"${contenu}.desinstaller.nsh"

    # The portable zip: one folder, as a player unpacks it anywhere.
    rm -f "${WINDOWS}/${base}-portable.zip"
    cp -r "${contenu}" "${WINDOWS}/paquets/${base}"
    (cd "${WINDOWS}/paquets" && zip -qrX "${WINDOWS}/${base}-portable.zip" "${base}")

    local quatre="${VERSION}"
    while [[ "$(tr -cd . <<<"${quatre}")" != ... ]]; do quatre+=.0; done
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="${VERSION}" -DVERSION_QUATRE="${quatre}" \
        -DCONTENU="${contenu}" -DICONE="${RACINE}/src/ui/icones/krp.ico" \
        -DSORTIE="${WINDOWS}/${base}-installation.exe" "${RACINE}/distribution/windows/installation.nsi"

    # The source the GPL and the LGPL ask for, from the commit built.
    if [[ -n "${ARCHIVE_SOURCE}" ]]; then
        git -C "${RACINE}" archive --format=tar.gz --prefix="${base}/" \
            -o "${WINDOWS}/${ARCHIVE_SOURCE}" HEAD
    else
        echo "Not a git checkout: no source archive made." >&2
    fi
    (cd "${WINDOWS}" && sha256sum "${base}-installation.exe" "${base}-portable.zip" \
        ${ARCHIVE_SOURCE:+"${ARCHIVE_SOURCE}"} >"${base}-SHA256SUMS.txt")
    ls -l "${WINDOWS}/${base}"-*
}

# A Windows path of the prefix as a Unix one.
unix() { winepath -u "$1" 2>/dev/null; }

# Starts the program given, waits for its caption, closes it with WM_CLOSE and waits for its end.
ouvrir_et_fermer() {
    local programme="$1" commande="${WINDOWS}/tests/windows/commande-fenetre.exe"
    # What Wine says of the program's own session goes to a log, not to the screen.
    wine "${programme}" 2>>"${WINDOWS}/paquets/wine.log" &
    local pid=$! delai=0
    if ! wine "${commande}" attendre "${LEGENDE}" 60 >/dev/null; then
        echo "No window captioned \"${LEGENDE}\" for ${programme}." >&2
        kill "${pid}" 2>/dev/null || true
        return 1
    fi
    wine "${commande}" fermer "${LEGENDE}"
    while kill -0 "${pid}" 2>/dev/null && ((delai < 100)); do sleep 0.1; delai=$((delai + 1)); done
    ! kill -0 "${pid}" 2>/dev/null || { echo "Still running after WM_CLOSE." >&2; return 1; }
    echo "opened with its caption and closed: ${programme}"
}

# The installer silent, the installed program started, the silent uninstaller; then the zip.
essai_paquets_windows() {
    local base="explorateur-krp-${VERSION}" programmes local_appdata appdata
    local_appdata="$(unix "$(wine cmd.exe /c echo %LOCALAPPDATA% | tr -d '\r')")"
    appdata="$(unix "$(wine cmd.exe /c echo %APPDATA% | tr -d '\r')")"
    programmes="${local_appdata}/Programs/Explorateur KRP"
    local raccourci="${appdata}/Microsoft/Windows/Start Menu/Programs/Explorateur KRP.lnk"
    local cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Explorateur KRP'
    rm -rf "${programmes}"

    wine "${WINDOWS}/${base}-installation.exe" /S
    [[ -f "${programmes}/explorateur-krp.exe" && -f "${programmes}/licences/Qt-LGPL-3.0.txt" ]] ||
        { echo "The silent install put no program in ${programmes}." >&2; return 1; }
    [[ -f "${raccourci}" ]] || { echo "No Start menu entry: ${raccourci}" >&2; return 1; }
    wine reg query "${cle}" /v DisplayVersion | tr -d '\r' | grep -q "${VERSION}" ||
        { echo "No entry in Applications with version ${VERSION}." >&2; return 1; }
    wine reg query "${cle}" /v EstimatedSize | tr -d '\r' | grep -q 'REG_DWORD' ||
        { echo "The entry in Applications has no size." >&2; return 1; }
    echo "installed silently into ${programmes}, with its Start menu entry and ${cle}"

    # Installed again while the program runs: refused with exit code 2, nothing replaced.
    local commande="${WINDOWS}/tests/windows/commande-fenetre.exe" avant code=0
    avant="$(sha256sum <"${programmes}/explorateur-krp.exe")"
    wine "${programmes}/explorateur-krp.exe" 2>>"${WINDOWS}/paquets/wine.log" &
    local ouvert=$!
    wine "${commande}" attendre "${LEGENDE}" 60 >/dev/null ||
        { echo "The installed program shows no window." >&2; kill "${ouvert}"; return 1; }
    wine "${WINDOWS}/${base}-installation.exe" /S || code=$?
    wine "${commande}" fermer "${LEGENDE}"
    wait "${ouvert}" || true
    [[ "${code}" -eq 2 && "$(sha256sum <"${programmes}/explorateur-krp.exe")" == "${avant}" ]] ||
        { echo "A silent install over the running program exited ${code}, not 2, or replaced it." >&2; return 1; }
    echo "a silent install while the program runs is refused (exit code 2), nothing replaced"

    # Records and settings beside the installed program, as a player would have them.
    local records="${programmes}/../Mes records"
    wine "${WINDOWS}/src/krp-demo.exe" "$(winepath -w "${records}")" \
        "$(winepath -w "${programmes}/explorateur-krp.ini")" >/dev/null
    ouvrir_et_fermer "${programmes}/explorateur-krp.exe"

    wine "${programmes}/desinstaller.exe" /S
    local delai=0
    while [[ -e "${programmes}/explorateur-krp.exe" ]] && ((delai < 300)); do
        sleep 0.1
        delai=$((delai + 1))
    done
    [[ ! -e "${programmes}/explorateur-krp.exe" && ! -e "${programmes}/licences" &&
        ! -e "${raccourci}" ]] || { echo "The uninstaller left the program or its entry." >&2; return 1; }
    ! wine reg query "${cle}" >/dev/null 2>&1 || { echo "The uninstaller left ${cle}." >&2; return 1; }
    [[ -f "${programmes}/explorateur-krp.ini" && -n "$(ls "${records}"/*.krp)" ]] ||
        { echo "The uninstaller removed the settings or the records." >&2; return 1; }
    echo "uninstalled silently; the records and $(basename "${programmes}")/explorateur-krp.ini are still there"
    rm -rf "${programmes}" "${records}"

    # The zip, unpacked into a folder named as a player would.
    local portable="${WINDOWS}/paquets/Jeux de Zoé Łukasz"
    rm -rf "${portable}"
    mkdir -p "${portable}"
    unzip -q "${WINDOWS}/${base}-portable.zip" -d "${portable}"
    ouvrir_et_fermer "${portable}/${base}/explorateur-krp.exe"
    [[ -f "${portable}/${base}/explorateur-krp.ini" ]] ||
        { echo "The portable program wrote no settings beside itself." >&2; return 1; }
    echo "the portable zip runs from ${portable}, its settings beside it"
}

# The trial above on a virtual display of its own, in a Wine session of its own.
essai_paquets_sous_ecran() {
    local ecran statut=0
    ecran="$(mktemp)"
    wineserver -k 2>/dev/null || true
    wineserver --wait
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"${ecran}" 2>/dev/null &
    local xvfb=$!
    until [[ -s "${ecran}" ]]; do sleep 0.1; done
    DISPLAY=":$(cat "${ecran}")" essai_paquets_windows || statut=1
    wineserver -k 2>/dev/null || true
    kill "${xvfb}"
    wait "${xvfb}" 2>/dev/null || true
    rm -f "${ecran}"
    return "${statut}"
}
