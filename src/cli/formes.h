#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace krp::cli {

// The forms of the output that a script reads back.

// A tab-separated field: "\t", "\n", "\r" and "\\" for a tab, a line end, a carriage return
// and a backslash; every other byte as it is, so that a name keeps its bytes.
void AjouterChampTsv(std::string& sortie, std::string_view champ);

// The bytes in base64 (RFC 4648, with "=" padding): a path in JSON, whatever its bytes.
std::string Base64(std::string_view octets);

// "0102ff".
std::string Hexadecimal(std::span<const std::uint8_t> octets);
std::string Hexadecimal(std::string_view octets);

// "1 234 enregistrements": the window's counts (Nombre), grouped by three with a no-break
// space, the singular up to 1.
std::string Compte(std::uint64_t nombre, std::string_view singulier, std::string_view pluriel);

}  // namespace krp::cli
