#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "actions/annulation.h"
#include "actions/editions.h"
#include "actions/mouvements.h"
#include "actions/reprise.h"
#include "platform/chemins.h"
#include "platform/nom_temporaire.h"
#include "platform/recherche.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"
#include "support/autre_utilisateur.h"
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;

// What a write killed half-way may leave beside the files named: temporary files of the
// tool's writes, which the next listing or write of the folder removes. Anything else is
// returned.
std::vector<std::string> AutresQue(const DossierTemporaire& dossier,
                                   const std::vector<std::string>& permis) {
    std::vector<std::string> autres;
    for (const auto& nom : dossier.contenu()) {
        if (std::find(permis.begin(), permis.end(), nom) == permis.end() && !EstNomTemporaire(nom))
            autres.push_back(nom);
    }
    return autres;
}

TEST(Interruptions, UnEnregistrementTueEnPleineEcritureEstLAncienOuLeNouveau) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const auto ancien =
        FixtureKRP{"Ancien", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
    const EnregistrementKRP nouveau{"Nouveau", "Bob", 2, std::vector<std::uint8_t>(40000, 40)};
    auto attendu = EncoderKRP(nouveau);
    attendu.insert(attendu.end(), ancien.begin() + static_cast<long>(attendu.size()), ancien.end());

    std::mt19937 hasard(7);
    int anciens = 0, nouveaux = 0;
    const int essais = test::Tours(80);
    for (int essai = 0; essai < essais; ++essai) {
        EcrireOctets(chemin, ancien);
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            (void)EcrireKRP(chemin, nouveau);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(hasard() % 4000));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);

        const auto octets = LireOctets(chemin);
        ASSERT_TRUE(octets == ancien || octets == attendu) << "essai " << essai;
        (octets == ancien ? anciens : nouveaux)++;
        ASSERT_THAT(AutresQue(dossier, {"r.krp"}), testing::IsEmpty());
    }
    // The next listing removes what a kill left behind.
    EXPECT_TRUE(EcrireKRP(chemin, nouveau));
    EXPECT_TRUE(ChercherFichiers(dossier.chemin(), ".krp"));
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
    RecordProperty("anciens", anciens);
    RecordProperty("nouveaux", nouveaux);
    std::printf("[mesure] tué en pleine écriture : %d essais, %d anciens, %d nouveaux, 0 abîmé\n",
                essais, anciens, nouveaux);
}

TEST(Interruptions, TueEnPleineEcritureSurPlace) {
    // A record with a second name is written in place: a kill may then leave a prefix of the
    // new bytes over the old ones, never anything else.
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const auto ancien =
        FixtureKRP{"Ancien", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
    // Both records hold 65535 moves, so their sizes match and there is no tail to account for.
    const EnregistrementKRP nouveau{"Nouveau", "Bob", 2, std::vector<std::uint8_t>(65535, 40)};
    const auto attendu = EncoderKRP(nouveau);
    std::mt19937 hasard(5);
    int anciens = 0, nouveaux = 0, meles = 0;
    const int essais = test::Tours(80);
    for (int essai = 0; essai < essais; ++essai) {
        // link fails if the name exists, so the second name from the last trial is removed first.
        // remove does nothing when there is none.
        std::filesystem::remove(dossier / "autre-nom");
        EcrireOctets(chemin, ancien);
        ASSERT_EQ(::link(chemin.c_str(), (dossier / "autre-nom").c_str()), 0);
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            (void)EcrireKRP(chemin, nouveau);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(hasard() % 1500));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        const auto octets = LireOctets(chemin);
        ASSERT_EQ(octets.size(), ancien.size());
        // Finds how far the new bytes reach; from there on the old ones must stand. If a kill
        // stops the write after 1000 bytes, the moves differ from there (38 against 40), prefixe
        // is 1000, and the rest is compared with the old record. Bytes equal in both records may
        // lengthen the prefix without harm.
        std::size_t prefixe = 0;
        while (prefixe < octets.size() && octets[prefixe] == attendu[prefixe]) ++prefixe;
        ASSERT_TRUE(std::equal(octets.begin() + static_cast<long>(prefixe), octets.end(),
                               ancien.begin() + static_cast<long>(prefixe)))
            << "essai " << essai;
        if (octets == ancien) {
            ++anciens;
        } else if (octets == attendu) {
            ++nouveaux;
        } else {
            ++meles;
        }
    }
    std::printf(
        "[mesure] tué en pleine écriture sur place : %d essais, %d anciens, %d nouveaux, "
        "%d mêlés\n",
        essais, anciens, nouveaux, meles);
}

