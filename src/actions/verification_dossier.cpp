#include "actions/verification_dossier.h"

#include "actions/annonces.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "actions/textes_affiches.h"
#include "platform/dossier.h"
#include "platform/fichiers.h"
#include "platform/recherche.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

namespace krp {
namespace {

// How many duplicates are named in one message before the rest is given as a count.
constexpr std::size_t kDoublonsNommes = 3;

using Empreinte = std::function<EmpreinteMouvements(std::span<const std::uint8_t>)>;

std::vector<ProblemeKRP> Examiner(const std::string& chemin, const std::string& nom,
                                  const Empreinte& empreinte,
                                  std::optional<EmpreinteMouvements>& mouvements) {
    std::vector<ProblemeKRP> problemes;
    const auto ajouter = [&](DefautKRP defaut, std::string texte) {
        problemes.push_back({nom, defaut, std::move(texte)});
    };
    RapportFichierKRP rapport;
    auto lecture = LireKRP(chemin, rapport);
    using Genre = RapportFichierKRP::Echec;
    if (rapport.echec == Genre::EnTeteIncomplet) {
        ajouter(DefautKRP::EnTeteIncomplet, "Plus court que son en-tête\u00a0: " +
                                                Nombre(rapport.tailleFichier, "octet", "octets") +
                                                " sur " + std::to_string(kTailleEntete));
    } else if (rapport.echec == Genre::MouvementsIncomplets) {
        ajouter(DefautKRP::MouvementsIncomplets,
                "Plus court que ses mouvements\u00a0: " +
                    Nombre(rapport.tailleFichier, "octet", "octets") + " sur " +
                    std::to_string(rapport.tailleAnnoncee));
    } else if (!lecture) {
        ajouter(DefautKRP::Illisible, "Illisible\u00a0: " + lecture.description());
    } else {
        const EnregistrementKRP& e = lecture.valeur().enregistrement;
        if (e.Mouvements.empty()) ajouter(DefautKRP::SansMouvement, "Aucun mouvement");
        const std::string autres = OctetsHorsMouvements(e.Mouvements);
        if (!autres.empty()) {
            ajouter(DefautKRP::OctetsHorsMouvements,
                    "Octets qui ne sont pas des mouvements\u00a0: " + autres);
        }
        for (const auto& [champ, quoi] : {std::pair{&rapport.nomNiveau, "Nom du niveau"},
                                          std::pair{&rapport.auteur, "Auteur"}}) {
            // A field full of text is a long name, as the tool itself writes them.
            if (champ->sansNul && !champ->octetsNonTexte.empty()) {
                std::string octets;
                for (const std::uint8_t octet : champ->octetsNonTexte) {
                    if (!octets.empty()) octets += ", ";
                    octets += std::to_string(octet);
                }
                ajouter(DefautKRP::ChampSansNul,
                        std::string(quoi) +
                            " sans octet nul, avec des octets qui ne sont pas du texte\u00a0: " +
                            octets);
            }
        }
        if (rapport.octetsApresMouvements > 0) {
            ajouter(DefautKRP::OctetsApresMouvements,
                    Nombre(rapport.octetsApresMouvements, "octet", "octets") +
                        " après le dernier mouvement");
        }
        if (!e.Mouvements.empty()) mouvements = empreinte(e.Mouvements);
    }
    if (!FichierInscriptible(chemin)) {
        ajouter(DefautKRP::NonInscriptible, "Ne peut pas être écrit par l'utilisateur");
    }
    return problemes;
}

std::uint64_t Melanger(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCD;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53;
    return x ^ (x >> 33);
}

// The records of the same moves, each group in the folder's order. Those of one print are
// read again and their moves compared: different moves that make one print, or a record
// changed since it was examined, never join a group. One copy of each kind of moves of a
// print is held, while its records are compared.
std::vector<std::vector<std::size_t>> MemesMouvements(
    const Dossier& dossier, const std::vector<std::string>& noms, const Empreinte& empreinte,
    std::vector<std::pair<EmpreinteMouvements, std::size_t>> empreintes) {
    std::sort(empreintes.begin(), empreintes.end());
    std::vector<std::vector<std::size_t>> groupes;
    for (std::size_t debut = 0, fin = 0; debut < empreintes.size(); debut = fin) {
        while (fin < empreintes.size() && empreintes[fin].first == empreintes[debut].first) ++fin;
        if (fin - debut < 2) continue;
        std::vector<std::pair<std::vector<std::uint8_t>, std::vector<std::size_t>>> sortes;
        for (std::size_t k = debut; k < fin; ++k) {
            const std::size_t fichier = empreintes[k].second;
            auto lecture = LireKRP(dossier.fichier(noms[fichier]));
            if (!lecture) continue;
            std::vector<std::uint8_t>& mouvements = lecture.valeur().enregistrement.Mouvements;
            if (empreinte(mouvements) != empreintes[k].first) continue;
            const auto sorte = std::find_if(sortes.begin(), sortes.end(),
                                            [&](const auto& s) { return s.first == mouvements; });
            if (sorte != sortes.end()) {
                sorte->second.push_back(fichier);
            } else {
                sortes.emplace_back(std::move(mouvements), std::vector<std::size_t>{fichier});
            }
        }
        for (auto& sorte : sortes) {
            if (sorte.second.size() >= 2) groupes.push_back(std::move(sorte.second));
        }
    }
    return groupes;
}

}  // namespace

EmpreinteMouvements EmpreinteDesMouvements(std::span<const std::uint8_t> mouvements) {
    // Two lanes over the same 8-byte words, each with its own multiplier, then mixed whole.
    constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87, kP2 = 0xC2B2AE3D27D4EB4F;
    std::uint64_t a = 0x27D4EB2F165667C5 ^ mouvements.size(), b = 0x165667B19E3779F9;
    std::size_t i = 0;
    const auto ajouter = [&](std::uint64_t mot) {
        a = std::rotl(a ^ (mot * kP2), 31) * kP1;
        b = std::rotl(b + (mot * kP1), 27) * kP2 + 0x52DCE729;
    };
    for (; i + 8 <= mouvements.size(); i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, mouvements.data() + i, sizeof mot);
        ajouter(mot);
    }
    std::uint64_t reste = 0;
    for (std::size_t k = 0; i + k < mouvements.size(); ++k)
        reste |= std::uint64_t{mouvements[i + k]} << (8 * k);
    ajouter(reste ^ (std::uint64_t{0x80} << 56));
    return {Melanger(a ^ Melanger(b)), Melanger(b + mouvements.size())};
}

