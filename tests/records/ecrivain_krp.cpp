// Writes two records in turn into the file it is given, until it is killed: the tests kill
// it part-way and look at what is left. "<file>.pret" tells that the first write is done.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/texte_large.h"
#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/ecrivain.h"

int main() {
    int nombre = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &nombre);
    if (arguments == nullptr || nombre != 2) return 2;
    const std::string chemin = krp::DepuisUtf16(arguments[1]);
    for (std::size_t tour = 0;; ++tour) {
        if (!krp::EcrireKRP(chemin, krp::test::EnregistrementsDeLEcrivain()[tour % 2])) return 1;
        if (tour == 0) krp::test::EcrireOctets(chemin + ".pret", {});
    }
}
