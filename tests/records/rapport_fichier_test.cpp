/*
 * Checks the report LireKRP fills in about the file around a record: its real and announced sizes,
 * what the two text fields hold besides their text, and the bytes after the movements. A table row
 * gives the file's bytes and the whole expected report. The test writes those bytes to a temporary
 * folder, reads them with and without a report, and compares field by field. The bytes come mostly
 * from FixtureKRP, lengthened by Suivi where something must follow the record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FixtureKRP;
using Genre = RapportFichierKRP::Echec;
using Octets = std::vector<std::uint8_t>;

// Takes a by value, so that several rows can lengthen kSimple and leave it as it is.
Octets Suivi(Octets a, const Octets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CasRapportFichier {
    std::string nom;
    Octets fichier;  // empty: no file at all
    Genre echec;
    std::uint64_t taille;
    // Stays 0 without a complete header. Otherwise it is 66 bytes plus the movement count the
    // header gives: 66 + 5 = 71 for a file that stops at 68.
    std::uint64_t annoncee;
    RapportFichierKRP::Champ nomNiveau, auteur;
    std::uint64_t octetsApres;
    // Holds at most the first 16 of the bytes that octetsApres counts.
    Octets debutApres;
};
// GoogleTest finds this through the argument's namespace and prints the name instead of a dump of
// the bytes.
void PrintTo(const CasRapportFichier& cas, std::ostream* os) { *os << cas.nom; }

class RapportFichier : public testing::TestWithParam<CasRapportFichier> {};

TEST_P(RapportFichier, DitCeQueLeFichierTientAutourDeLEnregistrement) {
    const auto& cas = GetParam();
    DossierTemporaire dossier;
    if (!cas.fichier.empty()) EcrireOctets(dossier / "r.krp", cas.fichier);
    RapportFichierKRP rapport;
    rapport.octetsApresMouvements = 99;  // a used report starts again
    const auto lecture = LireKRP(dossier / "r.krp", rapport);
    const auto simple = LireKRP(dossier / "r.krp");
    // Asking for a report must not change the outcome: both overloads succeed with the same record
    // or fail with the same description.
    ASSERT_EQ(lecture.reussi(), simple.reussi());
    if (lecture) {
        EXPECT_EQ(lecture.valeur().enregistrement, simple.valeur().enregistrement);
    } else {
        EXPECT_EQ(lecture.description(), simple.description());
    }
    EXPECT_EQ(rapport.echec, cas.echec);
    EXPECT_EQ(rapport.tailleFichier, cas.taille);
    EXPECT_EQ(rapport.tailleAnnoncee, cas.annoncee);
    EXPECT_EQ(rapport.nomNiveau, cas.nomNiveau);
    EXPECT_EQ(rapport.auteur, cas.auteur);
    EXPECT_EQ(rapport.octetsApresMouvements, cas.octetsApres);
    EXPECT_EQ(rapport.debutApresMouvements, cas.debutApres);
}

const Octets kSimple = FixtureKRP{"N", "A", 1, {38, 38}}.octets();

// In "abc\0x\0yz" the bytes x, y and z after the first null count as 3; the null between them does
// not. A text of 31 bytes fills its field and leaves no null, and its non-text bytes are listed
// once each, though 0x1F occurs twice. With 65535 movements, the most a 16-bit count can hold, the
// record ends at 66 + 65535 = 65601, and the byte after it is still reported.
INSTANTIATE_TEST_SUITE_P(
    Table, RapportFichier,
    testing::Values(
        CasRapportFichier{"Propre", kSimple, Genre::Aucun, 68, 68, {}, {}, 0, {}},
        CasRapportFichier{"OctetsApresLeNul",
                          FixtureKRP{std::string("abc\0x\0yz", 8), "A", 1, {38}}.octets(),
                          Genre::Aucun,
                          67,
                          67,
                          {false, 3, {}},
                          {},
                          0,
                          {}},
        CasRapportFichier{"ChampSansNul",
                          FixtureKRP{"N", std::string(31, 'y'), 1, {38}}.octets(),
                          Genre::Aucun,
                          67,
                          67,
                          {},
                          {true, 0, {}},
                          0,
                          {}},
        CasRapportFichier{
            "ChampSansNulAvecDesOctetsQuiNeSontPasDuTexte",
            FixtureKRP{"\x1F" + std::string(28, 'y') + "\x90\x1F", "A", 1, {38}}.octets(),
            Genre::Aucun,
            67,
            67,
            {true, 0, {0x1F, 0x90}},
            {},
            0,
            {}},
        CasRapportFichier{"OctetsApresLesMouvements",
                          Suivi(kSimple, {0, 2, 3}),
                          Genre::Aucun,
                          71,
                          68,
                          {},
                          {},
                          3,
                          {0, 2, 3}},
        CasRapportFichier{"LongueSuite",
                          Suivi(kSimple, Octets(100000, 7)),
                          Genre::Aucun,
                          100068,
                          68,
                          {},
                          {},
                          100000,
                          Octets(16, 7)},
        CasRapportFichier{"SuiteDUnEnregistrementPlein",
                          Suivi(FixtureKRP{"N", "A", 1, Octets(65535, 40)}.octets(), {9}),
                          Genre::Aucun,
                          65602,
                          65601,
                          {},
                          {},
                          1,
                          {9}},
        CasRapportFichier{
            "EnTeteIncomplet", Octets(10, 1), Genre::EnTeteIncomplet, 10, 0, {}, {}, 0, {}},
        CasRapportFichier{"MouvementsIncomplets",
                          FixtureKRP{"N", "A", 1, {38, 38}, 5}.octets(),
                          Genre::MouvementsIncomplets,
                          68,
                          71,
                          {},
                          {},
                          0,
                          {}},
        CasRapportFichier{"Absent", {}, Genre::Illisible, 0, 0, {}, {}, 0, {}}),
    [](const auto& cas) { return cas.param.nom; });

}  // namespace
}  // namespace krp
