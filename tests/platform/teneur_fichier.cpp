// Holds the file it is given open, sharing nothing, until it is killed; "<file>.tenu" tells
// that it holds it.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

int main() {
    int nombre = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &nombre);
    if (arguments == nullptr || nombre != 2) return 2;
    const HANDLE tenu = ::CreateFileW(arguments[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (tenu == INVALID_HANDLE_VALUE) return 1;
    const std::wstring signal = std::wstring(arguments[1]) + L".tenu";
    const HANDLE pret = ::CreateFileW(signal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (pret == INVALID_HANDLE_VALUE) return 1;
    ::CloseHandle(pret);
    for (;;) ::Sleep(1000);
}
