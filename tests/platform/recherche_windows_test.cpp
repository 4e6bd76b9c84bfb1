/*
 * Checks how ChercherFichiers behaves on Windows, against real files in a temporary folder. Each
 * test fills its own folder, searches for .krp and compares the names returned: first which
 * entries are left out, then their order, then paths that cannot be listed. A missing folder is
 * expected to give an empty list, not a failure.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/recherche.h"
#include "platform/texte_large.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using testing::ElementsAre;
using testing::IsEmpty;

// A failing ASSERT here returns from this helper only, so the calling test goes on.
void Marquer(const std::string& chemin, DWORD attributs) {
    ASSERT_TRUE(::SetFileAttributesW(VersUtf16(chemin).c_str(), attributs)) << chemin;
}

TEST(RechercheWindows, SeulsLesFichiersOrdinairesVisiblesAvecLExtension) {
    DossierTemporaire dossier;
    for (const char* nom :
         {"a.krp", "B.KRP", "a.krpx", "h.krp", "s.krp", "notes.txt", "a.krp.bak", "Zoë ☃.krp"}) {
        EcrireTexte(dossier / nom, "");
    }
    Marquer(dossier / "h.krp", FILE_ATTRIBUTE_HIDDEN);
    Marquer(dossier / "s.krp", FILE_ATTRIBUTE_SYSTEM);
    test::CreerDossier(dossier / "x.krp");

    const auto noms = ChercherFichiers(dossier.chemin(), ".krp");
    ASSERT_TRUE(noms) << noms.description();
    EXPECT_THAT(noms.valeur(), ElementsAre("a.krp", "B.KRP", "Zoë ☃.krp"));
}

TEST(RechercheWindows, LeMemeOrdreQueSurLesAutresSystemes) {
    DossierTemporaire dossier;
    for (const char* nom : {"b.krp", "_z.krp", "a2.krp", "A.krp", "é.krp"}) {
        EcrireTexte(dossier / nom, "");
    }
    const auto noms = ChercherFichiers(dossier.chemin(), ".krp");
    ASSERT_TRUE(noms);
    // This is the order of names compared in upper case: 'B' (0x42) comes before '_' (0x5F), which
    // a lower-case comparison would put first. '.' (0x2E) puts A.krp ahead of a2.krp.
    EXPECT_THAT(noms.valeur(), ElementsAre("A.krp", "a2.krp", "b.krp", "_z.krp", "é.krp"));
}

TEST(RechercheWindows, DossierAbsentOuFichierNeDonnentRienSansEchec) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "fichier", "");
    for (const std::string& chemin : {dossier / "absent\\", dossier / "fichier\\"}) {
        const auto noms = ChercherFichiers(chemin, ".krp");
        ASSERT_TRUE(noms) << chemin;
        EXPECT_THAT(noms.valeur(), IsEmpty());
    }
}

}  // namespace
}  // namespace krp
