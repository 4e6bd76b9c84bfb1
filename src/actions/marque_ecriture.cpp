#include "actions/marque_ecriture.h"

#include "actions/champs_journal.h"
#include "actions/empreinte.h"

namespace krp {
namespace {

constexpr std::string_view kSignature = "explorateur-krp marque 1";
constexpr std::string_view kAction = "action";
constexpr std::string_view kAnnulation = "annulation";
constexpr std::string_view kNote = "ecriture";
constexpr std::size_t kLongueurNomMaximale = 255 * 4;
constexpr std::uint64_t kTailleMaximale = std::uint64_t{1} << 40;

void Fermer(std::vector<std::uint8_t>& octets) { AjouterChamp(octets, Hex16(Empreinte(octets))); }

// Whether the part that ends here is closed by its own print.
bool Ferme(LecteurChamps& lecteur, std::span<const std::uint8_t> octets, std::size_t debut) {
    const std::size_t fin = lecteur.Position();
    const auto empreinte = lecteur.Empreinte();
    return empreinte && *empreinte == Empreinte(octets.subspan(debut, fin - debut));
}

}  // namespace

std::vector<std::uint8_t> EncoderDebutMarque(GenreEcritures genre) {
    std::vector<std::uint8_t> octets;
    AjouterChamp(octets, kSignature);
    AjouterChamp(octets, genre == GenreEcritures::Action ? kAction : kAnnulation);
    Fermer(octets);
    return octets;
}

std::vector<std::uint8_t> EncoderEcriture(const EcritureEnCours& ecriture) {
    std::vector<std::uint8_t> octets;
    AjouterChamp(octets, kNote);
    AjouterChamp(octets, std::to_string(ecriture.rang));
    AjouterChamp(octets, ecriture.nom);
    AjouterChamp(octets, std::to_string(ecriture.tailleAvant));
    AjouterChamp(octets, Hex16(ecriture.empreinteAvant));
    AjouterChamp(octets, std::to_string(ecriture.tailleApres));
    AjouterChamp(octets, Hex16(ecriture.empreinteApres));
    Fermer(octets);
    return octets;
}

std::optional<ContenuMarque> DecoderMarque(std::span<const std::uint8_t> octets) {
    LecteurChamps lecteur(octets);
    const auto signature = lecteur.Texte(kSignature.size());
    const auto genre = lecteur.Texte(kAnnulation.size());
    if (!signature || *signature != kSignature || !genre ||
        (*genre != kAction && *genre != kAnnulation) || !Ferme(lecteur, octets, 0)) {
        return std::nullopt;
    }
    ContenuMarque contenu{*genre == kAction ? GenreEcritures::Action : GenreEcritures::Annulation,
                          std::nullopt};
    while (!lecteur.Fini()) {
        const std::size_t debut = lecteur.Position();
        const auto note = lecteur.Texte(kNote.size());
        const auto rang = lecteur.Nombre<std::size_t>(0, SIZE_MAX);
        auto nom = lecteur.Texte(kLongueurNomMaximale);
        const auto tailleAvant = lecteur.Nombre<std::uint64_t>(0, kTailleMaximale);
        const auto empreinteAvant = lecteur.Empreinte();
        const auto tailleApres = lecteur.Nombre<std::uint64_t>(0, kTailleMaximale);
        const auto empreinteApres = lecteur.Empreinte();
        if (!note || *note != kNote || !rang || !nom || !tailleAvant || !empreinteAvant ||
            !tailleApres || !empreinteApres || !Ferme(lecteur, octets, debut)) {
            break;  // cut by a kill: its record was not being written yet
        }
        contenu.derniere = EcritureEnCours{*rang,           std::move(*nom), *tailleAvant,
                                           *empreinteAvant, *tailleApres,    *empreinteApres};
    }
    return contenu;
}

Statut NoterEcriture(const MarqueEnCours& marque, const EcritureEnCours& ecriture) {
    return marque.Ajouter(EncoderEcriture(ecriture));
}

EcritureEnCours Ecriture(std::size_t rang, const std::string& nom,
                         std::span<const std::uint8_t> avant, std::uint64_t tailleApres,
                         std::uint64_t empreinteApres) {
    return EcritureEnCours{rang, nom, avant.size(), Empreinte(avant), tailleApres, empreinteApres};
}

}  // namespace krp
