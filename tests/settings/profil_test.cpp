/*
 * Checks the two functions that work on a profile's text in memory: ValeurDuProfil finds a value
 * and ProfilAvecValeur returns the text with one value changed. No file is involved, so the rows
 * can hold arbitrary bytes and compare results exactly. The two are also tested against each
 * other: whatever the writer accepts, the reader must give back. Bytes outside the changed line
 * are to survive, including line ends, comments and a leading UTF-8 mark.
 */
#include "settings/profil.h"

#include <gtest/gtest.h>

namespace krp {
namespace {

struct CasLecture {
    std::string nom;
    std::string contenu;
    // No value means that the key was not found, which differs from an empty value: "path=" gives
    // "".
    std::optional<std::string> valeur;
    friend void PrintTo(const CasLecture& cas, std::ostream* os) { *os << cas.nom; }
};

class LectureProfil : public testing::TestWithParam<CasLecture> {};

TEST_P(LectureProfil, ValeurDeConfigurationPath) {
    EXPECT_EQ(ValeurDuProfil(GetParam().contenu, "Configuration", "path"), GetParam().valeur);
}

// Names match whatever their case, and blanks around names and values are dropped. One pair of
// matching quotes is removed, but "/x/' keeps both marks because they differ. The first section of
// a name is the one searched: in PremiereSectionCompte it lacks the key, and the path in the
// second is not used. The binary row gives its length, 10, because the text starts with a null
// that would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    Table, LectureProfil,
    testing::Values(
        CasLecture{"Simple", "[Configuration]\npath=/x/\n", "/x/"},
        CasLecture{"SansFinDeLigne", "[Configuration]\npath=/x/", "/x/"},
        CasLecture{"CRLF", "[Configuration]\r\npath=/x/\r\n", "/x/"},
        CasLecture{"CasseEtBlancs", "  [ configuration ]  \n  PATH  =  /x y/  \n", "/x y/"},
        CasLecture{"Guillemets", "[Configuration]\npath=\"/x/\"\n", "/x/"},
        CasLecture{"GuillemetsSimples", "[Configuration]\npath='/x/'\n", "/x/"},
        CasLecture{"GuillemetsDepareilles", "[Configuration]\npath=\"/x/'\n", "\"/x/'"},
        CasLecture{"Vide", "[Configuration]\npath=\n", ""},
        CasLecture{"Commentaire", "[Configuration]\n;path=/a/\npath=/b/\n", "/b/"},
        CasLecture{"PremiereCleCompte", "[Configuration]\npath=/a/\npath=/b/\n", "/a/"},
        CasLecture{"PremiereSectionCompte", "[Configuration]\nautre=1\n[Configuration]\npath=/b/\n",
                   std::nullopt},
        CasLecture{"SectionRepeteeAvecCle",
                   "[Configuration]\npath=/a/\n[configuration]\npath=/b/\n", "/a/"},
        CasLecture{"AutreSection", "[Autre]\npath=/a/\n[Configuration]\nx=1\n", std::nullopt},
        CasLecture{"CleAvantToutesSections", "path=/a/\n[Configuration]\n", std::nullopt},
        CasLecture{"SectionAbsente", "", std::nullopt},
        CasLecture{"Binaire", std::string("\x00\xFF\x01[\x7F\n\xFE=\xFF\n", 10), std::nullopt},
        CasLecture{"SignesEgalDansLaValeur", "[Configuration]\npath=/a=b/\n", "/a=b/"}),
    [](const auto& cas) { return cas.param.nom; });

struct CasEcriture {
    std::string nom;
    std::string avant;
    std::string apres;
    friend void PrintTo(const CasEcriture& cas, std::ostream* os) { *os << cas.nom; }
};

class EcritureProfil : public testing::TestWithParam<CasEcriture> {};

TEST(EcritureProfil, ChaqueValeurSeRelitTelleQuelle) {
    // Blanks and paired quotes at the ends are what the reader strips, so the writer has to
    // protect them; the empty value must come back as present.
    for (const std::string valeur :
         {"/a b/", " /x", "/x ", "\t/x\t", "\"/x/\"", "'/x'", "\"/x/'", "", "\""}) {
        const auto contenu = ProfilAvecValeur("", "Configuration", "path", valeur);
        ASSERT_TRUE(contenu) << valeur;
        EXPECT_EQ(ValeurDuProfil(*contenu, "Configuration", "path"), valeur) << *contenu;
    }
    // The added quotes are the pair the reader removes, which leaves the leading blank in place.
    EXPECT_EQ(*ProfilAvecValeur("", "Configuration", "path", " /x"),
              "[Configuration]\npath=\" /x\"\n");
    // A line break cannot be stored: "/a\nb" would read back as "/a" and leave "b" as a line of
    // its own. The writer returns nothing, so the caller has no damaged text to save.
    for (const std::string valeur : {"/a\nb", "/a\r"}) {
        EXPECT_EQ(ProfilAvecValeur("[Configuration]\npath=/x/\n", "Configuration", "path", valeur),
                  std::nullopt);
    }
}

TEST_P(EcritureProfil, ToutLeResteGardeSesOctets) {
    EXPECT_EQ(ProfilAvecValeur(GetParam().avant, "Configuration", "path", "/n/"),
              std::optional<std::string>(GetParam().apres));
    // Reads the expected text too, so a wrong row in the table cannot pass as a good profile.
    EXPECT_EQ(ValeurDuProfil(GetParam().apres, "Configuration", "path"), "/n/");
}

// A replaced line is rewritten whole: PATH = "/a/" becomes path=/n/, with the caller's spelling
// and a bare \n even among \r\n lines. A new key goes after the section's last filled line, before
// the blank one. Where the text lacks a final newline, one is added first so that the new line
// does not join the old. In the binary row that makes 4 + 1 + 16 + 9 = 30 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, EcritureProfil,
    testing::Values(CasEcriture{"FichierVide", "", "[Configuration]\npath=/n/\n"},
                    CasEcriture{"Remplace", "; note\r\n[Configuration]\r\npath=/a/\r\nz=1\r\n",
                                "; note\r\n[Configuration]\r\npath=/n/\nz=1\r\n"},
                    CasEcriture{"RemplaceDansLaPremiereSection",
                                "[Configuration]\nPATH = \"/a/\"\n[configuration]\npath=/b/\n",
                                "[Configuration]\npath=/n/\n[configuration]\npath=/b/\n"},
                    CasEcriture{"AjouteEnFinDeSection",
                                "[Configuration]\nx=1\n\n[Autre]\npath=/a/\n",
                                "[Configuration]\nx=1\npath=/n/\n\n[Autre]\npath=/a/\n"},
                    CasEcriture{"AjouteLaSection", "[Autre]\npath=/a/",
                                "[Autre]\npath=/a/\n[Configuration]\npath=/n/\n"},
                    CasEcriture{"SansFinDeLigneFinale", "[Configuration]\nx=1",
                                "[Configuration]\nx=1\npath=/n/\n"},
                    CasEcriture{"Binaire", std::string("\x00\xFF\n\x01", 4),
                                std::string("\x00\xFF\n\x01\n[Configuration]\npath=/n/\n", 30)}),
    [](const auto& cas) { return cas.param.nom; });

TEST(MarqueUtf8, LueAuDebutEtGardeeALEcriture) {
    // Notepad's byte-order mark before the first section.
    const std::string marque = "\xEF\xBB\xBF";
    // If the mark were taken as part of the first line, "[Configuration]" would not be recognised
    // and the path would be lost.
    const std::string fichier = marque + "[Configuration]\r\npath=/Zoé Hélène Łukasz/\r\n";
    EXPECT_EQ(ValeurDuProfil(fichier, "Configuration", "path"), "/Zoé Hélène Łukasz/");
    EXPECT_EQ(ProfilAvecValeur(fichier, "Configuration", "path", "/Łukasz/"),
              marque + "[Configuration]\r\npath=/Łukasz/\n");
    // A file holding nothing but the mark counts as empty: the section follows it directly,
    // without a newline between them.
    EXPECT_EQ(ProfilAvecValeur(marque, "Configuration", "path", "/n/"),
              marque + "[Configuration]\npath=/n/\n");
    // Only at the very start is it a mark.
    EXPECT_EQ(ValeurDuProfil("[Autre]\n" + marque + "[Configuration]\npath=/a/\n", "Configuration",
                             "path"),
              std::nullopt);
}

}  // namespace
}  // namespace krp
