#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fichiers.h"
#include "platform/nom_temporaire.h"
#include "platform/recherche.h"
#include "platform/texte_large.h"
#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::uint8_t> Octets(std::initializer_list<int> valeurs) {
    return {valeurs.begin(), valeurs.end()};
}

// A path that cannot be queried yields INVALID_FILE_ATTRIBUTES, which has every bit set, so a
// masked comparison alone does not prove that the file exists.
DWORD Attributs(const std::string& chemin) {
    return ::GetFileAttributesW(VersUtf16(chemin).c_str());
}

// Another program's handle on the file, as the game may hold one.
class AutreProgramme {
  public:
    // Windows checks sharing both ways: a later opening must be permitted by partage, and must
    // itself share the access taken here. OPEN_EXISTING means that the file has to be created
    // beforehand.
    AutreProgramme(const std::string& chemin, DWORD acces, DWORD partage)
        : poignee_(::CreateFileW(VersUtf16(chemin).c_str(), acces, partage, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~AutreProgramme() {
        if (poignee_ != INVALID_HANDLE_VALUE) ::CloseHandle(poignee_);
    }
    bool ouvert() const { return poignee_ != INVALID_HANDLE_VALUE; }

  private:
    // Owned until destruction. CreateFileW reports failure by INVALID_HANDLE_VALUE and not by
    // null, hence the comparisons above.
    HANDLE poignee_;
};

TEST(RemplacerFichierWindows, GardeLaSuiteEtLesAttributs) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3, 4, 5}));
    // Only these two attributes are compared. The archive bit is set at the start but left out of
    // the mask, because the system sets it itself when files are written.
    constexpr DWORD kGardes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(::SetFileAttributesW(VersUtf16(chemin).c_str(), kGardes | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(RemplacerFichier(chemin, Octets({9, 9}), true));
    EXPECT_EQ(LireOctets(chemin), Octets({9, 9, 3, 4, 5}));
    EXPECT_EQ(Attributs(chemin) & kGardes, kGardes);

    ASSERT_TRUE(RemplacerFichier(chemin, Octets({7}), false));
    EXPECT_EQ(LireOctets(chemin), Octets({7}));
    EXPECT_EQ(Attributs(chemin) & kGardes, kGardes);
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(RemplacerFichierWindows, NouveauFichier) {
    DossierTemporaire dossier;
    // With no old file there is no tail to keep, so true simply creates the file with the two
    // bytes.
    ASSERT_TRUE(RemplacerFichier(dossier / "n.krp", Octets({4, 5}), true));
    EXPECT_EQ(LireOctets(dossier / "n.krp"), Octets({4, 5}));
    EXPECT_THAT(dossier.contenu(), ElementsAre("n.krp"));
}

// acces and partage describe the other program's handle; lectureOccupee says whether our own
// opening for reading must then fail.
struct CasPartage {
    std::string nom;
    DWORD acces;
    DWORD partage;
    bool lectureOccupee;
    // GoogleTest finds this overload through the type's namespace and prints the case name in
    // messages instead of raw bytes.
    friend void PrintTo(const CasPartage& cas, std::ostream* os) { *os << cas.nom; }
};

class PartageWindows : public testing::TestWithParam<CasPartage> {};

// We read sharing everything; we write only what nobody else has open.
TEST_P(PartageWindows, LectureEtEcritureFaceAUnAutreProgramme) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3}));
    {
        AutreProgramme autre(chemin, GetParam().acces, GetParam().partage);
        ASSERT_TRUE(autre.ouvert());
        const auto lecture = FichierEnLecture::Ouvrir(chemin);
        EXPECT_EQ(!lecture, GetParam().lectureOccupee);
        if (!lecture) {
            EXPECT_EQ(lecture.description(),
                      "Fichier occupé par un autre programme\u00a0: " + chemin);
        }
        const auto statut = RemplacerFichier(chemin, Octets({9}), true);
        ASSERT_FALSE(statut);
        EXPECT_EQ(statut.description(), "Fichier occupé par un autre programme\u00a0: " + chemin);
    }
    EXPECT_EQ(LireOctets(chemin), Octets({1, 2, 3}));
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

