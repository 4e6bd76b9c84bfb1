#include "actions/fichier_mouvements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/annulation.h"
#include "movetext/texte_mouvements.h"
#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::Appel;
using test::DossierTemporaire;
using test::EcrireOctets;
using test::EcrireTexte;
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;

class FichierMouvements : public testing::Test {
  protected:
    void SetUp() override {
        test::CreerDossier(repertoire);
        // The codes 38, 32 and 40 are the moves written as Haut, Tir and Bas; the author is stored
        // as a single Windows-1252 byte for its é.
        EcrireOctets(record, FixtureKRP{"N", "Zo\xE9", 2, {38, 38, 32, 40}}.octets());
        EcrireOctets(vide, FixtureKRP{"N", "A", 2, {}}.octets());
    }
    DossierTemporaire dossier;
    // Members are initialised in the order of their declaration: dossier must come before this
    // path, and this path before the two records built on it.
    const std::string repertoire = dossier / test::Natif("Zoé Hélène Łukasz/");
    const std::string record = repertoire + "zoé.krp";
    const std::string vide = repertoire + "vide.krp";
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
};

TEST_F(FichierMouvements, EnregistrerEcritLaCopie) {
    dialogues.reponsesFichier = {repertoire + "sortie.txt"};
    EXPECT_EQ(EnregistrerLesMouvements(record, dialogues), repertoire + "sortie.txt");
    ASSERT_EQ(dialogues.choixFichiers.size(), 1u);
    EXPECT_EQ(dialogues.choixFichiers[0].nom, "zoé.txt");
    EXPECT_EQ(dialogues.choixFichiers[0].dossier, repertoire);
    // Equal moves in a row become one line with their count: 38, 38, 32, 40 gives 2 Haut, 1 Tir, 1
    // Bas. The space after a direction is part of the format.
    EXPECT_EQ(test::LireTexte(repertoire + "sortie.txt"), "2 Haut \r\n1 Tir\r\n1 Bas \r\n");
}

TEST_F(FichierMouvements, EnregistrerSansMouvementOuImpossible) {
    EXPECT_EQ(EnregistrerLesMouvements(vide, dialogues), std::nullopt);
    EXPECT_EQ(dialogues.nombre(Appel::Genre::ChoisirFichierAEnregistrer), 0u);
    dialogues.reponsesFichier = {repertoire + test::Natif("absent/sortie.txt")};
    EXPECT_EQ(EnregistrerLesMouvements(record, dialogues), std::nullopt);
    const auto messages = dialogues.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Cet enregistrement n'a aucun mouvement\u00a0: il n'y a rien à enregistrer.");
    EXPECT_TRUE(messages[1].starts_with("Erreur: "));
}

TEST_F(FichierMouvements, LireMontreLApercuPuisEcritEtSAnnule) {
    const auto avant = LireOctets(record);
    EcrireTexte(repertoire + "entrée.txt",
                "\xEF\xBB\xBF"
                "3 Gauche\r\nblabla\r\n1 Tir\r\n");
    dialogues.reponsesFichier = {repertoire + "entrée.txt"};
    dialogues.reponsesCollage = {true};
    EXPECT_TRUE(LireLesMouvementsDUnFichier(record, dialogues, journal));
    ASSERT_EQ(dialogues.apercus.size(), 1u);
    EXPECT_EQ(dialogues.apercus[0].resume, "Mouvements\u00a0: 4 maintenant, 4 après le collage.");
    EXPECT_EQ(dialogues.apercus[0].source, "du fichier");
    EXPECT_EQ(LireKRP(record).valeur().enregistrement.Mouvements,
              (std::vector<std::uint8_t>{37, 37, 37, 32}));
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(repertoire, journal, dialogues));
    EXPECT_EQ(LireOctets(record), avant);
}

TEST_F(FichierMouvements, LireAnnuleIllisibleOuSansMouvement) {
    const auto avant = LireOctets(record);
    EcrireTexte(repertoire + "rien.txt", "bonjour");
    // Annuler in the preview, then Coller of a text without moves.
    dialogues.reponsesFichier = {repertoire + "rien.txt", repertoire + "rien.txt"};
    dialogues.reponsesCollage = {false, true};
    EXPECT_FALSE(LireLesMouvementsDUnFichier(record, dialogues, journal));
    EXPECT_TRUE(LireLesMouvementsDUnFichier(record, dialogues, journal));
    // The box is named for what it does: it reads a file and replaces the moves.
    EXPECT_EQ(
        dialogues.apercus[0].avertissements.front(),
        "Le fichier ne donne aucun mouvement\u00a0: «\u00a0Remplacer les mouvements\u00a0» ne "
        "changera pas l'enregistrement.");
    EXPECT_EQ(dialogues.apercus[0].titre, "Lire les mouvements d'un fichier");
    EXPECT_EQ(dialogues.apercus[0].bouton, "Remplacer les mouvements");
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Le fichier ne donne aucun mouvement\u00a0: l'enregistrement n'est pas "
                            "changé."));
    EXPECT_FALSE(LireLesMouvementsDUnFichier(vide, dialogues, journal));
    EXPECT_EQ(dialogues.nombre(Appel::Genre::ChoisirFichierAOuvrir), 2u);
    // A file that is not there.
    dialogues.reponsesFichier = {repertoire + "absent.txt"};
    EXPECT_FALSE(LireLesMouvementsDUnFichier(record, dialogues, journal));
    EXPECT_TRUE(dialogues.messages().back().starts_with("Erreur: "));
    EXPECT_EQ(LireOctets(record), avant);
}

TEST(TexteDuFichier, Utf8OuWindows1252) {
    EXPECT_EQ(TexteDuFichier("\xEF\xBB\xBF"
                             "1 Haut"),
              "1 Haut");
    EXPECT_EQ(TexteDuFichier("Hélène"), "Hélène");
    // E9 followed by l cannot be UTF-8, so the text is read as Windows-1252.
    EXPECT_EQ(TexteDuFichier("H\xE9l\xE8ne"), "Hélène");
}

}  // namespace
}  // namespace krp