VerificationDossier VerifierDossier(const std::string& repertoire) {
    return VerifierDossier(repertoire, EmpreinteDesMouvements);
}

VerificationDossier VerifierDossier(const std::string& repertoire, const Empreinte& empreinte) {
    VerificationDossier verification;
    verification.CheminKRP = Dossier(repertoire);
    const auto noms = ChercherFichiers(verification.CheminKRP.chemin(), ".krp");
    if (!noms) {
        verification.echec = noms.description();
        return verification;
    }
    verification.fichiers = noms.valeur().size();

    // Each problem with its file's rank: nothing is held for a record without one.
    std::vector<std::pair<std::size_t, ProblemeKRP>> trouves, doublons;
    std::vector<std::pair<EmpreinteMouvements, std::size_t>> empreintes;
    empreintes.reserve(noms.valeur().size());
    for (std::size_t rang = 0; rang < noms.valeur().size(); ++rang) {
        const std::string& nom = noms.valeur()[rang];
        std::optional<EmpreinteMouvements> lue;
        for (ProblemeKRP& probleme :
             Examiner(verification.CheminKRP.fichier(nom), nom, empreinte, lue))
            trouves.emplace_back(rang, std::move(probleme));
        if (lue) empreintes.emplace_back(*lue, rang);
    }
    for (const auto& fichiers :
         MemesMouvements(verification.CheminKRP, noms.valeur(), empreinte, std::move(empreintes))) {
        for (const std::size_t fichier : fichiers) {
            std::string autres;
            std::size_t nommes = 0;
            for (const std::size_t autre : fichiers) {
                if (autre == fichier) continue;
                if (nommes++ == kDoublonsNommes) {
                    autres +=
                        " et " + Nombre(fichiers.size() - 1 - kDoublonsNommes, "autre", "autres");
                    break;
                }
                if (!autres.empty()) autres += ", ";
                autres += TexteLisible(noms.valeur()[autre]);
            }
            std::vector<std::string> memes;
            for (const std::size_t autre : fichiers) {
                if (autre != fichier) memes.push_back(noms.valeur()[autre]);
            }
            doublons.emplace_back(fichier,
                                  ProblemeKRP{noms.valeur()[fichier], DefautKRP::Doublon,
                                              "Mêmes mouvements que " + autres, std::move(memes)});
        }
    }
    // A file's other problems first, then its group.
    std::sort(doublons.begin(), doublons.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    verification.problemes.reserve(trouves.size() + doublons.size());
    auto doublon = doublons.begin();
    for (auto& [rang, probleme] : trouves) {
        for (; doublon != doublons.end() && doublon->first < rang; ++doublon)
            verification.problemes.push_back(std::move(doublon->second));
        verification.problemes.push_back(std::move(probleme));
    }
    for (; doublon != doublons.end(); ++doublon)
        verification.problemes.push_back(std::move(doublon->second));
    return verification;
}

BilanDossier BilanDe(const VerificationDossier& verification) {
    const std::string dossier = TexteLisible(verification.CheminKRP.chemin());
    BilanDossier bilan;
    if (verification.fichiers == 0 && !Existe(verification.CheminKRP.chemin())) {
        bilan.resume = "Le dossier " + dossier + " n'existe pas.";
    } else if (verification.fichiers == 0) {
        bilan.resume = "Aucun enregistrement dans " + dossier + ".";
    } else if (verification.problemes.empty()) {
        bilan.resume = verification.fichiers == 1
                           ? "L'enregistrement de " + dossier + " est en bon état"
                           : "Les " + EnChiffres(verification.fichiers) + " enregistrements de " +
                                 dossier + " sont en bon état";
        bilan.resume += " (la vérification ne dit pas si une solution résout son niveau).";
    } else {
        std::size_t fichiers = 0;
        for (std::size_t i = 0; i < verification.problemes.size(); ++i) {
            if (i == 0 ||
                verification.problemes[i].fichier != verification.problemes[i - 1].fichier)
                ++fichiers;
        }
        bilan.resume =
            Nombre(verification.fichiers, "enregistrement examiné", "enregistrements examinés") +
            " dans " + dossier +
            "\u00a0: " + Nombre(verification.problemes.size(), "problème", "problèmes") +
            ", dans " + Nombre(fichiers, "enregistrement", "enregistrements") + ".";
        for (const auto& probleme : verification.problemes) {
            bilan.problemes.emplace_back(TexteLisible(probleme.fichier), probleme.texte);
        }
        bilan.note =
            "Cette vérification ne lit que les fichiers\u00a0: elle ne peut pas dire si une "
            "solution "
            "résout son niveau. Elle n'a rien écrit.";
    }
    return bilan;
}

std::optional<std::string> VerifierLeDossier(const std::string& textePath,
                                             ServiceDialogues& dialogues) {
    SablierActif sablier(dialogues);
    const VerificationDossier verification = VerifierDossier(textePath);
    // The wait cursor covers only the reading and is put back before a box opens.
    sablier.Restaurer();
    if (verification.echec) {
        InformerErreur(dialogues, *verification.echec);
        return std::nullopt;
    }
    const auto ligne = dialogues.MontrerBilan(BilanDe(verification));
    // Nothing to open when no row was picked; the bound also covers a folder without problems,
    // where no index is valid.
    if (!ligne || *ligne >= verification.problemes.size()) return std::nullopt;
    // The name as the folder gave it, not the readable form shown in the row, so that it still
    // designates the file.
    return verification.problemes[*ligne].fichier;
}

}  // namespace krp
