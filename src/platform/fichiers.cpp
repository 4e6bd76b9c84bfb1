#include <utility>

#include "platform/fichiers.h"
#include "platform/fichiers_systeme.h"

namespace krp {

Statut RemplacerFichier(const std::string& chemin, std::span<const std::uint8_t> debut,
                        bool garderSuite, const std::optional<IdentiteFichier>& attendu,
                        Liens liens) {
    return EcrireSousVerrou(
        chemin, attendu,
        [&](const FichierEcrit*) -> Resultat<Contenu> {
            return Contenu{{debut.begin(), debut.end()}, garderSuite};
        },
        liens);
}

Statut RemplacerFichierEnFlux(const std::string& chemin, const ProduireContenu& produire) {
    return EcrireSousVerrou(chemin, std::nullopt, [&](const FichierEcrit*) -> Resultat<Contenu> {
        return Contenu{{}, false, produire};
    });
}

std::optional<std::uint64_t> EcrireLeDebut(const Contenu& contenu, const EcrireA& ecrire) {
    if (!contenu.produire) {
        if (!ecrire(contenu.debut.data(), contenu.debut.size(), 0)) return std::nullopt;
        return contenu.debut.size();
    }
    std::uint64_t position = 0;
    const bool fait = contenu.produire([&](std::span<const std::uint8_t> morceau) {
        if (!ecrire(morceau.data(), morceau.size(), position)) return false;
        position += morceau.size();
        return true;
    });
    if (!fait) return std::nullopt;
    return position;
}

Statut RemplacerFichierSi(const std::string& chemin, std::span<const std::uint8_t> debut,
                          bool garderSuite, const std::optional<IdentiteFichier>& attendu,
                          std::size_t tailleMaximale, const VerifierContenu& verifier) {
    return EcrireSousVerrou(chemin, attendu, [&](const FichierEcrit* ancien) -> Resultat<Contenu> {
        std::string lu;
        if (ancien) {
            auto tout = LireTout(*ancien, tailleMaximale, chemin);
            if (!tout) return Echec{tout.description()};
            lu = std::move(tout.valeur());
        }
        const auto accepte =
            verifier(std::span(reinterpret_cast<const std::uint8_t*>(lu.data()), lu.size()));
        if (!accepte) return Echec{accepte.description()};
        return Contenu{{debut.begin(), debut.end()}, garderSuite};
    });
}

Statut ReecrireFichier(const std::string& chemin, std::size_t tailleMaximale,
                       const NouveauContenu& nouveau) {
    return EcrireSousVerrou(
        chemin, std::nullopt, [&](const FichierEcrit* ancien) -> Resultat<Contenu> {
            std::optional<std::string> lu;
            if (ancien) {
                auto tout = LireTout(*ancien, tailleMaximale, chemin);
                if (!tout) return Echec{tout.description()};
                lu = std::move(tout.valeur());
            }
            auto texte = nouveau(lu);
            if (!texte) return Echec{texte.description()};
            return Contenu{{texte.valeur().begin(), texte.valeur().end()}, false};
        });
}

Resultat<bool> CreerFichier(const std::string& chemin, std::span<const std::uint8_t> octets) {
    if (Existe(chemin)) return false;
    bool present = false;
    const Statut ecrit = EcrireSousVerrou(
        chemin, std::nullopt,
        [&](const FichierEcrit* ancien) -> Resultat<Contenu> {
            if (ancien) {
                present = true;
                return EchecDejaLa(chemin);
            }
            return Contenu{{octets.begin(), octets.end()}, false};
        },
        Liens::Refuses);
    if (ecrit) return true;
    // Put there meanwhile, whatever it is: left alone.
    if (present || Existe(chemin)) return false;
    return Echec{ecrit.description()};
}

}  // namespace krp
