#include "platform/fichiers.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <iterator>

#include "platform/fichier_lu.h"
#include "platform/nom_temporaire.h"
#include "platform/recherche.h"
#include "support/autre_utilisateur.h"
#include "support/disque_plein.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Uses lstat, so a link is described itself, not its target. A failure is recorded without
// stopping the test, and the caller then compares against a zeroed struct.
struct stat Infos(const std::string& chemin) {
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0) ADD_FAILURE() << chemin;
    return infos;
}

// The iterator range converts each int to a byte, which spares the callers a cast per value; keep
// the values within 0 to 255, as larger ones would wrap silently.
std::vector<std::uint8_t> Octets(std::initializer_list<int> valeurs) {
    return {valeurs.begin(), valeurs.end()};
}

TEST(RemplacerFichier, GardeLaSuiteEtLesPermissions) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3, 4, 5}));
    // chmod ignores the umask, so the mode to be kept is exactly 0640 whatever the environment.
    ASSERT_EQ(::chmod(chemin.c_str(), 0640), 0);

    // With true, the new bytes cover the start and the old tail stays: 9 9 laid over 1 2 3 4 5
    // gives 9 9 3 4 5.
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({9, 9}), true));
    EXPECT_EQ(LireOctets(chemin), Octets({9, 9, 3, 4, 5}));
    struct stat infos {};
    ASSERT_EQ(::stat(chemin.c_str(), &infos), 0);
    // The mask drops the file type bits that st_mode also carries, leaving permissions, setuid,
    // setgid and sticky.
    EXPECT_EQ(infos.st_mode & 07777, 0640u);

    // With false, nothing of the old content survives, so five bytes become one.
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({7}), false));
    EXPECT_EQ(LireOctets(chemin), Octets({7}));
    // The exact listing also proves that no temporary file stays behind.
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(RemplacerFichier, EcritAuTraversDUnLien) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "cible.krp", Octets({1, 2, 3}));
    // The target is relative, so it has to be resolved from the folder of the link, not from the
    // current directory of the process.
    ASSERT_EQ(::symlink("cible.krp", (dossier / "lien.krp").c_str()), 0);

    ASSERT_TRUE(RemplacerFichier(dossier / "lien.krp", Octets({8}), true));
    EXPECT_EQ(LireOctets(dossier / "cible.krp"), Octets({8, 2, 3}));
    struct stat infos {};
    // stat would follow the link and report an ordinary file; lstat shows whether the link itself
    // survived the write.
    ASSERT_EQ(::lstat((dossier / "lien.krp").c_str(), &infos), 0);
    EXPECT_TRUE(S_ISLNK(infos.st_mode));
}

TEST(RemplacerFichier, EchecsSansRienLaisser) {
    DossierTemporaire dossier;
    ASSERT_EQ(::mkdir((dossier / "dossier.krp").c_str(), 0755), 0);
    struct Cas {
        std::string chemin;
        std::string cause;
    };
    // One path lacks its parent folder, the other names an existing folder. Both must fail with a
    // description that carries the path as the caller gave it.
    for (const Cas& cas :
         {Cas{dossier / "absent/r.krp", "introuvable"}, Cas{dossier / "dossier.krp", "dossier"}}) {
        const auto statut = RemplacerFichier(cas.chemin, Octets({1}), true);
        ASSERT_FALSE(statut) << cas.chemin;
        EXPECT_THAT(statut.description(), HasSubstr(cas.cause));
        EXPECT_THAT(statut.description(), HasSubstr(cas.chemin));
    }
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.krp"));
}

