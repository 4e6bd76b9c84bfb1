#include "actions/editions.h"

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/annonces.h"
#include "actions/empreinte.h"
#include "records/acces_krp.h"
#ifndef _WIN32
#include "support/disque_plein.h"
#endif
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

// Bytes 0..30 level name, 31..61 author.
std::vector<std::uint8_t> AvecChamp(std::vector<std::uint8_t> octets, std::size_t debut,
                                    const std::string& texte) {
    // Clears the whole field first, so nothing of a longer old text remains after a shorter one.
    // The text may have at most 31 bytes, or the copy would run into the next field; with exactly
    // 31 no NUL is left. It must already be in the file's encoding, as no conversion is done here.
    std::fill(octets.begin() + debut, octets.begin() + debut + 31, 0);
    std::copy(texte.begin(), texte.end(), octets.begin() + debut);
    return octets;
}

struct CasRenommer {
    std::string nom;
    bool auteur;  // else the level
    // With 0 the action is expected to end before it opens a box.
    int mouvements;
    std::optional<std::string> reponse;  // none: no box expected
    std::optional<std::string> ecrit;    // the field's new bytes; none: file unchanged
};

void PrintTo(const CasRenommer& cas, std::ostream* os) { *os << cas.nom; }

class Renommer : public testing::TestWithParam<CasRenommer> {};

TEST_P(Renommer, ChangeUnSeulChamp) {
    const auto& cas = GetParam();
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    auto ancien =
        FixtureKRP{" Niv\xE9 ", "  Zo\xE9  ", 0xFFFE, std::vector<std::uint8_t>(cas.mouvements, 39)}
            .octets();
    // This byte lies after the last move and must survive the rename, because the expected bytes
    // are built from ancien.
    ancien.push_back(7);  // a tail
    EcrireOctets(chemin, ancien);
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
    // An empty answer is queued like any other; it stands for a cancelled box, and the file must
    // then stay as it was.
    if (cas.reponse) dialogues.reponsesSaisir.push_back(*cas.reponse);

    const bool rafraichir = cas.auteur ? RenommerAuteur(chemin, dialogues, journal)
                                       : RenommerNiveau(chemin, dialogues, journal);

    // The return value asks the caller to refresh, so it must be true exactly when the field was
    // written.
    EXPECT_EQ(rafraichir, cas.ecrit.has_value());
    if (cas.reponse) {
        ASSERT_EQ(dialogues.appels.size(), 1u);
        const Appel& saisie = dialogues.appels[0];
        EXPECT_EQ(saisie.genre, Appel::Genre::Saisir);
        EXPECT_EQ(saisie.texte, cas.auteur ? "Saisissez le nouveau nom de l'auteur"
                                           : "Saisissez le nouveau nom du niveau");
        EXPECT_EQ(saisie.titre, cas.auteur ? "Renommer l'auteur" : "Renommer le niveau");
        // The box starts from the decoded field with its outer blanks untouched, so confirming
        // without typing would not trim the name.
        EXPECT_EQ(saisie.defaut, cas.auteur ? "  Zoé  " : " Nivé ");
    } else {
        EXPECT_THAT(dialogues.appels, IsEmpty());
    }
    // The author field starts at byte 31 and the level name at byte 0. Comparing the whole file
    // also catches a change to the level number, the moves or the tail.
    const auto attendu = cas.ecrit ? AvecChamp(ancien, cas.auteur ? 31 : 0, *cas.ecrit) : ancien;
    EXPECT_EQ(LireOctets(chemin), attendu);
}

// The 26 letters and the digits 0 to 4 make 31 characters, so a field cut to its size ends with
// "4".
const std::string k40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";

