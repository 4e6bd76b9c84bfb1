#include "actions/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

#include "actions/empreinte.h"
#include "platform/chemins.h"
#include "support/dossier_temporaire.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::EcrireOctets;
using test::JournalTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

std::vector<std::uint8_t> Octets(std::string_view texte) {
    return std::vector<std::uint8_t>(texte.begin(), texte.end());
}

// A record folder that stays while the tests run: the journal resolves it.
const test::DossierTemporaire& Jeux() {
    static const test::DossierTemporaire jeux{std::string(" ") + test::kNomDeJoueur};
    return jeux;
}

// The time tells the entries apart.
EntreeJournal Entree(const std::string& action, std::vector<std::uint8_t> avant = {1, 2},
                     std::int64_t heure = 1766370000) {
    EntreeJournal entree{action, heure, Jeux().chemin(), {}, {}};
    entree.enregistrements.push_back(CopieAvantEcriture("a.krp", std::move(avant), Octets("xy")));
    return entree;
}

// Keeps the order of Entrees, oldest first, which the tests rely on when they look at the front
// and the back.
std::vector<std::int64_t> Heures(const Journal& journal) {
    std::vector<std::int64_t> heures;
    for (const auto& entree : journal.Entrees()) heures.push_back(entree.heure);
    return heures;
}

// Fields as an entry writes them, closed by the print of all of them: well formed, so that
// only the bounds can refuse them.
std::vector<std::uint8_t> Champs(const std::vector<std::string>& champs) {
    std::vector<std::uint8_t> octets;
    const auto ajouter = [&](const std::string& champ) {
        // The length counts bytes and comes before the text, so a field may itself hold colons and
        // line ends: 5 becomes 1:5 and a line end.
        const std::string texte = std::to_string(champ.size()) + ":" + champ + "\n";
        octets.insert(octets.end(), texte.begin(), texte.end());
    };
    for (const auto& champ : champs) ajouter(champ);
    // Sixteen hex digits and the closing zero.
    char empreinte[17];
    // The print covers the fields added so far, so it must be taken before it is appended as the
    // last one.
    std::snprintf(empreinte, sizeof empreinte, "%016llx",
                  static_cast<unsigned long long>(Empreinte(octets)));
    ajouter(empreinte);
    return octets;
}

TEST(Journal, EntreeRelueTelleQuelle) {
    EntreeJournal entree{"Modifier",
                         0,
                         std::string("/d\xE9j\xE0\n:9/", 9) + "Łukasz/",
                         {},
                         IdentiteDossier{UINT64_MAX, 0}};
    std::vector<std::uint8_t> tous(256);
    for (int i = 0; i < 256; ++i) tous[i] = static_cast<std::uint8_t>(i);
    entree.enregistrements.push_back(CopieAvantEcriture("a.krp", tous, Octets("nouveau")));
    entree.enregistrements.push_back(CopieAvantEcriture("Zoé Hélène Łukasz.krp", {}, Octets("b")));
    EXPECT_EQ(DecoderEntree(EncoderEntree(entree)).valeur(), entree);
}

TEST(Journal, FormatDUneEntree) {
    auto entree = Entree("Renommer l'auteur", Octets("AB"));
    entree.dossier = "/jeux/krp/";
    entree.identite = IdentiteDossier{2049, 131073};
    EXPECT_EQ(EncoderEntree(entree),
              Octets("25:explorateur-krp journal 3\n17:Renommer l'auteur\n10:1766370000\n"
                     "10:/jeux/krp/\n4:2049\n6:131073\n1:1\n5:a.krp\n2:AB\n"
                     "16:09086407b5a0edaa\n1:2\n16:08f14f07b58deb1a\n16:a237814f20e4e57f\n"));
    // Written before, without the folder's identity: still read.
    entree.identite.reset();
    const auto ancienne =
        DecoderEntree(Octets("25:explorateur-krp journal 2\n17:Renommer l'auteur\n10:1766370000\n"
                             "10:/jeux/krp/\n1:1\n5:a.krp\n2:AB\n16:09086407b5a0edaa\n1:2\n"
                             "16:08f14f07b58deb1a\n16:ecda3e116524465c\n"));
    EXPECT_EQ(ancienne.valeur(), entree);
}

TEST(Journal, CeQueLActionLaisse) {
    // The write keeps the old bytes beyond its own.
    const auto copie = CopieAvantEcriture("a.krp", Octets("ancien"), Octets("NE"));
    // NE written over ancien leaves NEcien: two new bytes and the four old ones beyond them. NE
    // alone is therefore not what the action left.
    EXPECT_TRUE(LaissePar(copie, Octets("NEcien")));
    EXPECT_FALSE(LaissePar(copie, Octets("NE")));
    EXPECT_FALSE(LaissePar(copie, Octets("ancien")));
    // When the new bytes are longer than the old ones, nothing of the old remains.
    EXPECT_TRUE(
        LaissePar(CopieAvantEcriture("a.krp", Octets("a"), Octets("long")), Octets("long")));
}