// Whether a write of the journal's entries is under way.
bool MarquePosee(const std::string& journal) {
    // The child may change this folder during the walk, so errors go to an error_code instead of
    // throwing. An error, or a folder not there yet, counts as no mark.
    std::error_code erreur;
    for (std::filesystem::directory_iterator it(journal, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        if (it->path().extension() == ".en-cours") return true;
    }
    return false;
}

TEST(Interruptions, TueEnPleineEcritureSurPlaceAvecJournal) {
    // The paste over a hard-linked record of 65535 moves writes in place, and so does its
    // undo: a kill may leave either half-written. The journal's mark tells the next start,
    // which mends the record: none stays torn unseen.
    DossierTemporaire dossier;
    test::JournalTemporaire journal;
    const std::string chemin = dossier / (std::string(test::kNomDeJoueur) + ".krp");
    const auto ancien =
        FixtureKRP{"Ancien", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
    // Pastes 65535 moves with a single yes queued. The result is the same on each call, so it can
    // be compared with nouveau.
    const auto coller = [&](const Journal& avec) {
        FauxDialogues dialogues;
        dialogues.reponsesConfirmer.push_back(true);
        dialogues.pressePapier = "65535 Bas ";
        return CollerMouvements(chemin, dialogues, avec);
    };
    const auto preparer = [&] {
        std::filesystem::remove(dossier / "autre-nom");
        EcrireOctets(chemin, ancien);
        ASSERT_EQ(::link(chemin.c_str(), (dossier / "autre-nom").c_str()), 0);
    };
    preparer();
    // A first paste without a journal gives the reference bytes for the finished paste. It has two
    // yes answers queued where coller has one.
    const Journal sansJournal(std::nullopt);
    {
        FauxDialogues continuer;
        continuer.reponsesConfirmer = {true, true};
        continuer.pressePapier = "65535 Bas ";
        ASSERT_TRUE(CollerMouvements(chemin, continuer, sansJournal));
    }
    const auto nouveau = LireOctets(chemin);
    // Were they equal, a torn record could not be told from a whole one.
    ASSERT_NE(nouveau, ancien);

    std::mt19937 hasard(13);
    int anciens = 0, nouveaux = 0, dechires = 0, dechiresNonVus = 0;
    const int essais = test::Tours(80);
    for (int essai = 0; essai < essais; ++essai) {
        preparer();
        // Even trials kill a paste, odd ones kill the undo of a paste already finished. In both,
        // the record moves between ancien and nouveau, so the same checks serve.
        const bool annulation = essai % 2 == 1;
        if (annulation) {
            ASSERT_TRUE(coller(journal));
        }
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            if (annulation) {
                FauxDialogues dialogues;
                dialogues.reponsesConfirmer.push_back(true);
                AnnulerDerniereModification(dossier.chemin(), journal, dialogues);
            } else {
                coller(journal);
            }
            ::_exit(0);
        }
        // Most kills aim at the write itself, which starts once the mark is down.
        if (essai % 4 != 0) {
            // Waits for the mark or for the child's end, in case it finishes first. With WNOHANG,
            // si_pid stays 0 while the child runs; WNOWAIT leaves an ended child to be reaped by
            // the waitpid below.
            siginfo_t fini{};
            while (!MarquePosee(journal.etat / "journal") &&
                   ::waitid(P_PID, static_cast<id_t>(enfant), &fini, WEXITED | WNOHANG | WNOWAIT) ==
                       0 &&
                   fini.si_pid == 0) {
                std::this_thread::yield();
            }
            ::usleep(static_cast<useconds_t>(hasard() % 150));
        } else {
            ::usleep(static_cast<useconds_t>(hasard() % 12000));
        }
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        const auto tue = LireOctets(chemin);
        const bool dechire = tue != ancien && tue != nouveau;
        (tue == ancien ? anciens : tue == nouveau ? nouveaux : dechires)++;

        FauxDialogues demarrage;
        ReprendreEcrituresInterrompues(journal, demarrage);
        const auto repris = LireOctets(chemin);
        if (repris != ancien && repris != nouveau) ++dechiresNonVus;
        // A torn record goes back to its old bytes, even when it was the undo that was killed, and
        // the user is told once. A whole one, old or new, must raise no dialog at all.
        if (dechire) {
            EXPECT_EQ(repris, ancien) << "essai " << essai;
            EXPECT_EQ(demarrage.messages().size(), 1u) << "essai " << essai;
        } else {
            EXPECT_THAT(demarrage.appels, testing::IsEmpty()) << "essai " << essai;
        }
        // Whole or torn, no interrupted entry may remain, or the next start would find it again.
        EXPECT_THAT(journal.journal.Interrompues(), testing::IsEmpty());
    }
    EXPECT_EQ(dechiresNonVus, 0);
    std::printf(
        "[mesure] tué en pleine écriture sur place, avec journal : %d essais, %d anciens, %d "
        "nouveaux, %d déchirés, tous vus et remis au démarrage ; %d déchirés non vus\n",
        essais, anciens, nouveaux, dechires, dechiresNonVus);
}

TEST(Interruptions, UneAnnulationTueeLaisseChaqueFichierAvantOuApres) {
    DossierTemporaire dossier;
    test::JournalTemporaire journal;
    constexpr int kFichiers = 6;
    const auto nom = [](int i) { return "r" + std::to_string(i) + ".krp"; };
    std::vector<std::vector<std::uint8_t>> avant;
    for (int i = 0; i < kFichiers; ++i) {
        auto octets = FixtureKRP{"N", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
        // The tail is filled with the file's index, so the records differ and bytes put back into
        // the wrong one would show.
        octets.insert(octets.end(), 3000, static_cast<std::uint8_t>(i));  // a tail
        avant.push_back(octets);
    }

    std::mt19937 hasard(11);
    int interrompues = 0;
    for (int essai = 0; essai < 40; ++essai) {
        for (int i = 0; i < kFichiers; ++i) EcrireOctets(dossier / nom(i), avant[i]);
        FauxDialogues modifier;
        modifier.reponsesConfirmer.push_back(true);
        ASSERT_TRUE(ModifierTousLesAuteurs("Zoé", dossier.chemin(), modifier, journal));
        // The state after the change is read from disk, not computed, and serves as the second
        // allowed state.
        std::vector<std::vector<std::uint8_t>> apres;
        for (int i = 0; i < kFichiers; ++i) apres.push_back(LireOctets(dossier / nom(i)));

        const pid_t enfant = ::fork();
        if (enfant == 0) {
            FauxDialogues annulation;
            annulation.reponsesConfirmer.push_back(true);
            AnnulerDerniereModification(dossier.chemin(), journal, annulation);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(hasard() % 20000));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);

        // Each file must be whole on its own, but the set may be split: with 2 of 6 put back, the
        // undo counts as interrupted. With 0 or 6 it does not.
        int remis = 0;
        for (int i = 0; i < kFichiers; ++i) {
            const auto octets = LireOctets(dossier / nom(i));
            ASSERT_TRUE(octets == avant[i] || octets == apres[i]) << "essai " << essai << ", " << i;
            remis += octets == avant[i];
        }
        interrompues += remis > 0 && remis < kFichiers;
        // The entry stays until the undo has ended; a new undo finishes the work.
        FauxDialogues fin;
        // This undo must leave the old bytes everywhere, whatever the kill left: files already put
        // back, files still changed, or no entry when the first undo had ended.
        fin.reponsesConfirmer.push_back(true);
        AnnulerDerniereModification(dossier.chemin(), journal, fin);
        for (int i = 0; i < kFichiers; ++i) ASSERT_EQ(LireOctets(dossier / nom(i)), avant[i]);
        EXPECT_THAT(fin.messages(), testing::IsEmpty());
        EXPECT_FALSE(PeutAnnuler(dossier.chemin(), journal));
    }
    RecordProperty("interrompues", interrompues);
}

TEST(Interruptions, UnFichierTemporaireLieAilleursNEstPasEcrit) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    EcrireOctets(dossier / "s.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    const std::vector<std::uint8_t> autre{1, 2, 3};
    EcrireOctets(dossier / "autre", autre);
    // These are the names the two writes would try first for their temporary files. Writing
    // through either would change "autre", which both reach: one as a hard link, the other as a
    // symbolic link. The writes must leave them alone and still succeed.
    const std::string lienDur = NomTemporaire("r.krp", 0);
    const std::string lienSymbolique = NomTemporaire("s.krp", 0);
    ASSERT_EQ(::link((dossier / "autre").c_str(), (dossier / lienDur).c_str()), 0);
    ASSERT_EQ(::symlink("autre", (dossier / lienSymbolique).c_str()), 0);

    EXPECT_TRUE(EcrireKRP(dossier / "r.krp", EnregistrementKRP{"N", "B", 1, {40}}));
    EXPECT_TRUE(EcrireKRP(dossier / "s.krp", EnregistrementKRP{"N", "B", 1, {40}}));
    EXPECT_EQ(LireOctets(dossier / "autre"), autre);
    EXPECT_EQ(LireKRP(dossier / "r.krp").valeur().enregistrement.Auteur, "B");
    EXPECT_EQ(LireKRP(dossier / "s.krp").valeur().enregistrement.Auteur, "B");
    // What is not the tool's own is left where it is.
    EXPECT_THAT(dossier.contenu(), ElementsAre(lienDur, lienSymbolique, "autre", "r.krp", "s.krp"));
}

// Each write of the races is known by what it holds: writer, generation and number, and moves
// whose count and value follow from them, so that a torn or mixed record shows.
struct Cle {
    int ecrivain, generation, numero;
    // Gives the ordering that std::set and std::map need for their keys.
    auto operator<=>(const Cle&) const = default;
};

EnregistrementKRP Ecriture(const Cle& cle) {
    // One writer's records are long, the other's short: a short one over a long one keeps
    // the long one's tail.
    const int taille = (cle.ecrivain == 0 ? 60000 : 100) + cle.numero % 7;
    // Cle{0, 2, 10} gives the name "e0g2", level 10 and 60000 + 10 % 7 = 60003 moves of value 32 +
    // 10 % 9 = 33. The number travels in the 16-bit level, so it must not pass 32767 if CleDe is
    // to read it back.
    return EnregistrementKRP{
        "e" + std::to_string(cle.ecrivain) + "g" + std::to_string(cle.generation), "auteur",
        static_cast<std::int16_t>(cle.numero),
        std::vector<std::uint8_t>(
            static_cast<std::size_t>(taille),
            static_cast<std::uint8_t>(32 + (cle.ecrivain * 7 + cle.numero) % 9))};
}

// The write a record holds, or nothing when it holds none whole.
std::optional<Cle> CleDe(const EnregistrementKRP& lu) {
    Cle cle{};
    if (std::sscanf(lu.NomNiveau.c_str(), "e%dg%d", &cle.ecrivain, &cle.generation) != 2) {
        return std::nullopt;
    }
    cle.numero = lu.Niveau;
    // The name and level say which write this claims to be; building that write again and
    // comparing all of it is what proves it whole.
    if (lu != Ecriture(cle)) return std::nullopt;
    return cle;
}

// A writer's account of its writes, one letter each: 'o' landed, 'e' reported as failed.
std::string JournalDe(const DossierTemporaire& dossier, int ecrivain, int generation) {
    // Lies in the record's own folder, so the tests must allow for these names when they check its
    // contents.
    return dossier / ("journal-" + std::to_string(ecrivain) + "-" + std::to_string(generation));
}

void Ecrire(const std::string& chemin, const Cle& debut, int nombre, const std::string& journal) {
    std::FILE* compte = std::fopen(journal.c_str(), "w");
    for (int numero = 0; numero < nombre; ++numero) {
        const Cle cle{debut.ecrivain, debut.generation, numero};
        std::fputc(EcrireKRP(chemin, Ecriture(cle)) ? 'o' : 'e', compte);
        // Flushed after each letter, so a killed writer's account survives up to its last logged
        // write. A kill between the write and its letter leaves a landed write without one.
        std::fflush(compte);
    }
    std::fclose(compte);
}

// What a reader saw while the writers ran.
struct Lectures {
    long total = 0;
    long abimees = 0;  // a failed read, or a record that is no write whole
    std::set<Cle> vues;
};

// Reads without pause until fini says so, checking it before each read. A failed read counts as
// damage, since the record must stay readable while others write it.
Lectures Lire(const std::string& chemin, const std::function<bool()>& fini) {
    Lectures lectures;
    while (!fini()) {
        const auto lecture = LireKRP(chemin);
        ++lectures.total;
        const auto cle = lecture ? CleDe(lecture.valeur().enregistrement) : std::nullopt;
        if (cle) {
            lectures.vues.insert(*cle);
        } else {
            ++lectures.abimees;
        }
    }
    return lectures;
}

// A reader in a process of its own: the tests fork writers while it reads, and a child forked
// while another thread holds the allocator's lock would wait for it for good.
class LecteurEnProcessus {
  public:
    // dossier_ is built before this body runs, so both processes know the same folder path and can
    // pass files through it. The parent returns at once. The child reads until "fin" appears,
    // saves its counts and leaves without returning to the test.
    explicit LecteurEnProcessus(const std::string& chemin) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        const std::string fin = dossier_ / "fin";
        const Lectures lectures = Lire(chemin, [&] { return Existe(fin); });
        std::ofstream sortie(dossier_ / "lectures");
        // First line: total and damaged; then one line for each Cle, in the form arreter reads.
        sortie << lectures.total << ' ' << lectures.abimees << '\n';
        for (const Cle& cle : lectures.vues) {
            sortie << cle.ecrivain << ' ' << cle.generation << ' ' << cle.numero << '\n';
        }
        sortie.close();
        ::_exit(sortie ? 0 : 1);
    }

    // Creating "fin" ends the child's loop. The result is read only after waitpid, when the child
    // has finished writing it.
    Lectures arreter() {
        EcrireOctets(dossier_ / "fin", {});
        ::waitpid(pid_, nullptr, 0);
        Lectures lectures;
        std::ifstream entree(dossier_ / "lectures");
        entree >> lectures.total >> lectures.abimees;
        for (Cle cle{}; entree >> cle.ecrivain >> cle.generation >> cle.numero;) {
            lectures.vues.insert(cle);
        }
        return lectures;
    }

  private:
    DossierTemporaire dossier_;
    pid_t pid_ = -1;
};

