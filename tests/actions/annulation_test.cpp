#include "actions/annulation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "actions/copie_avant.h"
#include "actions/editions.h"
#include "actions/mouvements.h"
#include "platform/chemins.h"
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
using test::JournalTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::IsEmpty;

// The question put when no copy can be kept, which names its cause.
MATCHER(QuestionSansCopieAvecCause, "") {
    const auto cause = CauseSansCopie(arg);
    return cause && !cause->empty();
}
constexpr char kTitre[] = "Annuler la dernière modification";

using Contenus = std::map<std::string, std::vector<std::uint8_t>>;

// Keeps the yes or no questions in the order they were asked and leaves out text inputs and the
// other calls, so a test can check both their wording and their number.
std::vector<std::string> Questions(const FauxDialogues& dialogues) {
    std::vector<std::string> textes;
    for (const auto& appel : dialogues.appels) {
        if (appel.genre == Appel::Genre::Confirmer) textes.push_back(appel.texte);
    }
    return textes;
}

// GoogleTest builds a new fixture for each test, so the folder, the journal and the snapshot are
// never shared between tests. A test that adds or replaces a record before its action must take
// the snapshot again, or the last comparison would be with the wrong state.
class Annulation : public testing::Test {
  protected:
    void SetUp() override {
        // Tails after the moves, a byte after a NUL inside a field, a record without moves:
        // all of them must come back.
        auto a = FixtureKRP{"Un", "Anne", 1, std::vector<std::uint8_t>(10, 38)}.octets();
        a.insert(a.end(), {1, 2, 3});
        // The length 6 is given because a string built from the bare literal would end at the NUL
        // and lose the x behind it.
        auto b = FixtureKRP{std::string("Deux\0x", 6), "Bob", 2, {}}.octets();
        b.push_back(9);
        // The two escapes are single bytes that do not form valid UTF-8: an undo that passed the
        // author through a text conversion would not give them back.
        auto c = FixtureKRP{"Trois", "Chl\xF6\xE9", 3, {32, 37, 40}}.octets();
        for (const auto& [nom, octets] : Contenus{{"a.krp", a}, {"b.krp", b}, {"c.krp", c}}) {
            EcrireOctets(dossier / nom, octets);
        }
        avant = Fichiers();
    }
    // Reads the whole folder into a map by name, so that one comparison finds a changed byte, a
    // missing file and an added one alike.
    Contenus Fichiers() const {
        Contenus contenus;
        for (const auto& nom : dossier.contenu()) contenus[nom] = LireOctets(dossier / nom);
        return contenus;
    }
    bool Annuler(FauxDialogues& reponses) {
        return AnnulerDerniereModification(dossier.chemin(), journal, reponses);
    }
    DossierTemporaire dossier;
    JournalTemporaire journal;
    // The folder as it was before the action, which a complete undo has to restore.
    Contenus avant;
};

// One action of the table. The name is the one the undo's question and its announcement quote, so
// it has to match what the action writes into the journal.
struct CasAction {
    std::string nom;
    std::string question;  // the undo's question, after the folder's path
    // Has to queue the answers its action needs before calling it, and returns the action's own
    // result.
    std::function<bool(const std::string& dossier, FauxDialogues&, const Journal&)> lancer;
};
// GoogleTest calls this when a case fails; without it the report would show the raw bytes of the
// structure.
void PrintTo(const CasAction& cas, std::ostream* os) { *os << cas.nom; }

class AnnulerChaqueAction : public Annulation, public testing::WithParamInterface<CasAction> {};

