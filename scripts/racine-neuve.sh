# Fresh Debian 12 roots for the scripts' own trials; sourced after commun.sh, as root.
# The base (debootstrap's bookworm with git and ca-certificates, the sources of a debian:12
# image) is made once and kept as a tarball in ~/.cache/explorateur-krp/.
MIROIR="${KRP_MIROIR:-http://deb.debian.org/debian}"
CACHE="${XDG_CACHE_HOME:-${HOME}/.cache}/explorateur-krp"
BASE="${CACHE}/debian-12-base.tar.gz"

faire_base() {
    local dossier
    mkdir -p "${CACHE}"
    dossier="$(mktemp -d "${CACHE}/base.XXXXXX")"
    debootstrap --include=git,ca-certificates bookworm "${dossier}" "${MIROIR}"
    cat >"${dossier}/etc/apt/sources.list" <<FIN
deb ${MIROIR} bookworm main
deb ${MIROIR} bookworm-updates main
deb ${MIROIR%/debian}/debian-security bookworm-security main
FIN
    chmod 755 "${dossier}"
    chroot "${dossier}" apt-get clean
    rm -rf "${dossier}/var/lib/apt/lists/"*
    tar -C "${dossier}" --numeric-owner -czf "${BASE}.tmp" .
    mv "${BASE}.tmp" "${BASE}"
    rm -rf --one-file-system "${dossier}"
}

# A new root in the folder given, unpacked from the base (made first if needed).
nouvelle_racine() {
    local racine="$1"
    [[ -f "${BASE}" ]] || faire_base
    rm -rf --one-file-system "${racine}"
    mkdir -p "${racine}"
    tar -C "${racine}" --numeric-owner -xzf "${BASE}"
    # A root that its users can enter, whatever the mode of the folder it was unpacked in.
    chmod 755 "${racine}"
    cp /etc/resolv.conf "${racine}/etc/resolv.conf"
}

# Runs a command in the root as root or as a user, with a bare environment (no locale), in a
# mount namespace of its own: /proc, /sys, /dev and /run are mounted there and end with it.
dans_racine() {
    local racine="$1" qui="$2"
    shift 2
    local maison=/root
    [[ "${qui}" != root ]] && maison="/home/${qui}"
    unshare --mount --propagation private -- bash -euo pipefail -c '
        racine="$1"; qui="$2"; maison="$3"; shift 3
        mount -t proc proc "${racine}/proc"
        mount -t sysfs sys "${racine}/sys"
        mount --rbind /dev "${racine}/dev"
        mount -t tmpfs -o mode=1777 tmpfs "${racine}/dev/shm"
        mount -t tmpfs tmpfs "${racine}/run"
        exec chroot --userspec="${qui}:${qui}" "${racine}" /usr/bin/env -i HOME="${maison}" \
            USER="${qui}" LOGNAME="${qui}" TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            "$@"' _ "${racine}" "${qui}" "${maison}" "$@"
}
