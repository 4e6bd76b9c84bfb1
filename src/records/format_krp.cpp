#include "records/format_krp.h"

#include <algorithm>
#include <string_view>

#include "platform/code_page.h"
#include "platform/texte.h"

namespace krp {
namespace {

// The text before the first NUL; a field without NUL, as we write for long names, is whole.
std::string DecoderTexte(std::span<const std::uint8_t> champ) {
    const auto fin = std::find(champ.begin(), champ.end(), std::uint8_t{0});
    return Cp1252VersUtf8(std::string_view(reinterpret_cast<const char*>(champ.data()),
                                           static_cast<std::size_t>(fin - champ.begin())));
}

void EncoderTexte(const std::string& texte, std::vector<std::uint8_t>& sortie) {
    const std::string octets = Utf8VersCp1252(PremiersCaracteres(texte, kLargeurTexte));
    sortie.insert(sortie.end(), octets.begin(), octets.end());
    sortie.resize(sortie.size() + kLargeurTexte - octets.size(), 0);
}

std::uint16_t Lire16(std::span<const std::uint8_t> octets, std::size_t position) {
    return static_cast<std::uint16_t>(octets[position] | (octets[position + 1] << 8));
}

void Ecrire16(std::uint16_t valeur, std::vector<std::uint8_t>& sortie) {
    sortie.push_back(static_cast<std::uint8_t>(valeur & 0xFF));
    sortie.push_back(static_cast<std::uint8_t>(valeur >> 8));
}

}  // namespace

EnteteKRP DecoderEntete(std::span<const std::uint8_t> entete) {
    EnteteKRP resultat;
    resultat.NomNiveau = DecoderTexte(entete.subspan(0, kLargeurTexte));
    resultat.Auteur = DecoderTexte(entete.subspan(kLargeurTexte, kLargeurTexte));
    resultat.Niveau = static_cast<std::int16_t>(Lire16(entete, 2 * kLargeurTexte));
    resultat.NombreMouvements = Lire16(entete, 2 * kLargeurTexte + 2);
    return resultat;
}

std::vector<std::uint8_t> EncoderKRP(const EnregistrementKRP& enregistrement) {
    std::vector<std::uint8_t> sortie;
    sortie.reserve(kTailleEntete + enregistrement.Mouvements.size());
    EncoderTexte(enregistrement.NomNiveau, sortie);
    EncoderTexte(enregistrement.Auteur, sortie);
    Ecrire16(static_cast<std::uint16_t>(enregistrement.Niveau), sortie);
    Ecrire16(static_cast<std::uint16_t>(enregistrement.Taille), sortie);
    sortie.insert(sortie.end(), enregistrement.Mouvements.begin(), enregistrement.Mouvements.end());
    return sortie;
}

}  // namespace krp