TEST(Journal, ChaqueOctetChangeRendLEntreeIllisible) {
    // Any one byte changed anywhere, in a copy or in a field, is seen before any restore.
    auto entree = Entree("Modifier", Octets("copie d'avant"));
    entree.identite = IdentiteDossier{2049, 131073};
    const auto bonne = EncoderEntree(entree);
    ASSERT_TRUE(DecoderEntree(bonne));
    for (std::size_t i = 0; i < bonne.size(); ++i) {
        for (const int masque : {0x01, 0x20, 0x80}) {
            auto abimee = bonne;
            abimee[i] ^= static_cast<std::uint8_t>(masque);
            const auto lue = DecoderEntree(abimee);
            ASSERT_FALSE(lue) << "octet " << i << " ^ " << masque;
            EXPECT_THAT(lue.description(), StartsWith("Entrée du journal illisible\u00a0: "));
        }
    }
}

TEST(Journal, ChampsHorsDeLeursBornesRefuses) {
    const std::string a = "0123456789abcdef";  // any print: the fields fail first
    const auto copie = [&](const std::string& nom) {
        return std::vector<std::string>{nom, "", "cbf29ce484222325", "0", "cbf29ce484222325"};
    };
    const auto entree = [&](const std::string& action, const std::string& heure,
                            const std::string& dossier, const std::string& nombre,
                            const std::vector<std::string>& copies) {
        std::vector<std::string> champs{"explorateur-krp journal 2", action, heure, dossier,
                                        nombre};
        champs.insert(champs.end(), copies.begin(), copies.end());
        return Champs(champs);
    };
    const std::string kDossier = "/jeux/";
    ASSERT_TRUE(DecoderEntree(entree("Modifier", "5", kDossier, "1", copie("a.krp"))));
    struct Cas {
        const char* quoi;
        std::vector<std::uint8_t> octets;
        const char* description;
    };
    const std::vector<Cas> cas{
        {"action inconnue", entree("Supprimer", "5", kDossier, "1", copie("a")),
         "l'action qu'elle nomme est inconnue"},
        {"action sur deux lignes", entree("Modifier\nOK\u202f?", "5", kDossier, "1", copie("a")),
         "l'action qu'elle nomme est inconnue"},
        {"heure négative", entree("Modifier", "-5", kDossier, "1", copie("a")),
         "son heure ne se lit pas"},
        {"dossier vide", entree("Modifier", "5", "", "1", copie("a")),
         "le dossier qu'elle nomme ne se lit pas"},
        {"aucun enregistrement", entree("Modifier", "5", kDossier, "0", {}),
         "son nombre d'enregistrements ne se lit pas"},
        {"un milliard de milliards", entree("Modifier", "5", kDossier, "1000000000000000000", {}),
         "son nombre d'enregistrements ne se lit pas"},
        {"plus que de copies", entree("Modifier", "5", kDossier, "2", copie("a")),
         "la copie de l'enregistrement 2 ne se lit pas"},
        {"nom hors du dossier", entree("Modifier", "5", kDossier, "1", copie("../a.krp")),
         "la copie de l'enregistrement 1 ne se lit pas"},
        {"nom trop long", entree("Modifier", "5", kDossier, "1", copie(std::string(1021, 'n'))),
         "la copie de l'enregistrement 1 ne se lit pas"},
        {"ancienne version",
         Champs({"explorateur-krp journal 1", "Modifier", "5", kDossier, "1", "a", "", "0", a}),
         "son en-tête est inconnu"},
        {"identité du dossier manquante",
         Champs({"explorateur-krp journal 3", "Modifier", "5", kDossier, "1", "a", "", "0", a}),
         "l'identité de son dossier ne se lit pas"},
        {"identité du dossier négative",
         Champs({"explorateur-krp journal 3", "Modifier", "5", kDossier, "-1", "7", "1"}),
         "l'identité de son dossier ne se lit pas"},
    };
    for (const auto& un : cas) {
        const auto lue = DecoderEntree(un.octets);
        ASSERT_FALSE(lue) << un.quoi;
        EXPECT_EQ(lue.description(),
                  std::string("Entrée du journal illisible\u00a0: ") + un.description)
            << un.quoi;
    }
    // The list's summary refuses those whose faults lie before the copies; the undo reads
    // the others whole before it names them.
    JournalTemporaire journal;
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier")));
    for (std::size_t i = 0; i < cas.size(); ++i) {
        EcrireOctets(journal.etat /
                         ("journal/00000000" + std::to_string(10 + i) + "-0000000000000000.entree"),
                     cas[i].octets);
    }
    EXPECT_EQ(journal.journal.Entrees().size(), 1u + 3u);
}