TEST(RemplacerFichier, DisquePleinLaisseLAncienFichier) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const std::vector<std::uint8_t> ancien(1000, 5);
    test::EcrireOctets(chemin, ancien);

    // The limit of 4096 lies between the 1000 old bytes and the 10000 new ones, so the write fails
    // partway. The lambda returns 0 only if the call failed and its description gives the expected
    // cause.
    const int code = test::AvecDisquePlein(4096, [&] {
        const auto statut = RemplacerFichier(chemin, std::vector<std::uint8_t>(10000, 6), true);
        return !statut && statut.description().find("Taille de fichier") != std::string::npos ? 0
                                                                                              : 1;
    });
    EXPECT_EQ(code, 0);
    // The old bytes can only be intact if the new ones were not written over them before the
    // failure.
    EXPECT_EQ(LireOctets(chemin), ancien);
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(RemplacerFichier, SurPlaceQuandUnRemplacementChangeraitCeQuIlFautGarder) {
    // A file with another name, another user's file, a folder the user may not write: the
    // file is written where it is, its inode, names and owner kept.
    if (!test::EstRoot()) GTEST_SKIP() << "needs root to act as another user";
    DossierTemporaire dossier;
    // The second user has to pass through this folder to reach the files in partage and ferme.
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0755), 0);
    test::EcrireOctets(dossier / "lie.krp", Octets({1, 2, 3, 4}));
    // Both names share one inode. Renaming a new file over lie.krp would leave autre-nom.krp with
    // the old bytes.
    ASSERT_EQ(::link((dossier / "lie.krp").c_str(), (dossier / "autre-nom.krp").c_str()), 0);
    test::EcrireOctets(dossier / "a-nobody.krp", Octets({1, 2, 3, 4}));
    ASSERT_EQ(::chown((dossier / "a-nobody.krp").c_str(), test::UidAutre(), test::GidAutre()), 0);
    ASSERT_EQ(::mkdir((dossier / "partage").c_str(), 01777), 0);
    // mkdir applies the umask: with 022, 01777 would become 01755 and nobody could create no file
    // here. chmod sets the full mode.
    ASSERT_EQ(::chmod((dossier / "partage").c_str(), 01777), 0);
    test::EcrireOctets(dossier / "partage/a-root.krp", Octets({1, 2, 3, 4}));
    // The mode lets nobody write the content, while the sticky bit of the folder stops him from
    // renaming over a file of root's. Writing in place is all that is left to him.
    ASSERT_EQ(::chmod((dossier / "partage/a-root.krp").c_str(), 0666), 0);
    // A folder nobody may not write, holding nobody's record.
    ASSERT_EQ(::mkdir((dossier / "ferme").c_str(), 0755), 0);
    // The reverse case: nobody will own the record, but cannot create a temporary file beside it
    // because the folder is root's with mode 0755.
    test::EcrireOctets(dossier / "ferme/r.krp", Octets({1, 2, 3, 4}));
    ASSERT_EQ(::chown((dossier / "ferme/r.krp").c_str(), test::UidAutre(), test::GidAutre()), 0);

    // enNobody selects who makes the call; proprietaire is the owner expected afterwards, which is
    // also the owner before.
    struct Cas {
        std::string chemin;
        bool enNobody;
        uid_t proprietaire;
    };
    for (const Cas& cas : {Cas{dossier / "lie.krp", false, 0},
                           Cas{dossier / "a-nobody.krp", false, test::UidAutre()},
                           Cas{dossier / "partage/a-root.krp", true, 0},
                           Cas{dossier / "ferme/r.krp", true, test::UidAutre()}}) {
        // Taken before the write, as the comparison of inodes is what tells a write in place from
        // a replacement.
        const ino_t avant = Infos(cas.chemin).st_ino;
        const auto ecrire = [&] { return RemplacerFichier(cas.chemin, Octets({9}), true) ? 0 : 1; };
        EXPECT_EQ(cas.enNobody ? test::CommeAutreUtilisateur(ecrire) : ecrire(), 0) << cas.chemin;
        EXPECT_EQ(LireOctets(cas.chemin), Octets({9, 2, 3, 4})) << cas.chemin;
        EXPECT_EQ(Infos(cas.chemin).st_ino, avant) << cas.chemin;
        EXPECT_EQ(Infos(cas.chemin).st_uid, cas.proprietaire) << cas.chemin;
    }
    // The second name shows the new bytes because it still leads to the same inode.
    EXPECT_EQ(LireOctets(dossier / "autre-nom.krp"), Octets({9, 2, 3, 4}));
    EXPECT_THAT(dossier.contenu(),
                ElementsAre("a-nobody.krp", "autre-nom.krp", "ferme", "lie.krp", "partage"));
}

