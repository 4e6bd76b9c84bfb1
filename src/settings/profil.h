#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace krp {

// The Windows profile file format, on the file's contents. Section and key names compare
// without regard to case, blanks around names and values are dropped, one pair of matching
// quotes around a value is removed, lines starting with ';' are comments, and the first
// matching section and key count. LF and CRLF lines are both read, and a UTF-8 byte-order
// mark before the first line is passed over (and kept by a write).

// The value of the key, or nothing when the section or the key is missing.
std::optional<std::string> ValeurDuProfil(std::string_view contenu, std::string_view section,
                                          std::string_view cle);

// The contents with the key set to the value: replaced where it stands, else added at the
// end of its section, else in a new section at the end. Every other line is kept byte for
// byte; new lines end with LF. A value that would not read back as itself (blanks at its
// ends, or quotes around it) is written between quotes. A value that holds a line end
// cannot be written: nothing then.
std::optional<std::string> ProfilAvecValeur(std::string_view contenu, std::string_view section,
                                            std::string_view cle, std::string_view valeur);

}  // namespace krp
