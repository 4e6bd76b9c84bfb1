#include "actions/apercu_collage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/mouvements.h"
#include "movetext/texte_mouvements.h"
#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"
#include "support/journal_temporaire.h"

namespace krp {

// Has to stand in krp itself, beside its type: GoogleTest finds it by the type's namespace, and
// that lookup would not see it inside the unnamed one.
void PrintTo(const ApercuCollage& a, std::ostream* os) {
    *os << "\n  resume " << testing::PrintToString(a.resume) << "\n  suites "
        << testing::PrintToString(a.premieresSuites) << " "
        << testing::PrintToString(a.autresSuites) << "\n  sans "
        << testing::PrintToString(a.sansMouvement) << "\n  avertissements "
        << testing::PrintToString(a.avertissements);
}

namespace {

struct CasApercu {
    std::string nom;
    std::string texte;
    // Filled below in this order: summary, first runs, line counting the other runs, parts that
    // give no move, warnings.
    ApercuCollage apercu;
};
void PrintTo(const CasApercu& cas, std::ostream* os) { *os << cas.nom; }

class Apercu : public testing::TestWithParam<CasApercu> {};

TEST_P(Apercu, ResumeSuitesPartiesEtAvertissements) {
    // The 5 is the number of moves the record is said to have now, hence the \"5 maintenant\" in
    // each expected summary.
    const auto analyse = AnalyserCollage(5, GetParam().texte);
    EXPECT_EQ(analyse.apercu, GetParam().apercu);
    // The preview must hand over the same moves as the plain conversion, or it would announce one
    // thing and the paste write another.
    EXPECT_EQ(analyse.mouvements, TexteVersMouvements(GetParam().texte));
}

const std::string kAucun =
    "Le presse-papiers ne donne aucun mouvement\u00a0: «\u00a0Coller\u00a0» ne changera pas "
    "l'enregistrement.";

// Haut on even lines and Bas on odd ones, so that no two neighbours are alike and each line stays
// a run of its own.
std::string Alternes(int lignes) {
    std::string texte;
    for (int i = 0; i < lignes; ++i) texte += i % 2 ? "1 Bas \r\n" : "1 Haut \r\n";
    return texte;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Apercu,
    testing::Values(
        CasApercu{"Propre",
                  "12 Haut \r\n1 Tir\r\n",
                  {"Mouvements\u00a0: 5 maintenant, 13 après le collage.",
                   {"12 Haut ", "1 Tir"},
                   {},
                   {},
                   {}}},
        CasApercu{
            "MotMalEcrit",
            "3 Haut\r\n2 Droit\r\n1 Tir",
            {"Mouvements\u00a0: 5 maintenant, 24 après le collage.",
             {"3 Haut ", "21 Tir"},
             {},
             {"Ligne 2\u00a0: «Droit»"},
             {"Lignes 2 à 3\u00a0: les chiffres «2» et «1» forment un seul compte, 21 Tir."}}},
        CasApercu{
            "EnTeteAvantLaListe",
            "Niveau 12\r\n3 Haut\r\n",
            {"Mouvements\u00a0: 5 maintenant, 123 après le collage.",
             {"123 Haut "},
             {},
             {"Ligne 1\u00a0: «Niveau»"},
             {"Lignes 1 à 2\u00a0: les chiffres «12» et «3» forment un seul compte, 123 Haut."}}},
        CasApercu{"MotSansCompte",
                  "Tir\n3 Haut\n0 Bas",
                  {"Mouvements\u00a0: 5 maintenant, 3 après le collage.",
                   {"3 Haut "},
                   {},
                   {},
                   {"Ligne 1\u00a0: «Tir» n'a pas de compte et ne donne aucun mouvement.",
                    "Ligne 3\u00a0: «0 Bas» a un compte nul et ne donne aucun mouvement."}}},
        CasApercu{"SigneSansCompte",
                  "2 Haut (fin)",
                  {"Mouvements\u00a0: 5 maintenant, 2 après le collage.",
                   {"2 Haut "},
                   {},
                   {"Ligne 1\u00a0: «fin)»"},
                   {"Ligne 1\u00a0: «(» (Bas) n'a pas de compte et ne donne aucun mouvement."}}},
        CasApercu{"Illisible",
                  "bonjour\ttout\r\nle monde 7",
                  {"Mouvements\u00a0: 5 maintenant, 0 après le collage.",
                   {},
                   {},
                   {"Ligne 1\u00a0: «bonjour·tout»", "Ligne 2\u00a0: «le monde 7»"},
                   {kAucun}}},
        CasApercu{"PartieLongue",
                  std::string(40, 'x') + "\r\n1 Tir",
                  {"Mouvements\u00a0: 5 maintenant, 1 après le collage.",
                   {"1 Tir"},
                   {},
                   {"Ligne 1\u00a0: «" + std::string(30, 'x') + "…»"},
                   {}}},
        CasApercu{"TropDeMouvements",
                  "65535 Haut \r\n1 Bas \r\n",
                  {"Mouvements\u00a0: 5 maintenant, plus de 65535 après le collage.",
                   {"65535 Haut ", "1 Bas "},
                   {},
                   {},
                   {"Le texte demande plus de 65535 mouvements\u00a0: «\u00a0Coller\u00a0» ne "
                    "changera pas "
                    "l'enregistrement."}}},
        CasApercu{
            "CompteGeantSurDeuxLignes",
            "99999\r\n9 Gauche",
            {"Mouvements\u00a0: 5 maintenant, plus de 65535 après le collage.",
             {"65536 Gauche "},
             {},
             {},
             {"Le texte demande plus de 65535 mouvements\u00a0: «\u00a0Coller\u00a0» ne changera "
              "pas "
              "l'enregistrement.",
              "Lignes 1 à 2\u00a0: les chiffres «99999» et «9» forment un seul compte, plus de "
              "65535 Gauche."}}},
        CasApercu{"BeaucoupDeSuites",
                  Alternes(13),
                  {"Mouvements\u00a0: 5 maintenant, 13 après le collage.",
                   {"1 Haut ", "1 Bas ", "1 Haut ", "1 Bas ", "1 Haut ", "1 Bas ", "1 Haut ",
                    "1 Bas ", "1 Haut ", "1 Bas "},
                   "… et 3 autres suites",
                   {},
                   {}}}),
    [](const auto& cas) { return cas.param.nom; });

TEST(Apercu, LesListesLonguesSontComptees) {
    std::string texte;
    for (int i = 0; i < 12; ++i) texte += "x\r\n1\r\n2 Tir\r\n";
    for (int i = 0; i < 7; ++i) texte += "Haut ";
    const auto apercu = AnalyserCollage(1, texte).apercu;
    ASSERT_EQ(apercu.sansMouvement.size(), 9u);
    EXPECT_EQ(apercu.sansMouvement.front(), "Ligne 1\u00a0: «x»");
    EXPECT_EQ(apercu.sansMouvement.back(), "… et 4 autres parties");
    // Five of each kind of warning, then the count of the others.
    ASSERT_EQ(apercu.avertissements.size(), 12u);
    EXPECT_EQ(apercu.avertissements[0],
              "Lignes 2 à 3\u00a0: les chiffres «1» et «2» forment un seul compte, 12 Tir.");
    EXPECT_EQ(apercu.avertissements[5], "… et 7 autres comptes sur plusieurs lignes");
    EXPECT_EQ(apercu.avertissements[6],
              "Ligne 37\u00a0: «Haut» n'a pas de compte et ne donne aucun mouvement.");
    EXPECT_EQ(apercu.avertissements[11], "… et 2 autres mouvements sans compte");
}

using test::Appel;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using Genre = Appel::Genre;

// Two tests below use this fixture without a parameter; they must not call GetParam, which
// GoogleTest allows only in parameterised tests.
class CollerDepuisLApercu : public testing::TestWithParam<std::string> {
  protected:
    test::DossierTemporaire dossier;
    test::JournalTemporaire journal;
    // A record longer than its moves, so that what the write keeps shows too.
    const std::vector<std::uint8_t> ancien = [] {
        // Nine moves, the number the preview has to announce, followed by three bytes that belong
        // to none of them.
        auto octets = FixtureKRP{"Niv", "Zo\xE9", 7, std::vector<std::uint8_t>(9, kBas)}.octets();
        octets.insert(octets.end(), {1, 2, 3});
        return octets;
    }();
};

TEST_P(CollerDepuisLApercu, EcritCeQueLeCollageEcrit) {
    EcrireOctets(dossier / "simple.krp", ancien);
    EcrireOctets(dossier / "apercu.krp", ancien);
    FauxDialogues simple, apercu;
    simple.pressePapier = apercu.pressePapier = GetParam();
    simple.reponsesConfirmer.push_back(true);
    apercu.reponsesCollage.push_back(true);
    EXPECT_TRUE(CollerMouvements(dossier / "simple.krp", simple, journal));
    EXPECT_TRUE(CollerAvecApercu(dossier / "apercu.krp", apercu, journal));
    EXPECT_EQ(LireOctets(dossier / "apercu.krp"), LireOctets(dossier / "simple.krp"));
    EXPECT_EQ(apercu.messages(), simple.messages());
    EXPECT_EQ(apercu.nombre(Genre::Confirmer), 0u);
    ASSERT_EQ(apercu.apercus.size(), 1u);
    EXPECT_THAT(apercu.apercus[0].resume, testing::StartsWith("Mouvements\u00a0: 9 maintenant"));
    EXPECT_EQ(apercu.sabliersActifs, 0);
    // The cursor is back before the box.
    EXPECT_EQ(apercu.appels[2].genre, Genre::Sablier);
    EXPECT_EQ(apercu.appels[3].genre, Genre::ConfirmerCollage);
}

// Joined counts, a heading above the list, a plain list, a text without moves, and 65536 moves,
// one above the limit.
INSTANTIATE_TEST_SUITE_P(Table, CollerDepuisLApercu,
                         testing::Values("3 Haut\r\n2 Droit\r\n1 Tir", "Niveau 12\r\n3 Haut",
                                         "2 Gauche \r\n", "bonjour", "65535 Haut \r\n1 Bas \r\n"));

TEST_F(CollerDepuisLApercu, AnnulerNEcritRien) {
    EcrireOctets(dossier / "r.krp", ancien);
    FauxDialogues dialogues;
    dialogues.pressePapier = "1 Haut";
    // No answer is queued for the preview, which counts as a refusal. It was shown once, and the
    // record keeps its bytes.
    EXPECT_FALSE(CollerAvecApercu(dossier / "r.krp", dialogues, journal));
    EXPECT_EQ(dialogues.apercus.size(), 1u);
    EXPECT_EQ(LireOctets(dossier / "r.krp"), ancien);
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(CollerDepuisLApercu, SansMouvementOuIllisibleNeMontreRien) {
    EcrireOctets(dossier / "vide.krp", FixtureKRP{"N", "A", 1, {}}.octets());
    EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 1));
    FauxDialogues dialogues;
    dialogues.pressePapier = "1 Haut";
    dialogues.reponsesCollage = {true, true};
    EXPECT_FALSE(CollerAvecApercu(dossier / "vide.krp", dialogues, journal));
    EXPECT_FALSE(CollerAvecApercu(dossier / "court.krp", dialogues, journal));
    EXPECT_THAT(dialogues.messages(),
                testing::ElementsAre(
                    "Cet enregistrement n'a aucun mouvement\u00a0: le collage n'y écrit rien.",
                    "Erreur: " + LireKRP(dossier / "court.krp").description()));
    EXPECT_TRUE(dialogues.apercus.empty());
    EXPECT_EQ(dialogues.nombre(Genre::LirePressePapier), 0u);
    EXPECT_EQ(LireOctets(dossier / "vide.krp"), (FixtureKRP{"N", "A", 1, {}}.octets()));
}

}  // namespace
}  // namespace krp