// faussesErreurs counts writes reported as failed that a reader nevertheless saw on disk.
struct Bilan {
    long ecritures = 0, echecs = 0, faussesErreurs = 0;
};

Bilan Verifier(const DossierTemporaire& dossier, const Lectures& lectures, int generations) {
    Bilan bilan;
    std::map<Cle, char> issues;
    for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
        for (int generation = 0; generation < generations; ++generation) {
            const std::string nom = JournalDe(dossier, ecrivain, generation);
            // A writer killed before its first write may have left none.
            const std::string journal = Existe(nom) ? test::LireTexte(nom) : "";
            for (std::size_t numero = 0; numero < journal.size(); ++numero) {
                // A letter's position is the write's number: "ooe" means that writes 0 and 1
                // landed and 2 failed.
                issues[Cle{ecrivain, generation, static_cast<int>(numero)}] = journal[numero];
                ++bilan.ecritures;
                bilan.echecs += journal[numero] == 'e';
            }
        }
    }
    // operator[] gives '\0' for a Cle with no letter, such as the starting record or a write that
    // landed just before its writer was killed. Neither is a false error.
    for (const Cle& vue : lectures.vues) bilan.faussesErreurs += issues[vue] == 'e';
    return bilan;
}

TEST(Concurrence, DeuxProgrammesEcriventLeMemeEnregistrement) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    // The record exists before the race, so the reader has something whole to find from the start.
    // Generation 999 sets it apart from the writers' own, which is 0.
    ASSERT_TRUE(EcrireKRP(chemin, Ecriture(Cle{1, 999, 0})));
    const int nombre = test::Tours(300);
    std::vector<pid_t> enfants;
    for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            Ecrire(chemin, Cle{ecrivain, 0, 0}, nombre, JournalDe(dossier, ecrivain, 0));
            ::_exit(0);
        }
        enfants.push_back(enfant);
    }
    LecteurEnProcessus lecteur(chemin);
    for (const pid_t enfant : enfants) ::waitpid(enfant, nullptr, 0);
    const Lectures lectures = lecteur.arreter();

    const Bilan bilan = Verifier(dossier, lectures, 1);
    // One letter for each write shows that both writers ran to the end; none may fail merely
    // because the other was busy.
    EXPECT_EQ(bilan.ecritures, 2 * nombre);
    EXPECT_EQ(bilan.echecs, 0);
    EXPECT_EQ(lectures.abimees, 0);
    const auto dernier = LireKRP(chemin);
    ASSERT_TRUE(dernier);
    EXPECT_TRUE(CleDe(dernier.valeur().enregistrement));
    EXPECT_THAT(dossier.contenu(), ElementsAre("journal-0-0", "journal-1-0", "r.krp"));
    std::printf("[mesure] deux programmes : %ld écritures, %ld échecs, %ld lectures, %ld abîmées\n",
                bilan.ecritures, bilan.echecs, lectures.total, lectures.abimees);
}

