#include "platform/fichier_lu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <system_error>

#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::LireOctets;
using testing::ElementsAreArray;
using testing::HasSubstr;

const std::vector<std::uint8_t> kAvant{1, 2, 3, 4};
const std::vector<std::uint8_t> kDebut{9, 8};

// What another hand does to the record between its read and its write back.
struct CasRelecture {
    std::string nom;
    // Before the read; false: not on this system.
    std::function<bool(const DossierTemporaire&)> avant;
    std::function<void(const DossierTemporaire&)> entre;
    bool ecrit;
    std::vector<std::uint8_t> fin;           // r.krp at the end
    std::vector<std::string> contenu;        // the folder at the end: nothing left behind
    std::vector<std::uint8_t> double_ = {};  // double.krp at the end, when there is one
};

void PrintTo(const CasRelecture& cas, std::ostream* os) { *os << cas.nom; }

class EcritureDuFichierLu : public testing::TestWithParam<CasRelecture> {};

// The write back checks under its lock what the read gave (its bytes, the file at the name),
// whether it goes through the handle kept or by the path.
TEST_P(EcritureDuFichierLu, CeQuiEstEcritEstCeQuiAEteLu) {
    const auto& cas = GetParam();
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    const std::string chemin = dossier / "r.krp";
    EcrireOctets(chemin, kAvant);
    if (cas.avant && !cas.avant(dossier)) GTEST_SKIP() << "pas sur ce système";
    auto lu = FichierLu::Lire(chemin, 1 << 20);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu.valeur().octets(), kAvant);
    EXPECT_TRUE(lu.valeur().complet());
    if (cas.entre) cas.entre(dossier);
    const auto copie = lu.valeur().octets();
    const Statut ecrit =
        RemplacerLu(lu.valeur(), chemin, kDebut, true, 1 << 20,
                    [&](std::span<const std::uint8_t> actuel) -> Statut {
                        if (std::equal(actuel.begin(), actuel.end(), copie.begin(), copie.end())) {
                            return Reussite();
                        }
                        return Echec{"modifié : " + chemin};
                    });
    EXPECT_EQ(static_cast<bool>(ecrit), cas.ecrit) << (ecrit ? "" : ecrit.description());
    if (!ecrit) {
        EXPECT_THAT(ecrit.description(), HasSubstr(chemin));
    }
    EXPECT_EQ(LireOctets(chemin), cas.fin);
    if (!cas.double_.empty()) {
        EXPECT_EQ(LireOctets(dossier / "double.krp"), cas.double_);
    }
    EXPECT_THAT(dossier.contenu(), ElementsAreArray(cas.contenu));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EcritureDuFichierLu,
    testing::Values(
        // Its start replaced, the rest kept.
        CasRelecture{"LuPuisEcrit", nullptr, nullptr, true, {9, 8, 3, 4}, {"r.krp"}},
        // Written in place by another program: its bytes are no longer those read.
        CasRelecture{"ChangeSurPlace",
                     nullptr,
                     [](const DossierTemporaire& d) {
                         EcrireOctets(d / "r.krp", {5, 5});
                     },
                     false,
                     {5, 5},
                     {"r.krp"}},
        // Another file put at its name: it stays, and nothing is left beside it.
        CasRelecture{"RemplaceParUnAutre",
                     nullptr,
                     [](const DossierTemporaire& d) {
                         EcrireOctets(d / "autre", kAvant);
                         std::filesystem::rename(test::CheminSysteme(d / "autre"),
                                                 test::CheminSysteme(d / "r.krp"));
                     },
                     false,
                     kAvant,
                     {"r.krp"}},
        // Another name of the same file sees the write, made in place.
        CasRelecture{"DeuxNoms",
                     [](const DossierTemporaire& d) {
                         std::error_code echec;
                         std::filesystem::create_hard_link(test::CheminSysteme(d / "r.krp"),
                                                           test::CheminSysteme(d / "double.krp"),
                                                           echec);
                         return !echec;
                     },
                     nullptr,
                     true,
                     {9, 8, 3, 4},
                     {"double.krp", "r.krp"},
                     {9, 8, 3, 4}}),
    [](const auto& cas) { return cas.param.nom; });

TEST(EcritureDuFichierLu, RienNEstCreeALaPlaceDUnFichierRetire) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    EcrireOctets(chemin, kAvant);
    auto lu = FichierLu::Lire(chemin, 1 << 20);
    ASSERT_TRUE(lu);
    std::filesystem::remove(test::CheminSysteme(chemin));
    EXPECT_FALSE(RemplacerLu(lu.valeur(), chemin, kDebut, true, 1 << 20, {}));
    EXPECT_TRUE(dossier.contenu().empty());
}

TEST(EcritureDuFichierLu, UnFichierTropLongSeLitSansEtreComplet) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    EcrireOctets(chemin, std::vector<std::uint8_t>(5000, 7));
    const auto lu = FichierLu::Lire(chemin, 4000);
    ASSERT_TRUE(lu);
    EXPECT_FALSE(lu.valeur().complet());
    EXPECT_EQ(lu.valeur().octets(), std::vector<std::uint8_t>(4001, 7));
    // A folder reads as it always did: the same failure.
    test::CreerDossier(dossier / "d.krp");
    const auto dossierLu = FichierLu::Lire(dossier / "d.krp", 4000);
    ASSERT_FALSE(dossierLu);
    EXPECT_EQ(dossierLu.description(), FichierEnLecture::Ouvrir(dossier / "d.krp").description());
}

}  // namespace
}  // namespace krp
