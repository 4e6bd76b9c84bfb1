#include "platform/chemins.h"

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

TEST(Chemins, LeSeparateurNatifEstCeluiParDefaut) {
    EXPECT_EQ(AvecSlashFinal("x"), std::string("x") + kSeparateur);
}

}  // namespace
}  // namespace krp