TEST(Journal, DerniereEntreeDuDossier) {
    JournalTemporaire journal;
    const test::DossierTemporaire ailleurs("ailleurs");
    auto autre = Entree("Renommer le niveau");
    autre.dossier = ailleurs.chemin();
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier")));
    ASSERT_TRUE(journal.journal.Ajouter(autre));
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Coller les mouvements")));
    // What is not an entry of ours is left alone.
    EcrireOctets(journal.etat / "journal/0000000099-0000000000000000.entree", {1, 2, 3});
    EcrireOctets(journal.etat / "journal/notes.txt", {1});

    const auto derniere = journal.journal.Derniere(Dossier(Jeux().chemin()));
    ASSERT_TRUE(derniere);
    EXPECT_EQ(derniere->action, "Coller les mouvements");
    EXPECT_EQ(derniere->nombre, 1u);
    // Kept with the folder as the system resolved it.
    const auto lue = journal.journal.Lire(derniere->fichier);
    EXPECT_EQ(lue.valeur().enregistrements, Entree("Coller les mouvements").enregistrements);
    EXPECT_EQ(lue.valeur().identite, ResoudreDossier(Jeux().chemin()).valeur().identite);
    EXPECT_TRUE(journal.journal.Retirer(derniere->fichier));
    EXPECT_EQ(journal.journal.Derniere(Dossier(Jeux().chemin()))->action, "Modifier");
    EXPECT_EQ(journal.journal.Derniere(Dossier(ailleurs.chemin()))->action, "Renommer le niveau");
    EXPECT_FALSE(journal.journal.Derniere(Dossier(journal.etat.chemin())));
    EXPECT_EQ(journal.journal.Entrees().size(), 2u);
#ifndef _WIN32
    // Windows keeps no mode bits; its folders are the user's through their access lists.
    EXPECT_EQ(std::filesystem::status(test::CheminSysteme(journal.etat / "journal")).permissions(),
              std::filesystem::perms::owner_all);
#endif
}

TEST(Journal, GardeLesCinquanteDernieresActions) {
    JournalTemporaire journal;
    // The copies are empty, so the limit on size plays no part: the 51st entry pushes out the one
    // with time 1.
    for (int i = 1; i <= 51; ++i) ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier", {}, i)));
    const auto heures = Heures(journal.journal);
    ASSERT_EQ(heures.size(), 50u);
    EXPECT_EQ(heures.front(), 2);
    EXPECT_EQ(heures.back(), 51);
}

TEST(Journal, LesNumerosSeLisentCommeDesNombres) {
    // An entry numbered 9999999999 is followed by 10000000000, one digit wider: the newest is
    // still the last, and the limit counts every width.
    JournalTemporaire journal;
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier", {}, 1)));
    const std::string dossier = journal.etat / "journal/";
    for (int i = 0; i < 54; ++i) {
        const std::string numero = i == 53 ? "9999999999" : std::to_string(1000 + i);
        EcrireOctets(dossier + numero + "-00000000000000" + std::to_string(10 + i) + ".entree",
                     EncoderEntree(Entree("Modifier", {}, 100 + i)));
    }
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Renommer l'auteur", {}, 7)));
    const auto entrees = journal.journal.Entrees();
    ASSERT_EQ(entrees.size(), kActionsGardees);
    EXPECT_EQ(entrees.back().numero, 10000000000u);
    EXPECT_EQ(entrees[entrees.size() - 2].numero, 9999999999u);
    EXPECT_EQ(journal.journal.Derniere(Dossier(Jeux().chemin()))->action, "Renommer l'auteur");
    EXPECT_EQ(entrees.front().heure, 100 + 5);  // the oldest five went, the first one with them
}

TEST(Journal, GardeAuPlus64Mio) {
    JournalTemporaire journal;
    const std::vector<std::uint8_t> gros(25 << 20, 7);
    // Two copies of 25 Mio make 50 and fit; the third would bring them to 75, so the oldest goes.
    for (const int heure : {1, 2, 3})
        ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier", gros, heure)));
    EXPECT_THAT(Heures(journal.journal), ElementsAre(2, 3));

    // One copy larger than the whole journal cannot be kept.
    const auto tropGros =
        journal.journal.Ajouter(Entree("Modifier", std::vector<std::uint8_t>(65 << 20)));
    EXPECT_FALSE(tropGros);
    // The refusal comes without making room first: the two entries kept so far are still there.
    EXPECT_EQ(journal.journal.Entrees().size(), 2u);
}

