#include "actions/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>

#include "support/dossier_temporaire.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::EcrireOctets;
using test::JournalTemporaire;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::uint8_t> Octets(std::string_view texte) {
    return std::vector<std::uint8_t>(texte.begin(), texte.end());
}

EntreeJournal Entree(const std::string& action, std::vector<std::uint8_t> avant = {1, 2}) {
    EntreeJournal entree{action, 1766370000, "/jeux/krp/", {}};
    entree.enregistrements.push_back(CopieAvantEcriture("a.krp", std::move(avant), Octets("xy")));
    return entree;
}

TEST(Journal, EntreeRelueTelleQuelle) {
    EntreeJournal entree{"Modifier", -5, std::string("/d\xE9j\xE0\n:9/", 9), {}};
    std::vector<std::uint8_t> tous(256);
    for (int i = 0; i < 256; ++i) tous[i] = static_cast<std::uint8_t>(i);
    entree.enregistrements.push_back(CopieAvantEcriture("a.krp", tous, Octets("nouveau")));
    entree.enregistrements.push_back(CopieAvantEcriture("b\n.krp", {}, Octets("b")));
    EXPECT_EQ(DecoderEntree(EncoderEntree(entree)).valeur(), entree);
}

TEST(Journal, FormatDUneEntree) {
    auto entree = Entree("Renommer l'auteur", Octets("AB"));
    EXPECT_EQ(EncoderEntree(entree),
              Octets("25:explorateur-krp journal 1\n17:Renommer l'auteur\n10:1766370000\n"
                     "10:/jeux/krp/\n1:1\n5:a.krp\n2:AB\n1:2\n16:" +
                     std::string("08f14f07b58deb1a") + "\n"));
}

TEST(Journal, CeQueLActionLaisse) {
    // The write keeps the old bytes beyond its own.
    const auto copie = CopieAvantEcriture("a.krp", Octets("ancien"), Octets("NE"));
    EXPECT_TRUE(LaissePar(copie, Octets("NEcien")));
    EXPECT_FALSE(LaissePar(copie, Octets("NE")));
    EXPECT_FALSE(LaissePar(copie, Octets("ancien")));
    EXPECT_TRUE(
        LaissePar(CopieAvantEcriture("a.krp", Octets("a"), Octets("long")), Octets("long")));
}

TEST(Journal, EntreesAbimeesRefusees) {
    const auto bonne = EncoderEntree(Entree("Modifier"));
    const std::vector<std::uint8_t> coupee(bonne.begin(), bonne.end() - 1);
    auto enTrop = bonne;
    enTrop.push_back('x');
    auto autreSignature = bonne;
    autreSignature[3] = 'X';
    auto longueurFausse = bonne;
    longueurFausse[0] = '9';
    auto nomHorsDuDossier = Entree("Modifier");
    nomHorsDuDossier.enregistrements[0].nom = "../a.krp";
    for (const auto& octets : {coupee, enTrop, autreSignature, longueurFausse,
                               EncoderEntree(nomHorsDuDossier), std::vector<std::uint8_t>{}}) {
        const auto lue = DecoderEntree(octets);
        ASSERT_FALSE(lue);
        EXPECT_THAT(lue.description(), testing::StartsWith("Entrée du journal illisible"));
    }
}

TEST(Journal, DerniereEntreeDuDossier) {
    JournalTemporaire journal;
    auto autre = Entree("Renommer le niveau");
    autre.dossier = "/ailleurs/";
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Modifier")));
    ASSERT_TRUE(journal.journal.Ajouter(autre));
    ASSERT_TRUE(journal.journal.Ajouter(Entree("Coller les mouvements")));
    // What is not an entry of ours is left alone.
    EcrireOctets(journal.etat / "journal/0000000099-0000000000000000.entree", {1, 2, 3});
    EcrireOctets(journal.etat / "journal/notes.txt", {1});

    const auto derniere = journal.journal.Derniere("/jeux/krp/");
    ASSERT_TRUE(derniere);
    EXPECT_EQ(derniere->action, "Coller les mouvements");
    EXPECT_EQ(derniere->nombre, 1u);
    EXPECT_EQ(journal.journal.Lire(derniere->fichier).valeur(), Entree("Coller les mouvements"));
    journal.journal.Retirer(derniere->fichier);
    EXPECT_EQ(journal.journal.Derniere("/jeux/krp/")->action, "Modifier");
    EXPECT_EQ(journal.journal.Derniere("/ailleurs/")->action, "Renommer le niveau");
    EXPECT_FALSE(journal.journal.Derniere("/jeux/"));
    EXPECT_EQ(journal.journal.Entrees().size(), 2u);
#ifndef _WIN32
    // Windows keeps no mode bits; its folders are the user's through their access lists.
    EXPECT_EQ(std::filesystem::status(journal.etat / "journal").permissions(),
              std::filesystem::perms::owner_all);
#endif
}

TEST(Journal, GardeLesCinquanteDernieresActions) {
    JournalTemporaire journal;
    for (int i = 1; i <= 51; ++i) ASSERT_TRUE(journal.journal.Ajouter(Entree(std::to_string(i))));
    const auto entrees = journal.journal.Entrees();
    ASSERT_EQ(entrees.size(), 50u);
    EXPECT_EQ(entrees.front().action, "2");
    EXPECT_EQ(entrees.back().action, "51");
}

TEST(Journal, GardeAuPlus64Mio) {
    JournalTemporaire journal;
    const std::vector<std::uint8_t> gros(25 << 20, 7);
    for (const char* action : {"1", "2", "3"})
        ASSERT_TRUE(journal.journal.Ajouter(Entree(action, gros)));
    std::vector<std::string> actions;
    for (const auto& entree : journal.journal.Entrees()) actions.push_back(entree.action);
    EXPECT_THAT(actions, ElementsAre("2", "3"));

    // One copy larger than the whole journal cannot be kept.
    const auto tropGros = journal.journal.Ajouter(Entree("4", std::vector<std::uint8_t>(65 << 20)));
    EXPECT_FALSE(tropGros);
    EXPECT_EQ(journal.journal.Entrees().size(), 2u);
}

// Undo finds the entry of the folder however the path box spells it, as the system does.
TEST(Journal, DerniereDuDossierCommeLeSystemeLeLit) {
    JournalTemporaire journal;
    EntreeJournal entree = Entree("Modifier");
    entree.dossier = test::Natif("/Jeux/Cinq mille/");
    ASSERT_TRUE(journal.journal.Ajouter(entree));
#ifdef _WIN32
    EXPECT_TRUE(journal.journal.Derniere("\\JEUX\\cinq MILLE\\"));
    EXPECT_TRUE(journal.journal.Derniere("/jeux/cinq mille/"));
#else
    EXPECT_FALSE(journal.journal.Derniere("/jeux/cinq mille/"));
    EXPECT_TRUE(journal.journal.Derniere("/Jeux/Cinq mille/"));
#endif
}

}  // namespace
}  // namespace krp