TEST_P(AnnulerChaqueAction, RendChaqueOctet) {
    FauxDialogues dialogues;
    EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
    ASSERT_TRUE(GetParam().lancer(dossier.chemin(), dialogues, journal));
    ASSERT_NE(Fichiers(), avant);
    EXPECT_THAT(dialogues.messages(), IsEmpty());
    // The record folder gets no file of ours.
    EXPECT_THAT(dossier.contenu(), ElementsAre("a.krp", "b.krp", "c.krp"));
    const std::string sansSlash = dossier.chemin().substr(0, dossier.chemin().size() - 1);
    EXPECT_TRUE(PeutAnnuler(sansSlash, journal));
    EXPECT_FALSE(PeutAnnuler(dossier / "autre", journal));

    FauxDialogues annulation;
    annulation.reponsesConfirmer.push_back(true);
    EXPECT_TRUE(AnnulerDerniereModification(sansSlash, journal, annulation));
    ASSERT_EQ(annulation.appels.size(), 1u);
    EXPECT_EQ(annulation.appels[0].texte, "Annuler «\u00a0" + GetParam().nom + "\u00a0» sur " +
                                              GetParam().question + " de " + dossier.chemin() +
                                              "\u202f?");
    EXPECT_EQ(annulation.appels[0].titre, kTitre);
    // Its buttons say what they do, the one that changes nothing preselected.
    EXPECT_THAT(annulation.appels[0].boutons, ElementsAre("Revenir en arrière", "Ne rien changer"));
    const std::string nombre = GetParam().question.substr(0, GetParam().question.find(' '));
    EXPECT_THAT(annulation.annonces,
                ElementsAre("«\u00a0" + GetParam().nom + "\u00a0» annulé\u00a0: " + nombre +
                            " sur " + nombre + " remis comme avant"));
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

// The cases are named by their index, because their own names hold spaces and accents, which a
// test name may not, and because one name appears twice.
INSTANTIATE_TEST_SUITE_P(
    Table, AnnulerChaqueAction,
    testing::Values(CasAction{"Renommer l'auteur", "1 enregistrement",
                              [](const std::string& d, FauxDialogues& f, const Journal& j) {
                                  f.reponsesSaisir.push_back("Zoé");
                                  return RenommerAuteur(d + "a.krp", f, j);
                              }},
                    CasAction{"Renommer le niveau", "1 enregistrement",
                              [](const std::string& d, FauxDialogues& f, const Journal& j) {
                                  // Exactly 40 characters. However much of it the action writes,
                                  // the undo must bring back the old bytes of the field.
                                  f.reponsesSaisir.push_back(
                                      "Niveau de quarante caractères, trop long");
                                  return RenommerNiveau(d + "c.krp", f, j);
                              }},
                    CasAction{"Coller les mouvements", "1 enregistrement",
                              [](const std::string& d, FauxDialogues& f, const Journal& j) {
                                  // The paste asks before it writes, so without this yes nothing
                                  // would change.
                                  f.reponsesConfirmer.push_back(true);
                                  f.pressePapier =
                                      "2 Bas ";  // shorter: the old moves stay as a tail
                                  return CollerMouvements(d + "a.krp", f, j);
                              }},
                    CasAction{"Coller les mouvements", "1 enregistrement",
                              [](const std::string& d, FauxDialogues& f, const Journal& j) {
                                  // The preview has its own queue of answers; a yes among the
                                  // ordinary confirmations would not reach it.
                                  f.reponsesCollage.push_back(true);  // the preview's Coller
                                  f.pressePapier = "2 Bas ";
                                  return CollerAvecApercu(d + "a.krp", f, j);
                              }},
                    CasAction{"Modifier", "3 enregistrements",
                              [](const std::string& d, FauxDialogues& f, const Journal& j) {
                                  // One yes covers all three records, and they share one entry, so
                                  // a single undo brings the three back.
                                  f.reponsesConfirmer.push_back(true);
                                  return ModifierTousLesAuteurs("Zoé", d, f, j);
                              }}),
    [](const auto& cas) { return std::to_string(cas.index); });

TEST_F(Annulation, LaCopieEstSurLeDisqueAvantLaPremiereEcriture) {
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    bool vu = false;
    dialogues.pendantProgression = [&](std::size_t fait) {
        if (fait != 0 || dialogues.progressions.back().rfind("Modification", 0) != 0) return;
        vu = true;
        EXPECT_EQ(Fichiers(), avant);
        const auto derniere = journal.journal.Derniere(Dossier(dossier.chemin()));
        ASSERT_TRUE(derniere);
        EXPECT_EQ(derniere->nombre, 3u);
        EXPECT_EQ(journal.journal.Lire(derniere->fichier).valeur().enregistrements[1].avant,
                  avant["b.krp"]);
    };
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    EXPECT_TRUE(vu);
    EXPECT_THAT(dialogues.progressions,
                ElementsAre("Copie des enregistrements\u00a0: 0 sur 3",
                            "Copie des enregistrements\u00a0: 1 sur 3",
                            "Copie des enregistrements\u00a0: 2 sur 3",
                            "Modification des enregistrements\u00a0: 0 sur 3",
                            "Modification des enregistrements\u00a0: 1 sur 3",
                            "Modification des enregistrements\u00a0: 2 sur 3"));
    EXPECT_EQ(dialogues.finsProgression, 1);
}

TEST_F(Annulation, UneActionAnnuleeNEcritRienAuJournal) {
    FauxDialogues dialogues;  // every question answered Cancel
    EXPECT_FALSE(RenommerAuteur(dossier / "a.krp", dialogues, journal));
    EXPECT_FALSE(CollerMouvements(dossier / "a.krp", dialogues, journal));
    // Refused, this action still returns true, unlike the two before it.
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    // The one text input is the renaming; the two questions are those of the paste and of the
    // change of all authors. None of them asks about the copy, as nothing was about to be written.
    EXPECT_EQ(dialogues.nombre(Appel::Genre::Saisir), 1u);
    EXPECT_EQ(dialogues.nombre(Appel::Genre::Confirmer), 2u);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
    // Beyond having no entry, the journal has left no file in its folder either.
    EXPECT_THAT(journal.etat.contenu(), IsEmpty());
    EXPECT_EQ(Fichiers(), avant);
}

// The folder stays in the current one's place while a case runs from it.
class DansLeDossier {
  public:
    explicit DansLeDossier(const std::string& dossier) : avant_(std::filesystem::current_path()) {
        std::filesystem::current_path(test::CheminSysteme(dossier));
    }
    ~DansLeDossier() { std::filesystem::current_path(avant_); }

  private:
    std::filesystem::path avant_;
};

[[maybe_unused]] std::string Majuscules(std::string texte) {
    for (char& c : texte) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '\\') c = '/';
    }
    return texte;
}

