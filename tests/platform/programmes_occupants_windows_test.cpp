#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/descriptions.h"
#include "platform/emplacements.h"
#include "platform/programmes_occupants.h"
#include "platform/texte_large.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using testing::IsEmpty;
using testing::StartsWith;

// Wine's Restart Manager is a stub that never names a program.
bool SousWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Another program holding a file open, sharing nothing, until the test ends.
class Teneur {
  public:
    explicit Teneur(const std::string& chemin) {
        const std::string programme = CheminExecutable();
        const std::wstring teneur =
            VersUtf16(programme.substr(0, programme.rfind('\\') + 1) + "teneur_fichier.exe");
        std::wstring ligne = L"\"" + teneur + L"\" \"" + VersUtf16(chemin) + L"\"";
        STARTUPINFOW demarrage{};
        demarrage.cb = sizeof demarrage;
        lance_ = ::CreateProcessW(teneur.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &demarrage, &processus_);
        if (!lance_) return;
        ::CloseHandle(processus_.hThread);
        const std::wstring signal = VersUtf16(chemin + ".tenu");
        for (int attente = 0; attente < 600 && !tient_; ++attente) {
            tient_ = ::GetFileAttributesW(signal.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (!tient_ && ::WaitForSingleObject(processus_.hProcess, 100) == WAIT_OBJECT_0) break;
        }
    }
    ~Teneur() {
        if (!lance_) return;
        ::TerminateProcess(processus_.hProcess, 1);
        ::WaitForSingleObject(processus_.hProcess, INFINITE);
        ::CloseHandle(processus_.hProcess);
    }
    bool tient() const { return tient_; }

  private:
    PROCESS_INFORMATION processus_{};
    bool lance_ = false;
    bool tient_ = false;
};

bool OuvertEnEcriture(const std::string& chemin) {
    const HANDLE h = ::CreateFileW(VersUtf16(chemin).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

TEST(ProgrammesQuiTiennent, UnAutreProgrammeEstNommeQuandLeSystemeLeDit) {
    test::DossierTemporaire dossier(test::kNomDeJoueur);
    const std::string chemin = dossier / "a.krp";
    test::EcrireOctets(chemin, {1, 2, 3});
    const Teneur teneur(chemin);
    ASSERT_TRUE(teneur.tient());
    ASSERT_FALSE(OuvertEnEcriture(chemin));
    ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    const std::string occupe = "Fichier occupé par un autre programme\u00a0: " + chemin;
    const std::string texte = DescriptionErreurSysteme(ERROR_SHARING_VIOLATION, chemin);
    if (SousWine()) {
        // Nothing known: the text is the one said before the programs could be named.
        EXPECT_THAT(ProgrammesQuiTiennent(chemin), IsEmpty());
        EXPECT_EQ(texte, occupe);
    } else {
        EXPECT_THAT(ProgrammesQuiTiennent(chemin), testing::Not(IsEmpty()));
        EXPECT_THAT(texte, StartsWith(occupe + " (ouvert dans «\u00a0"));
        EXPECT_TRUE(texte.ends_with("\u00a0»)")) << texte;
    }
}

TEST(ProgrammesQuiTiennent, CeProgrammeNeSeNommePasLuiMeme) {
    test::DossierTemporaire dossier(test::kNomDeJoueur);
    const std::string chemin = dossier / "a.krp";
    test::EcrireOctets(chemin, {1, 2, 3});
    const HANDLE tenu = ::CreateFileW(VersUtf16(chemin).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    EXPECT_THAT(ProgrammesQuiTiennent(chemin), IsEmpty());
    EXPECT_EQ(DescriptionErreurSysteme(ERROR_SHARING_VIOLATION, chemin),
              "Fichier occupé par un autre programme\u00a0: " + chemin);
    ::CloseHandle(tenu);
}

}  // namespace
}  // namespace krp