// Three blanks are a valid name and are written, unlike the empty answer, which cancels. Accented
// letters become a single byte each in the file, for example é as E9. The last two cases have no
// moves and queue no answer, since no box may open.
INSTANTIATE_TEST_SUITE_P(
    Table, Renommer,
    testing::Values(CasRenommer{"AuteurAnnule", true, 3, "", std::nullopt},
                    CasRenommer{"NiveauAnnule", false, 3, "", std::nullopt},
                    CasRenommer{"AuteurNouveau", true, 3, "Hélène", "H\xE9l\xE8ne"},
                    CasRenommer{"NiveauNouveau", false, 3, "Étoile", "\xC9toile"},
                    CasRenommer{"QueDesBlancs", true, 3, "   ", "   "},
                    CasRenommer{"QuaranteCaracteres", false, 3, k40, k40.substr(0, 31)},
                    CasRenommer{"SansMouvementAuteur", true, 0, std::nullopt, std::nullopt},
                    CasRenommer{"SansMouvementNiveau", false, 0, std::nullopt, std::nullopt}),
    [](const auto& cas) { return cas.param.nom; });

// The note after a rename: why nothing was done, or what was written when it is not what
// was typed; in a folder named as players' are.
TEST(Renommer, LaNoteDitCeQuiEstFait) {
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    const struct {
        int mouvements;
        std::string reponse;
        std::vector<std::string> annonces;
    } cas[] = {
        {0, "X", {"«\u00a0étoile.krp\u00a0» n'a aucun mouvement\u00a0: rien n'est renommé."}},
        {2, "Hélène", {}},
        {2, "", {}},
        {2, "Zoé Hélène Łukasz", {*AnnonceNomEcrit("Zoé Hélène Łukasz")}},
        {2, k40, {*AnnonceNomEcrit(k40)}},
    };
    test::JournalTemporaire journal;
    for (const auto& [mouvements, reponse, annonces] : cas) {
        for (const bool auteur : {true, false}) {
            const std::string chemin = dossier / "étoile.krp";
            EcrireOctets(
                chemin,
                FixtureKRP{"N", "A", 1, std::vector<std::uint8_t>(mouvements, 38)}.octets());
            FauxDialogues dialogues;
            dialogues.reponsesSaisir.push_back(reponse);
            (void)(auteur ? RenommerAuteur(chemin, dialogues, journal)
                          : RenommerNiveau(chemin, dialogues, journal));
            EXPECT_EQ(dialogues.annonces, annonces) << reponse << (auteur ? " auteur" : " niveau");
        }
    }
}

TEST(Renommer, LectureImpossibleNEcritRien) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 1));
    test::JournalTemporaire journal;
    for (const char* fichier : {"absent.krp", "court.krp"}) {
        // A new set of dialogs for each file, so that each one must produce exactly one message of
        // its own. The queued "X" would be written if the action went on after the failed read.
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("X");
        EXPECT_FALSE(RenommerAuteur(dossier / fichier, dialogues, journal));
        EXPECT_THAT(dialogues.messages(),
                    ElementsAre("Erreur: " + LireKRP(dossier / fichier).description()));
    }
    EXPECT_EQ(LireOctets(dossier / "court.krp"), std::vector<std::uint8_t>(10, 1));
    // The failed rename must not create absent.krp.
    EXPECT_THAT(dossier.contenu(), ElementsAre("court.krp"));
}

// Three files a, b and c with 2, 0 and 5 moves, each with a stray byte after the NUL of the level
// name and another after the moves. The bytes written are kept in anciens under the same index,
// for comparison after the edit.
class Modifier : public testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [nom, mouvements] : {std::pair{"a.krp", 2}, {"b.krp", 0}, {"c.krp", 5}}) {
            auto octets = FixtureKRP{std::string("Niv\0x", 5), "Ancien", 3,
                                     std::vector<std::uint8_t>(mouvements, 37)}
                              .octets();
            octets.push_back(9);
            EcrireOctets(dossier / nom, octets);
            anciens.push_back(octets);
        }
    }
    std::vector<std::uint8_t> Fichier(int i) const {
        // The division binds tighter than the addition: the folder and the letter are joined
        // first, then the extension is appended. Index 1 gives b.krp.
        return LireOctets(dossier / std::string(1, char('a' + i)) + ".krp");
    }
    // The old file with the new author; the byte after the level's NUL is cleared by the rewrite.
    std::vector<std::uint8_t> AvecAuteur(int i, const std::string& auteur) const {
        auto octets = AvecChamp(anciens[i], 31, auteur);
        // "Niv" takes bytes 0 to 2 and its NUL byte 3, so the stray x is byte 4.
        octets[4] = 0;
        return octets;
    }
    DossierTemporaire dossier;
    std::vector<std::vector<std::uint8_t>> anciens;
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
};

