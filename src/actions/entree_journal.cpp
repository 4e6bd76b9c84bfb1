#include "actions/entree_journal.h"

#include <algorithm>

#include "actions/champs_journal.h"
#include "actions/empreinte.h"
#include "platform/chemins.h"
#include "platform/noms_fichiers.h"
#include "platform/texte.h"

namespace krp {
namespace {

constexpr std::string_view kSignature = "explorateur-krp journal 3";
constexpr std::string_view kSignatureV2 = "explorateur-krp journal 2";
// A folder's name, even a long Windows path in UTF-8, and a file's name.
constexpr std::size_t kLongueurDossierMaximale = 32767 * 3;
constexpr std::size_t kLongueurNomMaximale = 255 * 4;
// Each copy takes at least this many bytes of fields ("1:a\n0:\n16:…\n1:0\n16:…\n").
constexpr std::size_t kOctetsMinimauxParCopie = 51;
constexpr std::size_t kNombreMaximal = kOctetsGardes / kOctetsMinimauxParCopie;
// What an action writes: a record over a kept file, whose old tail stays.
constexpr std::uint64_t kTailleApresMaximale = kOctetsGardes + (std::uint64_t{1} << 20);
// Year 9999.
constexpr std::int64_t kHeureMaximale = 253'402'300'799;

// A record's name must stay inside its folder.
bool NomSimple(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." &&
           nom.find(kSeparateur) == std::string::npos && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos;
}

bool ActionConnue(const std::string& action) {
    return std::find(kActionsConnues.begin(), kActionsConnues.end(), action) !=
           kActionsConnues.end();
}

Echec EntreeIllisible(const std::string& quoi) {
    return Echec{"Entrée du journal illisible\u00a0: " + quoi};
}

// The fields before the copies; the failure says which is wrong.
Resultat<DebutEntree> LireDebut(LecteurChamps& lecteur) {
    const auto signature = lecteur.Texte(kSignature.size());
    if (!signature || (*signature != kSignature && *signature != kSignatureV2)) {
        return EntreeIllisible("son en-tête est inconnu");
    }
    DebutEntree debut;
    auto action = lecteur.Texte(64);
    if (!action || !ActionConnue(*action)) {
        return EntreeIllisible("l'action qu'elle nomme est inconnue");
    }
    const auto heure = lecteur.Nombre<std::int64_t>(0, kHeureMaximale);
    if (!heure) return EntreeIllisible("son heure ne se lit pas");
    auto dossier = lecteur.Texte(kLongueurDossierMaximale);
    if (!dossier || dossier->empty() || dossier->find('\0') != std::string::npos) {
        return EntreeIllisible("le dossier qu'elle nomme ne se lit pas");
    }
    if (*signature == kSignature) {
        const auto peripherique = lecteur.Nombre<std::uint64_t>(0, UINT64_MAX);
        const auto numero = lecteur.Nombre<std::uint64_t>(0, UINT64_MAX);
        if (!peripherique || !numero) {
            return EntreeIllisible("l'identité de son dossier ne se lit pas");
        }
        debut.identite = IdentiteDossier{*peripherique, *numero};
    }
    const auto compte = lecteur.Nombre<std::size_t>(1, kNombreMaximal);
    if (!compte) return EntreeIllisible("son nombre d'enregistrements ne se lit pas");
    debut.action = std::move(*action);
    debut.heure = *heure;
    debut.dossier = std::move(*dossier);
    debut.nombre = *compte;
    return debut;
}

}  // namespace

bool CreeSesFichiers(std::string_view action) { return action == kActionsConnues[8]; }

std::size_t TailleDebutMaximale() { return kLongueurDossierMaximale + 1024; }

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
    return EncoderEntree(entree, entree.dossier, entree.identite);
}

std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree, const std::string& dossier,
                                        const std::optional<IdentiteDossier>& identite) {
    std::vector<std::uint8_t> sortie;
    // Each copy with its name and a few fields of some tens of bytes: one block, grown once.
    std::size_t taille = TailleDebutMaximale();
    for (const auto& copie : entree.enregistrements) {
        taille += copie.nom.size() + copie.avant.size() + 96;
    }
    sortie.reserve(taille);
    AjouterChamp(sortie, identite ? kSignature : kSignatureV2);
    AjouterChamp(sortie, entree.action);
    AjouterChamp(sortie, std::to_string(entree.heure));
    AjouterChamp(sortie, dossier);
    if (identite) {
        AjouterChamp(sortie, std::to_string(identite->peripherique));
        AjouterChamp(sortie, std::to_string(identite->numero));
    }
    AjouterChamp(sortie, std::to_string(entree.enregistrements.size()));
    for (const auto& copie : entree.enregistrements) {
        AjouterChamp(sortie, copie.nom);
        AjouterChamp(sortie, copie.avant);
        AjouterChamp(sortie, Hex16(Empreinte(copie.avant)));
        AjouterChamp(sortie, std::to_string(copie.tailleApres));
        AjouterChamp(sortie, Hex16(copie.empreinteApres));
    }
    AjouterChamp(sortie, Hex16(Empreinte(sortie)));
    return sortie;
}

Resultat<DebutEntree> DecoderDebut(std::span<const std::uint8_t> octets) {
    LecteurChamps lecteur(octets);
    return LireDebut(lecteur);
}

Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets) {
    LecteurChamps lecteur(octets);
    auto debut = LireDebut(lecteur);
    if (!debut) return debut.echec();
    EntreeJournal entree{std::move(debut.valeur().action),
                         debut.valeur().heure,
                         std::move(debut.valeur().dossier),
                         {},
                         debut.valeur().identite};
    for (std::size_t i = 0; i < debut.valeur().nombre; ++i) {
        auto nom = lecteur.Texte(kLongueurNomMaximale);
        const auto avant = lecteur.Champ();
        const auto empreinteAvant = lecteur.Empreinte();
        const auto taille = lecteur.Nombre<std::uint64_t>(0, kTailleApresMaximale);
        const auto empreinte = lecteur.Empreinte();
        const std::string quel = "la copie de l'enregistrement " + ChiffresGroupes(i + 1);
        if (!nom || !NomSimple(*nom) || !avant || !empreinteAvant || !taille || !empreinte) {
            return EntreeIllisible(quel + " ne se lit pas");
        }
        if (Empreinte(*avant) != *empreinteAvant) return EntreeIllisible(quel + " est abîmée");
        entree.enregistrements.push_back(CopieEnregistrement{
            std::move(*nom), std::vector<std::uint8_t>(avant->begin(), avant->end()), *taille,
            *empreinte});
    }
    const std::size_t fin = lecteur.Position();
    const auto empreinte = lecteur.Empreinte();
    if (!empreinte || !lecteur.Fini()) return EntreeIllisible("sa fin ne se lit pas");
    if (*empreinte != Empreinte(octets.first(fin))) return EntreeIllisible("elle est abîmée");
    return entree;
}

bool NomDEnregistrement(const std::string& nom) {
    return NomSimple(nom) && FinitParExtension(nom, ".krp");
}

}  // namespace krp
