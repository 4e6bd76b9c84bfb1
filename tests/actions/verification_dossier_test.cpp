#include "actions/verification_dossier.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fichiers.h"
#include "records/acces_krp.h"
#ifndef _WIN32
#include "support/autre_utilisateur.h"
#endif
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using testing::ElementsAre;
using D = DefautKRP;
using Octets = std::vector<std::uint8_t>;

#ifndef _WIN32
// What the body returns, computed with no more rights than an ordinary user: as root, by
// nobody, for whom the permission bits hold.
std::string CommeUtilisateurOrdinaire(const std::function<std::string()>& corps) {
    if (!test::EstRoot()) return corps();
    int tube[2];
    if (::pipe(tube) != 0) return "<pipe>";
    const int code = test::CommeAutreUtilisateur([&] {
        const std::string texte = corps();
        return ::write(tube[1], texte.data(), texte.size()) == static_cast<ssize_t>(texte.size())
                   ? 0
                   : 1;
    });
    ::close(tube[1]);
    std::string texte;
    char tampon[4096];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) {
        texte.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    return code == 0 ? texte : "<enfant\u00a0: " + std::to_string(code) + ">";
}
#else
// Windows has no permission bits that these tests change.
std::string CommeUtilisateurOrdinaire(const std::function<std::string()>& corps) { return corps(); }
#endif

// One line a finding: "file: kind: text".
std::string EnLignes(const VerificationDossier& verification) {
    std::string texte = std::to_string(verification.fichiers) + " fichiers\n";
    for (const auto& p : verification.problemes) {
        // The kind goes in as its enum value, so the right text under the wrong kind still fails.
        texte +=
            p.fichier + ": " + std::to_string(static_cast<int>(p.defaut)) + ": " + p.texte + "\n";
    }
    return texte;
}

// Has to keep the same layout as EnLignes, since the two are compared as whole strings.
std::string Ligne(const std::string& fichier, D defaut, const std::string& texte) {
    return fichier + ": " + std::to_string(static_cast<int>(defaut)) + ": " + texte + "\n";
}

// The file with the given permission bits, on the systems that have them.
void Ecrire(const DossierTemporaire& dossier, const std::string& nom, const Octets& octets,
            int mode = 0666) {
    EcrireOctets(dossier / nom, octets);
#ifndef _WIN32
    // Set after writing, since a file with mode 0 may refuse to open, and by chmod because the
    // umask can trim the bits given at creation. The default 0666 lets the other user write;
    // without it the sound files would gain a NonInscriptible finding.
    ASSERT_EQ(::chmod((dossier / nom).c_str(), static_cast<mode_t>(mode)), 0);
#else
    (void)mode;
#endif
}

TEST(VerificationDossier, TrouveChaqueDefautEnUnPassage) {
    DossierTemporaire dossier;
#ifndef _WIN32
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0755), 0);
#endif
    // Permission bits, which only POSIX has, make two more findings there.
#ifndef _WIN32
    constexpr bool kPermissions = true;
#else
    constexpr bool kPermissions = false;
#endif
    Octets queue = FixtureKRP{"N", "A", 1, {32, 32}}.octets();
    queue.insert(queue.end(), {0, 0, 0});
    Ecrire(dossier, "court.krp", Octets(10, 1));
    Ecrire(dossier, "doublon-a.krp", FixtureKRP{"Un", "A", 1, {39, 39}}.octets());
    Ecrire(dossier, "Doublon-b.krp", FixtureKRP{"Deux", "B", 2, {39, 39}}.octets());
    if (kPermissions) {
        Ecrire(dossier, "illisible.krp", FixtureKRP{"N", "A", 1, {38, 38, 38, 38}}.octets(), 0);
        Ecrire(dossier, "lecture-seule.krp", FixtureKRP{"N", "A", 1, {40, 40, 40}}.octets(), 0444);
    }
    Ecrire(dossier, "octets.krp", FixtureKRP{"N", "A", 1, {38, 0, 84}}.octets());
    // A field full of text is a long name; one holding controls or undefined bytes is not.
    const std::string brouille = "Zo\xE9\x01" + std::string(24, 'x') + "\x9D\x01\x7F";
    Ecrire(dossier, "brouille.krp", FixtureKRP{"N", brouille, 1, {37, 38}}.octets());
    Ecrire(dossier, "plein.krp", FixtureKRP{std::string(31, 'x'), "A", 1, {37}}.octets());
    Ecrire(dossier, "propre.krp", FixtureKRP{"N", "A", 1, {38, 40}}.octets());
    Ecrire(dossier, "queue.krp", queue);
    Ecrire(dossier, "tronque.krp", FixtureKRP{"N", "A", 1, {38, 38}, 5}.octets());
    Ecrire(dossier, "vide.krp", FixtureKRP{"N", "A", 1, {}}.octets());
    // What "Renommer le niveau" writes for a name of more than 31 characters.
    ASSERT_TRUE(EcrireKRP(
        dossier / "zoe.krp",
        EnregistrementKRP{"Zoé Hélène Łukasz et les niveaux de Korvane", "Zoé", 1, {39}}));