TEST(RemplacerFichier, LeRemplacementGardeLeGroupe) {
    if (!test::EstRoot()) GTEST_SKIP() << "needs root to change a file's group";
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2}));
    // root keeps the file and it has a single name, so only the group differs from what a newly
    // created file would normally get.
    ASSERT_EQ(::chown(chemin.c_str(), 0, test::GidAutre()), 0);
    const ino_t avant = Infos(chemin).st_ino;
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({3}), true));
    // Without this check a write in place would pass too, since it keeps the group by itself. A
    // new inode shows that the group was carried over to another file.
    EXPECT_NE(Infos(chemin).st_ino, avant);
    EXPECT_EQ(Infos(chemin).st_gid, test::GidAutre());
    EXPECT_EQ(LireOctets(chemin), Octets({3, 2}));
}

TEST(RemplacerFichier, UnLienNEstSuiviQueSiLuiEtSonFichierSontALUtilisateur) {
    // Root writes, in a folder anyone may write and in nobody's own folder: only root's own
    // link to root's own file is followed; nobody's link, even in nobody's folder, and root's
    // link to nobody's file are refused with whose they are.
    if (!test::EstRoot()) GTEST_SKIP() << "needs root to act as another user";
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 01777), 0);
    const std::string aRoot = dossier / "à root.krp";
    test::EcrireOctets(aRoot, Octets({1, 2, 3}));
    ASSERT_EQ(::chmod(aRoot.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((dossier / "a-nobody").c_str(), 0755), 0);
    ASSERT_EQ(::chown((dossier / "a-nobody").c_str(), test::UidAutre(), test::GidAutre()), 0);
    const std::string aNobody = dossier / "a-nobody/cible.krp";
    test::EcrireOctets(aNobody, Octets({1, 2, 3}));
    ASSERT_EQ(::chown(aNobody.c_str(), test::UidAutre(), test::GidAutre()), 0);
    struct Cas {
        const char* quoi;
        std::string lien;
        std::string cible;
        bool deNobody;      // the link is nobody's
        const char* refus;  // empty: followed
    };
    for (const Cas& cas : {
             Cas{"lien de nobody vers root", dossier / "piege.krp", aRoot, true,
                 "Lien d'un autre utilisateur, non suivi\u00a0: "},
             Cas{"lien de nobody chez nobody", dossier / "a-nobody/lien.krp", aNobody, true,
                 "Lien d'un autre utilisateur, non suivi\u00a0: "},
             Cas{"lien de root vers nobody", dossier / "vers-nobody.krp", aNobody, false,
                 "Lien vers le fichier d'un autre utilisateur, non suivi\u00a0: "},
             Cas{"lien de root vers root", dossier / "vers-root.krp", aRoot, false, ""},
         }) {
        if (cas.deNobody) {
            ASSERT_EQ(test::CommandeCommeAutreUtilisateur({"ln", "-s", cas.cible, cas.lien}), 0);
        } else {
            ASSERT_EQ(::symlink(cas.cible.c_str(), cas.lien.c_str()), 0);
        }
        const auto statut = RemplacerFichier(cas.lien, Octets({9}), true);
        const auto cible = CibleDUneEcriture(cas.lien);
        if (*cas.refus == '\0') {
            EXPECT_TRUE(statut) << cas.quoi << " : " << statut.description();
            EXPECT_EQ(cible.valeur(), cas.cible) << cas.quoi;
            EXPECT_EQ(LireOctets(cas.cible), Octets({9, 2, 3})) << cas.quoi;
        } else {
            EXPECT_EQ(statut.description(), cas.refus + cas.lien) << cas.quoi;
            EXPECT_EQ(cible.description(), cas.refus + cas.lien) << cas.quoi;
            EXPECT_EQ(LireOctets(cas.cible), Octets({1, 2, 3})) << cas.quoi;
        }
    }
}

