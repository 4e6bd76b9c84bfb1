#include "actions/reprise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using test::JournalTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::IsEmpty;

class Reprise : public testing::Test {
  protected:
    // The paste's entry over r.krp, its mark left as a kill leaves it.
    std::string ActionInterrompue(bool marqueTenue = false) {
        EcrireOctets(chemin, avant);
        EntreeJournal entree{"Coller les mouvements", 1766370000, dossier.chemin(), {}};
        entree.enregistrements.push_back(CopieAvantEcriture(nom, avant, apres));
        auto ouverte = journal.journal.Ouvrir(entree);
        EXPECT_TRUE(ouverte);
        const CopieEnregistrement& copie = entree.enregistrements[0];
        EXPECT_TRUE(NoterEcriture(ouverte.valeur().marque,
                                  Ecriture(0, nom, avant, copie.tailleApres, copie.empreinteApres)));
        if (marqueTenue) {
            tenue.emplace(std::move(ouverte.valeur().marque));
        } else {
            ouverte.valeur().marque.Laisser();
        }
        return ouverte.valeur().fichier;
    }
    DossierTemporaire dossier{std::string(" ") + test::kNomDeJoueur};
    JournalTemporaire journal;
    const std::string nom = std::string(test::kNomDeJoueur) + ".krp";
    const std::string chemin = dossier / nom;
    const std::vector<std::uint8_t> avant =
        FixtureKRP{"Niveau", "Anne", 1, std::vector<std::uint8_t>(9000, 38)}.octets();
    const std::vector<std::uint8_t> apres =
        FixtureKRP{"Niveau", "Anne", 1, std::vector<std::uint8_t>(9000, 40)}.octets();
    std::optional<MarqueEnCours> tenue;
};

TEST_F(Reprise, UnEnregistrementAMoitieEcritEstRemisCommeAvant) {
    std::vector<std::uint8_t> dechire = avant;
    std::copy(apres.begin(), apres.begin() + 4096, dechire.begin());
    std::vector<std::uint8_t> autre = avant;
    autre.push_back(1);  // longer than both: changed by someone else since
    struct Cas {
        const char* quoi;
        std::vector<std::uint8_t> octets;
        bool remis;
    };
    for (const Cas& cas : {Cas{"déchiré", dechire, true}, Cas{"comme avant", avant, false},
                           Cas{"comme laissé", apres, false}, Cas{"changé", autre, false}}) {
        const std::string entree = ActionInterrompue();
        EcrireOctets(chemin, cas.octets);
        FauxDialogues dialogues;
        ReprendreEcrituresInterrompues(journal, dialogues);
        EXPECT_EQ(LireOctets(chemin), cas.remis ? avant : cas.octets) << cas.quoi;
        if (cas.remis) {
            EXPECT_THAT(dialogues.messages(),
                        ElementsAre("Le programme a été arrêté pendant « Coller les mouvements » "
                                    ": ces enregistrements, restés à moitié écrits, sont remis "
                                    "comme avant :\n" +
                                    chemin))
                << cas.quoi;
        } else {
            EXPECT_THAT(dialogues.appels, IsEmpty()) << cas.quoi;
        }
        // The mark is gone, the entry stays for the undo.
        EXPECT_THAT(journal.journal.Interrompues(), IsEmpty()) << cas.quoi;
        EXPECT_FALSE(journal.journal.EnCours(entree)) << cas.quoi;
        EXPECT_TRUE(journal.journal.Lire(entree)) << cas.quoi;
    }
}

TEST_F(Reprise, LesEcrituresDUnProgrammeEnVieNeSontPasTouchees) {
    const std::string entree = ActionInterrompue(true);
    // The first page written, the rest as before.
    std::vector<std::uint8_t> enCours = avant;
    std::copy(apres.begin(), apres.begin() + 4096, enCours.begin());
    EcrireOctets(chemin, enCours);
    FauxDialogues dialogues;
    ReprendreEcrituresInterrompues(journal, dialogues);
    EXPECT_EQ(LireOctets(chemin), enCours);
    EXPECT_THAT(dialogues.appels, IsEmpty());
    EXPECT_TRUE(journal.journal.EnCours(entree));
}

}  // namespace
}  // namespace krp
