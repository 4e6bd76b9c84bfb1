// Another user against the journal: the suite runs as root, and nobody plays the other user
// (or the victim). Elsewhere these tests are skipped.
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

#include "actions/annulation.h"
#include "actions/copie_avant.h"
#include "actions/editions.h"
#include "actions/journal.h"
#include "records/acces_krp.h"
#include "support/autre_utilisateur.h"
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
using testing::IsEmpty;

// The question put when no copy can be kept, which names its cause.
MATCHER(QuestionSansCopieAvecCause, "") {
    const auto cause = CauseSansCopie(arg);
    return cause && !cause->empty();
}

// lchown changes a link itself and not its target. A failed assertion leaves this helper alone;
// the calling test goes on, already marked as failed.
void Chown(const std::string& chemin, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(chemin.c_str(), uid, gid), 0) << chemin;
}

class AttaqueJournal : public testing::Test {
  protected:
    void SetUp() override {
        if (!test::EstRoot()) GTEST_SKIP() << "needs root to act as another user (nobody)";
        // Every folder may be crossed, so that nobody reaches its own.
        ASSERT_EQ(::chmod(racine.chemin().c_str(), 0755), 0);
        etat = racine / (std::string(test::kNomDeJoueur) + " état/");
        records = racine / (std::string(test::kNomDeJoueur) + " records/");
        test::CreerDossier(etat);
        test::CreerDossier(records);
        ASSERT_EQ(::chmod(records.c_str(), 0755), 0);
        EcrireOctets(records + "a.krp", FixtureKRP{"Un", "Anne", 1, {38, 40}}.octets());
        EcrireOctets(records + "notes.txt", {'n', 'o', 't', 'e', 's'});
    }
    // An entry that nobody plants: it would rewrite notes.txt with a script.
    std::vector<std::uint8_t> EntreePiegee() const {
        EntreeJournal entree{"Modifier", 1766370000, records, {}, {}};
        const std::vector<std::uint8_t> script{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'};
        const auto notes = LireOctets(records + "notes.txt");
        entree.enregistrements.push_back(CopieAvantEcriture("notes.txt", script, notes));
        return EncoderEntree(entree);
    }
    DossierTemporaire racine;
    std::string etat;
    std::string records;
};

// A journal folder that is not the victim's alone is neither written nor read: the action
// asks the question of a copy that cannot be kept, and a planted entry is never undone.
struct CasDossier {
    std::string nom;
    // Receives the path where the journal is looked for and a folder that belongs to nobody. It
    // must leave a journal path through which the test can write an entry.
    std::function<void(const std::string& journal, const std::string& autre)> preparer;
};
// GoogleTest finds this by its name and namespace, and shows the case's name in place of the raw
// bytes of the struct.
void PrintTo(const CasDossier& cas, std::ostream* os) { *os << cas.nom; }

class DossierDuJournal : public AttaqueJournal, public testing::WithParamInterface<CasDossier> {};

TEST_P(DossierDuJournal, PasALaVictimeDoncInutilise) {
    const std::string journal = etat + "journal";
    const std::string autre = racine / "à nobody";
    test::CreerDossier(autre);
    Chown(autre, test::UidAutre(), test::GidAutre());
    GetParam().preparer(journal, autre);
    // Planted where the victim's journal would be read from.
    EcrireOctets(journal + "/0000000001-0000000000000000.entree", EntreePiegee());
    const auto notes = LireOctets(records + "notes.txt");
    const Journal victime(etat);
    EXPECT_FALSE(PeutAnnuler(records, victime));
    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true, true};
    EXPECT_FALSE(AnnulerDerniereModification(records, victime, annulation));
    EXPECT_THAT(annulation.appels, IsEmpty());
    EXPECT_EQ(LireOctets(records + "notes.txt"), notes);