TEST(Concurrence, LeSecondEcrivainAUnDisquePlein) {
    // The second writer's disk fills at every write: each of its writes says so, none shows,
    // and the first writer's records stay whole.
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    ASSERT_TRUE(EcrireKRP(chemin, Ecriture(Cle{1, 999, 0})));
    const int nombre = test::Tours(100);
    LecteurEnProcessus lecteur(chemin);
    std::vector<pid_t> enfants;
    for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            if (ecrivain == 0) {
                // Past the limit, the system sends SIGXFSZ, which by default ends the process.
                // Ignored, it lets the write fail with an error that EcrireKRP can report.
                std::signal(SIGXFSZ, SIG_IGN);
                // Below its records' size, above its journal's.
                const rlimit limite{32768, 32768};
                if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(126);
            }
            Ecrire(chemin, Cle{ecrivain, 0, 0}, nombre, JournalDe(dossier, ecrivain, 0));
            ::_exit(0);
        }
        enfants.push_back(enfant);
    }
    for (const pid_t enfant : enfants) ::waitpid(enfant, nullptr, 0);
    const Lectures lectures = lecteur.arreter();

    const Bilan bilan = Verifier(dossier, lectures, 1);
    EXPECT_EQ(bilan.ecritures, 2 * nombre);
    // The failures number exactly nombre, and the count below finds them all in writer 0's
    // journal, so each of writer 1's writes landed.
    EXPECT_EQ(bilan.echecs, nombre);
    const std::string journal = test::LireTexte(JournalDe(dossier, 0, 0));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), 'e'), nombre);
    EXPECT_EQ(bilan.faussesErreurs, 0);
    EXPECT_EQ(lectures.abimees, 0);
    const auto dernier = LireKRP(chemin);
    ASSERT_TRUE(dernier);
    EXPECT_TRUE(CleDe(dernier.valeur().enregistrement));
    EXPECT_THAT(dossier.contenu(), ElementsAre("journal-0-0", "journal-1-0", "r.krp"));
    std::printf(
        "[mesure] un écrivain au disque plein : %ld écritures, %ld échecs dits, %ld "
        "fausses erreurs, %ld lectures, %ld abîmées\n",
        bilan.ecritures, bilan.echecs, bilan.faussesErreurs, lectures.total, lectures.abimees);
}

