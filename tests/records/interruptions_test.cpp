#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <random>

#include "actions/editions.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSubsetOf;

TEST(Interruptions, UnEnregistrementTueEnPleineEcritureEstLAncienOuLeNouveau) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const auto ancien =
        FixtureKRP{"Ancien", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
    const EnregistrementKRP nouveau{"Nouveau", "Bob", 2, 40000,
                                    std::vector<std::uint8_t>(40000, 40)};
    auto attendu = EncoderKRP(nouveau);
    attendu.insert(attendu.end(), ancien.begin() + static_cast<long>(attendu.size()), ancien.end());

    std::mt19937 hasard(7);
    int anciens = 0, nouveaux = 0;
    for (int essai = 0; essai < 80; ++essai) {
        EcrireOctets(chemin, ancien);
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            FauxDialogues dialogues;
            EcrireKRP(chemin, nouveau, dialogues);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(hasard() % 4000));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);

        const auto octets = LireOctets(chemin);
        ASSERT_TRUE(octets == ancien || octets == attendu) << "essai " << essai;
        (octets == ancien ? anciens : nouveaux)++;
        ASSERT_THAT(dossier.contenu(), IsSubsetOf({"r.krp", ".r.krp.ecriture"}));
    }
    // The next write takes over what a kill left behind.
    FauxDialogues dialogues;
    EcrireKRP(chemin, nouveau, dialogues);
    EXPECT_THAT(dialogues.appels, testing::IsEmpty());
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
    RecordProperty("anciens", anciens);
    RecordProperty("nouveaux", nouveaux);
}

TEST(Interruptions, UnFichierTemporaireLieAilleursNEstPasEcrit) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    const std::vector<std::uint8_t> autre{1, 2, 3};
    EcrireOctets(dossier / "autre", autre);
    ASSERT_EQ(::link((dossier / "autre").c_str(), (dossier / ".r.krp.ecriture").c_str()), 0);
    ASSERT_EQ(::symlink("autre", (dossier / ".s.krp.ecriture").c_str()), 0);
    EcrireOctets(dossier / "s.krp", FixtureKRP{"N", "A", 1, {38}}.octets());

    FauxDialogues dialogues;
    EcrireKRP(dossier / "r.krp", EnregistrementKRP{"N", "B", 1, 1, {40}}, dialogues);
    EcrireKRP(dossier / "s.krp", EnregistrementKRP{"N", "B", 1, 1, {40}}, dialogues);
    EXPECT_THAT(dialogues.appels, testing::IsEmpty());
    EXPECT_EQ(LireOctets(dossier / "autre"), autre);
    EXPECT_EQ(LireKRP(dossier / "r.krp").valeur().enregistrement.Auteur, "B");
    EXPECT_EQ(LireKRP(dossier / "s.krp").valeur().enregistrement.Auteur, "B");
    EXPECT_THAT(dossier.contenu(), ElementsAre("autre", "r.krp", "s.krp"));
}

TEST(Interruptions, LeDossierDisparaitPendantLaSaisie) {
    DossierTemporaire dossier;
    const std::string sous = dossier / "krp/";
    ASSERT_EQ(::mkdir(sous.c_str(), 0755), 0);
    EcrireOctets(sous + "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    FauxDialogues dialogues;
    dialogues.reponsesSaisir.push_back("Zoé");
    dialogues.pendantAppel = [&](const test::Appel& appel) {
        if (appel.genre == test::Appel::Genre::Saisir) std::filesystem::remove_all(sous);
    };
    EXPECT_TRUE(RenommerAuteur(sous + "r.krp", dialogues));
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_THAT(dialogues.messages()[0], HasSubstr("Erreur: Fichier ou dossier introuvable"));
    EXPECT_THAT(dossier.contenu(), testing::IsEmpty());
}

TEST(Interruptions, LEnregistrementDevientUnDossierPendantLaSaisie) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    FauxDialogues dialogues;
    dialogues.reponsesSaisir.push_back("Zoé");
    dialogues.pendantAppel = [&](const test::Appel& appel) {
        if (appel.genre != test::Appel::Genre::Saisir) return;
        std::filesystem::remove(dossier / "r.krp");
        std::filesystem::create_directory(dossier / "r.krp");
        EcrireOctets(dossier / "r.krp/dedans", {9});
    };
    EXPECT_TRUE(RenommerAuteur(dossier / "r.krp", dialogues));
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_THAT(dialogues.messages()[0], HasSubstr("dossier"));
    EXPECT_EQ(LireOctets(dossier / "r.krp/dedans"), std::vector<std::uint8_t>{9});
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

}  // namespace
}  // namespace krp