TEST(Journal, UneEntreeTropGrandeDitQuElleEstDuJournal) {
    JournalTemporaire journal;
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier")));
    const std::string fichier = journal.journal.Entrees().back().fichier;
    auto octets = EncoderEntree(Entree("Modifier"));
    octets.resize((64 << 20) + 1, '\n');
    EcrireOctets(fichier, octets);
    const auto lue = journal.journal.Lire(fichier);
    ASSERT_FALSE(lue);
    EXPECT_EQ(lue.description(),
              "Entrée du journal trop grande (plus de 64 Mio)\u00a0: " + fichier);
}

TEST(Journal, UneEntreeMiseDeCoteEstGardeeSousUnAutreNom) {
    JournalTemporaire journal;
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier")));
    const std::string fichier = journal.journal.Entrees().back().fichier;
    const auto octets = LireOctets(fichier);
    const auto deCote = journal.journal.MettreDeCote(fichier);
    ASSERT_TRUE(deCote);
    // Seven is the length of .entree. The number is kept and the new suffix takes the entry out of
    // the list.
    EXPECT_EQ(deCote.valeur(), fichier.substr(0, fichier.size() - 7) + ".illisible");
    EXPECT_EQ(LireOctets(deCote.valeur()), octets);
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST(Journal, UneMarqueTenueNEstPasInterrompue) {
    JournalTemporaire journal;
    const auto fichier = journal.journal.Ajouter(Entree("Modifier"));
    ASSERT_TRUE(fichier);
    const std::string marque =
        fichier.valeur().substr(0, fichier.valeur().size() - 7) + ".en-cours";
    {
        auto enCours = journal.journal.Commencer(fichier.valeur(), GenreEcritures::Action);
        ASSERT_TRUE(enCours);
        EXPECT_TRUE(std::filesystem::exists(test::CheminSysteme(marque)));
        // Held by a live writer: no one else takes it.
        EXPECT_THAT(journal.journal.Interrompues(), IsEmpty());
        EXPECT_FALSE(journal.journal.Commencer(fichier.valeur(), GenreEcritures::Action));
    }
    EXPECT_FALSE(std::filesystem::exists(test::CheminSysteme(marque)));
    {
        auto enCours = journal.journal.Commencer(fichier.valeur(), GenreEcritures::Action);
        ASSERT_TRUE(enCours);
        enCours.valeur().Laisser();  // as a kill leaves it
    }
    auto interrompues = journal.journal.Interrompues();
    ASSERT_EQ(interrompues.size(), 1u);
    EXPECT_EQ(interrompues[0].fichier, fichier.valeur());
    interrompues.clear();
    EXPECT_FALSE(std::filesystem::exists(test::CheminSysteme(marque)));
}

// A copy that cannot be kept says why: a folder that others may write, the state folder's
// too, a stray entry that takes the last number.
TEST(Journal, UneCopieImpossibleDitPourquoi) {
    struct Cas {
        const char* quoi;
        std::function<std::string(const JournalTemporaire&)> preparer;  // returns the cause
    };
    const std::vector<Cas> cas{
#ifndef _WIN32
        {"journal ouvert au groupe",
         [](const JournalTemporaire& j) {
             test::CreerDossier(j.etat / "journal");
             std::filesystem::permissions(test::CheminSysteme(j.etat / "journal"),
                                          std::filesystem::perms(0770));
             return "D'autres utilisateurs peuvent y écrire\u00a0: " + j.etat / "journal";
         }},
        {"dossier d'état ouvert à tous",
         [](const JournalTemporaire& j) {
             std::filesystem::permissions(test::CheminSysteme(j.etat.chemin()),
                                          std::filesystem::perms(0777));
             return "D'autres utilisateurs peuvent y écrire\u00a0: " +
                    SansSlashFinal(j.etat.chemin());
         }},
#endif
        {"entrée au dernier numéro",
         [](const JournalTemporaire& j) {
             EXPECT_TRUE(j.journal.Ajouter(Entree("Modifier")));
             const std::string dernier =
                 j.etat / test::Natif("journal/999999999999999999-0000000000000000.entree");
             EcrireOctets(dernier, EncoderEntree(Entree("Modifier")));
             return "Le journal ne peut plus numéroter ses entrées\u00a0: " + dernier +
                    " porte le plus grand numéro possible\u202f; retirez ce fichier";
         }},
    };
    for (const Cas& un : cas) {
        JournalTemporaire journal;
        const std::string cause = un.preparer(journal);
        const auto ajoutee = journal.journal.Ajouter(Entree("Modifier"));
        ASSERT_FALSE(ajoutee) << un.quoi;
        EXPECT_EQ(ajoutee.description(), cause) << un.quoi;
    }
}

}  // namespace
}  // namespace krp