    FauxDialogues dialogues;
    dialogues.reponsesSaisir.push_back("Zoé Hélène Łukasz");
    dialogues.reponsesConfirmer.push_back(false);
    EXPECT_FALSE(RenommerAuteur(records + "a.krp", dialogues, victime));
    EXPECT_THAT(dialogues.appels.back().texte, QuestionSansCopieAvecCause());
    // Nothing of the victim's went there.
    std::vector<std::string> noms;
    for (const auto& f : std::filesystem::directory_iterator(journal)) {
        noms.push_back(f.path().filename().string());
    }
    EXPECT_THAT(noms, ElementsAre("0000000001-0000000000000000.entree"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DossierDuJournal,
    testing::Values(CasDossier{"FaitParUnAutre",
                               [](const std::string& journal, const std::string&) {
                                   // The mode is as strict as it can usefully be, which leaves the
                                   // owner as the one thing wrong.
                                   test::CreerDossier(journal);
                                   ::chmod(journal.c_str(), 0700);
                                   ::chown(journal.c_str(), test::UidAutre(), test::GidAutre());
                               }},
                    CasDossier{"LienVersLeDossierDUnAutre",
                               [](const std::string& journal, const std::string& autre) {
                                   // The link is root's own and its target is not, so looking at
                                   // the owner of the link alone would let this case through.
                                   std::filesystem::create_directory_symlink(autre, journal);
                               }},
                    CasDossier{"Laisse0777",
                               [](const std::string& journal, const std::string&) {
                                   // Here the owner is right and the mode is wrong: anyone may add
                                   // an entry.
                                   test::CreerDossier(journal);
                                   ::chmod(journal.c_str(), 0777);
                               }},
                    CasDossier{"OuvertAuGroupe",
                               [](const std::string& journal, const std::string&) {
                                   // Nothing is open to others, but write access for the group is
                                   // already too much.
                                   test::CreerDossier(journal);
                                   ::chmod(journal.c_str(), 0770);
                               }}),
    [](const auto& cas) { return cas.param.nom; });

TEST_F(AttaqueJournal, NobodyVictimeDUnDossierLaisseOuvertParRoot) {
    // The victim is nobody; root made its journal folder and left it open to all.
    Chown(etat, test::UidAutre(), test::GidAutre());
    Chown(records, test::UidAutre(), test::GidAutre());
    Chown(records + "a.krp", test::UidAutre(), test::GidAutre());
    Chown(records + "notes.txt", test::UidAutre(), test::GidAutre());
    test::CreerDossier(etat + "journal");
    ASSERT_EQ(::chmod((etat + "journal").c_str(), 0777), 0);
    EcrireOctets(etat + "journal/0000000001-0000000000000000.entree", EntreePiegee());
    const auto notes = LireOctets(records + "notes.txt");
    const int code = test::CommeAutreUtilisateur([&] {
        const Journal victime(etat);
        FauxDialogues annulation;
        annulation.reponsesConfirmer = {true, true, true};
        if (PeutAnnuler(records, victime) ||
            AnnulerDerniereModification(records, victime, annulation)) {
            return 1;
        }
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("Hélène");
        dialogues.reponsesConfirmer.push_back(true);  // goes on without a copy
        if (!RenommerAuteur(records + "a.krp", dialogues, victime)) return 2;
        return CauseSansCopie(dialogues.appels.back().texte) ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LireOctets(records + "notes.txt"), notes);
    EXPECT_EQ(LireKRP(records + "a.krp").valeur().enregistrement.Auteur, "Hélène");
}

TEST_F(AttaqueJournal, EntreesQuiNeSontPasALaVictimeIgnoreesEtGardees) {
    // In the victim's own folder: an entry of nobody's (planted before the folder was
    // closed), a link to an entry, an entry with a second name.
    const Journal victime(etat);
    ASSERT_TRUE(victime.Ajouter(
        EntreeJournal{"Modifier",
                      1,
                      records,
                      {CopieAvantEcriture("a.krp", {1}, std::vector<std::uint8_t>{2})},
                      {}}));
    const std::string journal = etat + "journal/";
    const auto piege = EntreePiegee();
    EcrireOctets(journal + "0000000100-0000000000000000.entree", piege);
    Chown(journal + "0000000100-0000000000000000.entree", test::UidAutre(), test::GidAutre());
    EcrireOctets(racine / "ailleurs.entree", piege);
    std::filesystem::create_symlink(racine / "ailleurs.entree",
                                    journal + "0000000101-0000000000000000.entree");
    EcrireOctets(journal + "0000000102-0000000000000000.entree", piege);
    ASSERT_EQ(::link((journal + "0000000102-0000000000000000.entree").c_str(),
                     (racine / "second-nom").c_str()),
              0);
    EXPECT_EQ(victime.Entrees().size(), 1u);
    EXPECT_EQ(victime.Derniere(Dossier(records))->heure, 1);
    for (const char* nom :
         {"0000000100-0000000000000000.entree", "0000000101-0000000000000000.entree",
          "0000000102-0000000000000000.entree"}) {
        EXPECT_FALSE(victime.Lire(journal + nom)) << nom;
        EXPECT_FALSE(victime.Retirer(journal + nom)) << nom;
    }
    // The limits never remove them either.
    for (int i = 0; i < 52; ++i) {
        ASSERT_TRUE(victime.Ajouter(
            EntreeJournal{"Modifier",
                          2 + i,
                          records,
                          {CopieAvantEcriture("a.krp", {1}, std::vector<std::uint8_t>{2})},
                          {}}));
    }
    EXPECT_EQ(victime.Entrees().size(), kActionsGardees);
    for (const char* nom :
         {"0000000100-0000000000000000.entree", "0000000101-0000000000000000.entree",
          "0000000102-0000000000000000.entree"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(journal + nom) ||
                    std::filesystem::exists(journal + nom))
            << nom;
    }
    EXPECT_EQ(LireOctets(racine / "ailleurs.entree"), piege);
}

// One rule for a link in a record's place, for the write and its undo: root's own link to a
// record of the folder is written through and undone through; nobody's link in nobody's
// folder, and root's link to nobody's file, are refused with whose they are, and nothing is
// kept or written. As nobody, in root's folder, root's link to nobody's own file is refused.
TEST_F(AttaqueJournal, UneSeuleRegleDesLiensPourEcrireEtAnnuler) {
    const auto octets = FixtureKRP{"Un", "Anne", 1, {38, 40}}.octets();
    struct Cas {
        const char* quoi;
        uid_t lien;   // whose link
        uid_t cible;  // whose file it leads to
        bool ecrit;
        const char* refus;
    };
    for (const Cas& cas : {Cas{"à root vers root", 0, 0, true, ""},
                           Cas{"à nobody chez nobody", test::UidAutre(), 0, false,
                               "Lien d'un autre utilisateur, non suivi\u00a0: "},
                           Cas{"à root vers nobody", 0, test::UidAutre(), false,
                               "Lien vers le fichier d'un autre utilisateur, non suivi\u00a0: "}}) {
        Chown(records, cas.lien == 0 ? 0 : test::UidAutre(), 0);
        const std::string cible = records + "cible.krp";
        const std::string lien = records + "lien.krp";
        EcrireOctets(cible, octets);
        Chown(cible, cas.cible, 0);
        std::filesystem::remove(lien);
        if (cas.lien == 0) {
            ASSERT_EQ(::symlink("cible.krp", lien.c_str()), 0);
        } else {
            ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"ln", "-s", "cible.krp", lien}), 0);
        }
        const Journal journal(etat);
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("Zoé Hélène Łukasz");
        ASSERT_TRUE(RenommerAuteur(lien, dialogues, journal)) << cas.quoi;
        if (!cas.ecrit) {
            EXPECT_THAT(dialogues.messages(),
                        ElementsAre(std::string("Erreur: ") + cas.refus + lien))
                << cas.quoi;
            EXPECT_EQ(LireOctets(cible), octets) << cas.quoi;
            EXPECT_FALSE(PeutAnnuler(records, journal)) << cas.quoi;
            continue;
        }
        EXPECT_THAT(dialogues.messages(), IsEmpty()) << cas.quoi;
        EXPECT_NE(LireOctets(cible), octets) << cas.quoi;
        FauxDialogues annulation;
        annulation.reponsesConfirmer = {true};
        EXPECT_TRUE(AnnulerDerniereModification(records, journal, annulation)) << cas.quoi;
        EXPECT_THAT(annulation.messages(), IsEmpty()) << cas.quoi;
        EXPECT_EQ(LireOctets(cible), octets) << cas.quoi;
        EXPECT_TRUE(std::filesystem::is_symlink(lien)) << cas.quoi;
    }
    // Nobody at work in root's folder, where root put a link to nobody's own file.
    Chown(records, 0, 0);
    const std::string prive = racine / "privé de nobody.krp";
    EcrireOctets(prive, octets);
    Chown(prive, test::UidAutre(), test::GidAutre());
    std::filesystem::remove(records + "lien.krp");
    ASSERT_EQ(::symlink(prive.c_str(), (records + "lien.krp").c_str()), 0);
    ASSERT_EQ(::chmod(records.c_str(), 0777), 0);
    EXPECT_EQ(test::CommeAutreUtilisateur([&] {
                  FauxDialogues dialogues;
                  dialogues.reponsesSaisir.push_back("Zoé");
                  dialogues.reponsesConfirmer = {true};  // no journal of nobody's: go on
                  (void)RenommerAuteur(records + "lien.krp", dialogues, Journal(std::nullopt));
                  return dialogues.messages() ==
                                 std::vector<std::string>{
                                     "Erreur: Lien d'un autre utilisateur, non suivi\u00a0: " +
                                     records + "lien.krp"}
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(LireOctets(prive), octets);
}

TEST_F(AttaqueJournal, UnLienPoseParLeProprietaireDuDossierNEstPasSuiviParLAnnulation) {
    // In nobody's folder, root renames a.krp; nobody puts in its place a link to a file of
    // root's outside the folder, or a FIFO; root's undo, answering yes to all, writes neither.
    Chown(records, test::UidAutre(), test::GidAutre());
    const std::string secret = racine / "secret-de-root.krp";
    const auto octetsSecret = FixtureKRP{"Secret", "Root", 9, {40}}.octets();
    EcrireOctets(secret, octetsSecret);
    ASSERT_EQ(::chmod(secret.c_str(), 0644), 0);
    const Journal journal(etat);
    FauxDialogues dialogues;
    dialogues.reponsesSaisir.push_back("Zoé Hélène Łukasz");
    ASSERT_TRUE(RenommerAuteur(records + "a.krp", dialogues, journal));
    ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"rm", records + "a.krp"}), 0);
    ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"ln", "-s", secret, records + "a.krp"}), 0);

    FauxDialogues annulation;
    annulation.reponsesConfirmer = {true, true, true};
    EXPECT_TRUE(AnnulerDerniereModification(records, journal, annulation));
    EXPECT_EQ(LireOctets(secret), octetsSecret);
    EXPECT_THAT(
        annulation.messages(),
        ElementsAre("Erreur: ces enregistrements n'ont pas pu être remis comme avant\u00a0:\n"
                    "Lien d'un autre utilisateur, non suivi\u00a0: " +
                    records + "a.krp"));

    ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"rm", records + "a.krp"}), 0);
    ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"mkfifo", records + "a.krp"}), 0);
    FauxDialogues encore;
    encore.reponsesConfirmer = {true, true, true};
    EXPECT_TRUE(AnnulerDerniereModification(records, journal, encore));
    EXPECT_THAT(
        encore.messages(),
        ElementsAre("Erreur: ces enregistrements n'ont pas pu être remis comme avant\u00a0:\n"
                    "Ce n'est pas un fichier ordinaire (tube, périphérique ou autre)\u00a0: " +
                    records + "a.krp"));
}