TEST(Concurrence, DeuxFilsDUnProgrammeEcriventLeMemeEnregistrement) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    ASSERT_TRUE(EcrireKRP(chemin, Ecriture(Cle{1, 999, 0})));
    const int nombre = test::Tours(200);
    // A lock owned by the process as a whole would not hold two of its threads apart, which the
    // forked tests cannot show. lectures is read only after the reader is joined, so it needs no
    // lock.
    std::atomic<bool> fin = false;
    Lectures lectures;
    std::thread lecteur([&] { lectures = Lire(chemin, [&] { return fin.load(); }); });
    std::vector<std::thread> ecrivains;
    for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
        ecrivains.emplace_back([&, ecrivain] {
            Ecrire(chemin, Cle{ecrivain, 0, 0}, nombre, JournalDe(dossier, ecrivain, 0));
        });
    }
    for (auto& ecrivain : ecrivains) ecrivain.join();
    fin = true;
    lecteur.join();
    const Bilan bilan = Verifier(dossier, lectures, 1);
    EXPECT_EQ(bilan.ecritures, 2 * nombre);
    EXPECT_EQ(bilan.echecs, 0);
    EXPECT_EQ(lectures.abimees, 0);
}

TEST(Concurrence, DeuxModifierSurDesEnregistrementsLiesGardentChaqueOriginal) {
    // Two programs run Modifier at once over the same records, reached by two folders of hard
    // links. Each write checks, under its lock, that the record still holds the bytes its
    // journal kept: every record's first bytes stay in the record or in an entry.
    DossierTemporaire racine;
    test::JournalTemporaire journal;
    const std::string a = racine / "Zoé/";
    const std::string b = racine / "Łukasz/";
    test::CreerDossier(a);
    test::CreerDossier(b);
    const int nombre = test::Tours(150);
    std::vector<std::vector<std::uint8_t>> originaux;
    for (int i = 0; i < nombre; ++i) {
        const std::string nom = "r" + std::to_string(i) + ".krp";
        // Each author is unique, so no two originals are the same and one cannot stand in for
        // another in the set below.
        originaux.push_back(
            FixtureKRP{"N", "Orig" + std::to_string(i), 1, std::vector<std::uint8_t>(300, 38)}
                .octets());
        EcrireOctets(a + nom, originaux.back());
        ASSERT_EQ(::link((a + nom).c_str(), (b + nom).c_str()), 0);
    }
    std::vector<pid_t> enfants;
    for (const auto& [dossier, auteur] : {std::pair(a, "Anne"), std::pair(b, "Bob")}) {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            FauxDialogues dialogues;
            dialogues.reponsesConfirmer.push_back(true);
            ::_exit(ModifierTousLesAuteurs(auteur, dossier, dialogues, journal) ? 0 : 1);
        }
        enfants.push_back(enfant);
    }
    for (const pid_t enfant : enfants) ::waitpid(enfant, nullptr, 0);

    // Collects the bytes kept before each change, over the entries of both programs.
    std::set<std::vector<std::uint8_t>> gardes;
    for (const auto& resume : journal.journal.Entrees()) {
        const auto entree = journal.journal.Lire(resume.fichier);
        ASSERT_TRUE(entree) << entree.description();
        for (const auto& copie : entree.valeur().enregistrements) gardes.insert(copie.avant);
    }
    int perdus = 0;
    for (int i = 0; i < nombre; ++i) {
        const auto octets = LireOctets(a + "r" + std::to_string(i) + ".krp");
        // Lost means both: the record no longer holds its first bytes, and no entry has them. a
        // and b name the same files at the start, and the check goes through a.
        if (octets != originaux[i] && gardes.count(originaux[i]) == 0) ++perdus;
    }
    EXPECT_EQ(perdus, 0);
    std::printf("[mesure] deux Modifier sur %d enregistrements liés : %d originaux perdus\n",
                nombre, perdus);
}

