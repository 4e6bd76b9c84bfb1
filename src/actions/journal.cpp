#include "actions/journal.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "platform/recherche.h"

namespace krp {
namespace {

constexpr std::string_view kSignature = "explorateur-krp journal 1";
constexpr std::string_view kExtension = ".entree";
constexpr std::size_t kChiffresNumero = 10;
// The fields before the copies are short; a folder name is at most a few KiB.
constexpr std::size_t kTailleResumeMaximale = 16 * 1024;

void AjouterChamp(std::vector<std::uint8_t>& sortie, std::span<const std::uint8_t> octets) {
    const std::string longueur = std::to_string(octets.size()) + ":";
    sortie.insert(sortie.end(), longueur.begin(), longueur.end());
    sortie.insert(sortie.end(), octets.begin(), octets.end());
    sortie.push_back('\n');
}

void AjouterChamp(std::vector<std::uint8_t>& sortie, std::string_view texte) {
    AjouterChamp(sortie,
                 std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
}

std::string Hex16(std::uint64_t valeur) {
    std::string texte(16, '0');
    for (int i = 15; i >= 0; --i, valeur >>= 4) texte[i] = "0123456789abcdef"[valeur & 0xF];
    return texte;
}

// Reads the fields of an entry one by one; any fault makes every later read fail.
class LecteurChamps {
  public:
    explicit LecteurChamps(std::span<const std::uint8_t> octets) : octets_(octets) {}

    std::optional<std::span<const std::uint8_t>> Champ() {
        std::size_t longueur = 0;
        const char* debut = reinterpret_cast<const char*>(octets_.data()) + position_;
        const char* fin = reinterpret_cast<const char*>(octets_.data()) + octets_.size();
        const auto [apres, erreur] = std::from_chars(debut, fin, longueur);
        if (erreur != std::errc() || apres == debut || apres == fin || *apres != ':') return {};
        const std::size_t donnees = static_cast<std::size_t>(apres - debut) + position_ + 1;
        if (longueur >= octets_.size() - donnees || octets_[donnees + longueur] != '\n') return {};
        position_ = donnees + longueur + 1;
        return octets_.subspan(donnees, longueur);
    }
    std::optional<std::string> Texte() {
        const auto champ = Champ();
        if (!champ) return {};
        return std::string(champ->begin(), champ->end());
    }
    template <typename Entier>
    std::optional<Entier> Nombre(int base = 10) {
        const auto texte = Texte();
        if (!texte || texte->empty()) return {};
        Entier valeur{};
        const auto [apres, erreur] =
            std::from_chars(texte->data(), texte->data() + texte->size(), valeur, base);
        if (erreur != std::errc() || apres != texte->data() + texte->size()) return {};
        return valeur;
    }
    bool Fini() const { return position_ == octets_.size(); }

  private:
    std::span<const std::uint8_t> octets_;
    std::size_t position_ = 0;
};

// A record's name must stay inside its folder.
bool NomSimple(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." &&
           nom.find(kSeparateur) == std::string::npos && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos;
}

Echec EntreeIllisible(const std::string& quoi) {
    return Echec{"Entrée du journal illisible : " + quoi};
}

// The fields before the copies; false when they are not an entry's.
bool LireResume(LecteurChamps& lecteur, EntreeJournal& entree, std::size_t& nombre) {
    const auto signature = lecteur.Texte();
    if (!signature || *signature != kSignature) return false;
    auto action = lecteur.Texte();
    const auto heure = lecteur.Nombre<std::int64_t>();
    auto dossier = lecteur.Texte();
    const auto compte = lecteur.Nombre<std::size_t>();
    if (!action || !heure || !dossier || !compte) return false;
    entree.action = std::move(*action);
    entree.heure = *heure;
    entree.dossier = std::move(*dossier);
    nombre = *compte;
    return true;
}

// The number in an entry's file name, or none when the name is not one of ours.
std::optional<std::uint64_t> NumeroDe(std::string_view nom) {
    if (nom.size() != kChiffresNumero + 1 + 16 + kExtension.size() || nom[kChiffresNumero] != '-') {
        return {};
    }
    std::uint64_t numero = 0;
    const auto [apres, erreur] = std::from_chars(nom.data(), nom.data() + kChiffresNumero, numero);
    if (erreur != std::errc() || apres != nom.data() + kChiffresNumero) return {};
    return numero;
}

std::string NomDEntree(std::uint64_t numero) {
    std::string chiffres = std::to_string(numero);
    chiffres.insert(0, kChiffresNumero - std::min(kChiffresNumero, chiffres.size()), '0');
    std::random_device hasard;
    const std::uint64_t marque = (std::uint64_t{hasard()} << 32) ^ hasard();
    return chiffres + "-" + Hex16(marque) + std::string(kExtension);
}

std::uint64_t TailleDe(const std::string& fichier) { return TailleFichier(fichier).value_or(0); }

}  // namespace

std::uint64_t Empreinte(std::span<const std::uint8_t> octets) {
    std::uint64_t empreinte = 0xcbf29ce484222325ull;
    for (const std::uint8_t octet : octets) {
        empreinte ^= octet;
        empreinte *= 0x100000001b3ull;
    }
    return empreinte;
}

CopieEnregistrement CopieAvantEcriture(std::string nom, std::vector<std::uint8_t> avant,
                                       std::span<const std::uint8_t> debut) {
    std::vector<std::uint8_t> apres(debut.begin(), debut.end());
    if (avant.size() > debut.size()) {
        apres.insert(apres.end(), avant.begin() + static_cast<std::ptrdiff_t>(debut.size()),
                     avant.end());
    }
    return CopieEnregistrement{std::move(nom), std::move(avant), apres.size(), Empreinte(apres)};
}

bool LaissePar(const CopieEnregistrement& copie, std::span<const std::uint8_t> octets) {
    return octets.size() == copie.tailleApres && Empreinte(octets) == copie.empreinteApres;
}

std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree) {
    std::vector<std::uint8_t> sortie;
    AjouterChamp(sortie, kSignature);
    AjouterChamp(sortie, entree.action);
    AjouterChamp(sortie, std::to_string(entree.heure));
    AjouterChamp(sortie, entree.dossier);
    AjouterChamp(sortie, std::to_string(entree.enregistrements.size()));
    for (const auto& copie : entree.enregistrements) {
        AjouterChamp(sortie, copie.nom);
        AjouterChamp(sortie, copie.avant);
        AjouterChamp(sortie, std::to_string(copie.tailleApres));
        AjouterChamp(sortie, Hex16(copie.empreinteApres));
    }
    return sortie;
}

Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets) {
    LecteurChamps lecteur(octets);
    EntreeJournal entree;
    std::size_t nombre = 0;
    if (!LireResume(lecteur, entree, nombre)) return EntreeIllisible("en-tête");
    for (std::size_t i = 0; i < nombre; ++i) {
        auto nom = lecteur.Texte();
        const auto avant = lecteur.Champ();
        const auto taille = lecteur.Nombre<std::uint64_t>();
        const auto empreinte = lecteur.Nombre<std::uint64_t>(16);
        if (!nom || !NomSimple(*nom) || !avant || !taille || !empreinte) {
            return EntreeIllisible("enregistrement " + std::to_string(i + 1));
        }
        entree.enregistrements.push_back(CopieEnregistrement{
            std::move(*nom), std::vector<std::uint8_t>(avant->begin(), avant->end()), *taille,
            *empreinte});
    }
    if (!lecteur.Fini()) return EntreeIllisible("octets en trop");
    return entree;
}

