#include "actions/editions_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/annonces.h"
#include "actions/annulation.h"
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
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;
using testing::IsEmpty;

// Four records in a folder named outside ASCII and Windows-1252; the tests select b, c and d,
// whose authors differ (d has no moves: it is written all the same).
class Selection : public testing::Test {
  protected:
    // The snapshots are taken in the order a, b, c, d, so avant[i] belongs to the file named by
    // the i-th letter of "abcd".
    void SetUp() override {
        test::CreerDossier(repertoire);
        const struct {
            const char* nom;
            const char* auteur;
            int mouvements;
        } records[] = {
            {"a.krp", "Ana", 2}, {"b.krp", "Bob", 3}, {"c.krp", "Bob", 1}, {"d.krp", "Zo\xE9", 0}};
        for (const auto& r : records) {
            EcrireOctets(repertoire + r.nom,
                         FixtureKRP{"Niv", r.auteur, 4, std::vector<std::uint8_t>(r.mouvements, 38)}
                             .octets());
        }
        for (const char* nom : {"a.krp", "b.krp", "c.krp", "d.krp"})
            avant.push_back(LireOctets(repertoire + nom));
    }
    // Goes back through the reader, so the result is the decoded text and not the raw bytes of the
    // field. The file must be readable, since valeur() is called without a check.
    std::string Champ(const char* nom, bool auteur) const {
        const auto lecture = LireKRP(repertoire + nom);
        return auteur ? lecture.valeur().enregistrement.Auteur
                      : lecture.valeur().enregistrement.NomNiveau;
    }

    DossierTemporaire dossier;
    // Built from dossier, which must therefore stay declared before it. It ends with a separator,
    // so file names can simply be appended.
    const std::string repertoire = dossier / test::Natif("Zoé Hélène Łukasz/");
    // Not in alphabetical order, which lets the tests tell the order of the selection from the
    // order of the names: c is handled first, then b, then d.
    const std::vector<std::string> choisis{"c.krp", "b.krp", "d.krp"};
    std::vector<std::vector<std::uint8_t>> avant;
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
};

TEST_F(Selection, ModifierEcritLesSeulsChoisisEtSAnnuleEnUneFois) {
    dialogues.reponsesConfirmer = {true, true};
    EXPECT_TRUE(ModifierLaSelection(" Łukasz ", repertoire, choisis, dialogues, journal));
    ASSERT_EQ(dialogues.appels.size(), 1u);
    EXPECT_EQ(dialogues.appels[0].texte,
              "Inscrire «\u00a0 Łukasz \u00a0» comme auteur des 3 enregistrements "
              "sélectionnés\u202f?");
    EXPECT_EQ(dialogues.appels[0].titre, std::nullopt);
    EXPECT_EQ(Champ("a.krp", true), "Ana");
    for (const char* nom : {"b.krp", "c.krp", "d.krp"}) EXPECT_EQ(Champ(nom, true), " ?ukasz ");
    EXPECT_THAT(dialogues.progressions,
                testing::Contains("Modification des enregistrements\u00a0: 2 sur 3"));

    // One undo brings every record back.
    EXPECT_TRUE(AnnulerDerniereModification(repertoire, journal, dialogues));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(LireOctets(repertoire + "abcd"[i] + ".krp"), avant[i]);
    EXPECT_FALSE(PeutAnnuler(repertoire, journal));
}

TEST_F(Selection, ModifierAnnuleOuSansNomNEcritRien) {
    // An empty name is turned down before any question is asked; a refused confirmation also
    // returns false.
    EXPECT_FALSE(ModifierLaSelection("", repertoire, choisis, dialogues, journal));
    EXPECT_THAT(dialogues.appels, IsEmpty());
    dialogues.reponsesConfirmer = {false};
    EXPECT_FALSE(ModifierLaSelection("X", repertoire, choisis, dialogues, journal));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(LireOctets(repertoire + "abcd"[i] + ".krp"), avant[i]);
    EXPECT_FALSE(PeutAnnuler(repertoire, journal));
}

TEST_F(Selection, ArreterGardeLesEcritsDansLeJournal) {
    dialogues.reponsesConfirmer = {true};
    dialogues.arreterSur = "Modification des enregistrements\u00a0: 1 sur 3";
    EXPECT_TRUE(ModifierLaSelection("Zoé", repertoire, choisis, dialogues, journal));
    EXPECT_EQ(Champ("c.krp", true), "Zoé");
    EXPECT_EQ(Champ("b.krp", true), "Bob");
    EXPECT_EQ(dialogues.finsProgression, 1);
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(repertoire, journal, dialogues));
    EXPECT_EQ(LireOctets(repertoire + "c.krp"), avant[2]);
}

