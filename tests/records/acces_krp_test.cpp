/*
 * Tests the reading and writing of records through LireKRP and EcrireKRP, on real files built with
 * FixtureKRP. The layout the tests rely on is two 31-byte text fields at offsets 0 and 31, a
 * 16-bit level at 62, a 16-bit move count at 64, both low byte first, and the moves from 66 on.
 * Reads are checked field by field, and writes by the bytes left on disk. The write tests also
 * check that a refused or failed write leaves the old record and the folder as they were.
 */
#include "records/acces_krp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "support/disque_plein.h"
#endif
#include "support/dossier_temporaire.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kMessageTaille[] = "Erreur: la taille de l'enregistrement dépasse 65535 octets !";

// What the caller shows of a failed write.
std::string Message(const Statut& statut) { return "Erreur: " + statut.description(); }

// Takes a by value, so the appending never reaches the caller's vector.
std::vector<std::uint8_t> Concatener(std::vector<std::uint8_t> a,
                                     const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CasLecture {
    std::string nom;
    std::vector<std::uint8_t> fichier;
    std::string nomNiveau;
    std::string auteur;
    std::int16_t niveau;
    std::int32_t taille;
    // Prints the name alone, so a failing case does not dump a record of up to 40000 moves.
    friend void PrintTo(const CasLecture& cas, std::ostream* os) { *os << cas.nom; }
};

class LectureKRPValide : public testing::TestWithParam<CasLecture> {};

TEST_P(LectureKRPValide, DonneLesChamps) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", GetParam().fichier);
    const auto lecture = LireKRP(dossier / "r.krp");
    ASSERT_TRUE(lecture) << lecture.description();
    const auto& enregistrement = lecture.valeur().enregistrement;
    EXPECT_EQ(enregistrement.NomNiveau, GetParam().nomNiveau);
    EXPECT_EQ(enregistrement.Auteur, GetParam().auteur);
    EXPECT_EQ(enregistrement.Niveau, GetParam().niveau);
    EXPECT_EQ(enregistrement.Taille(), GetParam().taille);
    EXPECT_EQ(enregistrement.Mouvements.size(), static_cast<std::size_t>(GetParam().taille));
    EXPECT_EQ(lecture.valeur().aDesMouvements, GetParam().taille > 0);
}

// The count is unsigned and the level signed: 40000 read as a signed 16-bit number would be
// -25536, while level 0xFFFF must give -1. Text stops at the first nul, or after 31 bytes when
// there is none. Byte 0x80 becomes €, as in Windows-1252, and bytes past the counted moves are
// ignored. Strings with an inner nul are given a length, since a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Table, LectureKRPValide,
    testing::Values(
        CasLecture{"SansMouvement", FixtureKRP{"N", "A", 3, {}}.octets(), "N", "A", 3, 0},
        CasLecture{"CompteNonSigne",
                   FixtureKRP{"N", "A", 1, std::vector<std::uint8_t>(40000, 38)}.octets(), "N", "A",
                   1, 40000},
        CasLecture{"NiveauSigne", FixtureKRP{"N", "A", 0xFFFF, {32}}.octets(), "N", "A", -1, 1},
        CasLecture{"TexteApresNul", FixtureKRP{std::string("abc\0xyz", 7), "A", 1, {38}}.octets(),
                   "abc", "A", 1, 1},
        CasLecture{"ChampVide", FixtureKRP{std::string("\0zz", 3), "", 1, {38}}.octets(), "", "", 1,
                   1},
        CasLecture{"ChampPleinSansNul",
                   FixtureKRP{std::string(31, 'x'), std::string(31, 'y'), 1, {38}}.octets(),
                   std::string(31, 'x'), std::string(31, 'y'), 1, 1},
        CasLecture{"CodePage", FixtureKRP{"\xC9t\xE9", "\x80", 1, {38}}.octets(), "Été", "€", 1, 1},
        CasLecture{"OctetsApresLesMouvementsIgnores",
                   Concatener(FixtureKRP{"N", "A", 1, {37, 38}}.octets(), {1, 2, 3}), "N", "A", 1,
                   2}),
    [](const auto& cas) { return cas.param.nom; });