// Sharing 0 shuts everyone else out, so even reading fails; the other cases share at least
// reading. The final lambda turns nom into the test's suffix, so the names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PartageWindows,
    testing::Values(CasPartage{"EcritureExclusive", GENERIC_READ | GENERIC_WRITE, 0, true},
                    CasPartage{"EcritureQuiPartage", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
                    CasPartage{"LectureQuiNePartageQueLaLecture", GENERIC_READ, FILE_SHARE_READ,
                               false},
                    // Open for reading while sharing the writing or the deletion: the record
                    // opens for writing, but the system renames over no open file.
                    CasPartage{"LectureQuiPartageLEcriture", GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                    CasPartage{"LectureQuiPartageLaSuppression", GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_DELETE, false},
                    CasPartage{"LectureQuiPartageTout", GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false}),
    [](const auto& cas) { return cas.param.nom; });

TEST(RemplacerFichierWindows, EnregistrementEnLectureSeuleRefuse) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3}));
    ASSERT_TRUE(::SetFileAttributesW(VersUtf16(chemin).c_str(), FILE_ATTRIBUTE_READONLY));

    const Statut statut = EcrireKRP(chemin, EnregistrementKRP{"N", "A", 1, {38}});
    ASSERT_FALSE(statut);
    EXPECT_EQ("Erreur: " + statut.description(), "Erreur: Accès refusé\u00a0: " + chemin);
    EXPECT_EQ(LireOctets(chemin), Octets({1, 2, 3}));
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(RemplacerFichierWindows, EchecsSansRienLaisser) {
    DossierTemporaire dossier;
    test::CreerDossier(dossier / "dossier.krp");
    struct Cas {
        std::string chemin;
        std::string cause;
    };
    // The backslash is part of the expected text: the description must repeat the path just as it
    // was passed.
    for (const Cas& cas : {Cas{dossier / "absent\\r.krp", "Fichier ou dossier introuvable"},
                           Cas{dossier / "dossier.krp", "dossier, pas un fichier"}}) {
        const auto statut = RemplacerFichier(cas.chemin, Octets({1}), true);
        ASSERT_FALSE(statut) << cas.chemin;
        EXPECT_THAT(statut.description(), HasSubstr(cas.cause));
        EXPECT_THAT(statut.description(), HasSubstr(cas.chemin));
        // Reading the same path must give the same cause as writing it.
        const auto lecture = FichierEnLecture::Ouvrir(cas.chemin);
        ASSERT_FALSE(lecture);
        EXPECT_THAT(lecture.description(), HasSubstr(cas.cause));
    }
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.krp"));
}

TEST(RemplacerFichierWindows, UnEnregistrementADeuxNomsEstEcritEnPlace) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "r.krp", Octets({1, 2, 3}));
    // The new name comes first, the existing file second. From here both names lead to one file.
    ASSERT_TRUE(::CreateHardLinkW(VersUtf16(dossier / "copie.krp").c_str(),
                                  VersUtf16(dossier / "r.krp").c_str(), nullptr));
    // Moving a new file over r.krp would leave copie.krp with 1 2 3. Both names must show 8 2 3
    // instead.
    ASSERT_TRUE(RemplacerFichier(dossier / "r.krp", Octets({8}), true));
    EXPECT_EQ(LireOctets(dossier / "r.krp"), Octets({8, 2, 3}));
    EXPECT_EQ(LireOctets(dossier / "copie.krp"), Octets({8, 2, 3}));
}