Journal::Journal(std::optional<std::string> repertoireEtat) {
    if (repertoireEtat) repertoire_ = AvecSlashFinal(*repertoireEtat) + "journal" + kSeparateur;
}

Resultat<std::string> Journal::Ajouter(const EntreeJournal& entree) const {
    if (!repertoire_) return Echec{"Le dossier d'état de l'utilisateur est inconnu"};
    const auto octets = EncoderEntree(entree);
    if (octets.size() > kOctetsGardes) {
        return Echec{"La copie dépasse " + std::to_string(kOctetsGardes >> 20) + " Mio"};
    }
    if (auto cree = CreerRepertoires(*repertoire_); !cree) return cree.echec();
    // The copies are the user's alone, whatever the record folder allowed.
    ReserverAuProprietaire(*repertoire_);
    const auto noms = ChercherFichiers(*repertoire_, kExtension);
    if (!noms) return noms.echec();
    std::uint64_t dernier = 0;
    for (const auto& nom : noms.valeur()) dernier = std::max(dernier, NumeroDe(nom).value_or(0));
    const std::string fichier = *repertoire_ + NomDEntree(dernier + 1);
    if (auto ecrit = RemplacerFichier(fichier, octets, false); !ecrit) return ecrit.echec();

    // The oldest go first; the new entry always stays.
    std::vector<std::string> anciens;
    for (const auto& nom : noms.valeur()) {
        if (NumeroDe(nom)) anciens.push_back(*repertoire_ + nom);
    }
    std::uint64_t total = octets.size();
    std::vector<std::uint64_t> tailles;
    for (const auto& ancien : anciens) total += tailles.emplace_back(TailleDe(ancien));
    for (std::size_t i = 0; i < anciens.size(); ++i) {
        if (anciens.size() - i + 1 <= kActionsGardees && total <= kOctetsGardes) break;
        Retirer(anciens[i]);
        total -= tailles[i];
    }
    return fichier;
}