TEST(LectureKRP, EchecsDecrits) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 'a'));
    // Declares 10 moves but holds 4, so it has 66 + 4 = 70 bytes where 66 + 10 = 76 are needed.
    // The message must give both sizes. court.krp stops inside the 66-byte header.
    EcrireOctets(dossier / "tronque.krp", FixtureKRP{"N", "A", 1, {38, 38, 38, 38}, 10}.octets());
    test::CreerDossier(dossier / "dossier.krp");
    struct Cas {
        std::string fichier;
        std::vector<std::string> mots;
    };
    for (const Cas& cas :
         {Cas{"absent.krp", {"introuvable"}}, Cas{"dossier.krp", {"dossier"}},
          Cas{"court.krp", {"trop court", "10 octets", "66"}},
          Cas{"tronque.krp", {"trop court", "70 octets", "76", "10 mouvements"}}}) {
        const auto lecture = LireKRP(dossier / cas.fichier);
        ASSERT_FALSE(lecture) << cas.fichier;
        EXPECT_THAT(lecture.description(), HasSubstr(dossier / cas.fichier));
        for (const auto& mot : cas.mots) EXPECT_THAT(lecture.description(), HasSubstr(mot));
    }
    // Reading creates nothing: absent.krp is still missing.
    EXPECT_THAT(dossier.contenu(), ElementsAre("court.krp", "dossier.krp", "tronque.krp"));
}

TEST(EcritureKRP, LectureEtReecritureNeChangentQueLesOctetsApresUnNul) {
    DossierTemporaire dossier;
    auto original =
        FixtureKRP{std::string("Niv\0reste", 9), "Moi", 0x8001, {32, 37, 38, 39, 40, 7}}.octets();
    original.push_back(99);  // a tail after the moves
    EcrireOctets(dossier / "r.krp", original);

    const Statut statut =
        EcrireKRP(dossier / "r.krp", LireKRP(dossier / "r.krp").valeur().enregistrement);

    auto attendu = original;
    // The name takes offsets 0 to 8: "Niv" at 0 to 2, the nul at 3, and "reste" at 4 to 8. The
    // writer fills the field with zeros after the text, so only those five bytes change. Level
    // 0x8001, move 7 and the tail byte 99 come back as they were.
    for (std::size_t i = 4; i < 9; ++i) attendu[i] = 0;
    EXPECT_EQ(LireOctets(dossier / "r.krp"), attendu);
    EXPECT_TRUE(statut) << Message(statut);
}

TEST(EcritureKRP, ChaqueOctetDUnChampSurvitAuTexte) {
    DossierTemporaire dossier;
    // Steps of 62 cover the values 1 to 255, up to 31 in each field: the first pass puts 1 to 31
    // in the name and 32 to 62 in the author. The last one starts at 249 and leaves the author
    // empty. Zero is left out because it ends the text.
    for (int premier = 1; premier < 256; premier += 62) {
        std::string niveau, auteur;
        for (int octet = premier; octet < premier + 31 && octet < 256; ++octet)
            niveau += char(octet);
        for (int octet = premier + 31; octet < premier + 62 && octet < 256; ++octet)
            auteur += char(octet);
        const auto original = FixtureKRP{niveau, auteur, 5, {38}}.octets();
        EcrireOctets(dossier / "r.krp", original);
        const Statut statut =
            EcrireKRP(dossier / "r.krp", LireKRP(dossier / "r.krp").valeur().enregistrement);
        EXPECT_TRUE(statut) << Message(statut);
        EXPECT_EQ(LireOctets(dossier / "r.krp"), original) << "à partir de l'octet " << premier;
    }
}

TEST(EcritureKRP, MoinsDeMouvementsGardeLaSuite) {
    DossierTemporaire dossier;
    const auto ancien = FixtureKRP{"N", "A", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}.octets();
    EcrireOctets(dossier / "r.krp", ancien);
    ASSERT_TRUE(EcrireKRP(dossier / "r.krp", EnregistrementKRP{"N", "A", 1, {40, 40, 40}}));

    // The file keeps its 76 bytes (66 + 10) though the new record needs only 69. The count of 3
    // hides the old moves at 69 to 75 from the reader.
    const auto octets = LireOctets(dossier / "r.krp");
    ASSERT_EQ(octets.size(), 76u);
    EXPECT_EQ(octets[64], 3);
    EXPECT_EQ(octets[65], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(octets.begin() + 66, octets.begin() + 69),
              (std::vector<std::uint8_t>{40, 40, 40}));
    EXPECT_EQ(std::vector<std::uint8_t>(octets.begin() + 69, octets.end()),
              std::vector<std::uint8_t>(ancien.begin() + 69, ancien.end()));
    EXPECT_EQ(LireKRP(dossier / "r.krp").valeur().enregistrement.Mouvements,
              (std::vector<std::uint8_t>{40, 40, 40}));
}