TEST(RemplacerFichier, LeFichierLuDoitEtreToujoursLa) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2}));
    auto lu = FichierEnLecture::Ouvrir(chemin);
    ASSERT_TRUE(lu);
    // The identity comes from the file that was opened, so it stands for what was read and not for
    // whatever the path leads to later.
    const IdentiteFichier identite = lu.valeur().identite();
    // This succeeds because the path still leads to the file read. It also puts a new file there,
    // which makes identite stale for chemin itself in the loop below. As lu still holds the old
    // file open, its inode number cannot be reused meanwhile.
    ASSERT_TRUE(RemplacerFichier(chemin, Octets({3}), true, identite));
    EXPECT_EQ(LireOctets(chemin), Octets({3, 2}));

    // Replaced since (by another writer, or swapped for a link or a FIFO): nothing written.
    test::EcrireOctets(dossier / "ailleurs", Octets({7}));
    ASSERT_EQ(::symlink("ailleurs", (dossier / "lien.krp").c_str()), 0);
    // With no process at the other end, a plain blocking open of this FIFO for writing would hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo((dossier / "tube.krp").c_str(), 0644), 0);
    for (const std::string& autre : {chemin, dossier / "lien.krp", dossier / "tube.krp"}) {
        const auto statut = RemplacerFichier(autre, Octets({5}), true, identite);
        ASSERT_FALSE(statut) << autre;
        EXPECT_THAT(statut.description(), HasSubstr(autre));
    }
    // The link was not followed: its target keeps its byte.
    EXPECT_EQ(LireOctets(dossier / "ailleurs"), Octets({7}));
    EXPECT_THAT(dossier.contenu(), ElementsAre("ailleurs", "lien.krp", "r.krp", "tube.krp"));
}

// Makes the system refuse renameat2's exchange in this process, as a file system without it
// does; false where the filter cannot be set.
bool SansEchange() {
#if defined(__x86_64__)
    // Jumps count the instructions to skip. Another architecture is allowed at once, since its
    // call numbers differ; any call but renameat2 skips 3, to the last ALLOW. For renameat2,
    // args[4] holds the flags, and the 32-bit load reads their low half on this little-endian
    // machine. If RENAME_EXCHANGE is set the call returns EINVAL, otherwise 1 is skipped and it
    // goes through. Adding an instruction means recounting the jumps that cross it.
    sock_filter filtre[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_EXCHANGE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog programme{static_cast<unsigned short>(std::size(filtre)), filtre};
    // The order matters: without no_new_privs, an unprivileged process may not install a filter.
    // Both settings last for the life of the process, so call this only in a child.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
#else
    return false;
#endif
}

TEST(RemplacerFichier, SansEchangeLeRemplacementSeFaitCommeAvant) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "Zoé Hélène Łukasz.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3}));
    const ino_t avant = Infos(chemin).st_ino;
    // The child tells its outcome by exit code: 0 replaced, 1 replacement failed, 2 no filter
    // could be set, 3 the exchange was not refused. _exit ends it without going back into the test
    // runner it was copied from.
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        if (!SansEchange()) ::_exit(2);
        // The exchange is refused indeed.
        if (::renameat2(AT_FDCWD, chemin.c_str(), AT_FDCWD, chemin.c_str(), RENAME_EXCHANGE) == 0 ||
            errno != EINVAL) {
            ::_exit(3);
        }
        // The identity is passed as well, so the check on the file read must also hold when no
        // exchange is available.
        auto lu = FichierEnLecture::Ouvrir(chemin);
        ::_exit(lu && RemplacerFichier(chemin, Octets({4}), true, lu.valeur().identite()) ? 0 : 1);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    // Tested before the code is compared with 0, so that a system without the filter skips the
    // test rather than failing it.
    if (WEXITSTATUS(etat) == 2) GTEST_SKIP() << "pas de filtre seccomp ici";
    ASSERT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_EQ(LireOctets(chemin), Octets({4, 2, 3}));
    EXPECT_NE(Infos(chemin).st_ino, avant);  // replaced, not written in place
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz.krp"));
}

