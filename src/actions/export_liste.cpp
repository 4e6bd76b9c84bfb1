#include "actions/export_liste.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace krp {
namespace {

// What a byte asks of a field: quotes around it, or a look at the UTF-8 it is part of.
constexpr std::uint8_t kGuillemets = 1, kNonAscii = 2;
constexpr auto kGenres = [] {
    std::array<std::uint8_t, 256> genres{};
    for (const char c : {';', '"', '\r', '\n'}) genres[static_cast<unsigned char>(c)] = kGuillemets;
    for (int c = 0x80; c < 256; ++c) genres[static_cast<std::size_t>(c)] = kNonAscii;
    return genres;
}();

std::uint8_t Genre(std::string_view texte) {
    std::uint8_t genre = 0;
    for (const char c : texte) genre |= kGenres[static_cast<unsigned char>(c)];
    return genre;
}

// Whether the bytes are UTF-8 as they stand; a folder's names nearly always are.
bool EstUtf8(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        if (static_cast<unsigned char>(texte[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t avant = i;
        const char32_t point = LireCodePoint(texte, i);
        if (point == U'\uFFFD' && texte.substr(avant, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// The blanks a spreadsheet may trim before it reads a cell ("Supprimer les espaces").
bool EstUnBlanc(char32_t point) {
    return point == U' ' || (point >= U'\t' && point <= U'\r') || point == 0x85 || point == 0xA0 ||
           point == 0x1680 || (point >= 0x2000 && point <= 0x200B) || point == 0x2028 ||
           point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000 ||
           point == 0xFEFF;
}

// A spreadsheet runs a cell that starts so as a formula, also after blanks it trims: a name
// from someone else's record must stay a name.
bool CommeUneFormule(std::string_view texte) {
    if (texte.empty()) return false;
    if (texte[0] == '\t' || texte[0] == '\r') return true;
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t point = LireCodePoint(texte, i);
        if (EstUnBlanc(point)) continue;
        return point == U'=' || point == U'+' || point == U'-' || point == U'@';
    }
    return false;
}

// The field made of the pieces, as UTF-8 (bytes that are not become U+FFFD), between quotes
// when it holds a separator, a quote or a line end.
void AjouterChamp(std::string& sortie, std::string_view debut, std::uint8_t genreDebut,
                  std::string_view suite = {}, std::uint8_t genreSuite = 0) {
    const std::uint8_t genre = genreDebut | genreSuite;
    const bool formule = CommeUneFormule(debut.empty() ? suite : debut);
    if (genre == 0 || (genre == kNonAscii && EstUtf8(debut) && EstUtf8(suite))) {
        if (formule) sortie += '\'';
        sortie += debut;
        sortie += suite;
        return;
    }
    const bool guillemets = (genre & kGuillemets) != 0;
    if (guillemets) sortie += '"';
    if (formule) sortie += '\'';
    for (const std::string_view morceau : {debut, suite}) {
        for (std::size_t i = 0; i < morceau.size();) {
            const char32_t point = LireCodePoint(morceau, i);
            if (point == U'"') sortie += '"';
            AjouterCodePoint(sortie, point);
        }
    }
    if (guillemets) sortie += '"';
}

void AjouterChamp(std::string& sortie, std::string_view texte) {
    AjouterChamp(sortie, texte, Genre(texte));
}

void AjouterNombre(std::string& sortie, int nombre) {
    char chiffres[12];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    sortie.append(chiffres, fin);
}

}  // namespace

void AjouterChampCSV(std::string& sortie, std::string_view texte) { AjouterChamp(sortie, texte); }

LignesCSV::LignesCSV(std::string repertoire)
    : repertoire_(std::move(repertoire)),
      genreDuRepertoire_(Genre(repertoire_)),
      repertoireTel_(genreDuRepertoire_ == 0 ||
                     (genreDuRepertoire_ == kNonAscii && EstUtf8(repertoire_))),
      formuleDuRepertoire_(CommeUneFormule(repertoire_)) {}

std::string_view LignesCSV::Entete() {
    return "\xEF\xBB\xBF"
           "Auteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n";
}

void LignesCSV::AjouterConnu(std::string& sortie, Champs& champs, std::string_view texte) {
    auto place = champs.find(texte);
    if (place == champs.end()) {
        // A list of many distinct texts keeps only the latest.
        if (champs.size() >= 4096) champs.clear();
        std::string champ;
        AjouterChamp(champ, texte);
        place = champs.emplace(std::string(texte), std::move(champ)).first;
    }
    sortie += place->second;
}

void LignesCSV::Ajouter(std::string& sortie, const VueLigneKRP& ligne) {
    AjouterConnu(sortie, auteurs_, ligne.Auteur);
    sortie += ';';
    AjouterConnu(sortie, niveaux_, ligne.NomNiveau);
    sortie += ';';
    AjouterNombre(sortie, ligne.Niveau);
    sortie += ';';
    AjouterNombre(sortie, ligne.Taille);
    sortie += ';';
    // What AjouterChamp finds of the file name and the folder, found once for both fields:
    // most names are written as they stand.
    const std::uint8_t genreDuFichier = Genre(ligne.Fichier);
    const bool fichierTel =
        genreDuFichier == 0 || (genreDuFichier == kNonAscii && EstUtf8(ligne.Fichier));
    if (fichierTel) {
        if (CommeUneFormule(ligne.Fichier)) sortie += '\'';
        sortie += ligne.Fichier;
    } else {
        AjouterChamp(sortie, ligne.Fichier, genreDuFichier);
    }
    sortie += ';';
    if (fichierTel && repertoireTel_) {
        if (repertoire_.empty() ? CommeUneFormule(ligne.Fichier) : formuleDuRepertoire_)
            sortie += '\'';
        sortie += repertoire_;
        sortie += ligne.Fichier;
    } else {
        AjouterChamp(sortie, repertoire_, genreDuRepertoire_, ligne.Fichier, genreDuFichier);
    }
    sortie += "\r\n";
}

namespace {

// The rows are made into text a block at a time, a long list by a few threads at once:
// with three, the text came slower than the disk took it. Two places beyond the threads'
// let each start its next block while the last ones are written.
constexpr std::size_t kLignesParBloc = 8192;
constexpr unsigned kFilsAuPlus = 6;

void AjouterLignes(std::string& texte, const std::string& repertoire, const LignesAExporter& lignes,
                   std::size_t debut, std::size_t fin) {
    LignesCSV csv(repertoire);
    for (std::size_t rang = debut; rang < fin; ++rang) csv.Ajouter(texte, lignes.ligne(rang));
}

// The blocks made by helpers, each into a place of a ring, and handed over in order: a
// helper starts a block only once the one that had its place before has been handed over.
class Atelier {
  public:
    Atelier(const std::string& repertoire, const LignesAExporter& lignes, unsigned fils)
        : repertoire_(repertoire),
          lignes_(lignes),
          blocs_((lignes.nombre + kLignesParBloc - 1) / kLignesParBloc),
          places_(std::size_t{fils} + 2) {
        for (unsigned k = 0; k < fils; ++k) aides_.emplace_back([this] { Travailler(); });
    }
    ~Atelier() {
        {
            const std::lock_guard verrou(mutex_);
            arret_ = true;
        }
        signal_.notify_all();
        for (std::thread& aide : aides_) aide.join();
    }
    Atelier(const Atelier&) = delete;
    Atelier& operator=(const Atelier&) = delete;

    bool Livrer(const EcrireMorceauCSV& ecrire) {
        for (std::size_t bloc = 0; bloc < blocs_; ++bloc) {
            Place& place = places_[bloc % places_.size()];
            {
                std::unique_lock verrou(mutex_);
                signal_.wait(verrou, [&] { return place.prete; });
            }
            const bool ecrit = ecrire(place.texte);
            {
                const std::lock_guard verrou(mutex_);
                place.prete = false;
                livres_ = bloc + 1;
                if (!ecrit) arret_ = true;
            }
            signal_.notify_all();
            if (!ecrit) return false;
        }
        return true;
    }

  private:
    // A line of the cache each: a helper writing its text never slows the others.
    struct alignas(64) Place {
        std::string texte;
        bool prete = false;
    };

    void Travailler() {
        for (;;) {
            const std::size_t bloc = suivant_.fetch_add(1);
            if (bloc >= blocs_) return;
            {
                std::unique_lock verrou(mutex_);
                signal_.wait(verrou, [&] { return arret_ || bloc < livres_ + places_.size(); });
                if (arret_) return;
            }
            Place& place = places_[bloc % places_.size()];
            const std::size_t debut = bloc * kLignesParBloc;
            std::string texte;
            texte.swap(place.texte);  // its room stays from one block to the next
            texte.clear();
            AjouterLignes(texte, repertoire_, lignes_, debut,
                          std::min(lignes_.nombre, debut + kLignesParBloc));
            place.texte.swap(texte);
            {
                const std::lock_guard verrou(mutex_);
                place.prete = true;
            }
            signal_.notify_all();
        }
    }

    const std::string& repertoire_;
    const LignesAExporter& lignes_;
    const std::size_t blocs_;
    std::vector<Place> places_;
    std::atomic<std::size_t> suivant_{0};
    std::mutex mutex_;
    std::condition_variable signal_;
    std::size_t livres_ = 0;
    bool arret_ = false;
    std::vector<std::thread> aides_;
};

}  // namespace

bool EcrireCSV(const std::string& repertoire, const LignesAExporter& lignes,
               const EcrireMorceauCSV& ecrire) {
    if (!ecrire(LignesCSV::Entete())) return false;
    if (lignes.nombre <= kLignesParBloc) {
        std::string texte;
        AjouterLignes(texte, repertoire, lignes, 0, lignes.nombre);
        return texte.empty() || ecrire(texte);
    }
    const unsigned fils = std::clamp(std::thread::hardware_concurrency(), 1u, kFilsAuPlus);
    Atelier atelier(repertoire, lignes, fils);
    return atelier.Livrer(ecrire);
}

std::string TexteCSV(const std::string& repertoire, const LignesAExporter& lignes) {
    // The room is counted first: the text is never moved while it grows.
    std::size_t taille = LignesCSV::Entete().size();
    for (std::size_t rang = 0; rang < lignes.nombre; ++rang) {
        const VueLigneKRP ligne = lignes.ligne(rang);
        taille += ligne.Auteur.size() + ligne.NomNiveau.size() + 2 * ligne.Fichier.size() +
                  repertoire.size() + 24;
    }
    std::string texte;
    texte.reserve(taille + taille / 16);
    (void)EcrireCSV(repertoire, lignes, [&texte](std::string_view morceau) {
        texte += morceau;
        return true;
    });
    return texte;
}

std::optional<std::string> ExporterLaListe(const std::string& repertoire,
                                           const LignesAExporter& lignes,
                                           ServiceDialogues& dialogues) {
    const auto chemin = dialogues.ChoisirFichierAEnregistrer(
        {"Exporter la liste", repertoire, "liste-krp.csv", "Fichiers CSV (*.csv)"});
    if (!chemin) return std::nullopt;
    SablierActif sablier(dialogues);
    // Written as it is made, never held whole: a list of a million rows is some hundred MB.
    const Statut ecrit = RemplacerFichierEnFlux(*chemin, [&](const EcrireMorceau& ecrire) {
        return EcrireCSV(repertoire, lignes, [&ecrire](std::string_view morceau) {
            return ecrire(
                std::span(reinterpret_cast<const std::uint8_t*>(morceau.data()), morceau.size()));
        });
    });
    sablier.Restaurer();
    if (!ecrit) {
        InformerErreur(dialogues, ecrit.description());
        return std::nullopt;
    }
    return chemin;
}

}  // namespace krp