// Undo finds the action whatever spelling of its folder each side used (a bare file name
// included), and never takes an action of another folder whose records have the same names.
TEST_F(Annulation, LeDossierEstSonIdentitePasSonEcriture) {
    const std::string d = dossier.chemin();
    const std::string sans = d.substr(0, d.size() - 1);
    const std::string parent = sans.substr(0, sans.rfind(kSeparateur) + 1);
    const std::string nom = sans.substr(parent.size());
    const std::string kS(1, kSeparateur);
    DossierTemporaire ailleurs(std::string(" ") + test::kNomDeJoueur);
    for (const auto& [fichier, octets] : avant) EcrireOctets(ailleurs / fichier, octets);
#ifndef _WIN32
    const std::string lien = ailleurs / "lien";
    std::filesystem::create_directory_symlink(test::CheminSysteme(sans), test::CheminSysteme(lien));
#endif
    struct Cas {
        const char* quoi;
        std::string ecrit;   // the folder as the action is given it
        std::string annule;  // and as the undo is
        std::string depuis;  // the current folder of both
    };
    const std::vector<Cas> cas{
        {"sans séparateur final", sans, d, ""},
        {"séparateurs doublés", parent + kS + nom + kS + kS, sans, ""},
        {"avec . et ..", d + "." + kS, parent + nom + kS + ".." + kS + nom, ""},
        {"relatif puis absolu", ".", d, d},
        {"absolu puis relatif", d, ".." + kS + nom, d},
        {"nom de fichier seul", "", ".", d},
#ifdef _WIN32
        {"casse et barres obliques", d, Majuscules(sans) + "/", ""},
#else
        {"par un lien", lien, d, ""},
#endif
    };
    for (const Cas& un : cas) {
        std::optional<DansLeDossier> ici;
        if (!un.depuis.empty()) ici.emplace(un.depuis);
        FauxDialogues dialogues;
        if (std::string(un.quoi) == "nom de fichier seul") {
            dialogues.reponsesSaisir.push_back("Zoé");
            ASSERT_TRUE(RenommerAuteur("a.krp", dialogues, journal)) << un.quoi;
        } else {
            dialogues.reponsesConfirmer.push_back(true);
            ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", un.ecrit, dialogues, journal)) << un.quoi;
        }
        ASSERT_NE(Fichiers(), avant) << un.quoi;
        // Another folder, with records of the same names, has nothing to undo.
        EXPECT_FALSE(PeutAnnuler(ailleurs.chemin(), journal)) << un.quoi;
        FauxDialogues ailleursRien;
        ailleursRien.reponsesConfirmer = {true, true, true, true};
        EXPECT_FALSE(AnnulerDerniereModification(ailleurs.chemin(), journal, ailleursRien));
        EXPECT_TRUE(PeutAnnuler(un.annule, journal)) << un.quoi;
        FauxDialogues annulation;
        annulation.reponsesConfirmer.push_back(true);
        EXPECT_TRUE(AnnulerDerniereModification(un.annule, journal, annulation)) << un.quoi;
        EXPECT_EQ(Fichiers(), avant) << un.quoi;
        for (const auto& [fichier, octets] : avant) {
            EXPECT_EQ(LireOctets(ailleurs / fichier), octets) << un.quoi << " " << fichier;
        }
        EXPECT_THAT(journal.journal.Entrees(), IsEmpty()) << un.quoi;
    }
}

