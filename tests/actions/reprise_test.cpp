#include "actions/reprise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "actions/empreinte.h"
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
        EntreeJournal entree{"Coller les mouvements", 1766370000, dossier.chemin(), {}, {}};
        entree.enregistrements.push_back(CopieAvantEcriture(nom, avant, apres));
        auto ouverte = journal.journal.Ouvrir(entree);
        EXPECT_TRUE(ouverte);
        const CopieEnregistrement& copie = entree.enregistrements[0];
        EXPECT_TRUE(
            NoterEcriture(ouverte.valeur().marque,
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
            EXPECT_THAT(
                dialogues.messages(),
                ElementsAre(
                    "Le programme a été arrêté pendant «\u00a0Coller les mouvements\u00a0»\u00a0"
                    ": ces enregistrements, restés à moitié écrits, sont remis "
                    "comme avant\u00a0:\n" +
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

// Modifier over five records stopped while it wrote the third, then later edits of the
// others by a complete run and by another program, of the same sizes: only the third is
// mended, the later edits stay, and the entry keeps the records its run came to.
TEST_F(Reprise, UneActionArreteeNeTouchePasAuxEditionsSuivantes) {
    const auto contenu = [](const char* auteur, std::uint8_t mouvement) {
        return FixtureKRP{"Niveau", auteur, 1, std::vector<std::uint8_t>(9000, mouvement)}.octets();
    };
    EntreeJournal entree{"Modifier", 1766370000, dossier.chemin(), {}, {}};
    std::vector<std::string> chemins;
    for (int i = 0; i < 5; ++i) {
        const std::string fichier = std::to_string(i) + " " + test::kNomDeJoueur + ".krp";
        chemins.push_back(dossier / fichier);
        EcrireOctets(chemins.back(), contenu("Anne", 38));
        entree.enregistrements.push_back(
            CopieAvantEcriture(fichier, contenu("Anne", 38), contenu("Zoé", 38)));
    }
    auto ouverte = journal.journal.Ouvrir(entree);
    ASSERT_TRUE(ouverte);
    for (std::size_t k = 0; k < 3; ++k) {
        const CopieEnregistrement& copie = entree.enregistrements[k];
        ASSERT_TRUE(NoterEcriture(
            ouverte.valeur().marque,
            Ecriture(k, copie.nom, copie.avant, copie.tailleApres, copie.empreinteApres)));
        if (k < 2) EcrireOctets(chemins[k], contenu("Zoé", 38));
    }
    std::vector<std::uint8_t> dechire = contenu("Anne", 38);
    const auto zoe = contenu("Zoé", 38);
    std::copy(zoe.begin(), zoe.begin() + 32, dechire.begin());  // "Znne"
    EcrireOctets(chemins[2], dechire);
    ouverte.valeur().marque.Laisser();
    // Later: a complete run over the first two, another program over the fourth.
    EcrireOctets(chemins[0], contenu("Final", 38));
    EcrireOctets(chemins[1], contenu("Final", 38));
    EcrireOctets(chemins[3], contenu("Autre", 40));

    FauxDialogues dialogues;
    ReprendreEcrituresInterrompues(journal, dialogues);
    EXPECT_EQ(LireOctets(chemins[0]), contenu("Final", 38));
    EXPECT_EQ(LireOctets(chemins[1]), contenu("Final", 38));
    EXPECT_EQ(LireOctets(chemins[2]), contenu("Anne", 38));
    EXPECT_EQ(LireOctets(chemins[3]), contenu("Autre", 40));
    EXPECT_EQ(LireOctets(chemins[4]), contenu("Anne", 38));
    EXPECT_THAT(
        dialogues.messages(),
        ElementsAre("Le programme a été arrêté pendant «\u00a0Modifier\u00a0»\u00a0: ces "
                    "enregistrements, restés à moitié écrits, sont remis comme avant\u00a0:\n" +
                    chemins[2]));
    EXPECT_FALSE(journal.journal.EnCours(ouverte.valeur().fichier));
    const auto coupee = journal.journal.Lire(ouverte.valeur().fichier);
    ASSERT_TRUE(coupee);
    EXPECT_EQ(coupee.valeur().enregistrements.size(), 3u);
    // Nothing is left to take over.
    FauxDialogues encore;
    ReprendreEcrituresInterrompues(journal, encore);
    EXPECT_THAT(encore.appels, IsEmpty());
}

// What a mark says decides what is done: nothing written yet, an undo under way, a mark of
// an older version that names no record.
TEST_F(Reprise, ChaqueGenreDeMarque) {
    struct Cas {
        const char* quoi;
        std::function<void(const MarqueEnCours&, const CopieEnregistrement&)> marquer;
        std::vector<std::uint8_t> octets;  // the record when the run stopped
        bool remis;
        bool entreeGardee;
    };
    std::vector<std::uint8_t> dechire = avant;
    std::copy(apres.begin(), apres.begin() + 4096, dechire.begin());
    const auto rien = [](const MarqueEnCours&, const CopieEnregistrement&) {};
    const std::vector<Cas> cas{
        {"avant toute écriture", rien, avant, false, false},
        {"annulation en cours", rien, dechire, true, true},
        {"marque d'une version précédente", rien, dechire, false, true},
    };
    for (const Cas& un : cas) {
        EcrireOctets(chemin, avant);
        EntreeJournal entree{"Coller les mouvements", 1766370000, dossier.chemin(), {}, {}};
        entree.enregistrements.push_back(CopieAvantEcriture(nom, avant, apres));
        const CopieEnregistrement& copie = entree.enregistrements[0];
        std::string fichier;
        if (std::string(un.quoi) == "annulation en cours") {
            // The action done, then its undo stopped part-way through the record.
            auto ajoutee = journal.journal.Ajouter(entree);
            ASSERT_TRUE(ajoutee);
            fichier = ajoutee.valeur();
            auto marque = journal.journal.Commencer(fichier, GenreEcritures::Annulation);
            ASSERT_TRUE(marque);
            ASSERT_TRUE(NoterEcriture(marque.valeur(),
                                      Ecriture(0, nom, apres, avant.size(), Empreinte(avant))));
            marque.valeur().Laisser();
        } else {
            auto ouverte = journal.journal.Ouvrir(entree);
            ASSERT_TRUE(ouverte);
            fichier = ouverte.valeur().fichier;
            un.marquer(ouverte.valeur().marque, copie);
            ouverte.valeur().marque.Laisser();
            if (std::string(un.quoi) == "marque d'une version précédente") {
                // It said nothing of what it wrote.
                EcrireOctets(fichier.substr(0, fichier.size() - 7) + ".en-cours", {});
            }
        }
        EcrireOctets(chemin, un.octets);
        FauxDialogues dialogues;
        ReprendreEcrituresInterrompues(journal, dialogues);
        EXPECT_EQ(LireOctets(chemin), un.remis ? avant : un.octets) << un.quoi;
        EXPECT_EQ(dialogues.messages().size(), un.remis ? 1u : 0u) << un.quoi;
        EXPECT_FALSE(journal.journal.EnCours(fichier)) << un.quoi;
        EXPECT_EQ(journal.journal.Lire(fichier).reussi(), un.entreeGardee) << un.quoi;
        (void)journal.journal.Retirer(fichier);
    }
}

TEST_F(Reprise, LesEcrituresDUnProgrammeEnVieNeSontPasTouchees) {
    const std::string entree = ActionInterrompue(true);
    // The first page written, the rest as before.
    std::vector<std::uint8_t> enCours = avant;
    std::copy(apres.begin(), apres.begin() + 4096, enCours.begin());
    // The same torn bytes that the other test sees restored; here the held mark is what keeps them
    // as they are.
    EcrireOctets(chemin, enCours);
    FauxDialogues dialogues;
    ReprendreEcrituresInterrompues(journal, dialogues);
    EXPECT_EQ(LireOctets(chemin), enCours);
    EXPECT_THAT(dialogues.appels, IsEmpty());
    EXPECT_TRUE(journal.journal.EnCours(entree));
}

// Sixty runs killed while they wrote, as in a loop of a script: the next start takes their
// marks over, and the journal holds its limits again, marks included.
TEST_F(Reprise, DesMarquesLaisseesNeGardentPasLeJournalAuDelaDeSesLimites) {
    for (int i = 0; i < 60; ++i) ActionInterrompue();
    FauxDialogues dialogues;
    ReprendreEcrituresInterrompues(journal, dialogues);
    EXPECT_THAT(dialogues.appels, IsEmpty());
    EntreeJournal entree{"Modifier", 1766370000, dossier.chemin(), {}, {}};
    entree.enregistrements.push_back(CopieAvantEcriture(nom, avant, apres));
    ASSERT_TRUE(journal.journal.Ajouter(entree));
    EXPECT_EQ(journal.journal.Entrees().size(), kActionsGardees);
    for (const auto& fichier : journal.etat.contenu()) EXPECT_EQ(fichier, "journal");
    for (const auto& fichier :
         std::filesystem::directory_iterator(test::CheminSysteme(journal.etat / "journal"))) {
        EXPECT_EQ(fichier.path().extension(), ".entree") << fichier.path();
    }
}

// A forged entry and its mark name a file that is no record: the start writes nothing there.
TEST_F(Reprise, UneMarqueNeFaitEcrireQueDesEnregistrements) {
    const std::string notes = dossier / "notes.txt";
    const std::vector<std::uint8_t> script{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'};
    const std::vector<std::uint8_t> texte{'n', 'o', 't', 'e', 's', ' ', 'X'};
    EcrireOctets(notes, texte);
    EntreeJournal entree{"Modifier", 1766370000, dossier.chemin(), {}, {}};
    entree.enregistrements.push_back(
        CopieAvantEcriture("notes.txt", script, std::vector<std::uint8_t>{'n', 'o', 't'}));
    auto ouverte = journal.journal.Ouvrir(entree);
    ASSERT_TRUE(ouverte);
    const CopieEnregistrement& copie = entree.enregistrements[0];
    ASSERT_TRUE(NoterEcriture(
        ouverte.valeur().marque,
        Ecriture(0, copie.nom, copie.avant, copie.tailleApres, copie.empreinteApres)));
    ouverte.valeur().marque.Laisser();
    FauxDialogues dialogues;
    ReprendreEcrituresInterrompues(journal, dialogues);
    EXPECT_EQ(LireOctets(notes), texte);
    EXPECT_THAT(dialogues.messages(),
                ElementsAre(testing::HasSubstr(
                    "Ce n'est pas un enregistrement (.krp), rien n'y est écrit\u00a0: " + notes)));
}

TEST(ListeDeChemins, AuPlusUnEcranEtCombienDAutres) {
    struct Cas {
        std::size_t nombre;
        const char* fin;
    };
    for (const Cas& cas :
         {Cas{1, "\n/d/0.krp"}, Cas{15, "\n/d/14.krp"}, Cas{16, "\n/d/14.krp\n… et 1 autre."},
          Cas{3000, "\n/d/14.krp\n… et 2\u00a0985 autres."}}) {
        std::vector<std::string> chemins;
        for (std::size_t i = 0; i < cas.nombre; ++i)
            chemins.push_back("/d/" + std::to_string(i) + ".krp");
        const std::string liste = ListeDeChemins(chemins);
        EXPECT_TRUE(liste.ends_with(cas.fin)) << cas.nombre << "\u00a0: " << liste;
        EXPECT_EQ(std::count(liste.begin(), liste.end(), '\n'),
                  static_cast<long>(std::min<std::size_t>(cas.nombre, 15) + (cas.nombre > 15)))
            << cas.nombre;
    }
}

}  // namespace
}  // namespace krp
