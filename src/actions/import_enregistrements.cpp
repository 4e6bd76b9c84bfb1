#include "actions/import_enregistrements.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "actions/annonces.h"
#include "actions/copie_avant.h"
#include "actions/empreinte.h"
#include "actions/textes_affiches.h"
#include "platform/chemins.h"
#include "platform/contenu_fichier.h"
#include "platform/dossier_resolu.h"
#include "platform/entrees_dossier.h"
#include "platform/fichiers.h"
#include "platform/noms_fichiers.h"
#include "records/acces_krp.h"
#include "records/catalogue.h"
#include "records/format_krp.h"

namespace krp {
namespace {

constexpr std::string_view kExtension = ".krp";
// How many other names a copy tries when each one it was given is taken meanwhile.
constexpr int kAutresNoms = 100;

std::string Plie(std::string_view nom) {
    std::string plie(nom);
    for (char& c : plie) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return plie;
}

bool DansLeDossier(const std::string& source, const std::string& dossier) {
#ifdef _WIN32
    return Plie(source).starts_with(Plie(dossier));
#else
    return source.starts_with(dossier);
#endif
}

// "nom-2.krp": the number before the extension, which keeps its case.
std::string NomNumero(const std::string& nom, int numero) {
    const std::size_t point = nom.size() - kExtension.size();
    return nom.substr(0, point) + "-" + std::to_string(numero) + nom.substr(point);
}

// The level and the moves that make two records the same solution.
using Cle = std::pair<std::int16_t, std::int32_t>;

class IndexDesEntetes : public RecepteurLignesKRP {
  public:
    void Prevoir(std::size_t) override {}
    void Ajouter(const VueLigneKRP& ligne) override {
        parCle[{ligne.Niveau, ligne.Taille}].emplace_back(ligne.Fichier);
    }
    bool PasserOutre(std::string_view, const std::string&) override { return true; }
    std::map<Cle, std::vector<std::string>> parCle;
};

// The listed folder's records, read by their headers; the moves of those that share a
// source record's level and count are read when first needed.
class RecordsDuDossier {
  public:
    explicit RecordsDuDossier(std::string dossier) : dossier_(std::move(dossier)) {
        (void)ParcourirKRP(dossier_, index_);
    }
    // The record of the folder with these moves for the level, if any.
    std::optional<std::string> Meme(const EnregistrementKRP& e) {
        const auto trouve = index_.parCle.find({e.Niveau, e.Taille()});
        if (trouve == index_.parCle.end()) return std::nullopt;
        for (const std::string& nom : trouve->second) {
            auto [place, nouveau] = mouvements_.try_emplace(nom);
            if (nouveau) {
                if (auto lu = LireKRP(dossier_ + nom)) {
                    place->second = std::move(lu.valeur().enregistrement.Mouvements);
                }
            }
            if (place->second && *place->second == e.Mouvements) return nom;
        }
        return std::nullopt;
    }

