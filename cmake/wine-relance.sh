#!/bin/sh
# Runs a Windows program under the Wine given first: wine-relance.sh WINE PROGRAM [ARGS...].
# Now and then, on a loaded machine, Wine ends at once with a failure and not a word, before
# the program has run (each of ours says something when it fails). The output is kept apart
# until the end so that such a run can be told and made again, once; each is written down in
# the prefix's own log (WINEPREFIX.reprises), which scripts/test and scripts/windows count.
wine="$1"
shift
sortie="$(mktemp)" erreur="$(mktemp)"
trap 'rm -f "${sortie}" "${erreur}"' EXIT
"${wine}" "$@" >"${sortie}" 2>"${erreur}"
statut=$?
if [ "${statut}" -ne 0 ] && [ ! -s "${sortie}" ] && [ ! -s "${erreur}" ]; then
    printf '%s: exit %s with no output, run again: %s\n' "$(date -u +%FT%TZ)" "${statut}" "$*" \
        >>"${WINEPREFIX:-${HOME}/.wine}.reprises"
    "${wine}" "$@" >"${sortie}" 2>"${erreur}"
    statut=$?
fi
cat "${sortie}"
cat "${erreur}" >&2
exit "${statut}"
