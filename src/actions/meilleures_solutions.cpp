#include "actions/meilleures_solutions.h"

#include <algorithm>
#include <map>
#include <span>

#include "actions/export_liste.h"
#include "actions/textes_affiches.h"
#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "records/catalogue.h"

namespace krp {
namespace {

// Each level's records within kEcartProche of the fewest seen so far, in the folder's order.
struct Niveau {
    std::int32_t minimum = 0;
    std::vector<SolutionKRP> candidats;
    std::size_t enregistrements = 0;
};

class Recepteur : public RecepteurLignesKRP {
  public:
    explicit Recepteur(MeilleuresSolutions& solutions) : solutions_(solutions) {}
    void Prevoir(std::size_t) override {}
    void Ajouter(const VueLigneKRP& ligne) override {
        if (ligne.Taille == 0) {
            solutions_.sansMouvement.emplace_back(ligne.Fichier);
            return;
        }
        ++solutions_.examines;
        auto [place, nouveau] = niveaux_.try_emplace(ligne.Niveau);
        Niveau& niveau = place->second;
        ++niveau.enregistrements;
        if (nouveau || ligne.Taille < niveau.minimum) {
            niveau.minimum = ligne.Taille;
            std::erase_if(niveau.candidats, [&](const SolutionKRP& s) {
                return s.mouvements > niveau.minimum + kEcartProche;
            });
        } else if (ligne.Taille > niveau.minimum + kEcartProche) {
            return;
        }
        niveau.candidats.push_back(SolutionKRP{std::string(ligne.Fichier),
                                               std::string(ligne.Auteur),
                                               std::string(ligne.NomNiveau), ligne.Taille});
    }
    bool PasserOutre(std::string_view nom, const std::string& description) override {
        solutions_.illisibles.push_back({std::string(nom), description});
        return true;
    }
    std::map<std::int16_t, Niveau> niveaux_;