TEST(RemplacerFichier, TubesEtPeripheriquesRefusesSansAttendre) {
    DossierTemporaire dossier;
    ASSERT_EQ(::mkfifo((dossier / "tube.krp").c_str(), 0644), 0);
    // Reading /dev/zero never reaches an end, so the device must be recognised by its type, behind
    // the link, before its content is read.
    ASSERT_EQ(::symlink("/dev/zero", (dossier / "zero.ini").c_str()), 0);
    for (const std::string& chemin : {dossier / "tube.krp", dossier / "zero.ini"}) {
        // Opening a FIFO for reading normally waits for a writer, and none will come here.
        const auto lecture = FichierEnLecture::Ouvrir(chemin);
        ASSERT_FALSE(lecture) << chemin;
        EXPECT_THAT(lecture.description(), StartsWith("Ce n'est pas un fichier ordinaire"));
        const auto statut = RemplacerFichier(chemin, Octets({1}), true);
        ASSERT_FALSE(statut) << chemin;
        EXPECT_THAT(statut.description(), StartsWith("Ce n'est pas un fichier ordinaire"));
    }
    EXPECT_THAT(dossier.contenu(), ElementsAre("tube.krp", "zero.ini"));
}

TEST(RemplacerFichier, NomsDe255Octets) {
    DossierTemporaire dossier;
    for (const std::size_t longueur : {245u, 246u, 255u}) {
        // The extension takes 4 bytes of the length: 255 gives 251 letters and ".krp".
        const std::string nom = std::string(longueur - 4, 'n') + ".krp";
        test::EcrireOctets(dossier / nom, Octets({1, 2}));
        ASSERT_TRUE(RemplacerFichier(dossier / nom, Octets({3}), true)) << longueur;
        EXPECT_EQ(LireOctets(dossier / nom), Octets({3, 2}));
        // The last place is tried because its number can be the longest; a long record name must
        // leave room for it.
        EXPECT_LE(NomTemporaire(nom, kPlacesTemporaires - 1).size(), kLongueurNomMaximale);
        // Removed in each round, so the empty listing at the end can only be spoiled by a
        // forgotten temporary file.
        std::filesystem::remove(dossier / nom);
    }
    // Two long names that share their first bytes get temporary names of their own.
    const std::string debut(250, 'n');
    // Both names are 255 bytes long and differ only at byte 251. A temporary name made by cutting
    // the end off would be the same for the two.
    EXPECT_NE(NomTemporaire(debut + "a.krp", 0), NomTemporaire(debut + "b.krp", 0));
    EXPECT_THAT(dossier.contenu(), testing::IsEmpty());
}

TEST(RemplacerFichier, UnFichierTemporairePlanteNEstNiPrisNiTouche) {
    if (!test::EstRoot()) GTEST_SKIP() << "needs root to act as another user";
    DossierTemporaire dossier;
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 01777), 0);
    const std::string racine = dossier / "r.krp";
    const std::string nobody = dossier / "n.krp";
    // The plants are crossed: nobody's sits at the first temporary name of root's record, root's
    // at that of nobody's record.
    const std::string planteParNobody = dossier / NomTemporaire("r.krp", 0);
    const std::string planteParRoot = dossier / NomTemporaire("n.krp", 0);
    test::EcrireOctets(racine, Octets({1, 2}));
    test::EcrireOctets(nobody, Octets({1, 2}));
    ASSERT_EQ(::chown(nobody.c_str(), test::UidAutre(), test::GidAutre()), 0);
    test::EcrireOctets(planteParRoot, Octets({8}));
    // Writable by nobody, so permissions alone would not keep his writer from using this file.
    ASSERT_EQ(::chmod(planteParRoot.c_str(), 0666), 0);

    // nobody plants a file at the first temporary name of root's record and keeps it open.
    int aller[2], retour[2];
    // retour carries the child's "p" once the file is planted; aller carries the parent's "g" once
    // both replacements are done.
    ASSERT_EQ(::pipe(aller), 0);
    ASSERT_EQ(::pipe(retour), 0);
    const pid_t planteur = ::fork();
    if (planteur == 0) {
        ::_exit(test::CommeAutreUtilisateur([&] {
            // O_EXCL makes the call fail if the name exists, so the descriptor surely belongs to a
            // file nobody created himself.
            const int fd = ::open(planteParNobody.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
            // The umask trims the mode given to open; fchmod restores 0666.
            if (fd < 0 || ::fchmod(fd, 0666) != 0) return 1;
            char c = 0;
            if (::write(retour[1], "p", 1) != 1 || ::read(aller[0], &c, 1) != 1) return 1;
            // Whatever he writes now must reach only his own file.
            return ::pwrite(fd, "XXXXXXXX", 8, 0) == 8 ? 0 : 1;
        }));
    }
    char c = 0;
    // Waits for the planted file to exist; replacing earlier would meet a free name and test
    // nothing.
    ASSERT_EQ(::read(retour[0], &c, 1), 1);

    ASSERT_TRUE(RemplacerFichier(racine, Octets({3}), true));
    EXPECT_EQ(test::CommeAutreUtilisateur(
                  [&] { return RemplacerFichier(nobody, Octets({4}), true) ? 0 : 1; }),
              0);
    // Sent only after the replacements. Had root's writer taken over the planted file, these late
    // bytes would show up in r.krp through the descriptor still open.
    ASSERT_EQ(::write(aller[1], "g", 1), 1);
    int etat = 0;
    ASSERT_EQ(::waitpid(planteur, &etat, 0), planteur);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    EXPECT_EQ(LireOctets(racine), Octets({3, 2}));
    EXPECT_EQ(LireOctets(nobody), Octets({4, 2}));
    EXPECT_EQ(Infos(racine).st_uid, 0u);
    EXPECT_EQ(test::LireTexte(planteParNobody), "XXXXXXXX");
    EXPECT_EQ(Infos(planteParNobody).st_uid, test::UidAutre());
    EXPECT_EQ(LireOctets(planteParRoot), Octets({8}));
    EXPECT_THAT(dossier.contenu(), ElementsAre(NomTemporaire("n.krp", 0), NomTemporaire("r.krp", 0),
                                               "n.krp", "r.krp"));
    for (int fd : {aller[0], aller[1], retour[0], retour[1]}) ::close(fd);
}