// While another program writes the records of the newest entry, the undo says which work it
// is: the action still writing, or an undo of it (on Windows the mark cannot be read then).
TEST_F(Annulation, UneAnnulationPendantUneAutreEcritureDitLaquelle) {
    for (const GenreEcritures genre : {GenreEcritures::Action, GenreEcritures::Annulation}) {
        EntreeJournal entree{"Modifier", 1766370000, dossier.chemin(), {}, {}};
        entree.enregistrements.push_back(
            CopieAvantEcriture("a.krp", avant["a.krp"], avant["b.krp"]));
        const auto fichier = journal.journal.Ajouter(entree);
        ASSERT_TRUE(fichier);
        const auto tenue = journal.journal.Commencer(fichier.valeur(), genre);
        ASSERT_TRUE(tenue);
        FauxDialogues dialogues;
        dialogues.reponsesConfirmer.push_back(true);
        EXPECT_FALSE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
        ASSERT_EQ(dialogues.messages().size(), 1u);
#ifdef _WIN32
        const std::string debut =
            "Erreur: un autre programme écrit encore les enregistrements de cette modification (";
#else
        const std::string debut =
            genre == GenreEcritures::Action
                ? "Erreur: «\u00a0Modifier\u00a0» écrit encore ses enregistrements dans un autre "
                  "programme\u00a0"
                  ": annulez-la une fois finie ("
                : "Erreur: cette annulation est déjà en cours dans un autre programme (";
#endif
        EXPECT_THAT(dialogues.messages()[0], testing::StartsWith(debut));
        EXPECT_EQ(Fichiers(), avant);
        ASSERT_TRUE(journal.journal.Retirer(fichier.valeur()));
    }
}