TEST(Concurrence, DeuxProgrammesTuesAuHasard) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    ASSERT_TRUE(EcrireKRP(chemin, Ecriture(Cle{1, 999, 0})));
    const int generations = test::Tours(25);
    std::mt19937 hasard(11);
    LecteurEnProcessus lecteur(chemin);
    for (int generation = 0; generation < generations; ++generation) {
        std::vector<pid_t> enfants;
        for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
            const pid_t enfant = ::fork();
            if (enfant == 0) {
                Ecrire(chemin, Cle{ecrivain, generation, 0}, 1000,
                       JournalDe(dossier, ecrivain, generation));
                ::_exit(0);
            }
            enfants.push_back(enfant);
        }
        ::usleep(static_cast<useconds_t>(2000 + hasard() % 20000));
        ::kill(enfants[hasard() % 2], SIGKILL);
        ::usleep(static_cast<useconds_t>(hasard() % 5000));
        for (const pid_t enfant : enfants) {
            ::kill(enfant, SIGKILL);
            ::waitpid(enfant, nullptr, 0);
        }
        const auto lu = LireKRP(chemin);
        ASSERT_TRUE(lu) << "génération " << generation << " : " << lu.description();
        ASSERT_TRUE(CleDe(lu.valeur().enregistrement)) << "génération " << generation;
        std::vector<std::string> permis{"r.krp"};
        for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
            for (int g = 0; g <= generation; ++g) {
                permis.push_back(NomDuFichier(JournalDe(dossier, ecrivain, g)));
            }
        }
        ASSERT_THAT(AutresQue(dossier, permis), testing::IsEmpty()) << "génération " << generation;
    }
    const Lectures lectures = lecteur.arreter();

    const Bilan bilan = Verifier(dossier, lectures, generations);
    EXPECT_EQ(lectures.abimees, 0);
    EXPECT_EQ(bilan.faussesErreurs, 0);
    // The next write of the folder takes over what the kills left.
    EXPECT_TRUE(EcrireKRP(chemin, Ecriture(Cle{0, generations, 0})));
    NettoyerTemporaires(dossier.chemin());
    for (const auto& nom : dossier.contenu()) EXPECT_FALSE(EstNomTemporaire(nom)) << nom;
    std::printf(
        "[mesure] deux programmes tués au hasard : %d morts, %ld écritures, %ld échecs "
        "dits, %ld fausses erreurs, %ld lectures, %ld abîmées\n",
        2 * generations, bilan.ecritures, bilan.echecs, bilan.faussesErreurs, lectures.total,
        lectures.abimees);
}