  private:
    MeilleuresSolutions& solutions_;
};

std::string Joindre(const std::vector<SolutionKRP>& solutions, std::string SolutionKRP::*champ) {
    std::string texte;
    for (const SolutionKRP& s : solutions) {
        if (!texte.empty()) texte += ", ";
        texte += TexteLisible(s.*champ);
    }
    return texte;
}

std::string Proches(const MeilleureDuNiveau& niveau) {
    std::string texte;
    const std::int32_t minimum = niveau.meilleures.front().mouvements;
    for (const SolutionKRP& s : niveau.proches) {
        if (!texte.empty()) texte += ", ";
        texte += TexteLisible(s.fichier) +
                 "\u00a0: " + ChiffresGroupes(static_cast<std::size_t>(s.mouvements)) + " (+" +
                 ChiffresGroupes(static_cast<std::size_t>(s.mouvements - minimum)) + ")";
    }
    return texte;
}

std::string TexteMouvements(const MeilleureDuNiveau& niveau) {
    const std::string nombre =
        ChiffresGroupes(static_cast<std::size_t>(niveau.meilleures.front().mouvements));
    return niveau.meilleures.size() > 1 ? nombre + ", ex æquo" : nombre;
}

}  // namespace

MeilleuresSolutions ChercherMeilleuresSolutions(const std::string& repertoire) {
    MeilleuresSolutions solutions;
    Recepteur recepteur(solutions);
    ParcoursKRP parcours = ParcourirKRP(repertoire, recepteur);
    solutions.CheminKRP = std::move(parcours.CheminKRP);
    solutions.echec = std::move(parcours.echec);
    for (auto& [numero, niveau] : recepteur.niveaux_) {
        MeilleureDuNiveau meilleure;
        meilleure.niveau = numero;
        meilleure.enregistrements = niveau.enregistrements;
        for (SolutionKRP& s : niveau.candidats) {
            if (s.mouvements == niveau.minimum) {
                meilleure.meilleures.push_back(std::move(s));
            } else {
                meilleure.proches.push_back(std::move(s));
            }
        }
        std::stable_sort(
            meilleure.proches.begin(), meilleure.proches.end(),
            [](const SolutionKRP& a, const SolutionKRP& b) { return a.mouvements < b.mouvements; });
        solutions.niveaux.push_back(std::move(meilleure));
    }
    return solutions;
}

TableMeilleures TableDesMeilleures(const MeilleuresSolutions& solutions) {
    TableMeilleures table;
    const std::string dossier = TexteLisible(solutions.CheminKRP.chemin());
    const std::size_t laisses = solutions.sansMouvement.size() + solutions.illisibles.size();
    if (solutions.niveaux.empty() && laisses == 0 && !Existe(solutions.CheminKRP.chemin())) {
        table.resume = "Le dossier " + dossier + " n'existe pas.";
    } else if (solutions.niveaux.empty()) {
        table.resume = "Aucun enregistrement avec des mouvements dans " + dossier + ".";
    } else {
        table.resume = Nombre(solutions.niveaux.size(), "niveau", "niveaux") + " dans " + dossier +
                       ", d'après " +
                       Nombre(solutions.examines, "enregistrement", "enregistrements") + ".";
    }
    if (laisses > 0) {
        std::string pourquoi;
        if (!solutions.sansMouvement.empty()) {
            pourquoi = Nombre(solutions.sansMouvement.size(), "sans mouvement", "sans mouvement");
        }
        if (!solutions.illisibles.empty()) {
            if (!pourquoi.empty()) pourquoi += ", ";
            pourquoi += Nombre(solutions.illisibles.size(), "illisible", "illisibles");
        }
        table.resume +=
            " " +
            Nombre(laisses, "enregistrement laissé de côté", "enregistrements laissés de côté") +
            "\u00a0: " + pourquoi + ".";
    }
    for (const std::string& fichier : solutions.sansMouvement) {
        table.laissesDeCote.push_back(TexteLisible(fichier) + "\u00a0: aucun mouvement");
    }
    for (const EnregistrementLaisse& laisse : solutions.illisibles) {
        table.laissesDeCote.push_back(TexteLisible(laisse.fichier) + "\u00a0: illisible (" +
                                      laisse.raison + ")");
    }
    for (const MeilleureDuNiveau& niveau : solutions.niveaux) {
        const SolutionKRP& premiere = niveau.meilleures.front();
        table.lignes.push_back({niveau.niveau, premiere.nomNiveau, premiere.mouvements,
                                TexteMouvements(niveau),
                                Joindre(niveau.meilleures, &SolutionKRP::auteur),
                                Joindre(niveau.meilleures, &SolutionKRP::fichier),
                                niveau.enregistrements, Proches(niveau)});
    }
    return table;
}

std::string TexteCSVMeilleures(const MeilleuresSolutions& solutions) {
    std::string texte =
        "\xEF\xBB\xBF"
        "Niveau;Nom du niveau;Mouvements;Auteur;Fichier;Enregistrements;À quelques "
        "mouvements;Chemin\r\n";
    const TableMeilleures table = TableDesMeilleures(solutions);
    for (std::size_t k = 0; k < table.lignes.size(); ++k) {
        const TableMeilleures::Ligne& ligne = table.lignes[k];
        texte += std::to_string(ligne.niveau) + ";";
        AjouterChampCSV(texte, ligne.nomNiveau);
        // The number as a spreadsheet reads it, not grouped.
        texte += ";" + std::to_string(ligne.mouvements) +
                 (solutions.niveaux[k].meilleures.size() > 1 ? ", ex æquo;" : ";");
        AjouterChampCSV(texte, ligne.auteur);
        texte += ';';
        AjouterChampCSV(texte, ligne.fichier);
        texte += ";" + std::to_string(ligne.enregistrements) + ";";
        AjouterChampCSV(texte, ligne.proches);
        texte += ';';
        AjouterChampCSV(
            texte, solutions.CheminKRP.fichier(solutions.niveaux[k].meilleures.front().fichier));
        texte += "\r\n";
    }
    return texte;
}

std::vector<std::string> MontrerLesMeilleuresSolutions(const std::string& textePath,
                                                       ServiceDialogues& dialogues) {
    SablierActif sablier(dialogues);
    const MeilleuresSolutions solutions = ChercherMeilleuresSolutions(textePath);
    sablier.Restaurer();
    if (solutions.echec) {
        InformerErreur(dialogues, *solutions.echec);
        return {};
    }
    const TableMeilleures table = TableDesMeilleures(solutions);
    for (;;) {
        const ReponseMeilleures reponse = dialogues.MontrerMeilleures(table);
        if (reponse.genre == ReponseMeilleures::Genre::Afficher &&
            reponse.ligne < solutions.niveaux.size()) {
            std::vector<std::string> fichiers;
            for (const SolutionKRP& s : solutions.niveaux[reponse.ligne].meilleures) {
                fichiers.push_back(s.fichier);
            }
            return fichiers;
        }
        if (reponse.genre != ReponseMeilleures::Genre::Exporter) return {};
        const auto chemin = dialogues.ChoisirFichierAEnregistrer(
            {"Exporter les meilleures solutions", solutions.CheminKRP.chemin(),
             "meilleures-solutions.csv", "Fichiers CSV (*.csv)"});
        if (!chemin) continue;
        const std::string texte = TexteCSVMeilleures(solutions);
        const Statut ecrit = RemplacerFichier(
            *chemin, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()),
            false);
        if (!ecrit) InformerErreur(dialogues, ecrit.description());
    }
}

}  // namespace krp
