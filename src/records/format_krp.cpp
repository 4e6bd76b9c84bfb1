#include "records/format_krp.h"

#include <cstring>
#include <string_view>

#include "platform/code_page.h"
#include "platform/texte.h"

namespace krp {
namespace {

// Cuts by characters before converting, since the code page takes one byte for each: the field
// then never exceeds 31 bytes and the padding count cannot go below zero. A 6-byte text gets 25
// zeros; a 31-byte one gets none, hence no NUL.
void EncoderTexte(const std::string& texte, std::vector<std::uint8_t>& sortie) {
    const std::string octets = Utf8VersCp1252(PremiersCaracteres(texte, kLargeurTexte));
    sortie.insert(sortie.end(), octets.begin(), octets.end());
    sortie.resize(sortie.size() + kLargeurTexte - octets.size(), 0);
}

// Low byte first: 0x2C, 0x01 gives 0x012C, 300. Both position and position + 1 must lie inside
// octets.
std::uint16_t Lire16(std::span<const std::uint8_t> octets, std::size_t position) {
    return static_cast<std::uint16_t>(octets[position] | (octets[position + 1] << 8));
}

void Ecrire16(std::uint16_t valeur, std::vector<std::uint8_t>& sortie) {
    sortie.push_back(static_cast<std::uint8_t>(valeur & 0xFF));
    sortie.push_back(static_cast<std::uint8_t>(valeur >> 8));
}

Echec FichierTropCourt(const std::string& chemin, std::size_t lus, std::size_t attendus,
                       const std::string& quoi) {
    return Echec{"Fichier trop court\u00a0: " + ChiffresGroupes(lus) +
                 (lus > 1 ? " octets, " : " octet, ") + quoi + " " + ChiffresGroupes(attendus) +
                 "\u00a0: " + chemin};
}

}  // namespace

// The result points into entete and lasts only as long as those bytes. The search stops at 31
// bytes, so a full field does not run into the next one.
std::string_view OctetsDuTexte(std::span<const std::uint8_t> entete, std::size_t position) {
    const auto* debut =
        reinterpret_cast<const char*>(entete.subspan(position, kLargeurTexte).data());
    const void* nul = std::memchr(debut, 0, kLargeurTexte);
    return std::string_view(
        debut,
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - debut) : kLargeurTexte);
}

// Bytes 62 and 63, taken as signed: 0xFFFF is level -1.
std::int16_t NiveauDeLEntete(std::span<const std::uint8_t> entete) {
    return static_cast<std::int16_t>(Lire16(entete, 2 * kLargeurTexte));
}

// Bytes 64 and 65, kept unsigned so that counts above 32767 do not turn negative.
std::uint16_t NombreMouvementsDeLEntete(std::span<const std::uint8_t> entete) {
    return Lire16(entete, 2 * kLargeurTexte + 2);
}

EnteteKRP DecoderEntete(std::span<const std::uint8_t> entete) {
    EnteteKRP resultat;
    resultat.NomNiveau = Cp1252VersUtf8(OctetsDuTexte(entete, kPositionNomNiveau));
    resultat.Auteur = Cp1252VersUtf8(OctetsDuTexte(entete, kPositionAuteur));
    resultat.Niveau = NiveauDeLEntete(entete);
    resultat.NombreMouvements = NombreMouvementsDeLEntete(entete);
    return resultat;
}

Resultat<EnregistrementKRP> DecoderKRP(std::span<const std::uint8_t> octets,
                                       const std::string& chemin) {
    if (octets.size() < kTailleEntete) {
        return FichierTropCourt(chemin, octets.size(), kTailleEntete, "l'en-tête en demande");
    }
    EnteteKRP entete = DecoderEntete(octets.first(kTailleEntete));
    const std::size_t attendus = kTailleEntete + entete.NombreMouvements;
    if (octets.size() < attendus) {
        return FichierTropCourt(chemin, octets.size(), attendus,
                                entete.NombreMouvements > 1
                                    ? "l'en-tête et ses " +
                                          ChiffresGroupes(entete.NombreMouvements) +
                                          " mouvements en demandent"
                                    : "l'en-tête et son mouvement en demandent");
    }
    const auto mouvements = octets.subspan(kTailleEntete, entete.NombreMouvements);
    return EnregistrementKRP{std::move(entete.NomNiveau), std::move(entete.Auteur), entete.Niveau,
                             std::vector<std::uint8_t>(mouvements.begin(), mouvements.end())};
}

std::vector<std::uint8_t> EncoderKRP(const EnregistrementKRP& enregistrement) {
    std::vector<std::uint8_t> sortie;
    sortie.reserve(kTailleEntete + enregistrement.Mouvements.size());
    EncoderTexte(enregistrement.NomNiveau, sortie);
    EncoderTexte(enregistrement.Auteur, sortie);
    // The cast keeps the bits: -1 is written as 0xFFFF and NiveauDeLEntete reads -1 again.
    Ecrire16(static_cast<std::uint16_t>(enregistrement.Niveau), sortie);
    Ecrire16(static_cast<std::uint16_t>(enregistrement.Mouvements.size()), sortie);
    sortie.insert(sortie.end(), enregistrement.Mouvements.begin(), enregistrement.Mouvements.end());
    return sortie;
}

}  // namespace krp
