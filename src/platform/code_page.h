#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krp {

// Windows-1252, the code page of the text fields of KRP files. Its five undefined bytes map
// to the C1 controls of the same value, so every byte survives a read and a write.
std::string Cp1252VersUtf8(std::string_view octets);
// The same, appended to sortie.
void AjouterCp1252EnUtf8(std::string& sortie, std::string_view octets);

// One byte per character; a character that Windows-1252 cannot hold becomes '?'.
std::string Utf8VersCp1252(std::string_view texte);

}  // namespace krp
