/*
 * Checks where the program's configuration and state folders are placed. The rules for XDG and for
 * Windows are tested on plain values, so both run on either system; DossiersDeLUtilisateur is then
 * tested through the real environment. For that, Variable objects change the process's variables
 * and put them back when they go out of scope.
 */
#include "platform/dossiers_utilisateur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/dossier_temporaire.h"
#ifdef _WIN32
#include <windows.h>

#include "platform/texte_large.h"
#endif

namespace krp {
namespace {

using test::kNomDeJoueur;
using Valeur = std::optional<std::string>;

struct CasXdg {
    // An empty optional is a variable that is not set, and in the expected fields a folder that
    // cannot be worked out.
    Valeur config, etat, home;
    Valeur attenduConfig, attenduEtat;
};

TEST(DossiersUtilisateur, ReglesXdg) {
    const std::string joueur = std::string("/home/") + kNomDeJoueur;
    const CasXdg cas[] = {
        {"/xdg/c", "/xdg/e", joueur, "/xdg/c/explorateur-krp/", "/xdg/e/explorateur-krp/"},
        {std::nullopt, std::nullopt, joueur + "/", joueur + "/.config/explorateur-krp/",
         joueur + "/.local/state/explorateur-krp/"},
        // Relative or empty values are ignored.
        {"relatif", "", joueur, joueur + "/.config/explorateur-krp/",
         joueur + "/.local/state/explorateur-krp/"},
        {std::nullopt, "/e/", std::nullopt, std::nullopt, "/e/explorateur-krp/"},
        {std::nullopt, std::nullopt, "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cas) {
        const auto dossiers = DossiersXdg(c.config, c.etat, c.home);
        EXPECT_EQ(dossiers.configuration, c.attenduConfig) << c.home.value_or("(none)");
        EXPECT_EQ(dossiers.etat, c.attenduEtat) << c.home.value_or("(none)");
    }
}

TEST(DossiersUtilisateur, ReglesWindows) {
    const std::string profil = std::string(R"(C:\Users\)") + kNomDeJoueur + R"(\AppData\)";
    const auto dossiers = DossiersWindows(profil + "Roaming", profil + "Local\\");
    // The separator is added only where it is missing: "Roaming" has none at its end and "Local\"
    // has one, yet both give a single backslash.
    EXPECT_EQ(dossiers.configuration, profil + R"(Roaming\explorateur-krp\)");
    EXPECT_EQ(dossiers.etat, profil + R"(Local\explorateur-krp\)");
    EXPECT_EQ(DossiersWindows(R"(D:\)", "").configuration, R"(D:\explorateur-krp\)");
    EXPECT_EQ(DossiersWindows("", std::nullopt).etat, std::nullopt);
}

// The environment of the process, as a player's profile sets it; restored afterwards.
class Variable {
  public:
    Variable(const char* nom, const std::string& valeur) : nom_(nom) {
#ifdef _WIN32
        const std::wstring large = VersUtf16(nom);
        wchar_t tampon[32768];
        // The call returns 0 for a missing variable and the needed size when the buffer is too
        // small. Only a length between the two is a value to keep.
        const DWORD n = ::GetEnvironmentVariableW(large.c_str(), tampon, 32768);
        if (n > 0 && n < 32768) avant_ = std::wstring(tampon, n);
        ::SetEnvironmentVariableW(large.c_str(), VersUtf16(valeur).c_str());
#else
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* v = std::getenv(nom)) avant_ = std::string(v);
        ::setenv(nom, valeur.c_str(), 1);
#endif
    }
    // A variable with no saved value is removed, not left empty; on Windows a null value does
    // that.
    ~Variable() {
#ifdef _WIN32
        ::SetEnvironmentVariableW(VersUtf16(nom_).c_str(), avant_ ? avant_->c_str() : nullptr);
#else
        if (avant_) {
            ::setenv(nom_, avant_->c_str(), 1);
        } else {
            ::unsetenv(nom_);
        }
#endif
    }
    // A copy would restore the variable a second time, perhaps while a test still needs the new
    // value.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* nom_;
#ifdef _WIN32
    std::optional<std::wstring> avant_;
#else
    std::optional<std::string> avant_;
#endif
};

// The profile's name reaches the program whole, even where the code page cannot hold it.
TEST(DossiersUtilisateur, DuProfilDeLUtilisateur) {
#ifdef _WIN32
    const std::string profil = std::string(R"(C:\Users\)") + kNomDeJoueur;
    // These objects need names: a temporary would restore the variable before the folders are
    // read.
    const Variable roaming("APPDATA", profil + R"(\AppData\Roaming)");
    const Variable local("LOCALAPPDATA", profil + R"(\AppData\Local)");
    const auto dossiers = DossiersDeLUtilisateur();
    EXPECT_EQ(dossiers.configuration, profil + R"(\AppData\Roaming\explorateur-krp\)");
    EXPECT_EQ(dossiers.etat, profil + R"(\AppData\Local\explorateur-krp\)");
#else
    const std::string maison = std::string("/home/") + kNomDeJoueur;
    const Variable home("HOME", maison);
    // An empty value counts as unset, so the configuration falls back to HOME while the state
    // follows its own variable.
    const Variable config("XDG_CONFIG_HOME", "");
    const Variable etat("XDG_STATE_HOME", maison + "/état");
    const auto dossiers = DossiersDeLUtilisateur();
    EXPECT_EQ(dossiers.configuration, maison + "/.config/explorateur-krp/");
    EXPECT_EQ(dossiers.etat, maison + "/état/explorateur-krp/");
#endif
}

#ifdef _WIN32
// Without the variables, the system's own known folders.
TEST(DossiersUtilisateur, DossiersConnusSansVariables) {
    const Variable roaming("APPDATA", "");
    const Variable local("LOCALAPPDATA", "");
    const auto dossiers = DossiersDeLUtilisateur();
    // ASSERT, not EXPECT, because the lines below dereference both folders.
    ASSERT_TRUE(dossiers.configuration && dossiers.etat);
    EXPECT_TRUE(dossiers.configuration->ends_with(R"(\explorateur-krp\)"));
    EXPECT_NE(*dossiers.configuration, *dossiers.etat);
}
#endif

}  // namespace
}  // namespace krp