Statut Journal::Remplacer(const std::string& fichier, const EntreeJournal& entree) const {
    return RemplacerFichier(fichier, EncoderEntree(entree), false);
}

void Journal::Retirer(const std::string& fichier) const { (void)SupprimerFichier(fichier); }

std::vector<ResumeEntree> Journal::Entrees() const {
    std::vector<ResumeEntree> resumes;
    if (!repertoire_) return resumes;
    const auto noms = ChercherFichiers(*repertoire_, kExtension);
    if (!noms) return resumes;
    for (const auto& nom : noms.valeur()) {
        if (!NumeroDe(nom)) continue;
        const std::string fichier = *repertoire_ + nom;
        auto ouvert = FichierEnLecture::Ouvrir(fichier);
        if (!ouvert) continue;
        const auto debut = ouvert.valeur().Lire(kTailleResumeMaximale);
        if (!debut) continue;
        LecteurChamps lecteur(debut.valeur());
        EntreeJournal entree;
        std::size_t nombre = 0;
        if (!LireResume(lecteur, entree, nombre)) continue;
        resumes.push_back(ResumeEntree{fichier, std::move(entree.action), entree.heure,
                                       std::move(entree.dossier), nombre});
    }
    return resumes;
}

std::optional<ResumeEntree> Journal::Derniere(const std::string& dossier) const {
    auto resumes = Entrees();
    for (auto it = resumes.rbegin(); it != resumes.rend(); ++it) {
        if (MemeDossier(it->dossier, dossier)) return std::move(*it);
    }
    return std::nullopt;
}

Resultat<EntreeJournal> Journal::Lire(const std::string& fichier) const {
    const auto contenu = LireContenu(fichier, kOctetsGardes);
    if (!contenu) return contenu.echec();
    return DecoderEntree(contenu.valeur().octets);
}

Resultat<ContenuFichier> LireContenu(const std::string& chemin, std::uint64_t maximum) {
    auto fichier = FichierEnLecture::Ouvrir(chemin);
    if (!fichier) return fichier.echec();
    ContenuFichier contenu{{}, fichier.valeur().identite()};
    for (;;) {
        auto morceau = fichier.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) return contenu;
        contenu.octets.insert(contenu.octets.end(), morceau.valeur().begin(),
                              morceau.valeur().end());
        if (contenu.octets.size() > maximum) {
            return Echec{"Fichier trop grand pour en garder une copie : " + chemin};
        }
    }
}

}  // namespace krp