// Two folders where the action is accepted and yet writes nothing: an empty one, and one whose
// first record cannot be read, which stops the action before it reaches the others.
TEST_F(Annulation, RienAEcrireRienAGarder) {
    DossierTemporaire vide;
    EcrireOctets(dossier / "a.krp", std::vector<std::uint8_t>(10, 1));  // the first, unreadable
    avant = Fichiers();
    for (const std::string& repertoire : {vide.chemin(), dossier.chemin()}) {
        FauxDialogues dialogues;
        dialogues.reponsesConfirmer.push_back(true);
        ModifierTousLesAuteurs("Zoé", repertoire, dialogues, journal);
        // The one question is the action's own: with nothing to write, it does not ask about going
        // on without a copy.
        EXPECT_EQ(dialogues.nombre(Appel::Genre::Confirmer), 1u) << repertoire;
    }
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST_F(Annulation, DeuxActionsPuisDeuxAnnulations) {
    FauxDialogues dialogues;
    dialogues.reponsesSaisir.push_back("Zoé");
    dialogues.reponsesConfirmer.push_back(true);
    dialogues.pressePapier = "40 Haut ";
    ASSERT_TRUE(RenommerAuteur(dossier / "a.krp", dialogues, journal));
    const auto renomme = Fichiers();
    ASSERT_TRUE(CollerMouvements(dossier / "a.krp", dialogues, journal));

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true};
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_EQ(Fichiers(), renomme);
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_FALSE(Annuler(annulation));  // nothing left: no question
    EXPECT_THAT(Questions(annulation),
                ElementsAre("Annuler «\u00a0Coller les mouvements\u00a0» sur 1 enregistrement de " +
                                dossier.chemin() + "\u202f?",
                            "Annuler «\u00a0Renommer l'auteur\u00a0» sur 1 enregistrement de " +
                                dossier.chemin() + "\u202f?"));
}

TEST_F(Annulation, RefuserLaQuestionNeChangeRien) {
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    const auto apres = Fichiers();
    // With no answer queued, the question is refused.
    FauxDialogues refus;
    EXPECT_FALSE(Annuler(refus));
    EXPECT_EQ(Fichiers(), apres);
    // A refusal leaves the entry in the journal, so the user can still undo later.
    EXPECT_TRUE(PeutAnnuler(dossier.chemin(), journal));
}

TEST_F(Annulation, FichiersChangesDepuisLAction) {
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    // The game rewrites b.krp, c.krp goes.
    const auto jeu = FixtureKRP{"Jeu", "Joueur", 5, {40, 40}}.octets();
    EcrireOctets(dossier / "b.krp", jeu);
    std::filesystem::remove(test::CheminSysteme(dossier / "c.krp"));

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, false, true};  // undo; not b; c anyway
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_THAT(Questions(annulation),
                ElementsAre(testing::_,
                            "Le fichier «\u00a0b.krp\u00a0» a été modifié depuis «\u00a0Modifier"
                            "\u00a0». Le remettre quand même comme avant «\u00a0Modifier\u00a0»"
                            "\u202f? (Annuler\u00a0: il reste tel quel et sa copie est "
                            "abandonnée.)",
                            "Le fichier «\u00a0c.krp\u00a0» n'existe plus. Le recréer tel qu'il "
                            "était avant «\u00a0Modifier\u00a0»\u202f? (Annuler\u00a0: il n'est "
                            "pas recréé et sa copie est abandonnée.)"));
    EXPECT_EQ(annulation.appels[1].titre, kTitre);
    EXPECT_THAT(annulation.messages(), IsEmpty());
    EXPECT_EQ(LireOctets(dossier / "a.krp"), avant["a.krp"]);
    EXPECT_EQ(LireOctets(dossier / "b.krp"), jeu);
    EXPECT_EQ(LireOctets(dossier / "c.krp"), avant["c.krp"]);
    EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
}

TEST_F(Annulation, UnFichierQuiNePeutEtreRemisEstNommeALaFin) {
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    std::filesystem::remove(test::CheminSysteme(dossier / "b.krp"));
    std::filesystem::create_directory(test::CheminSysteme(dossier / "b.krp"));

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true};  // undo; b anyway
    EXPECT_TRUE(Annuler(annulation));
    ASSERT_EQ(annulation.messages().size(), 1u);
    EXPECT_THAT(annulation.messages()[0],
                testing::StartsWith(
                    "Erreur: ces enregistrements n'ont pas pu être remis comme avant\u00a0:\n"));
    EXPECT_THAT(annulation.messages()[0], testing::HasSubstr(dossier / "b.krp"));
    EXPECT_EQ(LireOctets(dossier / "a.krp"), avant["a.krp"]);
    EXPECT_EQ(LireOctets(dossier / "c.krp"), avant["c.krp"]);
    // What failed can be tried again, once the way is clear.
    std::filesystem::remove(test::CheminSysteme(dossier / "b.krp"));
    FauxDialogues encore;
    encore.reponsesConfirmer = {true, true};
    EXPECT_TRUE(Annuler(encore));
    EXPECT_EQ(Questions(encore)[0], "Annuler «\u00a0Modifier\u00a0» sur 1 enregistrement de " +
                                        dossier.chemin() + "\u202f?");
    EXPECT_EQ(Fichiers(), avant);
}

