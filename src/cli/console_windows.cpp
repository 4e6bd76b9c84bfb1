#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include "cli/console.h"
#include "platform/texte_large.h"

namespace krp::cli {
namespace {

HANDLE Poignee(Flux flux) {
    switch (flux) {
        case Flux::Entree:
            return ::GetStdHandle(STD_INPUT_HANDLE);
        case Flux::Sortie:
            return ::GetStdHandle(STD_OUTPUT_HANDLE);
        case Flux::Erreur:
            break;
    }
    return ::GetStdHandle(STD_ERROR_HANDLE);
}

Statut EchecDEcriture(Flux flux) {
    const DWORD code = ::GetLastError();
    const bool fermee = code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA;
    return Echec{DescriptionEcriture(fermee, static_cast<int>(code), flux)};
}

}  // namespace

bool EstUnTerminal(Flux flux) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so it fails for a pipe or a file.
    return ::GetConsoleMode(Poignee(flux), &mode) != 0;
}

Statut Ecrire(Flux flux, std::string_view texte) {
    const HANDLE poignee = Poignee(flux);
    if (poignee == nullptr || poignee == INVALID_HANDLE_VALUE) {
        return Echec{DescriptionEcriture(true, 0, flux)};
    }
    if (EstUnTerminal(flux)) {
        // The console shows UTF-16 whatever its code page.
        std::wstring large = VersUtf16(texte);
        std::wstring_view reste = large;
        while (!reste.empty()) {
            DWORD ecrits = 0;
            const auto morceau = static_cast<DWORD>(std::min<std::size_t>(reste.size(), 8192));
            if (!::WriteConsoleW(poignee, reste.data(), morceau, &ecrits, nullptr) || ecrits == 0)
                return EchecDEcriture(flux);
            reste.remove_prefix(ecrits);
        }
        return Reussite();
    }
    while (!texte.empty()) {
        DWORD ecrits = 0;
        const auto morceau = static_cast<DWORD>(std::min<std::size_t>(texte.size(), 1 << 20));
        if (!::WriteFile(poignee, texte.data(), morceau, &ecrits, nullptr) || ecrits == 0)
            return EchecDEcriture(flux);
        texte.remove_prefix(ecrits);
    }
    return Reussite();
}

Resultat<std::size_t> LireEntree(char* tampon, std::size_t n) {
    DWORD lus = 0;
    // Asking for less than n is allowed, since the caller gets the number of bytes actually read.
    const auto demandes = static_cast<DWORD>(std::min<std::size_t>(n, 1 << 20));
    if (!::ReadFile(Poignee(Flux::Entree), tampon, demandes, &lus, nullptr)) {
        // A pipe whose writer has gone is the end of the text.
        if (::GetLastError() == ERROR_BROKEN_PIPE) return std::size_t{0};
        return Echec{"Lecture de l'entrée standard impossible"};
    }
    return static_cast<std::size_t>(lus);
}

std::optional<std::string> LireLigne() {
    const HANDLE entree = Poignee(Flux::Entree);
    std::wstring ligne;
    wchar_t c;
    DWORD lus = 0;
    while (::ReadConsoleW(entree, &c, 1, &lus, nullptr) && lus == 1) {
        if (c == L'\n') return DepuisUtf16(ligne);
        // The console ends a typed line with CR LF; dropping the CR leaves just the text.
        if (c != L'\r') ligne += c;
    }
    return ligne.empty() ? std::nullopt : std::optional(DepuisUtf16(ligne));
}

std::vector<std::string> Arguments(int, char**) {
    // argv holds the ANSI code page's reading of the command line, which loses every name
    // outside it.
    int nombre = 0;
    // The array is allocated by the system in one block, so a single LocalFree releases it along
    // with its strings.
    LPWSTR* larges = ::CommandLineToArgvW(::GetCommandLineW(), &nombre);
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < nombre; ++i) arguments.push_back(DepuisUtf16(larges[i]));
    ::LocalFree(larges);
    return arguments;
}

}  // namespace krp::cli
