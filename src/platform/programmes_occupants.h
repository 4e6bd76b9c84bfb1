#pragma once

#include <string>
#include <vector>

namespace krp {

#ifdef _WIN32
// The programs that hold a file open, by the names the Restart Manager gives them, this
// program left out; none where it cannot tell (Wine's says nothing).
std::vector<std::string> ProgrammesQuiTiennent(const std::string& chemin);
#endif

// A busy file's description followed by the programs that hold it, on the same line:
// "… : C:\Jeux\a.krp (ouvert dans « Bloc-notes »)"; the description alone when none is known.
std::string AvecProgrammes(const std::string& description,
                           const std::vector<std::string>& programmes);

}  // namespace krp
