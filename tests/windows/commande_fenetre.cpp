// Drives the real program from outside under Wine, as Windows itself would: finds its window by
// its exact caption, sends it the messages that close it, and reads the program file's
// version information and icons.
#include <windows.h>
// Left out of windows.h by WIN32_LEAN_AND_MEAN.
#include <shellapi.h>
#include <winver.h>

#include <cstdio>
#include <string>

namespace {

HWND AttendreFenetre(const wchar_t* legende, int secondes) {
    for (int essai = 0; essai < secondes * 10; ++essai) {
        if (HWND fenetre = FindWindowW(nullptr, legende); fenetre && IsWindowVisible(fenetre)) {
            return fenetre;
        }
        Sleep(100);
    }
    return nullptr;
}

int Version(const wchar_t* programme) {
    DWORD inutile = 0;
    const DWORD taille = GetFileVersionInfoSizeW(programme, &inutile);
    if (taille == 0) return 1;
    std::string donnees(taille, '\0');
    if (!GetFileVersionInfoW(programme, 0, taille, donnees.data())) return 1;
    VS_FIXEDFILEINFO* fixe = nullptr;
    UINT longueur = 0;
    if (!VerQueryValueW(donnees.data(), L"\\", reinterpret_cast<void**>(&fixe), &longueur))
        return 1;
    std::printf("%u.%u.%u.%u\n", HIWORD(fixe->dwFileVersionMS), LOWORD(fixe->dwFileVersionMS),
                HIWORD(fixe->dwFileVersionLS), LOWORD(fixe->dwFileVersionLS));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring commande = argc > 1 ? argv[1] : L"";
    if (argc == 4 && commande == L"attendre") {
        HWND fenetre = AttendreFenetre(argv[2], _wtoi(argv[3]));
        if (!fenetre) return 1;
        RECT client{};
        GetClientRect(fenetre, &client);
        std::printf("%ldx%ld\n", client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (argc == 3 &&
        (commande == L"fermer" || commande == L"alt-f4" || commande == L"fin-de-session")) {
        HWND fenetre = AttendreFenetre(argv[2], 1);
        if (!fenetre) return 1;
        if (commande == L"fermer") return PostMessageW(fenetre, WM_CLOSE, 0, 0) ? 0 : 1;
        // What Alt+F4 and the system menu's "Close" send the window.
        if (commande == L"alt-f4") return PostMessageW(fenetre, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
        // What Windows sends every top-level window when the user logs off.
        const LRESULT accord = SendMessageW(fenetre, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        SendMessageW(fenetre, WM_ENDSESSION, accord ? TRUE : FALSE, ENDSESSION_LOGOFF);
        return accord ? 0 : 1;
    }
    if (argc == 3 && commande == L"ouvrir-boite") {
        // Space on the button that has the focus at start, "Modifier": its question opens,
        // a box with the program's title.
        HWND fenetre = AttendreFenetre(argv[2], 1);
        if (!fenetre) return 1;
        const LPARAM espace = 1 | (0x39 << 16);
        PostMessageW(fenetre, WM_KEYDOWN, VK_SPACE, espace);
        PostMessageW(fenetre, WM_KEYUP, VK_SPACE, espace | (1 << 30) | (1u << 31));
        return AttendreFenetre(L"Explorateur KRP", 20) ? 0 : 1;
    }
    if (argc == 3 && commande == L"version") return Version(argv[2]);
    if (argc == 3 && commande == L"icones") {
        std::printf("%u\n", ExtractIconExW(argv[2], -1, nullptr, nullptr, 0));
        return 0;
    }
    std::fprintf(stderr,
                 "usage: commande-fenetre attendre CAPTION SECONDS | fermer CAPTION |\n"
                 "       alt-f4 CAPTION | fin-de-session CAPTION | ouvrir-boite CAPTION |\n"
                 "       version PROGRAM |\n"
                 "       icones PROGRAM\n");
    return 2;
}