TEST(RemplacerFichier, LesRestesNonTenusSontRetiresLesAutresGardes) {
    // What killed writers left (named as earlier versions and as this one names them), a file
    // another live writer holds, and hidden files that are no temporary of ours: the next
    // listing, or the cleaning a write of the folder starts with, removes only the first.
    for (const bool parLaListe : {true, false}) {
        DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
        const std::string chemin = dossier / "r.krp";
        test::EcrireOctets(chemin, Octets({1, 2}));
        const std::string ancien = NomTemporaire("r.krp", 0);
        const std::string nouveau = NomTemporaireAuHasard("r.krp");
        const std::string tenu = NomTemporaireAuHasard("r.krp");
        for (const std::string& nom : {ancien, nouveau, tenu, std::string(".r.krp.notes.ecriture"),
                                       std::string(".cachee.krp")}) {
            test::EcrireOctets(dossier / nom, Octets({5}));
        }
        const int descripteur = ::open((dossier / tenu).c_str(), O_RDONLY);
        ASSERT_EQ(::flock(descripteur, LOCK_EX), 0);
        if (parLaListe) {
            ASSERT_TRUE(ChercherFichiers(dossier.chemin(), ".krp"));
        } else {
            NettoyerTemporaires(dossier.chemin());
        }
        std::vector<std::string> attendus{tenu, ".cachee.krp", ".r.krp.notes.ecriture", "r.krp"};
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(dossier.contenu(), attendus) << parLaListe;
        ::close(descripteur);
    }
    // Names drawn at random: two writes of one file never share one.
    EXPECT_NE(NomTemporaireAuHasard("r.krp"), NomTemporaireAuHasard("r.krp"));
    EXPECT_TRUE(EstNomTemporaire(NomTemporaireAuHasard(std::string(300, 'n'))));
    EXPECT_LE(NomTemporaireAuHasard(std::string(300, 'n')).size(), kLongueurNomMaximale);
}

