/*
 * Checks which names a folder search returns and in what order, using real files, links and
 * folders; a folder that cannot be listed must give an empty success.
 */
#include "platform/recherche.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Recherche, SeulsLesFichiersOrdinairesVisiblesAvecLExtension) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "a.krp", "");
    // The extension is compared without regard to case, but the name comes back as written.
    EcrireTexte(dossier / "B.KRP", "");
    EcrireTexte(dossier / ".cache.krp", "");
    EcrireTexte(dossier / "notes.txt", "");
    EcrireTexte(dossier / "a.krp.bak", "");
    EcrireTexte(dossier / "\xFF\xFE.krp", "");  // not UTF-8
    ASSERT_EQ(::mkdir((dossier / "x.krp").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("a.krp", (dossier / "lien.krp").c_str()), 0);
    // A link counts by its target: lien.krp leads to a file and is listed, this one leads nowhere
    // and is left out.
    ASSERT_EQ(::symlink("absent", (dossier / "casse.krp").c_str()), 0);

    const auto noms = ChercherFichiers(dossier.chemin(), ".krp");
    ASSERT_TRUE(noms) << noms.description();
    EXPECT_THAT(noms.valeur(), ElementsAre("a.krp", "B.KRP", "lien.krp", "\xFF\xFE.krp"));
}

TEST(Recherche, OrdreDesMajusculesPuisDesOctets) {
    DossierTemporaire dossier;
    // '_' precedes the lower-case letters in ASCII, so sorting by lower case would wrongly put
    // _z.krp first. Equal upper-cased names fall back on bytes: 'A' before 'a'.
    for (const char* nom : {"b.krp", "_z.krp", "a2.krp", "A.krp", "a.krp"}) {
        EcrireTexte(dossier / nom, "");
    }
    const auto noms = ChercherFichiers(dossier.chemin(), ".krp");
    ASSERT_TRUE(noms);
    // Upper-cased: "A.KRP" twice, "A2.KRP", "B.KRP", then "_Z.KRP" ('_' comes after letters).
    EXPECT_THAT(noms.valeur(), ElementsAre("A.krp", "a.krp", "a2.krp", "b.krp", "_z.krp"));
}

TEST(Recherche, DossierAbsentOuFichierNeDonnentRienSansEchec) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "fichier", "");
    for (const std::string& chemin : {dossier / "absent/", dossier / "fichier/"}) {
        const auto noms = ChercherFichiers(chemin, ".krp");
        ASSERT_TRUE(noms) << chemin;
        EXPECT_THAT(noms.valeur(), IsEmpty());
    }
}

}  // namespace
}  // namespace krp
