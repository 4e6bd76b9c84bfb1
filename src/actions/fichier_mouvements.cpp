#include "actions/fichier_mouvements.h"

#include <span>

#include "actions/apercu_collage.h"
#include "actions/lecture.h"
#include "actions/mouvements.h"
#include "movetext/texte_mouvements.h"
#include "platform/chemins.h"
#include "platform/code_page.h"
#include "platform/fichiers.h"
#include "platform/texte.h"

namespace krp {
namespace {

// Far more than the text of the longest record, even with every move on a line of its own.
constexpr std::uint64_t kTailleTexteMaximale = 16 << 20;

const SourceMouvements kFichier{
    "Lire les mouvements d'un fichier",
    "Le fichier ne donne aucun mouvement\u00a0: l'enregistrement n'est pas changé."};
constexpr char kBouton[] = "Remplacer les mouvements";

// LireCodePoint moves i forward and yields U+FFFD for bytes it cannot decode. A real U+FFFD in the
// text is spelled EF BF BD, so comparing the source bytes tells the two apart. An empty text
// passes.
bool EstUtf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t debut = i;
        if (LireCodePoint(octets, i) == U'\uFFFD' && octets.substr(debut, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

// The record's name with ".txt" in place of its extension.
std::string NomDuTexte(const std::string& chemin) {
    std::string nom = NomDuFichier(chemin);
    const std::size_t point = nom.rfind('.');
    // Only the last extension goes: "a.b.krp" gives "a.b.txt". A name whose only dot comes first
    // is kept whole, so ".krp" gives ".krp.txt" rather than a bare ".txt".
    if (point != std::string::npos && point > 0) nom.resize(point);
    return nom + ".txt";
}

Resultat<std::string> LireLeTexte(const std::string& chemin) {
    auto fichier = FichierEnLecture::Ouvrir(chemin);
    if (!fichier) return fichier.echec();
    std::string texte;
    for (;;) {
        auto morceau = fichier.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) return texte;
        texte.append(morceau.valeur().begin(), morceau.valeur().end());
        if (texte.size() > kTailleTexteMaximale)
            return Echec{"Fichier trop grand pour une liste de mouvements\u00a0: " + chemin};
    }
}

// Relies on the name being the tail of the path: 20 bytes with a 5-byte name leave the first 15,
// final separator included. A bare name leaves an empty folder.
std::string RepertoireDe(const std::string& chemin) {
    return chemin.substr(0, chemin.size() - NomDuFichier(chemin).size());
}

}  // namespace

std::string TexteDuFichier(std::string_view octets) {
    // The byte-order mark is itself valid UTF-8, so it would otherwise stay as the first character
    // of the text.
    if (octets.starts_with("\xEF\xBB\xBF")) octets.remove_prefix(3);
    // UTF-8 is tried first because it is the stricter test: accented Windows-1252 text rarely
    // passes it. A lone byte E9 before a space fails, and the fallback turns it into "é", bytes C3
    // A9.
    if (EstUtf8(octets)) return std::string(octets);
    return Cp1252VersUtf8(octets);
}

std::optional<std::string> EnregistrerLesMouvements(const std::string& chemin,
                                                    ServiceDialogues& dialogues) {
    const auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture) return std::nullopt;
    if (!lecture->aDesMouvements) {
        dialogues.Informer(
            "Cet enregistrement n'a aucun mouvement\u00a0: il n'y a rien à enregistrer.");
        return std::nullopt;
    }
    const auto fichier =
        dialogues.ChoisirFichierAEnregistrer({"Enregistrer les mouvements", RepertoireDe(chemin),
                                              NomDuTexte(chemin), "Fichiers texte (*.txt)"});
    if (!fichier) return std::nullopt;
    const std::string texte = MouvementsVersTexte(lecture->enregistrement.Mouvements);
    const Statut ecrit = RemplacerFichier(
        *fichier, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()),
        false);
    if (!ecrit) {
        InformerErreur(dialogues, ecrit.description());
        return std::nullopt;
    }
    return fichier;
}

bool LireLesMouvementsDUnFichier(const std::string& chemin, ServiceDialogues& dialogues,
                                 const Journal& journal) {
    auto lecture = LireOuInformerPourEcrire(chemin, dialogues);
    if (!lecture) return false;
    if (!lecture->aDesMouvements) {
        // The paste leaves such a record alone; say so rather than show nothing.
        dialogues.Informer(
            "Cet enregistrement n'a aucun mouvement\u00a0: la lecture d'un fichier n'y écrit "
            "rien.");
        return false;
    }
    const auto fichier = dialogues.ChoisirFichierAOuvrir(
        {"Lire les mouvements d'un fichier", RepertoireDe(chemin), {}, "Fichiers texte (*.txt)"});
    if (!fichier) return false;
    const auto contenu = LireLeTexte(*fichier);
    if (!contenu) {
        InformerErreur(dialogues, contenu.description());
        return false;
    }
    SablierActif sablier(dialogues);
    const std::string texte = TexteDuFichier(contenu.valeur());
    auto analyse = AnalyserCollage(lecture->enregistrement.Mouvements.size(), texte);
    sablier.Restaurer();
    analyse.apercu.source = "du fichier";
    analyse.apercu.titre = "Lire les mouvements d'un fichier";
    analyse.apercu.bouton = kBouton;
    for (auto& avertissement : analyse.apercu.avertissements) {
        if (avertissement.starts_with("Le presse-papiers"))
            avertissement.replace(0, std::string_view("Le presse-papiers").size(), "Le fichier");
        if (const auto coller = avertissement.find("«\u00a0Coller\u00a0»");
            coller != std::string::npos)
            avertissement.replace(coller, std::string_view("«\u00a0Coller\u00a0»").size(),
                                  std::string("«\u00a0") + kBouton + "\u00a0»");
    }
    if (!dialogues.ConfirmerCollage(analyse.apercu)) return false;
    return EcrireCollage(chemin, std::move(*lecture), std::move(analyse.mouvements), dialogues,
                         journal, kFichier);
}

}  // namespace krp