TEST_F(Modifier, BoiteVideRienDuTout) {
    // An empty name returns before any dialog opens.
    EXPECT_FALSE(ModifierTousLesAuteurs("", dossier.chemin(), dialogues, journal));
    EXPECT_THAT(dialogues.appels, IsEmpty());
}

TEST_F(Modifier, AnnulerNeChangeRienMaisRafraichit) {
    dialogues.reponsesConfirmer.push_back(false);
    // A refused confirmation still returns true here, so the caller refreshes although no file
    // changed.
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Fichier(i), anciens[i]);
}

TEST_F(Modifier, OKEcritChaqueFichierMemeSansMouvement) {
    dialogues.reponsesConfirmer.push_back(true);
    // Drops the final separator: the action must also accept a folder path without one.
    const std::string sansSlash = dossier.chemin().substr(0, dossier.chemin().size() - 1);
    EXPECT_TRUE(ModifierTousLesAuteurs(" Zoé ", sansSlash, dialogues, journal));
    ASSERT_EQ(dialogues.appels.size(), 1u);
    EXPECT_EQ(dialogues.appels[0].texte,
              "Confirmez-vous la modification de tous les noms des KRP de ce répertoire par ce "
              "nom : [ Zoé ] ?");
    EXPECT_EQ(dialogues.appels[0].titre, std::nullopt);
    // b.krp has no moves and is rewritten all the same, whereas renaming a single file without
    // moves does nothing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Fichier(i), AvecAuteur(i, " Zo\xE9 ")) << i;
}

TEST_F(Modifier, NomDeQuaranteCaracteres) {
    dialogues.reponsesConfirmer.push_back(true);
    EXPECT_TRUE(ModifierTousLesAuteurs(k40, dossier.chemin(), dialogues, journal));
    // The question shows the name in full, all 40 characters, although only 31 of them fit in the
    // field.
    EXPECT_TRUE(dialogues.appels[0].texte.ends_with("[" + k40 + "] ?"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Fichier(i), AvecAuteur(i, k40.substr(0, 31)));
}

TEST_F(Modifier, UneNoteDitLeNomInscritUneFois) {
    dialogues.reponsesConfirmer.push_back(true);
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé Hélène Łukasz", dossier.chemin(), dialogues, journal));
    EXPECT_THAT(dialogues.annonces, ElementsAre(*AnnonceNomEcrit("Zoé Hélène Łukasz")));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Fichier(i), AvecAuteur(i, "Zo\xE9 H\xE9l\xE8ne ?ukasz"));
    // Nothing written, nothing said.
    FauxDialogues refus;
    refus.reponsesConfirmer.push_back(false);
    EXPECT_TRUE(ModifierTousLesAuteurs(k40, dossier.chemin(), refus, journal));
    EXPECT_THAT(refus.annonces, IsEmpty());
}

