#pragma once

#include <string>
#include <string_view>

namespace krp {

// The native separator; the helpers test only a text's last character against it.
#ifdef _WIN32
inline constexpr char kSeparateur = '\\';
inline constexpr char kRepertoireParDefaut[] = "C:\\Temp\\";
#else
inline constexpr char kSeparateur = '/';
inline constexpr char kRepertoireParDefaut[] = "/tmp/";
#endif

// The text with one final separator; an empty text gives a lone separator.
std::string AvecSlashFinal(std::string_view texte, char separateur = kSeparateur);
// The text without its last character when that is a separator; exactly one is removed.
std::string SansSlashFinal(std::string_view texte, char separateur = kSeparateur);
// The text after the last separator; all of it when there is none.
std::string NomDuFichier(std::string_view texte, char separateur = kSeparateur);

// Whether two folder paths name one folder as the system reads them: on Windows without
// regard to letter case, "/" as a backslash, with or without the final separator (but a
// drive stays apart from its root); elsewhere byte for byte.
bool MemeDossier(std::string_view a, std::string_view b);

}  // namespace krp