#ifndef _WIN32
    ASSERT_EQ(::chmod((dossier / "zoe.krp").c_str(), 0666), 0);
#endif

    const std::string trouve =
        CommeUtilisateurOrdinaire([&] { return EnLignes(VerifierDossier(dossier.chemin())); });
    const std::string permissions =
        kPermissions ? Ligne("illisible.krp", D::Illisible,
                             "Illisible\u00a0: " + CommeUtilisateurOrdinaire([&] {
                                 return LireKRP(dossier / "illisible.krp").description();
                             })) +
                           Ligne("illisible.krp", D::NonInscriptible,
                                 "Ne peut pas être écrit par l'utilisateur") +
                           Ligne("lecture-seule.krp", D::NonInscriptible,
                                 "Ne peut pas être écrit par l'utilisateur")
                     : std::string();
    EXPECT_EQ(
        trouve,
        std::string(kPermissions ? "13" : "11") + " fichiers\n" +
            Ligne("brouille.krp", D::ChampSansNul,
                  "Auteur sans octet nul, avec des octets qui ne sont pas du texte\u00a0: 1, 127, "
                  "157") +
            Ligne("court.krp", D::EnTeteIncomplet,
                  "Plus court que son en-tête\u00a0: 10 octets sur 66") +
            Ligne("doublon-a.krp", D::Doublon, "Mêmes mouvements que Doublon-b.krp") +
            Ligne("Doublon-b.krp", D::Doublon, "Mêmes mouvements que doublon-a.krp") + permissions +
            Ligne("octets.krp", D::OctetsHorsMouvements,
                  "Octets qui ne sont pas des mouvements\u00a0: 0 (1 fois), 84 (1 fois)") +
            Ligne("queue.krp", D::OctetsApresMouvements, "3 octets après le dernier mouvement") +
            Ligne("tronque.krp", D::MouvementsIncomplets,
                  "Plus court que ses mouvements\u00a0: 68 octets sur 71") +
            Ligne("vide.krp", D::SansMouvement, "Aucun mouvement"));
}

TEST(VerificationDossier, PlusieursDoublons) {
    DossierTemporaire dossier;
    for (const char* nom : {"a.krp", "b.krp", "c.krp", "d.krp", "e.krp"}) {
        EcrireOctets(dossier / nom, FixtureKRP{nom, "A", 1, {38, 32}}.octets());
    }
    const auto verification = VerifierDossier(dossier.chemin());
    ASSERT_EQ(verification.problemes.size(), 5u);
    // Each file has four duplicates; three are named and the rest counted, so the last file's text
    // leaves out d.krp.
    EXPECT_EQ(verification.problemes[0].texte,
              "Mêmes mouvements que b.krp, c.krp, d.krp et 1 autre");
    EXPECT_EQ(verification.problemes[4].texte,
              "Mêmes mouvements que a.krp, b.krp, c.krp et 1 autre");
}