TEST_F(Annulation, UneEntreeAbimeeEstMiseDeCoteEtLAnnulationPasseALaPrecedente) {
    FauxDialogues dialogues;
    dialogues.reponsesSaisir = {"Zoé Hélène Łukasz", "Łukasz"};
    ASSERT_TRUE(RenommerAuteur(dossier / "a.krp", dialogues, journal));
    const auto copie = LireOctets(dossier / "c.krp");
    ASSERT_TRUE(RenommerNiveau(dossier / "c.krp", dialogues, journal));
    // One byte of the newest copy changes on the disk: found by its bytes, as where it stands
    // in the entry depends on the length of the folder's name.
    const auto entrees = journal.journal.Entrees();
    ASSERT_EQ(entrees.size(), 2u);
    auto octets = LireOctets(entrees[1].fichier);
    const auto place = std::search(octets.begin(), octets.end(), copie.begin(), copie.end());
    ASSERT_NE(place, octets.end());
    place[static_cast<std::ptrdiff_t>(copie.size() / 2)] ^= 0x04;
    EcrireOctets(entrees[1].fichier, octets);
    const auto renomme = LireOctets(dossier / "c.krp");

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true};
    EXPECT_TRUE(Annuler(annulation));
    const std::string deCote =
        entrees[1].fichier.substr(0, entrees[1].fichier.size() - 7) + ".illisible";
    ASSERT_EQ(annulation.messages().size(), 1u);
    EXPECT_THAT(annulation.messages()[0],
                testing::StartsWith(
                    "Entrée du journal illisible\u00a0: la copie de l'enregistrement 1 est abîmée\n"
                    "Cette entrée est mise de côté, gardée telle quelle sous " +
                    deCote + "\u202f; l'annulation passe à la modification précédente."));
    EXPECT_EQ(LireOctets(deCote), octets);  // kept for the user, as it was
    // The damaged copy is never written; the older undo goes on.
    EXPECT_EQ(LireOctets(dossier / "c.krp"), renomme);
    EXPECT_EQ(LireOctets(dossier / "a.krp"), avant["a.krp"]);
    EXPECT_THAT(Questions(annulation),
                ElementsAre("Annuler «\u00a0Renommer l'auteur\u00a0» sur 1 enregistrement de " +
                            dossier.chemin() + "\u202f?"));
    EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
}

#ifndef _WIN32
TEST_F(Annulation, UnEnregistrementDevenuLienOuTubeNEstPasEcrit) {
    DossierTemporaire ailleurs;
    const std::string dehors = ailleurs / "dehors.krp";
    const auto secret = FixtureKRP{"Secret", "Root", 1, {38}}.octets();
    EcrireOctets(dehors, secret);
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    ASSERT_TRUE(ModifierTousLesAuteurs("Zoé Hélène Łukasz", dossier.chemin(), dialogues, journal));
    std::filesystem::remove(dossier / "a.krp");
    std::filesystem::create_symlink(dehors, dossier / "a.krp");
    std::filesystem::remove(dossier / "b.krp");
    ASSERT_EQ(::mkfifo((dossier / "b.krp").c_str(), 0600), 0);

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true, true};
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_EQ(Questions(annulation).size(), 1u);  // nothing to say yes to
    EXPECT_EQ(LireOctets(dehors), secret);
    ASSERT_EQ(annulation.messages().size(), 1u);
    EXPECT_EQ(annulation.messages()[0],
              "Erreur: ces enregistrements n'ont pas pu être remis comme avant\u00a0:\n"
              "Lien vers un fichier hors du dossier des enregistrements, non suivi\u00a0: " +
                  dossier / "a.krp" +
                  "\nCe n'est pas un fichier ordinaire (tube, périphérique ou autre)\u00a0: " +
                  dossier / "b.krp");
    EXPECT_EQ(LireOctets(dossier / "c.krp"), avant["c.krp"]);
    // Both stay in the entry, for once the way is clear.
    EXPECT_EQ(journal.journal.Derniere(Dossier(dossier.chemin()))->nombre, 2u);
}
#endif