TEST(EcritureKRP, ChampsEtNombres) {
    DossierTemporaire dossier;
    const std::string quarante(40, 'n');
    const Statut statut = EcrireKRP(
        dossier / "neuf.krp",
        EnregistrementKRP{quarante, "Hélène 漢", -1, std::vector<std::uint8_t>(40000, 39)});
    EXPECT_TRUE(statut) << Message(statut);

    const auto octets = LireOctets(dossier / "neuf.krp");
    ASSERT_EQ(octets.size(), 66u + 40000u);
    // Text too long for its field is cut at 31 bytes, not refused. A character with no single-byte
    // form turns into one '?', so "Hélène 漢" takes 8 bytes, offsets 31 to 38, and a zero follows.
    EXPECT_EQ(std::string(octets.begin(), octets.begin() + 31), std::string(31, 'n'));
    EXPECT_EQ(std::string(octets.begin() + 31, octets.begin() + 39), "H\xE9l\xE8ne ?");
    EXPECT_EQ(octets[39], 0);
    EXPECT_EQ(octets[62], 0xFF);
    EXPECT_EQ(octets[63], 0xFF);
    // 40000 is 0x9C40, stored low byte first.
    EXPECT_EQ(octets[64], 0x40);
    EXPECT_EQ(octets[65], 0x9C);

    const auto relu = LireKRP(dossier / "neuf.krp").valeur().enregistrement;
    EXPECT_EQ(relu.NomNiveau, std::string(31, 'n'));
    EXPECT_EQ(relu.Auteur, "Hélène ?");
    EXPECT_EQ(relu.Niveau, -1);
    EXPECT_EQ(relu.Taille(), 40000);
}

TEST(EcritureKRP, TailleMaximale) {
    DossierTemporaire dossier;
    const auto ancien = FixtureKRP{"N", "A", 1, {38}}.octets();
    // A 16-bit count would wrap, 65536 to 0 and 70000 to 4464, so such sizes must be refused with
    // the file left untouched.
    for (std::int32_t taille : {65536, 70000}) {
        EcrireOctets(dossier / "r.krp", ancien);
        const Statut statut =
            EcrireKRP(dossier / "r.krp",
                      EnregistrementKRP{"N", "B", 1, std::vector<std::uint8_t>(taille, 38)});
        ASSERT_FALSE(statut);
        EXPECT_EQ(Message(statut), kMessageTaille);
        EXPECT_EQ(LireOctets(dossier / "r.krp"), ancien);
    }
    const Statut statut = EcrireKRP(
        dossier / "r.krp", EnregistrementKRP{"N", "B", 1, std::vector<std::uint8_t>(65535, 38)});
    EXPECT_TRUE(statut) << Message(statut);
    EXPECT_EQ(LireKRP(dossier / "r.krp").valeur().enregistrement.Taille(), 65535);
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(EcritureKRP, EchecsMontresUneFoisSansRienChanger) {
    DossierTemporaire dossier;
    // Two targets that cannot be written: one whose parent folder does not exist, and one that is
    // itself a folder.
    test::CreerDossier(dossier / "dossier.krp");
    for (const std::string& chemin :
         {dossier / test::Natif("absent/r.krp"), dossier / "dossier.krp"}) {
        const Statut statut = EcrireKRP(chemin, EnregistrementKRP{"N", "A", 1, {38}});
        ASSERT_FALSE(statut) << chemin;
        EXPECT_THAT(statut.description(), HasSubstr(chemin));
    }
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.krp"));
}

#ifndef _WIN32
// A full disk is made with a file size limit, which only POSIX has.
TEST(EcritureKRP, DisquePleinUnMessageEtFichierIntact) {
    DossierTemporaire dossier;
    const auto ancien = FixtureKRP{"N", "A", 1, std::vector<std::uint8_t>(100, 38)}.octets();
    EcrireOctets(dossier / "r.krp", ancien);
    // The new record needs 30066 bytes against a limit of 1000, so the write must fail. The lambda
    // gives 0 only when the failure also has a description.
    const int code = test::AvecDisquePlein(1000, [&] {
        const Statut statut =
            EcrireKRP(dossier / "r.krp",
                      EnregistrementKRP{"N", "A", 1, std::vector<std::uint8_t>(30000, 40)});
        return !statut && !statut.description().empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LireOctets(dossier / "r.krp"), ancien);
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}
#endif

}  // namespace
}  // namespace krp
