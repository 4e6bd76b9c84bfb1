#include "actions/journal.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

#include "actions/empreinte.h"
#include "platform/chemins.h"
#include "platform/contenu_fichier.h"
#include "platform/dossier.h"
#include "platform/fichiers.h"
#include "platform/recherche.h"

namespace krp {
namespace {

constexpr std::string_view kExtension = ".entree";
constexpr std::string_view kExtensionEnCours = ".en-cours";
constexpr std::string_view kExtensionIllisible = ".illisible";
constexpr std::size_t kChiffresNumero = 10;
// Beyond this, a number is not one of ours: the next one would not fit.
constexpr std::uint64_t kNumeroMaximal = 999'999'999'999'999'999ull;
constexpr std::size_t kChiffresMaximum = 18;

// The number in an entry's file name, whatever its width, or none when the name is not one
// of ours.
std::optional<std::uint64_t> NumeroDe(std::string_view nom, std::string_view extension) {
    const std::size_t tiret = nom.find('-');
    // A name without a dash gives npos, which the second test rejects. With ten digits, an entry's
    // name must be 10 + 1 + 16 + 7 = 34 bytes long; the 16 characters after the dash are not
    // examined.
    if (tiret == 0 || tiret > kChiffresMaximum || nom.size() != tiret + 1 + 16 + extension.size() ||
        !nom.ends_with(extension)) {
        return {};
    }
    std::uint64_t numero = 0;
    const auto [apres, erreur] = std::from_chars(nom.data(), nom.data() + tiret, numero);
    if (erreur != std::errc() || apres != nom.data() + tiret) return {};
    return numero;
}

std::string NomDEntree(std::uint64_t numero) {
    std::string chiffres = std::to_string(numero);
    // Pads to ten digits: 12 becomes "0000000012". The min keeps the unsigned subtraction from
    // wrapping once a number is wider than that.
    chiffres.insert(0, kChiffresNumero - std::min(kChiffresNumero, chiffres.size()), '0');
    std::random_device hasard;
    // Two 32-bit draws fill the 64 bits, so two programs that pick the same number at once still
    // get different names.
    const std::uint64_t marque = (std::uint64_t{hasard()} << 32) ^ hasard();
    return chiffres + "-" + Hex16(marque) + std::string(kExtension);
}

// The same entry's file with another ending.
std::string AutreFin(const std::string& fichier, std::string_view fin) {
    // Cuts by length without looking: fichier must end in kExtension, or the wrong bytes are
    // dropped.
    return fichier.substr(0, fichier.size() - kExtension.size()) + std::string(fin);
}

std::string Marque(const std::string& fichier) { return AutreFin(fichier, kExtensionEnCours); }

// A size that cannot be read counts as zero towards the limit in Ajouter.
std::uint64_t TailleDe(const std::string& fichier) { return TailleFichier(fichier).value_or(0); }

struct Place {
    std::uint64_t numero;
    std::string fichier;
};

// The files of the journal's folder named as entries, by number; nothing when the folder is
// not the user's alone.
std::vector<Place> Places(const std::string& repertoire, std::string_view extension) {
    std::vector<Place> places;
    if (!VerifierRepertoirePrive(repertoire)) return places;
    const auto noms = ChercherFichiers(repertoire, extension);
    if (!noms) return places;
    for (const auto& nom : noms.valeur()) {
        if (const auto numero = NumeroDe(nom, extension)) {
            // repertoire must end with its separator, since the name is simply appended.
            places.push_back(Place{*numero, repertoire + nom});
        }
    }
    // Sorted by value because text order fails once widths differ: "10000000000" comes before
    // "9999999999". Equal numbers, left by two programs writing at once, fall back on the name so
    // that the order is stable. Ajouter and Derniere rely on the highest being last.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.numero != b.numero ? a.numero < b.numero : a.fichier < b.fichier;
    });
    return places;
}

// The entry's folder as the system resolves it.
Resultat<DossierResolu> Resolue(const EntreeJournal& entree) {
    if (entree.identite) return DossierResolu{entree.dossier, *entree.identite};
    return ResoudreDossier(entree.dossier);
}

}  // namespace