TEST_F(Annulation, ArreterModifierAMiCheminPuisAnnuler) {
    EcrireOctets(dossier / "d.krp", FixtureKRP{"Quatre", "Dan", 4, {38}}.octets());
    avant = Fichiers();
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    dialogues.arreterSur = "Modification des enregistrements\u00a0: 2 sur 4";
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    EXPECT_EQ(dialogues.progressions.back(), *dialogues.arreterSur);
    EXPECT_EQ(dialogues.finsProgression, 1);
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Modification arrêtée\u00a0: 2 enregistrements sur 4 modifiés."));
    EXPECT_EQ(LireKRP(dossier / "b.krp").valeur().enregistrement.Auteur, "Zoé");
    EXPECT_EQ(LireOctets(dossier / "c.krp"), avant["c.krp"]);
    EXPECT_EQ(LireOctets(dossier / "d.krp"), avant["d.krp"]);

    // Stopping the undo too keeps its entry; the next undo finishes the work.
    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true};
    annulation.arreterSur = "Remise des enregistrements comme avant\u00a0: 1 sur 2";
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_THAT(annulation.progressions,
                ElementsAre("Remise des enregistrements comme avant\u00a0: 0 sur 2",
                            "Remise des enregistrements comme avant\u00a0: 1 sur 2"));
    EXPECT_THAT(annulation.messages(),
                ElementsAre("Annulation arrêtée\u00a0: 1 enregistrement sur 2 remis comme avant. "
                            "«\u00a0Annuler la dernière modification\u00a0» remet les autres."));
    EXPECT_EQ(LireOctets(dossier / "a.krp"), avant["a.krp"]);
    EXPECT_NE(LireOctets(dossier / "b.krp"), avant["b.krp"]);
    annulation.arreterSur.reset();
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_THAT(Questions(annulation),
                testing::Each("Annuler «\u00a0Modifier\u00a0» sur 2 enregistrements de " +
                              dossier.chemin() + "\u202f?"));
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
}

TEST_F(Annulation, ArreterPendantLaCopieNEcritRien) {
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    dialogues.arreterSur = "Copie des enregistrements\u00a0: 1 sur 3";
    EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Modification arrêtée\u00a0: aucun enregistrement modifié."));
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST_F(Annulation, ModifierArreteParUnFichierIllisibleNeGardeQueLesEcrits) {
    EcrireOctets(dossier / "b.krp", std::vector<std::uint8_t>(10, 1));
    avant = Fichiers();
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer.push_back(true);
    EXPECT_FALSE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal));
    EXPECT_THAT(dialogues.messages(),
                ElementsAre("Erreur: " + LireKRP(dossier / "b.krp").description()));
    FauxDialogues annulation;
    annulation.reponsesConfirmer.push_back(true);
    EXPECT_TRUE(Annuler(annulation));
    EXPECT_EQ(Questions(annulation)[0], "Annuler «\u00a0Modifier\u00a0» sur 1 enregistrement de " +
                                            dossier.chemin() + "\u202f?");
    EXPECT_EQ(Fichiers(), avant);
}

// Where the journal cannot be written, the action asks before it writes anything.
struct CasJournalImpossible {
    // Becomes part of the test's name, so it is made of letters alone.
    std::string nom;
    // Given a temporary folder to build on; an empty result means that no place for the journal is
    // known.
    std::function<std::optional<std::string>(const DossierTemporaire& etat)> repertoire;
};
void PrintTo(const CasJournalImpossible& cas, std::ostream* os) { *os << cas.nom; }

