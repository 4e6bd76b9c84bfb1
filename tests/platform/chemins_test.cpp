#include "platform/chemins.h"
#include "platform/dossier.h"

#include <gtest/gtest.h>

namespace krp {
namespace {

struct CasChemin {
    char separateur;
    std::string texte;
    std::string avec;
    std::string sans;
    std::string nom;
    friend void PrintTo(const CasChemin& cas, std::ostream* os) { *os << cas.texte; }
};

class Chemins : public testing::TestWithParam<CasChemin> {};

TEST_P(Chemins, SeulLeDernierCaractereCompte) {
    const auto& cas = GetParam();
    EXPECT_EQ(AvecSlashFinal(cas.texte, cas.separateur), cas.avec);
    EXPECT_EQ(SansSlashFinal(cas.texte, cas.separateur), cas.sans);
    EXPECT_EQ(NomDuFichier(cas.texte, cas.separateur), cas.nom);
}

// One separator at most is added or removed: "/x//" is left alone by the first helper and becomes
// "/x/" with the second. The other system's separator is an ordinary character, so with a
// backslash "a/b" is one whole name. A text ending in the separator has an empty name, and an
// empty text gains a lone separator.
INSTANTIATE_TEST_SUITE_P(
    Table, Chemins,
    testing::Values(CasChemin{'\\', "C:\\Temp", "C:\\Temp\\", "C:\\Temp", "Temp"},
                    CasChemin{'\\', "C:\\Temp\\", "C:\\Temp\\", "C:\\Temp", ""},
                    CasChemin{'\\', "C:\\", "C:\\", "C:", ""},
                    CasChemin{'\\', "D:\\N\\\\", "D:\\N\\\\", "D:\\N\\", ""},
                    CasChemin{'\\', "", "\\", "", ""},
                    CasChemin{'\\', "Outil", "Outil\\", "Outil", "Outil"},
                    CasChemin{'\\', "a/b", "a/b\\", "a/b", "a/b"},
                    CasChemin{'/', "/tmp", "/tmp/", "/tmp", "tmp"},
                    CasChemin{'/', "/", "/", "", ""}, CasChemin{'/', "/x//", "/x//", "/x/", ""},
                    CasChemin{'/', "", "/", "", ""},
                    CasChemin{'/', "/jeux/outil", "/jeux/outil/", "/jeux/outil", "outil"}));

struct CasDossier {
    char separateur;
    std::string texte;
    std::string chemin;
    friend void PrintTo(const CasDossier& cas, std::ostream* os) { *os << cas.texte; }
};

class Dossiers : public testing::TestWithParam<CasDossier> {};

// A folder holds one final separator, however it was typed; its files follow it directly.
TEST_P(Dossiers, UnSeparateurFinal) {
    const auto& cas = GetParam();
    const Dossier dossier(cas.texte, cas.separateur);
    EXPECT_EQ(dossier.chemin(), cas.chemin);
    EXPECT_EQ(dossier, Dossier(cas.chemin, cas.separateur));
    EXPECT_EQ(dossier.fichier("Zoé.krp"), cas.chemin + "Zoé.krp");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Dossiers,
    testing::Values(CasDossier{'/', "/jeux/Zoé Hélène Łukasz", "/jeux/Zoé Hélène Łukasz/"},
                    CasDossier{'/', "/jeux/Zoé Hélène Łukasz/", "/jeux/Zoé Hélène Łukasz/"},
                    CasDossier{'/', "", "/"}, CasDossier{'/', "/x//", "/x//"},
                    CasDossier{'\\', "C:\\Łódź", "C:\\Łódź\\"}, CasDossier{'\\', "C:\\", "C:\\"},
                    CasDossier{'\\', "", "\\"}));

struct CasDossiers {
    std::string a;
    std::string b;
    bool windows;  // the same folder on Windows
    friend void PrintTo(const CasDossiers& cas, std::ostream* os) {
        *os << cas.a << " | " << cas.b;
    }
};

class MemesDossiers : public testing::TestWithParam<CasDossiers> {};

// Windows reads a folder's name without regard to case, and with either separator; Linux reads
// its bytes.
TEST_P(MemesDossiers, CommeLeSystemeLesLit) {
    const auto& cas = GetParam();
#ifdef _WIN32
    // Both orders are tried because the answer must not depend on which folder comes first.
    EXPECT_EQ(MemeDossier(cas.a, cas.b), cas.windows);
    EXPECT_EQ(MemeDossier(cas.b, cas.a), cas.windows);
#else
    // Here the table's windows field is ignored, and even a missing final separator makes two
    // folders differ.
    EXPECT_EQ(MemeDossier(cas.a, cas.b), cas.a == cas.b);
#endif
}

// On Windows one missing final separator is forgiven, but not a doubled one. "C:\" and "C:" stay
// different because the second means the current folder of that drive, not its root.
INSTANTIATE_TEST_SUITE_P(
    Table, MemesDossiers,
    testing::Values(CasDossiers{"C:\\Jeux\\Cinq mille\\", "C:\\Jeux\\Cinq mille\\", true},
                    CasDossiers{"c:\\jeux\\cinq mille", "C:\\Jeux\\Cinq mille\\", true},
                    CasDossiers{"C:/Jeux/Cinq mille/", "C:\\Jeux\\Cinq mille", true},
                    CasDossiers{"C:\\Users\\Zoé Hélène Łukasz\\", "c:\\users\\ZOÉ HÉLÈNE ŁUKASZ\\",
                                true},
                    CasDossiers{"C:\\Jeux\\", "C:\\Jeux\\\\", false},
                    CasDossiers{"C:\\", "C:", false}, CasDossiers{"C:\\a\\", "C:\\b\\", false},
                    CasDossiers{"C:\\Jeux\\Cinq", "C:\\Jeux\\Cinq mille", false},
                    CasDossiers{"/jeux/krp/", "/jeux/krp/", true},
                    CasDossiers{"/jeux/Krp/", "/jeux/krp/", true}));

TEST(Chemins, LeSeparateurNatifEstCeluiParDefaut) {
    EXPECT_EQ(AvecSlashFinal("x"), std::string("x") + kSeparateur);
}

}  // namespace
}  // namespace krp