// What stands at a name of the folder, as an attacker's swaps move it.
std::string CeQuiEstA(const std::string& chemin) {
    // lstat looks at the name itself, so a link is not mistaken for its target. Links and FIFOs
    // are named before anything is opened: opening a FIFO for reading can wait for a writer
    // without end.
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0) return "rien";
    if (S_ISLNK(infos.st_mode)) return "lien";
    if (S_ISFIFO(infos.st_mode)) return "tube";
    const auto lu = LireKRP(chemin);
    if (lu) return "enregistrement";
    return LireOctets(chemin) == std::vector<std::uint8_t>{1, 2, 3} ? "leurre" : "autre";
}

TEST(Concurrence, UnEnregistrementEchangeAvecDesLeurresEnBoucle) {
    // Another program swaps the record with decoys (a file, a link, a FIFO) as fast as it can
    // while the record is read and written back: each write lands on the record read or on
    // nothing, and every decoy stays whole under one of the names.
    DossierTemporaire dossier;
    const std::string chemin = dossier / "Zoé Hélène Łukasz.krp";
    const std::vector<std::string> leurres{dossier / "leurre", dossier / "lien", dossier / "tube"};
    // Also runs after a failed trial, while the swapping process is stopped, so that the next one
    // starts with a full set again.
    const auto preparer = [&] {
        for (const std::string& nom : dossier.contenu()) std::filesystem::remove(dossier / nom);
        // Long, so that its write leaves the swaps time.
        EcrireOctets(
            chemin, FixtureKRP{"Niveau", "Anne", 1, std::vector<std::uint8_t>(60000, 38)}.octets());
        // The link's target: a write that followed the link would change these two bytes.
        EcrireOctets(dossier / "secret", {9, 9});
        EcrireOctets(leurres[0], {1, 2, 3});
        std::filesystem::create_symlink(dossier / "secret", leurres[1]);
        ASSERT_EQ(::mkfifo(leurres[2].c_str(), 0600), 0);
    };
    preparer();
    const pid_t echangeur = ::fork();
    if (echangeur == 0) {
        // An even number of swaps with each decoy in turn, so that the record keeps coming
        // back to its name.
        for (std::size_t i = 0;; i = (i + 1) % leurres.size()) {
            // RENAME_EXCHANGE swaps the two names in one step, so the record's name is at no time
            // missing. 64 swaps are 32 round trips.
            for (int fois = 0; fois < 64; ++fois) {
                ::renameat2(AT_FDCWD, chemin.c_str(), AT_FDCWD, leurres[i].c_str(),
                            RENAME_EXCHANGE);
            }
        }
    }
    const int essais = test::Tours(200);
    int ecrits = 0, refuses = 0, perdus = 0;
    std::string defaut;
    for (int essai = 0; essai < essais; ++essai) {
        ::kill(echangeur, SIGCONT);
        ::usleep(200);  // the swaps are under way
        const auto lu = LireKRP(chemin);
        if (lu) {
            EnregistrementKRP nouveau = lu.valeur().enregistrement;
            nouveau.Auteur = "Łukasz " + std::to_string(essai);
            // Between read and write the name may have gone to a decoy; the identity lets the
            // write refuse it. Refusals are expected and only counted.
            const auto statut = EcrireKRP(chemin, nouveau, lu.valeur().identite);
            (statut ? ecrits : refuses)++;
        }
        ::kill(echangeur, SIGSTOP);
        // WUNTRACED makes waitpid return once the child has stopped, so the folder holds still
        // while it is inspected.
        int etat = 0;
        ::waitpid(echangeur, &etat, WUNTRACED);
        // The child may stop with a pair swapped, so what stands where does not matter. Only the
        // set must be complete: a decoy overwritten by a record would give "enregistrement" twice
        // and leave a kind missing.
        std::multiset<std::string> trouve;
        for (const std::string& nom : dossier.contenu()) {
            if (nom != "secret") trouve.insert(CeQuiEstA(dossier / nom));
        }
        const std::multiset<std::string> attendu{"enregistrement", "leurre", "lien", "tube"};
        if (trouve != attendu ||
            LireOctets(dossier / "secret") != std::vector<std::uint8_t>{9, 9}) {
            ++perdus;
            defaut = "essai " + std::to_string(essai) + " :";
            for (const std::string& nom : dossier.contenu()) {
                defaut += " " + nom + "=" + CeQuiEstA(dossier / nom);
            }
            preparer();
        }
    }
    ::kill(echangeur, SIGKILL);
    ::waitpid(echangeur, nullptr, 0);
    EXPECT_EQ(perdus, 0) << defaut;
    // Without one write that landed, the trials would have shown nothing.
    EXPECT_GT(ecrits, 0);
    std::printf(
        "[mesure] échangé avec des leurres : %d essais, %d écrits, %d refusés, %d leurres "
        "perdus\n",
        essais, ecrits, refuses, perdus);
}

