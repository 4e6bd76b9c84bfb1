#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/descriptions.h"

namespace krp {
namespace {

struct CasDescription {
    unsigned long code;
    // The sentence alone; the test adds " : " and the path.
    std::string cause;
    friend void PrintTo(const CasDescription& cas, std::ostream* os) { *os << cas.code; }
};

class DescriptionWindows : public testing::TestWithParam<CasDescription> {};

// The sentences of the other systems, for the codes that file work meets.
TEST_P(DescriptionWindows, PhraseFrancaiseEtChemin) {
    EXPECT_EQ(DescriptionErreurSysteme(static_cast<int>(GetParam().code), "C:\\N\\r.krp"),
              GetParam().cause + "\u00a0: C:\\N\\r.krp");
}

// Several codes may share one sentence, so that the player reads the same words for the same
// trouble: a missing file and a missing folder, or a sharing and a lock violation.
INSTANTIATE_TEST_SUITE_P(
    Table, DescriptionWindows,
    testing::Values(
        CasDescription{ERROR_FILE_NOT_FOUND, "Fichier ou dossier introuvable"},
        CasDescription{ERROR_PATH_NOT_FOUND, "Fichier ou dossier introuvable"},
        CasDescription{ERROR_ACCESS_DENIED, "Accès refusé"},
        CasDescription{ERROR_SHARING_VIOLATION, "Fichier occupé par un autre programme"},
        CasDescription{ERROR_LOCK_VIOLATION, "Fichier occupé par un autre programme"},
        CasDescription{ERROR_DISK_FULL, "Disque plein"},
        CasDescription{ERROR_HANDLE_DISK_FULL, "Disque plein"},
        CasDescription{ERROR_INVALID_NAME, "Nom de fichier incorrect"},
        CasDescription{ERROR_FILE_EXISTS, "Un fichier ou un dossier de ce nom existe déjà"},
        CasDescription{ERROR_DIR_NOT_EMPTY, "Un fichier ou un dossier de ce nom existe déjà"},
        CasDescription{ERROR_BAD_NETPATH, "Serveur de fichiers injoignable"},
        CasDescription{ERROR_NETNAME_DELETED, "Fichier disparu du serveur de fichiers"}));

TEST(DescriptionWindows, UnCodeQueLeSystemeNeDecritPasEnFrancais) {
    // No message of the system has this number, so no language pack can say it.
    EXPECT_EQ(DescriptionErreurSysteme(0x2000DEAD, "C:\\r.krp"),
              "Erreur système inattendue (code 536927917)\u00a0: C:\\r.krp");
}

}  // namespace
}  // namespace krp
