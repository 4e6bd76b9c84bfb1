#include "actions/mouvements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;
using testing::IsEmpty;
using Genre = Appel::Genre;

constexpr char kConfirmation[] =
    "Confirmez-vous l'écrasement des mouvements par le contenu du presse-papier ?";

std::vector<Genre> Genres(const FauxDialogues& dialogues) {
    std::vector<Genre> genres;
    for (const auto& appel : dialogues.appels) genres.push_back(appel.genre);
    return genres;
}

class ActionsMouvements : public testing::Test {
  protected:
    void SetUp() override {
        EcrireOctets(chemin, ancien);
        EcrireOctets(dossier / "vide.krp", FixtureKRP{"N", "A", 1, {}}.octets());
        EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 1));
    }
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    // E9 is é in the file's one-byte text, the author has a space on each side, 0xFFFF reads back
    // as -1, and 84 and 0 are not regular moves.
    const std::vector<std::uint8_t> ancien =
        FixtureKRP{"Niv\xE9", " Zo\xE9 ", 0xFFFF, {kHaut, kHaut, kTir, 84, 0}}.octets();
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
};

TEST_F(ActionsMouvements, CopierMetLeTexteDansLePressePapier) {
    dialogues.pressePapier = "avant";
    CopierMouvements(chemin, dialogues);
    EXPECT_THAT(Genres(dialogues),
                ElementsAre(Genre::Sablier, Genre::Sablier, Genre::EcrirePressePapier));
    EXPECT_TRUE(dialogues.appels[0].actif);
    EXPECT_FALSE(dialogues.appels[1].actif);
    // Equal neighbours are counted together: kHaut twice gives 2, kTir and 84 both come out as Tir
    // and give 2, and 0 is shown as a symbol. 2 + 2 + 1 makes the 5 moves announced.
    EXPECT_EQ(dialogues.pressePapier, "2 Haut \r\n2 Tir\r\n1 \u2400\r\n");
    EXPECT_THAT(dialogues.annonces, ElementsAre("5 mouvements copiés"));
    EXPECT_EQ(LireOctets(chemin), ancien);
}

TEST_F(ActionsMouvements, CopierSansMouvementOuIllisible) {
    dialogues.pressePapier = "avant";
    CopierMouvements(dossier / "vide.krp", dialogues);
    EXPECT_THAT(dialogues.appels, IsEmpty());
    EXPECT_THAT(dialogues.annonces,
                ElementsAre("«\u00a0vide.krp\u00a0» n'a aucun mouvement\u00a0: rien n'est copié."));
    CopierMouvements(dossier / "court.krp", dialogues);
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Erreur: " + LireKRP(dossier / "court.krp").description()));
    EXPECT_EQ(dialogues.pressePapier, "avant");
    EXPECT_EQ(dialogues.annonces.size(), 1u);
    EXPECT_EQ(dialogues.sabliersActifs, 0);
}

TEST_F(ActionsMouvements, CollerRemplaceLesMouvements) {
    dialogues.reponsesConfirmer.push_back(true);
    // The last line has no line end and tir is in lower case; both are accepted.
    dialogues.pressePapier = "3 Droite \r\n1 tir";
    EXPECT_TRUE(CollerMouvements(chemin, dialogues, journal));
    EXPECT_THAT(Genres(dialogues), ElementsAre(Genre::Confirmer, Genre::Sablier,
                                               Genre::LirePressePapier, Genre::Sablier));
    EXPECT_EQ(dialogues.appels[0].texte, kConfirmation);
    EXPECT_EQ(dialogues.appels[0].titre, "Ecrasement des mouvements");
    const auto relu = LireKRP(chemin).valeur().enregistrement;
    // Only the moves change: the level name, the spaces round the author and the -1 are carried
    // over.
    EXPECT_EQ(relu, (EnregistrementKRP{"Nivé", " Zoé ", -1, {kDroite, kDroite, kDroite, kTir}}));
}