// A check keeps a print of each record's moves: records whose prints are alike are compared
// again on their moves, so that a print shared by different moves makes no false group.
TEST(VerificationDossier, UneEmpreintePartageeNeFaitPasDeDoublon) {
    DossierTemporaire dossier;
    const std::vector<std::pair<std::string, Octets>> records = {
        {"Zoé a.krp", {38, 32}}, {"Hélène b.krp", {40}},  {"Łukasz c.krp", {38, 32}},
        {"d.krp", {40}},         {"e.krp", {39, 39, 39}}, {"f.krp", {38, 32}},
        {"g.krp", {38, 0}},      {"h.krp", {38, 0}}};
    for (const auto& [nom, mouvements] : records)
        EcrireOctets(dossier / test::Natif(nom), FixtureKRP{"N", "A", 1, mouvements}.octets());
    const auto constante = [](std::span<const std::uint8_t>) { return EmpreinteMouvements{7, 7}; };
    const auto parLongueur = [](std::span<const std::uint8_t> mouvements) {
        return EmpreinteMouvements{mouvements.size(), 0};
    };
    const VerificationDossier attendue = VerifierDossier(dossier.chemin());
    // A record's group comes after its other problems.
    const std::string octets = "Octets qui ne sont pas des mouvements\u00a0: 0 (1 fois)";
    EXPECT_EQ(EnLignes(attendue),
              "8 fichiers\n" + Ligne("d.krp", D::Doublon, "Mêmes mouvements que Hélène b.krp") +
                  Ligne("f.krp", D::Doublon, "Mêmes mouvements que Zoé a.krp, Łukasz c.krp") +
                  Ligne("g.krp", D::OctetsHorsMouvements, octets) +
                  Ligne("g.krp", D::Doublon, "Mêmes mouvements que h.krp") +
                  Ligne("h.krp", D::OctetsHorsMouvements, octets) +
                  Ligne("h.krp", D::Doublon, "Mêmes mouvements que g.krp") +
                  Ligne("Hélène b.krp", D::Doublon, "Mêmes mouvements que d.krp") +
                  Ligne("Zoé a.krp", D::Doublon, "Mêmes mouvements que f.krp, Łukasz c.krp") +
                  Ligne("Łukasz c.krp", D::Doublon, "Mêmes mouvements que f.krp, Zoé a.krp"));
    for (const auto& empreinte :
         std::vector<std::function<EmpreinteMouvements(std::span<const std::uint8_t>)>>{
             constante, parLongueur}) {
        const VerificationDossier verification = VerifierDossier(dossier.chemin(), empreinte);
        EXPECT_EQ(EnLignes(verification), EnLignes(attendue));
        ASSERT_EQ(verification.problemes.size(), attendue.problemes.size());
        for (std::size_t k = 0; k < attendue.problemes.size(); ++k)
            EXPECT_EQ(verification.problemes[k].memes, attendue.problemes[k].memes);
    }
    // The print itself tells apart moves that differ by one byte, or by their length.
    EXPECT_NE(EmpreinteDesMouvements(Octets{38, 32}), EmpreinteDesMouvements(Octets{38, 33}));
    EXPECT_NE(EmpreinteDesMouvements(Octets(8, 0)), EmpreinteDesMouvements(Octets(9, 0)));
    EXPECT_EQ(EmpreinteDesMouvements(Octets(70, 38)), EmpreinteDesMouvements(Octets(70, 38)));
}

TEST(VerificationDossier, LeBilanDansUneBoite) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "a.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    EcrireOctets(dossier / "b.krp", Octets(3, 0));
    EcrireOctets(dossier / "c.krp", FixtureKRP{"N", "A", 1, {}}.octets());
    const auto avant = test::LireOctets(dossier / "b.krp");
    FauxDialogues dialogues;
    VerifierLeDossier(dossier.chemin(), dialogues);
    ASSERT_EQ(dialogues.bilans.size(), 1u);
    const auto& bilan = dialogues.bilans[0];
    EXPECT_EQ(bilan.resume, "3 enregistrements examinés dans " + dossier.chemin() +
                                "\u00a0: 2 problèmes, dans 2 enregistrements.");
    EXPECT_EQ(bilan.problemes, (std::vector<std::pair<std::string, std::string>>{
                                   {"b.krp", "Plus court que son en-tête\u00a0: 3 octets sur 66"},
                                   {"c.krp", "Aucun mouvement"}}));
    EXPECT_EQ(
        bilan.note,
        "Cette vérification ne lit que les fichiers\u00a0: elle ne peut pas dire si une solution "
        "résout son niveau. Elle n'a rien écrit.");
    EXPECT_EQ(test::LireOctets(dossier / "b.krp"), avant);
    EXPECT_EQ(dialogues.sabliersActifs, 0);
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST(VerificationDossier, UnDossierSainEnUneLigne) {
    DossierTemporaire racine;
    const std::string dossier = racine / test::Natif("Zoé Hélène Łukasz/");
    test::CreerDossier(dossier);
    EcrireOctets(dossier + "a.krp", FixtureKRP{"N", "A", 1, {38}}.octets());
    EcrireOctets(dossier + "b.krp", FixtureKRP{"N", "A", 1, {40}}.octets());
    FauxDialogues dialogues;
    VerifierLeDossier(dossier, dialogues);
    std::string sansSlash = dossier;
    sansSlash.pop_back();
    VerifierLeDossier(sansSlash, dialogues);
    VerifierLeDossier(dossier + "absent", dialogues);
    const std::string vide = dossier + test::Natif("vide Łukasz/");
    test::CreerDossier(vide);
    VerifierLeDossier(vide, dialogues);
    ASSERT_EQ(dialogues.bilans.size(), 4u);
    const BilanDossier sain{"Les 2 enregistrements de " + dossier +
                                " sont en bon état (la vérification ne dit pas si une solution "
                                "résout son niveau).",
                            {},
                            {}};
    EXPECT_EQ(dialogues.bilans[0], sain);
    EXPECT_EQ(dialogues.bilans[1], sain);
    // A folder that is not there is not taken for an empty one.
    EXPECT_EQ(dialogues.bilans[2],
              (BilanDossier{
                  "Le dossier " + dossier + test::Natif("absent/") + " n'existe pas.", {}, {}}));
    EXPECT_EQ(dialogues.bilans[3],
              (BilanDossier{"Aucun enregistrement dans " + vide + ".", {}, {}}));
}

}  // namespace
}  // namespace krp