class JournalImpossible : public Annulation,
                          public testing::WithParamInterface<CasJournalImpossible> {};

TEST_P(JournalImpossible, DemandeEtAnnulerNEcritRien) {
    DossierTemporaire etat;
    EcrireOctets(etat / "fichier", {1});
    const Journal impossible(GetParam().repertoire(etat));
    for (const bool continuer : {false, true}) {
        FauxDialogues dialogues;
        dialogues.reponsesSaisir = {"Zoé", "Zoé"};
        dialogues.reponsesConfirmer = {continuer, true, continuer};
        dialogues.pressePapier = "3 Haut ";
        EXPECT_EQ(RenommerAuteur(dossier / "a.krp", dialogues, impossible), continuer);
        EXPECT_TRUE(CollerMouvements(dossier / "c.krp", dialogues, impossible));
        dialogues.reponsesConfirmer = {true, continuer};
        EXPECT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, impossible));
        EXPECT_THAT(Questions(dialogues), ElementsAre(QuestionSansCopieAvecCause(), testing::_,
                                                      QuestionSansCopieAvecCause(), testing::_,
                                                      QuestionSansCopieAvecCause()));
        EXPECT_THAT(dialogues.messages(), IsEmpty());
        if (continuer) {
            EXPECT_EQ(LireKRP(dossier / "b.krp").valeur().enregistrement.Auteur, "Zoé");
        } else {
            EXPECT_EQ(Fichiers(), avant);
        }
        EXPECT_FALSE(PeutAnnuler(dossier.chemin(), impossible));
    }
    EXPECT_EQ(LireOctets(etat / "fichier"), std::vector<std::uint8_t>{1});
}

INSTANTIATE_TEST_SUITE_P(Table, JournalImpossible,
                         testing::Values(CasJournalImpossible{"DossierInconnu",
                                                              [](const DossierTemporaire&) {
                                                                  return std::nullopt;
                                                              }},
                                         CasJournalImpossible{"SousUnFichier",
                                                              [](const DossierTemporaire& etat) {
                                                                  return etat / "fichier/etat/";
                                                              }}),
                         [](const auto& cas) { return cas.param.nom; });

#ifndef _WIN32
// A full disk is made with a file size limit, which only POSIX has.
TEST_F(Annulation, DisquePleinPourLeJournal) {
    // Records may grow by a few bytes; a copy of three records cannot be written.
    const int code = test::AvecDisquePlein(200, [&] {
        FauxDialogues dialogues;
        dialogues.reponsesConfirmer = {true, false};
        const bool rafraichir = ModifierTousLesAuteurs("Zoé", dossier.chemin(), dialogues, journal);
        return rafraichir && CauseSansCopie(Questions(dialogues).back()) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}
#endif

// The journal keeps 50 actions. The 51st pushes out the first, whose undo led back to the author
// Anne, so the oldest state still within reach is the one after the first renaming.
TEST_F(Annulation, LaCinquanteEtUniemeActionChasseLaPremiere) {
    FauxDialogues dialogues;
    for (int i = 1; i <= 51; ++i) {
        dialogues.reponsesSaisir.push_back("n" + std::to_string(i));
        ASSERT_TRUE(RenommerAuteur(dossier / "a.krp", dialogues, journal));
    }
    EXPECT_EQ(journal.journal.Entrees().size(), kActionsGardees);
    FauxDialogues annulation;
    int annulees = 0;
    // Each round queues one yes and the condition uses it for one undo. The loop ends at the first
    // undo that finds no entry; its yes stays unused.
    for (annulation.reponsesConfirmer.push_back(true); Annuler(annulation);
         annulation.reponsesConfirmer.push_back(true)) {
        ++annulees;
    }
    EXPECT_EQ(annulees, 50);
    // The 50 undos go from n51 back to n1: the last one takes back the change from n1 to n2.
    EXPECT_EQ(LireKRP(dossier / "a.krp").valeur().enregistrement.Auteur, "n1");
}

}  // namespace
}  // namespace krp