TEST_F(Modifier, SArreteAuFichierIllisible) {
    EcrireOctets(dossier / "b.krp", std::vector<std::uint8_t>(10, 1));
    dialogues.reponsesConfirmer.push_back(true);
    // The loop ends at b: a keeps its new author, c is never reached, and the result is false even
    // though one file was written.
    EXPECT_FALSE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Erreur: " + LireKRP(dossier / "b.krp").description()));
    EXPECT_EQ(Fichier(0), AvecAuteur(0, "Zo\xE9"));
    EXPECT_EQ(Fichier(1), std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(Fichier(2), anciens[2]);
}

// What another hand does to the folder: before the action, or while its writes go on.
struct CasModifier {
    std::string nom;
    std::function<bool(const std::string& repertoire)> avant;  // false: not on this system
    // Called at each progress report with the text just shown, which lets a case act at a precise
    // point of the loop.
    std::function<void(const std::string& repertoire, const std::string& etape)> pendant;
    std::string auteurC;                // c.krp's author at the end
    std::optional<std::string> erreur;  // the one message, after "Erreur: " and the folder
    // The value the action must return.
    bool rafraichir;
};

void PrintTo(const CasModifier& cas, std::ostream* os) { *os << cas.nom; }

class ModifierDossier : public testing::TestWithParam<CasModifier> {};

TEST_P(ModifierDossier, ChaqueEnregistrementLuJusteAvantSonEcriture) {
    const auto& cas = GetParam();
    DossierTemporaire racine;
    const std::string repertoire = racine / "Zoé Hélène Łukasz" + test::Natif("/");
    test::CreerDossier(repertoire);
    for (const char* nom : {"a.krp", "b.krp", "c.krp"}) {
        EcrireOctets(repertoire + nom, FixtureKRP{"Niv", "Ancien", 3, {37, 38}}.octets());
    }
    // An empty function counts as false, so cases without a preparation step skip the call. A
    // preparation that fails skips the test instead of failing it.
    if (cas.avant && !cas.avant(repertoire)) GTEST_SKIP() << "pas sur ce système";
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    if (cas.pendant) {
        // The lambda captures by reference, which holds because the action runs while these locals
        // are alive. It takes the latest progress text, already recorded when the callback runs.
        dialogues.pendantProgression = [&](std::size_t) {
            cas.pendant(repertoire, dialogues.progressions.back());
        };
    }
    test::JournalTemporaire journal;

    EXPECT_EQ(ModifierTousLesAuteurs("Zoé", repertoire, dialogues, journal), cas.rafraichir);

    if (cas.erreur) {
        // The path at the end of the message must be the one given to the action, folder name
        // included, with its letters outside ASCII intact.
        EXPECT_THAT(dialogues.messages(),
                    ElementsAre("Erreur: " + *cas.erreur + repertoire + "c.krp"));
    } else {
        EXPECT_THAT(dialogues.messages(), IsEmpty());
    }
    EXPECT_EQ(LireKRP(repertoire + "a.krp").valeur().enregistrement.Auteur, "Zoé");
    EXPECT_EQ(LireKRP(repertoire + "b.krp").valeur().enregistrement.Auteur, "Zoé");
    EXPECT_EQ(LireKRP(repertoire + "c.krp").valeur().enregistrement.Auteur, cas.auteurC);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModifierDossier,
    testing::Values(
        CasModifier{"TroisEnregistrements", nullptr, nullptr, "Zoé", std::nullopt, true},
        // Written through a.krp first, b.krp already holds what Modifier leaves there.
        CasModifier{"LienVersUnEnregistrementDejaEcrit",
                    [](const std::string& repertoire) {
                        std::filesystem::remove(test::CheminSysteme(repertoire + "b.krp"));
                        std::error_code echec;
                        std::filesystem::create_symlink(
                            "a.krp", test::CheminSysteme(repertoire + "b.krp"), echec);
                        return !echec;
                    },
                    nullptr, "Zoé", std::nullopt, true},
        // Its copy in the journal no longer holds what the file held: it is left alone.
        CasModifier{"ChangeEntreSaCopieEtSonEcriture", nullptr,
                    [](const std::string& repertoire, const std::string& etape) {
                        if (etape == "Modification des enregistrements\u00a0: 2 sur 3") {
                            EcrireOctets(repertoire + "c.krp",
                                         FixtureKRP{"Niv", "Autre", 3, {37, 38}}.octets());
                        }
                    },
                    "Autre", "Fichier modifié depuis sa copie, laissé tel quel\u00a0: ", false},
        // Another file put at its name since its copy, whose read is kept for the write: the
        // same words, and nothing written.
        CasModifier{"RemplaceEntreSaCopieEtSonEcriture", nullptr,
                    [](const std::string& repertoire, const std::string& etape) {
                        if (etape == "Modification des enregistrements\u00a0: 2 sur 3") {
                            EcrireOctets(repertoire + "nouveau",
                                         FixtureKRP{"Niv", "Autre", 3, {37, 38}}.octets());
                            std::filesystem::rename(test::CheminSysteme(repertoire + "nouveau"),
                                                    test::CheminSysteme(repertoire + "c.krp"));
                        }
                    },
                    "Autre", "Fichier modifié depuis sa copie, laissé tel quel\u00a0: ", false},
        // The same with the bytes copied: its copy is still true, so it is written.
        CasModifier{"RemplaceParLesMemesOctets", nullptr,
                    [](const std::string& repertoire, const std::string& etape) {
                        if (etape == "Modification des enregistrements\u00a0: 2 sur 3") {
                            EcrireOctets(repertoire + "nouveau",
                                         FixtureKRP{"Niv", "Ancien", 3, {37, 38}}.octets());
                            std::filesystem::rename(test::CheminSysteme(repertoire + "nouveau"),
                                                    test::CheminSysteme(repertoire + "c.krp"));
                        }
                    },
                    "Zoé", std::nullopt, true}),
    [](const auto& cas) { return cas.param.nom; });

// What the journal keeps of each record comes from the read the write went through: the
// bytes before (its tail included) and the size and print of what is on the disk after.
TEST_F(Modifier, LeJournalGardeCeQuiFutLuEtCeQuiFutEcrit) {
    dialogues.reponsesConfirmer.push_back(true);
    ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    const auto entrees = journal.journal.Entrees();
    ASSERT_EQ(entrees.size(), 1u);
    const auto entree = journal.journal.Lire(entrees[0].fichier);
    ASSERT_TRUE(entree);
    ASSERT_EQ(entree.valeur().enregistrements.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CopieEnregistrement& copie = entree.valeur().enregistrements[i];
        EXPECT_EQ(copie.avant, anciens[i]);
        EXPECT_EQ(Fichier(i), AvecAuteur(i, "Zo\xE9"));
        EXPECT_EQ(copie.tailleApres, Fichier(i).size());
        EXPECT_EQ(copie.empreinteApres, Empreinte(Fichier(i)));
    }
}

#ifndef _WIN32
// A full disk is made with a file size limit, which only POSIX has.
TEST_F(Modifier, UnFichierQuiNePeutEtreEcritNArretePasLaBoucle) {
    // c.krp is the only one too large for the disk.
    auto gros = FixtureKRP{"N", "Ancien", 3, std::vector<std::uint8_t>(3000, 38)}.octets();
    EcrireOctets(dossier / "c.krp", gros);
    const int code = test::AvecDisquePlein(1000, [&] {
        FauxDialogues enfant;
        // The journal cannot grow either: the action asks, and goes on.
        enfant.reponsesConfirmer = {true, true};
        const bool rafraichir = ModifierTousLesAuteurs("Zoé", dossier.chemin(), enfant, journal);
        const auto messages = enfant.messages();
        return rafraichir && messages.size() == 1 && messages[0].starts_with("Erreur: ") &&
                       enfant.nombre(Appel::Genre::Confirmer) == 2
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Fichier(0), AvecAuteur(0, "Zo\xE9"));
    EXPECT_EQ(Fichier(1), AvecAuteur(1, "Zo\xE9"));
    EXPECT_EQ(Fichier(2), gros);
    EXPECT_THAT(dossier.contenu(), ElementsAre("a.krp", "b.krp", "c.krp"));
}

TEST_F(Modifier, ArreterDansLaBoiteDErreurArreteLaBoucle) {
    // a.krp, the first, cannot be written; the user stops there.
    auto gros = FixtureKRP{"N", "Ancien", 3, std::vector<std::uint8_t>(3000, 38)}.octets();
    EcrireOctets(dossier / "a.krp", gros);
    const int code = test::AvecDisquePlein(1000, [&] {
        FauxDialogues enfant;
        enfant.reponsesConfirmer = {true, true};
        enfant.reponsesArreter = {true};
        const bool rafraichir = ModifierTousLesAuteurs("Zoé", dossier.chemin(), enfant, journal);
        const auto messages = enfant.messages();
        const auto erreur = std::find_if(enfant.appels.begin(), enfant.appels.end(),
                                         [](const Appel& appel) { return !appel.boutons.empty(); });
        // The message as before, with "Arrêter" beside OK; then what was done.
        return rafraichir && messages.size() == 2 && messages[0].starts_with("Erreur: ") &&
                       erreur != enfant.appels.end() &&
                       erreur->boutons == std::vector<std::string>{"OK", "Arrêter"} &&
                       messages[1].starts_with("Modification arrêtée\u00a0: ")
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Fichier(0), gros);
    EXPECT_EQ(Fichier(1), anciens[1]);
    EXPECT_EQ(Fichier(2), anciens[2]);
}
#endif

}  // namespace
}  // namespace krp