  private:
    std::string dossier_;
    IndexDesEntetes index_;
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> mouvements_;
};

std::string PourquoiNonCopie(const EntreeDossier& entree) {
    switch (entree.genre) {
        case GenreEntree::Lien:
            return "lien, non suivi";
        case GenreEntree::Repertoire:
            return "dossier";
        case GenreEntree::Autre:
            return "ni un fichier ni un dossier (tube, périphérique…)";
        case GenreEntree::Fichier:
            break;
    }
    if (entree.cachee) return "fichier caché";
    return "n'est pas un enregistrement (.krp)";
}

}  // namespace

std::size_t PlanImport::Renommes() const {
    std::size_t renommes = 0;
    for (const CopiePrevue& copie : copies) renommes += copie.source != copie.destination;
    return renommes;
}

Statut SourceImportable(const std::string& source, const std::string& dossier) {
    const auto cible = ResoudreDossier(dossier);
    if (!cible) return cible.echec();
    const auto origine = ResoudreDossier(source);
    if (!origine) return origine.echec();
    if (origine.valeur().identite == cible.valeur().identite) {
        return Echec{"le dossier à importer est le dossier de la liste lui-même (" +
                     TexteLisible(cible.valeur().chemin) + ")\u00a0: rien n'est importé."};
    }
    if (DansLeDossier(origine.valeur().chemin, cible.valeur().chemin)) {
        return Echec{"le dossier à importer (" + TexteLisible(origine.valeur().chemin) +
                     ") est dans le dossier de la liste (" + TexteLisible(cible.valeur().chemin) +
                     ")\u00a0: rien n'est importé."};
    }
    return Reussite();
}

Resultat<PlanImport> PlanifierImport(const std::string& source, const std::string& dossier) {
    if (const Statut importable = SourceImportable(source, dossier); !importable) {
        return importable.echec();
    }
    const auto cible = ResoudreDossier(dossier);
    if (!cible) return cible.echec();
    const auto origine = ResoudreDossier(source);
    if (!origine) return origine.echec();
    PlanImport plan;
    plan.source = origine.valeur().chemin;
    plan.dossier = cible.valeur().chemin;
    auto dansLeDossier = ListerEntrees(plan.dossier);
    if (!dansLeDossier) return dansLeDossier.echec();
    auto aImporter = ListerEntrees(plan.source);
    if (!aImporter) return aImporter.echec();

    std::set<std::string> pris;
    for (const EntreeDossier& entree : dansLeDossier.valeur()) pris.insert(Plie(entree.nom));
    RecordsDuDossier records(plan.dossier);
    // The records this import copies, by level, count and print, to leave out a second copy
    // of the same solution.
    std::map<std::tuple<std::int16_t, std::int32_t, std::uint64_t>, std::string> copies;

    for (const EntreeDossier& entree : aImporter.valeur()) {
        const std::string& nom = entree.nom;
        if (entree.genre != GenreEntree::Fichier || entree.cachee ||
            !FinitParExtension(nom, kExtension)) {
            plan.nonCopies.push_back({nom, PourquoiNonCopie(entree)});
            continue;
        }
        const std::string chemin = plan.source + nom;
        auto contenu = LireContenu(chemin, kTailleImportMaximale, Liens::Refuses);
        if (!contenu) {
            plan.nonCopies.push_back({nom, "illisible\u00a0: " + contenu.description(), true});
            continue;
        }
        auto enregistrement = DecoderKRP(contenu.valeur().octets, chemin);
        if (!enregistrement) {
            plan.nonCopies.push_back({nom, "abîmé\u00a0: " + enregistrement.description(), true});
            continue;
        }
        const EnregistrementKRP& e = enregistrement.valeur();
        if (const auto meme = records.Meme(e)) {
            plan.dejaPresents.push_back({nom, "mêmes mouvements pour le niveau " +
                                                  std::to_string(e.Niveau) + " que " +
                                                  TexteLisible(*meme)});
            continue;
        }
        const auto cle = std::tuple(e.Niveau, e.Taille(), Empreinte(e.Mouvements));
        if (const auto deja = copies.find(cle); deja != copies.end()) {
            const auto autre = LireKRP(plan.source + deja->second);
            if (autre && autre.valeur().enregistrement.Mouvements == e.Mouvements) {
                plan.dejaPresents.push_back(
                    {nom, "mêmes mouvements pour le niveau " + std::to_string(e.Niveau) + " que " +
                              TexteLisible(deja->second) + ", importé aussi"});
                continue;
            }
        }
        copies.emplace(cle, nom);
        std::string destination = nom;
        for (int numero = 2; pris.contains(Plie(destination)); ++numero) {
            destination = NomNumero(nom, numero);
        }
        pris.insert(Plie(destination));
        plan.copies.push_back(
            {nom, destination, contenu.valeur().octets.size(), Empreinte(contenu.valeur().octets)});
    }
    return plan;
}

ApercuImport ApercuDe(const PlanImport& plan) {
    ApercuImport apercu;
    const std::size_t renommes = plan.Renommes();
    apercu.resume = "De " + TexteLisible(plan.source) + " vers " + TexteLisible(plan.dossier) +
                    "\u00a0:\n" +
                    Nombre(plan.copies.size(), "enregistrement copié", "enregistrements copiés");
    if (renommes > 0) {
        apercu.resume += ", dont " + Nombre(renommes, "sous un autre nom", "sous un autre nom") +
                         " (le nom est déjà pris)";
    }
    apercu.resume += "\u202f;\n" +
                     Nombre(plan.dejaPresents.size(), "laissé de côté", "laissés de côté") +
                     "\u00a0: le dossier a déjà les mêmes mouvements pour le même niveau\u202f;\n" +
                     Nombre(plan.nonCopies.size(), "fichier non copié", "fichiers non copiés") +
                     "\u00a0: ce ne sont pas des enregistrements, ou ils sont abîmés.";
    for (const CopiePrevue& copie : plan.copies) {
        if (copie.source != copie.destination) {
            apercu.fichiers.emplace_back(TexteLisible(copie.source),
                                         "copié sous le nom " + TexteLisible(copie.destination));
        }
    }
    for (const FichierLaisse& laisse : plan.dejaPresents) {
        apercu.fichiers.emplace_back(TexteLisible(laisse.nom),
                                     "laissé de côté\u00a0: " + laisse.raison);
    }
    for (const FichierLaisse& laisse : plan.nonCopies) {
        apercu.fichiers.emplace_back(TexteLisible(laisse.nom), "non copié\u00a0: " + laisse.raison);
    }
    return apercu;
}

BilanImport ExecuterImport(const PlanImport& plan, const Journal& journal,
                           ServiceDialogues& dialogues) {
    BilanImport bilan;
    if (plan.copies.empty()) return bilan;
    EntreeJournal entree{kActionImport, HeureActuelle(), plan.dossier, {}, {}};
    for (const CopiePrevue& copie : plan.copies) {
        entree.enregistrements.push_back({copie.destination, {}, copie.taille, copie.empreinte});
    }
    // Kept until the entry says what was created.
    const Garde garde = GarderAvantEcriture(journal, Resultat<EntreeJournal>(entree), dialogues);
    if (!garde.continuer) {
        bilan.abandonne = true;
        return bilan;
    }
    std::vector<bool> crees(plan.copies.size(), false);
    {
        ProgressionActive progression(dialogues);
        for (std::size_t k = 0; k < plan.copies.size(); ++k) {
            if (!progression.Avancer("Copie des enregistrements", k, plan.copies.size())) {
                bilan.arrete = true;
                break;
            }
            CopiePrevue copie = plan.copies[k];
            const std::string chemin = plan.source + copie.source;
            const auto contenu = LireContenu(chemin, kTailleImportMaximale, Liens::Refuses);
            if (!contenu) {
                bilan.echecs.push_back(contenu.description());
                continue;
            }
            const auto& octets = contenu.valeur().octets;
            // Read whole once more: a record being written meanwhile is not the one shown.
            if (octets.size() != copie.taille || Empreinte(octets) != copie.empreinte) {
                bilan.echecs.push_back("modifié depuis l'aperçu, non copié\u00a0: " +
                                       TexteLisible(chemin));
                continue;
            }
            Statut echec = Reussite();
            bool cree = false;
            for (int essai = 0; essai <= kAutresNoms && !cree && echec; ++essai) {
                if (essai > 0) {
                    // Taken meanwhile: the next free name, in the entry before the file.
                    copie.destination = NomNumero(copie.source, static_cast<int>(essai) + 1);
                    if (Existe(plan.dossier + copie.destination)) continue;
                    entree.enregistrements[k].nom = copie.destination;
                    if (garde.entree) (void)journal.Remplacer(*garde.entree, entree);
                }
                auto ecrit = CreerFichier(plan.dossier + copie.destination, octets);
                if (!ecrit) {
                    echec = Echec{ecrit.description()};
                } else {
                    cree = ecrit.valeur();
                }
            }
            if (cree) {
                crees[k] = true;
                bilan.copiees.push_back(copie);
                continue;
            }
            const std::string pourquoi =
                echec ? "aucun nom libre pour " + TexteLisible(copie.source) : echec.description();
            bilan.echecs.push_back(pourquoi);
            // A full disk would say so for each record: the user may stop there.
            if (!echec && dialogues.InformerOuArreter("Erreur: " + pourquoi)) {
                bilan.arrete = true;
                break;
            }
        }
    }
    if (garde.entree) {
        std::vector<CopieEnregistrement> gardees;
        for (std::size_t k = 0; k < crees.size(); ++k) {
            if (crees[k]) gardees.push_back(std::move(entree.enregistrements[k]));
        }
        if (gardees.empty()) {
            (void)journal.Retirer(*garde.entree);
        } else if (gardees.size() != entree.enregistrements.size()) {
            entree.enregistrements = std::move(gardees);
            if (const auto remplace = journal.Remplacer(*garde.entree, entree); !remplace) {
                bilan.echecs.push_back(
                    "l'entrée du journal n'a pas pu être réduite aux fichiers créés (" +
                    remplace.description() +
                    ")\u00a0: l'annulation retirera ceux qui sont là tels que copiés.");
            }
        }
    }
    return bilan;
}

std::string TexteDuBilan(const PlanImport& plan, const BilanImport& bilan) {
    std::size_t renommes = 0;
    for (const CopiePrevue& copie : bilan.copiees) renommes += copie.source != copie.destination;
    std::string texte =
        (bilan.arrete ? "Import arrêté\u00a0: " : "Import fini\u00a0: ") +
        EnregistrementsFaits(bilan.copiees.size(), plan.copies.size(), "copié", "copiés") +
        " dans " + TexteLisible(plan.dossier);
    if (renommes > 0) {
        texte += ", dont " + Nombre(renommes, "sous un autre nom", "sous un autre nom");
    }
    texte += ".";
    if (!bilan.echecs.empty()) {
        texte += "\nNon copiés\u00a0:";
        for (const std::string& echec : bilan.echecs) texte += "\n" + echec;
    }
    return texte;
}

bool ImporterDepuis(const std::string& source, const std::string& textePath, const Journal& journal,
                    ServiceDialogues& dialogues) {
    SablierActif sablier(dialogues);
    const auto plan = PlanifierImport(source, textePath);
    sablier.Restaurer();
    if (!plan) {
        InformerErreur(dialogues, plan.description());
        return false;
    }
    if (!dialogues.ConfirmerImport(ApercuDe(plan.valeur()))) return false;
    if (plan.valeur().copies.empty()) return false;
    const BilanImport bilan = ExecuterImport(plan.valeur(), journal, dialogues);
    if (bilan.abandonne) return false;
    const std::string texte = TexteDuBilan(plan.valeur(), bilan);
    if (bilan.echecs.empty() && !bilan.arrete) {
        dialogues.Annoncer(texte);
    } else {
        dialogues.Informer(texte);
    }
    return !bilan.copiees.empty();
}

bool ImporterEnregistrements(const std::string& textePath, const Journal& journal,
                             ServiceDialogues& dialogues) {
    const auto source =
        dialogues.ChoisirDossier("Choisir le dossier dont importer les enregistrements", textePath);
    if (!source) return false;
    return ImporterDepuis(*source, textePath, journal, dialogues);
}

}  // namespace krp