TEST(RemplacerFichierWindows, LesTemporairesAbandonnesSontEffaces) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "r.krp", Octets({1}));
    test::EcrireOctets(dossier / NomTemporaire("r.krp", 0), Octets({2}));
    test::EcrireOctets(dossier / NomTemporaireAuHasard("r.krp"), Octets({2}));
    test::EcrireOctets(dossier / ".r.krp.notes.ecriture", Octets({3}));
    ASSERT_TRUE(RemplacerFichier(dossier / "r.krp", Octets({4}), true));
    EXPECT_EQ(LireOctets(dossier / "r.krp"), Octets({4}));
    // What a write of the folder starts with.
    NettoyerTemporaires(dossier.chemin());
    EXPECT_THAT(dossier.contenu(), ElementsAre(".r.krp.notes.ecriture", "r.krp"));
}

// Names outside the ANSI code page go through the wide calls unchanged.
TEST(FichiersWindows, CheminHorsDuCodePage) {
    DossierTemporaire dossier;
    const std::string sous = dossier / "Łódź 漢字\\Zoë ☃";
    ASSERT_TRUE(CreerRepertoires(sous));
    EXPECT_TRUE(Existe(sous));
    const std::string chemin = sous + "\\Ωmega ☃.krp";
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({1, 2}), true));
    // The second call meets an existing file, so creation and replacement are both tried with this
    // name: 1 2, then 3 over it, gives 3 2.
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({3}), true));
    auto fichier = FichierEnLecture::Ouvrir(chemin);
    ASSERT_TRUE(fichier) << fichier.description();
    EXPECT_EQ(fichier.valeur().Lire(10).valeur(), Octets({3, 2}));
    // The search returns bare names without the folder, converted back to UTF-8.
    const auto noms = ChercherFichiers(sous + "\\", ".krp");
    ASSERT_TRUE(noms);
    EXPECT_THAT(noms.valeur(), ElementsAre("Ωmega ☃.krp"));
}

TEST(FichiersWindows, LectureParMorceauxJusquALaFin) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "f", Octets({1, 13, 10, 26, 3}));  // CR LF and ^Z stay bytes
    auto fichier = FichierEnLecture::Ouvrir(dossier / "f");
    ASSERT_TRUE(fichier);
    // The first read ends between CR and LF, so the pair is also split across two calls.
    EXPECT_EQ(fichier.valeur().Lire(2).valeur(), Octets({1, 13}));
    EXPECT_EQ(fichier.valeur().Lire(9).valeur(), Octets({10, 26, 3}));
    // At the end of the file a read succeeds with no bytes; it is not an error.
    EXPECT_EQ(fichier.valeur().Lire(9).valeur(), Octets({}));
}

TEST(FichiersWindows, UnPeripheriqueNEstPasUnFichier) {
    const auto lecture = FichierEnLecture::Ouvrir("NUL");
    ASSERT_FALSE(lecture);
    EXPECT_EQ(lecture.description(),
              "Ce n'est pas un fichier ordinaire (tube, périphérique ou autre)\u00a0: NUL");
}

TEST(FichiersWindows, CreerRepertoiresEtInscriptible) {
    DossierTemporaire dossier;
    ASSERT_TRUE(CreerRepertoires(dossier / "a\\b\\c"));
    EXPECT_TRUE(Existe(dossier / "a\\b\\c"));
    // Accepts a trailing separator and folders that already exist.
    EXPECT_TRUE(CreerRepertoires(dossier / "a\\b\\c\\"));
    test::EcrireOctets(dossier / "f", Octets({1}));
    // A file stands where a parent folder is needed, so the creation must fail.
    EXPECT_FALSE(CreerRepertoires(dossier / "f\\g"));

    EXPECT_TRUE(RepertoireInscriptible(dossier.chemin()));
    // A missing folder gives false, and the listing below shows that asking neither creates it nor
    // leaves a trial file in the other.
    EXPECT_FALSE(RepertoireInscriptible(dossier / "absent"));
    EXPECT_THAT(dossier.contenu(), ElementsAre("a", "f"));
}

}  // namespace
}  // namespace krp
