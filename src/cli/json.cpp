#include "cli/json.h"

#include "actions/textes_affiches.h"
#include "cli/formes.h"

namespace krp::cli {

std::string ChaineJson(std::string_view texte) {
    const std::string lisible = TexteLisible(texte);
    std::string json;
    json.reserve(lisible.size() + 2);
    json += '"';
    for (const char c : lisible) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the
        // control-character test below.
        const auto octet = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c == '\t') {
            json += "\\t";
        } else if (octet < 0x20 || octet == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            json += "\\u00";
            json += kHex[octet >> 4];
            json += kHex[octet & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

std::string ChampsDuChemin(std::string_view chemin) {
    return "\"chemin\": " + ChaineJson(chemin) + ", \"cheminOctets\": \"" + Base64(chemin) + "\"";
}

}  // namespace krp::cli
