#include "records/catalogue.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/code_page.h"
#include "platform/dossier_ouvert.h"
#include "platform/texte.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

// A row needs only a record's header and its length, not its moves: the header is read
// through the open folder, and the ordinary LireKRP runs only when something looks wrong,
// so that every failure and its text are exactly those of LireKRP.

namespace krp {
namespace {

// Copies each row's views into strings, since the walk overwrites the texts behind them at the
// next row. It holds the caller's vector by reference, so that vector must outlive it.
class VersLignes : public RecepteurLignesKRP {
  public:
    explicit VersLignes(std::vector<LigneKRP>& lignes) : lignes_(lignes) {}
    void Prevoir(std::size_t nombre) override { lignes_.reserve(nombre); }
    void Ajouter(const VueLigneKRP& ligne) override {
        lignes_.push_back(LigneKRP{std::string(ligne.Auteur), std::string(ligne.NomNiveau),
                                   ligne.Niveau, ligne.Taille, std::string(ligne.Fichier)});
    }

  private:
    std::vector<LigneKRP>& lignes_;
};

}  // namespace

ParcoursKRP ParcourirKRP(const std::string& repertoire, RecepteurLignesKRP& recepteur) {
    ParcoursKRP parcours;
    parcours.CheminKRP = Dossier(repertoire);

    auto trouves = DossierOuvert::Chercher(parcours.CheminKRP.chemin(), ".krp");
    if (!trouves) {
        parcours.echec = trouves.description();
        return parcours;
    }
    const DossierOuvert& dossier = trouves.valeur();
    recepteur.Prevoir(dossier.nombre());
    // Headers are read a block of files at a time, which lets the folder close them at once.
    constexpr std::size_t kBloc = kEntetesParBloc;
    std::vector<std::uint8_t> entetes(kBloc * kTailleEntete);
    std::vector<std::optional<DebutDeFichier>> debuts(kBloc);
    std::string auteur, niveau;  // reused: no allocation a row
    EtatDossier etat{0, 0, 0, true};
    bool etatSu = dossier.AjouterALEtat(0, 0, nullptr, kTailleEntete, etat);
    for (std::size_t bloc = 0; bloc < dossier.nombre(); bloc += kBloc) {
        const std::size_t dansLeBloc = std::min(kBloc, dossier.nombre() - bloc);
        dossier.LireDebuts(bloc, dansLeBloc, entetes.data(), kTailleEntete, debuts.data());
        etatSu =
            etatSu && dossier.AjouterALEtat(bloc, dansLeBloc, debuts.data(), kTailleEntete, etat);
        for (std::size_t k = 0; k < dansLeBloc; ++k) {
            const std::string_view nom = dossier.nom(bloc + k);
            const auto entete = std::span(entetes).subspan(k * kTailleEntete, kTailleEntete);
            const std::uint16_t nombreMouvements = NombreMouvementsDeLEntete(entete);
            const bool entier = debuts[k] && debuts[k]->lus == kTailleEntete &&
                                debuts[k]->longueur >= kTailleEntete + nombreMouvements;
            if (!entier) {
                auto lecture = LireKRP(parcours.CheminKRP.fichier(nom));
                if (!lecture) {
                    if (recepteur.PasserOutre(nom, lecture.description())) continue;
                    parcours.echec = lecture.description();
                    return parcours;
                }
                const EnregistrementKRP& enregistrement = lecture.valeur().enregistrement;
                recepteur.Ajouter(VueLigneKRP{enregistrement.Auteur, enregistrement.NomNiveau,
                                              enregistrement.Niveau, enregistrement.Taille(), nom});
                continue;
            }
            niveau.clear();
            AjouterCp1252EnUtf8(niveau, OctetsDuTexte(entete, kPositionNomNiveau));
            auteur.clear();
            AjouterCp1252EnUtf8(auteur, OctetsDuTexte(entete, kPositionAuteur));
            recepteur.Ajouter(
                VueLigneKRP{auteur, niveau, NiveauDeLEntete(entete), nombreMouvements, nom});
        }
    }
    if (etatSu) parcours.etat = etat;
    return parcours;
}

CatalogueKRP ListerKRP(const std::string& repertoire) {
    CatalogueKRP catalogue;
    // Rows land directly in catalogue.lignes, so after a failure they are already in place and
    // only the path and the failure remain to be moved.
    VersLignes recepteur(catalogue.lignes);
    ParcoursKRP parcours = ParcourirKRP(repertoire, recepteur);
    catalogue.CheminKRP = std::move(parcours.CheminKRP);
    catalogue.echec = std::move(parcours.echec);
    return catalogue;
}

std::optional<std::string> AuteurPourNomVide(const std::vector<LigneKRP>& lignes,
                                             const std::string& texteNom) {
    // The emptiness test also keeps front() off an empty vector.
    if (lignes.empty() || !texteNom.empty()) return std::nullopt;
    return SansBlancsAuxBords(lignes.front().Auteur);
}

}  // namespace krp