TEST_F(AttaqueJournal, UnJournalEnLectureSeuleLeDit) {
    // nobody's journal, which nobody may no longer write: the undo is done, says that its
    // entry stays, and offers nothing else than the same undo.
    for (const auto& chemin : {etat, records, records + "a.krp", records + "notes.txt"}) {
        Chown(chemin, test::UidAutre(), test::GidAutre());
    }
    const auto avant = LireOctets(records + "a.krp");
    const int code = test::CommeAutreUtilisateur([&] {
        const Journal journal(etat);
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("Hélène");
        if (!RenommerAuteur(records + "a.krp", dialogues, journal)) return 1;
        if (::chmod((etat + "journal").c_str(), 0500) != 0) return 2;
        FauxDialogues annulation;
        annulation.reponsesConfirmer = {true};
        if (!AnnulerDerniereModification(records, journal, annulation)) return 3;
        if (annulation.messages().size() != 1 ||
            annulation.messages()[0] !=
                "Erreur: l'annulation est faite, mais son entrée n'a pas pu être retirée du "
                "journal (Accès refusé\u00a0: " +
                    journal.Entrees().at(0).fichier + ")\u00a0: elle reste proposée.") {
            return 4;
        }
        // Offered again, it changes nothing and asks nothing more than its question.
        FauxDialogues encore;
        encore.reponsesConfirmer = {true, true};
        if (!AnnulerDerniereModification(records, journal, encore)) return 5;
        return encore.nombre(test::Appel::Genre::Confirmer) == 1 ? 0 : 6;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LireOctets(records + "a.krp"), avant);
}

TEST_F(AttaqueJournal, UneEcritureRefuseeNeLaissePasDEntree) {
    // nobody may read root's a.krp, not write it: its rename is refused and offers no undo;
    // Modifier over it and two records of nobody's keeps the copies of those two alone.
    for (const auto& chemin : {etat, records}) Chown(chemin, test::UidAutre(), test::GidAutre());
    for (const char* nom : {"b.krp", "c.krp"}) {
        EcrireOctets(records + nom, FixtureKRP{"Deux", "Bob", 2, {40}}.octets());
        Chown(records + nom, test::UidAutre(), test::GidAutre());
    }
    const auto a = LireOctets(records + "a.krp");
    const auto b = LireOctets(records + "b.krp");
    const int code = test::CommeAutreUtilisateur([&] {
        const Journal journal(etat);
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("Hélène");
        if (!RenommerAuteur(records + "a.krp", dialogues, journal)) return 1;
        if (dialogues.messages() !=
            std::vector<std::string>{"Erreur: Accès refusé\u00a0: " + records + "a.krp"}) {
            return 2;
        }
        if (PeutAnnuler(records, journal)) return 3;
        FauxDialogues modifier;
        modifier.reponsesConfirmer.push_back(true);
        if (!ModifierTousLesAuteurs("Hélène", records, modifier, journal)) return 4;
        if (modifier.messages().size() != 1) return 5;
        FauxDialogues annulation;
        annulation.reponsesConfirmer.push_back(true);
        if (!AnnulerDerniereModification(records, journal, annulation)) return 6;
        if (annulation.appels.empty() ||
            annulation.appels[0].texte !=
                "Annuler «\u00a0Modifier\u00a0» sur 2 enregistrements de " + records + "\u202f?") {
            return 7;
        }
        return annulation.messages().empty() && !PeutAnnuler(records, journal) ? 0 : 8;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LireOctets(records + "a.krp"), a);
    EXPECT_EQ(LireOctets(records + "b.krp"), b);
}

}  // namespace
}  // namespace krp