TEST(Interruptions, LeDossierDisparaitPendantLaSaisie) {
    DossierTemporaire dossier;
    const std::string sous = dossier / "krp/";
    ASSERT_EQ(::mkdir(sous.c_str(), 0755), 0);
    EcrireOctets(sous + "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
    dialogues.reponsesSaisir.push_back("Zoé");
    // Runs while the input box is open, so the folder goes between the user's request and the
    // write.
    dialogues.pendantAppel = [&](const test::Appel& appel) {
        if (appel.genre == test::Appel::Genre::Saisir) std::filesystem::remove_all(sous);
    };
    // True here does not mean that the name was written: the failure reaches the user as the
    // single message below.
    EXPECT_TRUE(RenommerAuteur(sous + "r.krp", dialogues, journal));
    EXPECT_EQ(dialogues.nombre(test::Appel::Genre::Confirmer), 0u);  // nothing to keep
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_THAT(dialogues.messages()[0], HasSubstr("Erreur: Fichier ou dossier introuvable"));
    EXPECT_THAT(dossier.contenu(), testing::IsEmpty());
}

TEST(Interruptions, LEnregistrementDevientUnDossierPendantLaSaisie) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    FauxDialogues dialogues;
    test::JournalTemporaire journal;
    dialogues.reponsesSaisir.push_back("Zoé");
    dialogues.pendantAppel = [&](const test::Appel& appel) {
        // Limits the swap to the input box: run a second time it would throw, since remove refuses
        // a folder that is not empty.
        if (appel.genre != test::Appel::Genre::Saisir) return;
        std::filesystem::remove(dossier / "r.krp");
        std::filesystem::create_directory(dossier / "r.krp");
        EcrireOctets(dossier / "r.krp/dedans", {9});
    };
    EXPECT_TRUE(RenommerAuteur(dossier / "r.krp", dialogues, journal));
    EXPECT_EQ(dialogues.nombre(test::Appel::Genre::Confirmer), 0u);  // nothing to keep
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_THAT(dialogues.messages()[0], HasSubstr("dossier"));
    EXPECT_EQ(LireOctets(dossier / "r.krp/dedans"), std::vector<std::uint8_t>{9});
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(Interruptions, LEnregistrementEstEchangePendantLaSaisie) {
    // Swapped while the rename box is open: for a link to a file the user may not see, a
    // FIFO, another file. Nothing is written, at once, and the message says why.
    struct Cas {
        std::string nom;
        std::string cause;
    };
    for (const Cas& cas : {Cas{"lien", "a changé sur le disque"},
                           Cas{"lien d'un autre", "Lien d'un autre utilisateur"},
                           Cas{"tube", "pas un fichier ordinaire"},
                           Cas{"autre fichier", "a changé sur le disque"}}) {
        if (cas.nom == "lien d'un autre" && !test::EstRoot()) continue;
        DossierTemporaire dossier;
        ASSERT_EQ(::chmod(dossier.chemin().c_str(), 01777), 0);
        const std::string chemin = dossier / "r.krp";
        const std::string secret = dossier / "secret";
        EcrireOctets(chemin, FixtureKRP{"N", "A", 1, {38}}.octets());
        EcrireOctets(secret, {1, 2, 3});
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        FauxDialogues dialogues;
        dialogues.reponsesSaisir.push_back("Zoé");
        dialogues.pendantAppel = [&](const test::Appel& appel) {
            if (appel.genre != test::Appel::Genre::Saisir) return;
            std::filesystem::remove(chemin);
            if (cas.nom == "lien") {
                std::filesystem::create_symlink(secret, chemin);
            } else if (cas.nom == "lien d'un autre") {
                test::CommandeCommeAutreUtilisateur({"ln", "-s", secret, chemin});
            } else if (cas.nom == "tube") {
                ::mkfifo(chemin.c_str(), 0666);
            } else {
                EcrireOctets(chemin, FixtureKRP{"N", "A", 1, {38}}.octets());
            }
        };
        test::JournalTemporaire journal;
        EXPECT_TRUE(RenommerAuteur(chemin, dialogues, journal)) << cas.nom;
        EXPECT_THAT(journal.journal.Entrees(), testing::IsEmpty()) << cas.nom;
        ASSERT_EQ(dialogues.messages().size(), 1u) << cas.nom;
        EXPECT_THAT(dialogues.messages()[0], testing::StartsWith("Erreur: ")) << cas.nom;
        EXPECT_THAT(dialogues.messages()[0], HasSubstr(cas.cause)) << cas.nom;
        EXPECT_EQ(LireOctets(secret), (std::vector<std::uint8_t>{1, 2, 3})) << cas.nom;
        EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp", "secret")) << cas.nom;
        if (cas.nom == "autre fichier") {
            EXPECT_EQ(LireKRP(chemin).valeur().enregistrement.Auteur, "A");
        }
    }
}

}  // namespace
}  // namespace krp