std::optional<DossierResolu> DossierDe(const std::string& dossier,
                                       const std::optional<IdentiteDossier>& identite) {
    if (identite) return DossierResolu{dossier, *identite};
    if (!EstAbsolu(dossier)) return std::nullopt;
    auto resolu = ResoudreDossier(dossier);
    if (!resolu) return std::nullopt;
    return std::move(resolu.valeur());
}

bool DossierDeLEntree(const std::string& dossier, const std::optional<IdentiteDossier>& identite,
                      const DossierResolu& resolu) {
    const auto sien = DossierDe(dossier, identite);
    return sien && sien->identite == resolu.identite && MemeDossier(sien->chemin, resolu.chemin);
}

Journal::Journal(std::optional<std::string> repertoireEtat) {
    if (repertoireEtat) {
        etat_ = Dossier(*repertoireEtat).chemin();
        repertoire_ = Dossier(*etat_ + "journal").chemin();
    }
}

Resultat<std::string> Journal::Ajouter(const EntreeJournal& entree) const {
    return Ecrire(entree, nullptr);
}

Resultat<EntreeOuverte> Journal::Ouvrir(const EntreeJournal& entree) const {
    std::optional<MarqueEnCours> marque;
    auto fichier = Ecrire(entree, &marque);
    if (!fichier) return fichier.echec();
    return EntreeOuverte{std::move(fichier.valeur()), std::move(*marque)};
}

Resultat<std::string> Journal::Ecrire(const EntreeJournal& entree,
                                      std::optional<MarqueEnCours>* marque) const {
    if (!repertoire_) return Echec{"Le dossier d'état de l'utilisateur est inconnu"};
    const auto resolue = Resolue(entree);
    if (!resolue) return resolue.echec();
    const auto octets = EncoderEntree(entree, resolue.valeur().chemin, resolue.valeur().identite);
    if (octets.size() > kOctetsGardes) {
        return Echec{"La copie dépasse " + std::to_string(kOctetsGardes >> 20) + " Mio"};
    }
    // Another user's folder, or one that others may write, is never used; nor one inside such
    // a state folder, where another could put a folder of theirs in journal's place.
    if (auto prive = PreparerRepertoirePrive(*etat_); !prive) return prive.echec();
    if (auto prive = PreparerRepertoirePrive(*repertoire_); !prive) return prive.echec();
    const auto anciens = Places(*repertoire_, kExtension);
    const std::uint64_t dernier = anciens.empty() ? 0 : anciens.back().numero;
    if (dernier >= kNumeroMaximal) {
        return Echec{
            "Le journal ne peut plus numéroter ses entrées\u00a0: " + anciens.back().fichier +
            " porte le plus grand numéro possible\u202f; retirez ce fichier"};
    }
    const std::string fichier = *repertoire_ + NomDEntree(dernier + 1);
    if (marque) {
        auto posee = MarqueEnCours::Poser(Marque(fichier));
        if (!posee) return posee.echec();
        marque->emplace(std::move(posee.valeur()));
        if (auto debut = (*marque)->Ajouter(EncoderDebutMarque(GenreEcritures::Action)); !debut) {
            marque->reset();
            return debut.echec();
        }
    }
    if (auto ecrit = RemplacerFichier(fichier, octets, false, {}, Liens::Refuses); !ecrit) {
        if (marque) marque->reset();
        return ecrit.echec();
    }

    // The oldest go first; the new entry always stays, and so does one being written. What
    // is not a file of the user's alone is neither counted nor removed.
    std::vector<std::pair<std::string, std::uint64_t>> gardes;
    std::uint64_t total = octets.size() + TailleDe(Marque(fichier));
    for (const auto& ancien : anciens) {
        if (!OuvrirFichierPrive(ancien.fichier)) continue;
        total += gardes
                     .emplace_back(ancien.fichier,
                                   TailleDe(ancien.fichier) + TailleDe(Marque(ancien.fichier)))
                     .second;
    }
    for (std::size_t i = 0; i < gardes.size(); ++i) {
        if (gardes.size() - i + 1 <= kActionsGardees && total <= kOctetsGardes) break;
        if (Existe(Marque(gardes[i].first))) continue;
        if (Retirer(gardes[i].first)) total -= gardes[i].second;
    }
    return fichier;
}