// The question is asked before the record is read: once answered, the note says why
// nothing was written.
TEST_F(ActionsMouvements, CollerSurUnEnregistrementSansMouvementLeDit) {
    dialogues.reponsesConfirmer.push_back(true);
    dialogues.pressePapier = "3 Droite ";
    const auto avant = LireOctets(dossier / "vide.krp");
    EXPECT_FALSE(CollerMouvements(dossier / "vide.krp", dialogues, journal));
    EXPECT_THAT(Genres(dialogues), ElementsAre(Genre::Confirmer));
    EXPECT_THAT(dialogues.annonces,
                ElementsAre("«\u00a0vide.krp\u00a0» n'a aucun mouvement\u00a0: rien n'est collé."));
    EXPECT_EQ(LireOctets(dossier / "vide.krp"), avant);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST_F(ActionsMouvements, CollerAnnuleNeLitRien) {
    dialogues.reponsesConfirmer.push_back(false);
    EXPECT_FALSE(CollerMouvements(chemin, dialogues, journal));
    EXPECT_THAT(Genres(dialogues), ElementsAre(Genre::Confirmer));
    EXPECT_EQ(LireOctets(chemin), ancien);
}

struct CasRefus {
    // Becomes the end of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    std::string nom;
    std::string pressePapier;
    std::string message;
};
void PrintTo(const CasRefus& cas, std::ostream* os) { *os << cas.nom; }

class CollerRefuse : public ActionsMouvements, public testing::WithParamInterface<CasRefus> {};

TEST_P(CollerRefuse, EnregistrementIntactEtListeRafraichie) {
    dialogues.reponsesConfirmer.push_back(true);
    dialogues.pressePapier = GetParam().pressePapier;
    // True although nothing was written; a cancelled question or a record without moves gives
    // false instead.
    EXPECT_TRUE(CollerMouvements(chemin, dialogues, journal));
    EXPECT_THAT(dialogues.messages(), ElementsAre(GetParam().message));
    EXPECT_EQ(dialogues.sabliersActifs, 0);
    EXPECT_EQ(dialogues.appels.back().genre, Genre::Informer);  // after the cursor came back
    EXPECT_EQ(LireOctets(chemin), ancien);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());  // nothing written, nothing to undo
}

const std::string kIllisible = "Désolé, le presse-papier est illisible !";
const std::string kTropGrand = "Erreur: la taille de l'enregistrement dépasse 65535 octets !";

// 65535 + 1 is 65536, one over the limit, and forty digits exceed a 64-bit integer, so that count
// has to be caught without wrapping. A count of 0 yields no move and is answered like text without
// a move word.
INSTANTIATE_TEST_SUITE_P(
    Table, CollerRefuse,
    testing::Values(CasRefus{"Vide", "", kIllisible}, CasRefus{"SansMot", "bonjour 12", kIllisible},
                    CasRefus{"ComptesNuls", "0 Haut Bas", kIllisible},
                    CasRefus{"TotalDe65536", "65535 Haut \r\n1 Bas \r\n", kTropGrand},
                    CasRefus{"QuaranteChiffres", std::string(40, '7') + " Gauche ", kTropGrand}),
    [](const auto& cas) { return cas.param.nom; });

TEST_F(ActionsMouvements, CollerSansMouvementOuIllisible) {
    dialogues.reponsesConfirmer = {true, true};
    dialogues.pressePapier = "1 Haut";
    // A yes is ready for both calls, so the false comes from the record itself, before the
    // clipboard is read.
    EXPECT_FALSE(CollerMouvements(dossier / "vide.krp", dialogues, journal));
    EXPECT_FALSE(CollerMouvements(dossier / "court.krp", dialogues, journal));
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Erreur: " + LireKRP(dossier / "court.krp").description()));
    EXPECT_EQ(dialogues.nombre(Genre::LirePressePapier), 0u);
    EXPECT_EQ(LireOctets(dossier / "court.krp"), std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(LireOctets(dossier / "vide.krp"), (FixtureKRP{"N", "A", 1, {}}.octets()));
}

}  // namespace
}  // namespace krp