TEST_F(Selection, UnFichierDisparuArreteAvecLeMessage) {
    std::filesystem::remove(test::CheminSysteme(repertoire + "b.krp"));
    dialogues.reponsesConfirmer = {true};
    // False here does not mean that nothing changed: c already has the new author.
    EXPECT_FALSE(ModifierLaSelection("Zoé", repertoire, choisis, dialogues, journal));
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_EQ(dialogues.messages()[0], "Erreur: " + LireKRP(repertoire + "b.krp").description());
    // In the selection's order: c was written before b was found gone, d is not.
    EXPECT_EQ(Champ("c.krp", true), "Zoé");
    EXPECT_EQ(LireOctets(repertoire + "d.krp"), avant[3]);
}

struct CasRenommer {
    const char* nom;
    bool auteur;
    std::vector<std::string> choisis;
    std::string defaut;  // what the box shows
};

// Selection already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RenommerSelection : public Selection, public testing::WithParamInterface<CasRenommer> {};

TEST_P(RenommerSelection, UneQuestionPuisChacun) {
    const auto& cas = GetParam();
    // A single answer is queued for the whole selection; a question per file would show in the
    // count of input boxes below.
    dialogues.reponsesSaisir = {"Étoile d'Hélène"};
    EXPECT_TRUE(cas.auteur
                    ? RenommerAuteurDeLaSelection(repertoire, cas.choisis, dialogues, journal)
                    : RenommerNiveauDeLaSelection(repertoire, cas.choisis, dialogues, journal));
    ASSERT_EQ(dialogues.nombre(Appel::Genre::Saisir), 1u);
    const Appel& saisie = dialogues.appels[0];
    EXPECT_EQ(saisie.texte, cas.auteur ? "Saisissez le nouveau nom de l'auteur"
                                       : "Saisissez le nouveau nom du niveau");
    EXPECT_EQ(saisie.titre, cas.auteur ? "Renommer l'auteur de la sélection"
                                       : "Renommer le niveau de la sélection");
    EXPECT_EQ(saisie.defaut, cas.defaut);
    for (const char* nom : {"a.krp", "b.krp", "c.krp", "d.krp"}) {
        const bool choisi = std::count(cas.choisis.begin(), cas.choisis.end(), nom) > 0;
        if (choisi) {
            EXPECT_EQ(Champ(nom, cas.auteur), "Étoile d'Hélène") << nom;
        } else {
            // The letter gives the index of the snapshot: 'c' - 'a' is 2.
            EXPECT_EQ(LireOctets(repertoire + nom), avant[std::size_t(nom[0] - 'a')]) << nom;
        }
    }
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(repertoire, journal, dialogues));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(LireOctets(repertoire + "abcd"[i] + ".krp"), avant[i]);
}

// The box is prefilled only when the chosen files agree: b and c share Bob, whereas b and d differ
// and give an empty default. The level is the same in all four files.
INSTANTIATE_TEST_SUITE_P(
    Table, RenommerSelection,
    testing::Values(CasRenommer{"AuteursDifferents", true, {"b.krp", "d.krp"}, ""},
                    CasRenommer{"AuteurCommun", true, {"b.krp", "c.krp"}, "Bob"},
                    CasRenommer{"NiveauCommun", false, {"a.krp", "b.krp", "d.krp"}, "Niv"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// One note for all the records written, naming what they got.
TEST_F(Selection, UneNoteDitLeNomInscrit) {
    dialogues.reponsesSaisir = {"Zoé Hélène Łukasz"};
    EXPECT_TRUE(RenommerNiveauDeLaSelection(repertoire, choisis, dialogues, journal));
    EXPECT_THAT(dialogues.annonces, testing::ElementsAre(*AnnonceNomEcrit("Zoé Hélène Łukasz")));
    const std::string long_ = std::string(40, 'e');
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(ModifierLaSelection(long_, repertoire, choisis, dialogues, journal));
    EXPECT_THAT(dialogues.annonces, testing::ElementsAre(*AnnonceNomEcrit("Zoé Hélène Łukasz"),
                                                         *AnnonceNomEcrit(long_)));
}

TEST_F(Selection, RenommerAnnuleNEcritRien) {
    // No answer is queued, so the input box counts as cancelled.
    EXPECT_FALSE(RenommerAuteurDeLaSelection(repertoire, choisis, dialogues, journal));
    EXPECT_EQ(dialogues.nombre(Appel::Genre::Saisir), 1u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(LireOctets(repertoire + "abcd"[i] + ".krp"), avant[i]);
    EXPECT_FALSE(PeutAnnuler(repertoire, journal));
}

}  // namespace
}  // namespace krp
