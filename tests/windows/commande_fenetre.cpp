// Drives the real program from outside under Wine, as Windows itself would: finds its window by
// its exact caption, sends it the messages that close it, types on it as a player would, and
// reads the program file's version information, manifest and icons.
#include <windows.h>
// Left out of windows.h by WIN32_LEAN_AND_MEAN.
#include <shellapi.h>
#include <winver.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <iterator>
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

// A box takes typed keys only once it has the keyboard: waits until it is in front.
HWND AttendreBoite(const wchar_t* legende, int secondes) {
    HWND boite = AttendreFenetre(legende, secondes);
    for (int essai = 0; boite && essai < secondes * 10; ++essai) {
        if (GetForegroundWindow() == boite) return boite;
        Sleep(100);
    }
    return nullptr;
}

struct Recherche {
    HWND principale;
    DWORD processus;
    HWND menu;
};

// Qt shows a pop-up menu as a top-level window of its own whose class says "Popup".
BOOL CALLBACK TrouverMenu(HWND fenetre, LPARAM donnee) {
    auto& recherche = *reinterpret_cast<Recherche*>(donnee);
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    wchar_t classe[128] = {};
    GetClassNameW(fenetre, classe, 128);
    if (fenetre != recherche.principale && processus == recherche.processus &&
        IsWindowVisible(fenetre) && std::wcsstr(classe, L"Popup") != nullptr) {
        recherche.menu = fenetre;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK DecrireFenetre(HWND fenetre, LPARAM donnee) {
    DWORD processus = 0;
    GetWindowThreadProcessId(fenetre, &processus);
    if (processus != static_cast<DWORD>(donnee) || !IsWindowVisible(fenetre)) return TRUE;
    wchar_t classe[128] = {}, titre[128] = {};
    GetClassNameW(fenetre, classe, 128);
    GetWindowTextW(fenetre, titre, 128);
    std::fwprintf(stderr, L"    window of class %ls, caption \"%ls\"\n", classe, titre);
    return TRUE;
}

// Return sent before the menu is up would press the window's default button, "Quitter".
bool AttendreMenu(HWND principale, int secondes) {
    Recherche recherche{principale, 0, nullptr};
    GetWindowThreadProcessId(principale, &recherche.processus);
    for (int essai = 0; essai < secondes * 10; ++essai) {
        EnumWindows(TrouverMenu, reinterpret_cast<LPARAM>(&recherche));
        if (recherche.menu) return true;
        Sleep(100);
    }
    return false;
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

// Keys and clicks as the keyboard and mouse give them: the system keeps their state (Shift
// held), which posted messages would not change.
void Touches(std::initializer_list<WORD> touches) {
    for (const WORD touche : touches) {
        INPUT entree{};
        entree.type = INPUT_KEYBOARD;
        entree.ki.wVk = touche;
        entree.ki.wScan = static_cast<WORD>(MapVirtualKeyW(touche, MAPVK_VK_TO_VSC));
        if (touche == VK_APPS) entree.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        SendInput(1, &entree, sizeof entree);
        Sleep(30);
    }
    for (auto it = std::rbegin(touches); it != std::rend(touches); ++it) {
        INPUT entree{};
        entree.type = INPUT_KEYBOARD;
        entree.ki.wVk = *it;
        entree.ki.wScan = static_cast<WORD>(MapVirtualKeyW(*it, MAPVK_VK_TO_VSC));
        entree.ki.dwFlags = KEYEVENTF_KEYUP | (*it == VK_APPS ? KEYEVENTF_EXTENDEDKEY : 0);
        SendInput(1, &entree, sizeof entree);
        Sleep(30);
    }
    Sleep(300);
}

void Taper(const wchar_t* texte) {
    for (; *texte; ++texte) {
        INPUT entrees[2]{};
        for (INPUT& entree : entrees) {
            entree.type = INPUT_KEYBOARD;
            entree.ki.wScan = static_cast<WORD>(*texte);
            entree.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        entrees[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, entrees, sizeof(INPUT));
        Sleep(30);
    }
    Sleep(300);
}

// A left click on the list's first row: the list stands 16 pixels from the left and 56 from
// the top of the client area, its header and half a row below that.
void CliquerPremiereLigne(HWND fenetre) {
    POINT point{60, 56 + 30};
    ClientToScreen(fenetre, &point);
    // Wine moves the pointer through the X server, a moment later: the click must wait for
    // it, or it lands where the pointer was.
    SetCursorPos(point.x, point.y);
    for (int essai = 0; essai < 100; ++essai) {
        POINT ici{};
        if (GetCursorPos(&ici) && ici.x == point.x && ici.y == point.y) break;
        Sleep(50);
    }
    INPUT clic[2]{};
    clic[0].type = clic[1].type = INPUT_MOUSE;
    clic[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clic[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clic, sizeof(INPUT));
    Sleep(500);
}

bool AttendreFermeture(HWND fenetre, int secondes) {
    for (int essai = 0; essai < secondes * 10; ++essai) {
        if (!IsWindow(fenetre) || !IsWindowVisible(fenetre)) return true;
        Sleep(100);
    }
    return false;
}

// The first row selected, the Menu key then Return: the list's menu opens on "Renommer
// l'auteur" and Return picks it. The rename box must open (the window must not close), and takes
// the name given.
HWND OuvrirMenuAuClavier(const wchar_t* legende) {
    HWND fenetre = AttendreFenetre(legende, 1);
    if (!fenetre) return nullptr;
    SetForegroundWindow(fenetre);
    Sleep(500);
    CliquerPremiereLigne(fenetre);
    // Under Wine the system's own handling of Shift+F10 also puts the system menu in keyboard
    // mode, which takes the next Return; the Menu key asks for the same menu without that.
    Touches({VK_APPS});
    if (!AttendreMenu(fenetre, 20)) {
        std::fprintf(stderr, "no pop-up menu after the Menu key; the program's windows:\n");
        DWORD processus = 0;
        GetWindowThreadProcessId(fenetre, &processus);
        EnumWindows(DecrireFenetre, static_cast<LPARAM>(processus));
        return nullptr;
    }
    return fenetre;
}

int RenommerAuClavier(const wchar_t* legende, const wchar_t* nom) {
    HWND fenetre = OuvrirMenuAuClavier(legende);
    if (!fenetre) return 1;
    Touches({VK_RETURN});
    HWND boite = AttendreBoite(L"Renommer l'auteur", 20);
    if (!boite) {
        std::fprintf(stderr, "no rename box after the Menu key and Return%s\n",
                     IsWindow(fenetre) ? "" : " (the window closed)");
        return 1;
    }
    Touches({VK_CONTROL, 'A'});
    Taper(nom);
    Touches({VK_RETURN});
    return AttendreFermeture(boite, 10) ? 0 : 1;
}

// Ctrl+Z on the list, and "OK" (the box's default is "Annuler") to the question.
int AnnulerAuClavier(const wchar_t* legende) {
    HWND fenetre = AttendreFenetre(legende, 1);
    if (!fenetre) return 1;
    SetForegroundWindow(fenetre);
    Sleep(500);
    CliquerPremiereLigne(fenetre);
    Touches({VK_CONTROL, 'Z'});
    HWND question = AttendreBoite(L"Annuler la dernière modification", 20);
    if (!question) {
        std::fprintf(stderr, "no question after Ctrl+Z\n");
        return 1;
    }
    Touches({VK_TAB});
    Touches({VK_RETURN});
    return AttendreFermeture(question, 10) ? 0 : 1;
}

// The program's manifest, as the system reads it when the program starts.
int Manifeste(const wchar_t* programme) {
    HMODULE module = LoadLibraryExW(programme, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return 1;
    HRSRC ressource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL donnees = ressource ? LoadResource(module, ressource) : nullptr;
    if (!donnees) return 1;
    std::fwrite(LockResource(donnees), 1, SizeofResource(module, ressource), stdout);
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
    if (argc == 4 && commande == L"renommer") return RenommerAuClavier(argv[2], argv[3]);
    if (argc == 3 && commande == L"annuler") return AnnulerAuClavier(argv[2]);
    if (argc == 3 && commande == L"menu") return OuvrirMenuAuClavier(argv[2]) ? 0 : 1;
    if (argc == 3 && commande == L"manifeste") return Manifeste(argv[2]);
    if (argc == 3 && commande == L"version") return Version(argv[2]);
    if (argc == 3 && commande == L"icones") {
        std::printf("%u\n", ExtractIconExW(argv[2], -1, nullptr, nullptr, 0));
        return 0;
    }
    std::fprintf(stderr,
                 "usage: commande-fenetre attendre CAPTION SECONDS | fermer CAPTION |\n"
                 "       alt-f4 CAPTION | fin-de-session CAPTION | ouvrir-boite CAPTION |\n"
                 "       renommer CAPTION NAME | annuler CAPTION |\n"
                 "       version PROGRAM | manifeste PROGRAM |\n"
                 "       icones PROGRAM\n");
    return 2;
}