Statut Journal::Remplacer(const std::string& fichier, const EntreeJournal& entree) const {
    // The file name is unchanged, so the entry keeps its number and its place in the order.
    return RemplacerFichier(fichier, EncoderEntree(entree), false, {}, Liens::Refuses);
}

Statut Journal::Retirer(const std::string& fichier) const { return RetirerFichierPrive(fichier); }

Resultat<std::string> Journal::MettreDeCote(const std::string& fichier) const {
    // Places does not look for this ending, so the file leaves the listings, the limits and the
    // numbering.
    const std::string nouveau = AutreFin(fichier, kExtensionIllisible);
    if (auto renomme = RenommerFichierPrive(fichier, nouveau); !renomme) return renomme.echec();
    return nouveau;
}

std::vector<ResumeEntree> Journal::Entrees() const {
    std::vector<ResumeEntree> resumes;
    if (!repertoire_) return resumes;
    for (const auto& place : Places(*repertoire_, kExtension)) {
        auto ouvert = OuvrirFichierPrive(place.fichier);
        if (!ouvert) continue;
        const auto octets = ouvert.valeur().Lire(TailleDebutMaximale());
        if (!octets) continue;
        auto debut = DecoderDebut(octets.valeur());
        if (!debut) continue;
        DebutEntree& d = debut.valeur();
        resumes.push_back(ResumeEntree{place.fichier, place.numero, std::move(d.action), d.heure,
                                       std::move(d.dossier), d.identite, d.nombre});
    }
    return resumes;
}

std::optional<ResumeEntree> Journal::Derniere(const Dossier& dossier) const {
    const auto resolu = ResoudreDossier(dossier.chemin());
    if (!resolu) return std::nullopt;
    auto resumes = Entrees();
    for (auto it = resumes.rbegin(); it != resumes.rend(); ++it) {
        if (DossierDeLEntree(it->dossier, it->identite, resolu.valeur())) {
            return std::move(*it);
        }
    }
    return std::nullopt;
}

Resultat<EntreeJournal> Journal::Lire(const std::string& fichier) const {
    auto ouvert = OuvrirFichierPrive(fichier);
    if (!ouvert) return ouvert.echec();
    std::vector<std::uint8_t> octets;
    for (;;) {
        auto morceau = ouvert.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) break;
        octets.insert(octets.end(), morceau.valeur().begin(), morceau.valeur().end());
        if (octets.size() > kOctetsGardes) {
            return Echec{"Entrée du journal trop grande (plus de " +
                         std::to_string(kOctetsGardes >> 20) + " Mio)\u00a0: " + fichier};
        }
    }
    return DecoderEntree(octets);
}

Resultat<MarqueEnCours> Journal::Commencer(const std::string& fichier, GenreEcritures genre) const {
    auto marque = MarqueEnCours::Poser(Marque(fichier));
    if (!marque) return marque;
    if (auto debut = marque.valeur().Ajouter(EncoderDebutMarque(genre)); !debut) {
        return debut.echec();
    }
    return marque;
}

bool Journal::EnCours(const std::string& fichier) const { return Existe(Marque(fichier)); }

std::optional<GenreEcritures> Journal::GenreEnCours(const std::string& fichier) const {
    const auto contenu = LireContenu(Marque(fichier), kOctetsGardes, Liens::Refuses);
    if (!contenu) return std::nullopt;
    const auto marque = DecoderMarque(contenu.valeur().octets);
    if (!marque) return std::nullopt;
    return marque->genre;
}

std::vector<EntreeInterrompue> Journal::Interrompues() const {
    std::vector<EntreeInterrompue> interrompues;
    if (!repertoire_) return interrompues;
    for (const auto& place : Places(*repertoire_, kExtensionEnCours)) {
        auto marque = MarqueEnCours::Reprendre(place.fichier);
        if (!marque) continue;
        const auto octets = marque.valeur().Lire(kOctetsGardes);
        std::optional<ContenuMarque> contenu;
        if (octets) contenu = DecoderMarque(octets.valeur());
        const std::string entree =
            place.fichier.substr(0, place.fichier.size() - kExtensionEnCours.size()) +
            std::string(kExtension);
        interrompues.push_back(EntreeInterrompue{entree, std::move(marque.valeur()), contenu});
    }
    return interrompues;
}

}  // namespace krp