// The write through a record read and locked beforehand locks the record, not its temporary
// file: a record held is a live write, whose temporary file stays.
TEST(RemplacerFichier, UnTemporaireDontLEnregistrementEstTenuReste) {
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    test::EcrireOctets(dossier / "r.krp", Octets({1}));
    const std::string nom = NomTemporaireAuHasard("r.krp");
    test::EcrireOctets(dossier / nom, Octets({2}));
    {
        const int tenu = ::open((dossier / "r.krp").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(tenu, 0);
        ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
        NettoyerTemporaires(dossier.chemin());
        EXPECT_THAT(dossier.contenu(), ElementsAre(nom, "r.krp"));
        ::close(tenu);
    }
    NettoyerTemporaires(dossier.chemin());
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

// Written back through its kept handle, a record keeps its rights, whether the folder gives
// them to a new file at once or they are set after.
TEST(RemplacerFichier, LaReecritureDuFichierLuGardeSesDroits) {
    DossierTemporaire dossier;
    const mode_t masque = ::umask(022);
    const DossierTenu tenu = DossierTenu::Ouvrir(dossier.chemin());
    for (const mode_t mode : {mode_t{0640}, mode_t{0666}, mode_t{0604}}) {
        const std::string chemin = dossier / "r.krp";
        test::EcrireOctets(chemin, Octets({1, 2, 3}));
        ASSERT_EQ(::chmod(chemin.c_str(), mode), 0);
        for (const DossierTenu* par : {&tenu, static_cast<const DossierTenu*>(nullptr)}) {
            auto lu = FichierLu::Lire(chemin, 100);
            ASSERT_TRUE(lu);
            ASSERT_TRUE(lu.valeur().tenu());
            const Statut ecrit = RemplacerLu(lu.valeur(), chemin, Octets({7}), true, 100, {}, par);
            ASSERT_TRUE(ecrit) << ecrit.description();
            EXPECT_EQ(LireOctets(chemin), Octets({7, 2, 3}));
            EXPECT_EQ(Infos(chemin).st_mode & 07777, mode) << std::oct << mode;
            test::EcrireOctets(chemin, Octets({1, 2, 3}));
        }
        EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
    }
    ::umask(masque);
}

TEST(ReecrireFichier, LitSousLeVerrouEtRefuseLesTropGrands) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "c.ini";
    // The function receives the current content, or no value when the file does not exist yet, and
    // returns the content to write.
    const auto ajouter = [](const std::optional<std::string>& ancien) -> Resultat<std::string> {
        return ancien.value_or("") + "x";
    };
    // From no file, the three calls give "x", "xx" and "xxx", so a content exactly at the limit of
    // 3 is accepted.
    ASSERT_TRUE(ReecrireFichier(chemin, 3, ajouter));
    ASSERT_TRUE(ReecrireFichier(chemin, 3, ajouter));
    ASSERT_TRUE(ReecrireFichier(chemin, 3, ajouter));
    EXPECT_EQ(test::LireTexte(chemin), "xxx");
    // Three bytes exceed a limit of 2: the call fails and the file stays as it was.
    const auto statut = ReecrireFichier(chemin, 2, ajouter);
    ASSERT_FALSE(statut);
    EXPECT_THAT(statut.description(), StartsWith("Fichier trop grand"));
    EXPECT_EQ(test::LireTexte(chemin), "xxx");
    EXPECT_THAT(dossier.contenu(), ElementsAre("c.ini"));
}

TEST(Fichiers, LectureParMorceauxJusquALaFin) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "f", Octets({1, 2, 3}));
    auto fichier = FichierEnLecture::Ouvrir(dossier / "f");
    ASSERT_TRUE(fichier);
    EXPECT_EQ(fichier.valeur().Lire(2).valeur(), Octets({1, 2}));
    // Reading resumes where the last call stopped, and asking for more than is left returns the
    // rest: 5 asked, 1 given, no error.
    EXPECT_EQ(fichier.valeur().Lire(5).valeur(), Octets({3}));
    EXPECT_FALSE(FichierEnLecture::Ouvrir(dossier / "absent"));
}

TEST(Fichiers, CreerRepertoiresAvecLesParents) {
    DossierTemporaire dossier;
    ASSERT_TRUE(CreerRepertoires(dossier / "a/b/c"));
    EXPECT_TRUE(Existe(dossier / "a/b/c"));
    // Asking again for folders that exist is a success, so callers need not test first.
    EXPECT_TRUE(CreerRepertoires(dossier / "a/b/c"));
}

}  // namespace
}  // namespace krp
