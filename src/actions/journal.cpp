/*
 * Keeps undo entries on disk: encodes them as length-prefixed fields closed by prints, decodes
 * them strictly, and manages the folder that holds them. Ajouter writes an entry under the number
 * after the highest one present, then prunes the oldest; Entrees reads just the head of each file,
 * while Lire loads the whole and hands it to DecoderEntree. The encoder and the decoder must keep
 * the same field order. The file names carry the shared state: the number gives the order, and the
 * ending tells an entry, a mark and a set-aside file apart.
 */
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

// LireResume compares this text whole, so changing it makes the entries already on disk
// unreadable.
constexpr std::string_view kSignature = "explorateur-krp journal 2";
constexpr std::string_view kExtension = ".entree";
constexpr std::string_view kExtensionEnCours = ".en-cours";
constexpr std::string_view kExtensionIllisible = ".illisible";
constexpr std::size_t kChiffresNumero = 10;
// Beyond this, a number is not one of ours: the next one would not fit.
constexpr std::uint64_t kNumeroMaximal = 999'999'999'999'999'999ull;
// The width of kNumeroMaximal; a number this long still fits in 64 bits.
constexpr std::size_t kChiffresMaximum = 18;
// A folder's name, even a long Windows path in UTF-8, and a file's name.
constexpr std::size_t kLongueurDossierMaximale = 32767 * 3;
constexpr std::size_t kLongueurNomMaximale = 255 * 4;
// The fields before the copies.
constexpr std::size_t kTailleResumeMaximale = kLongueurDossierMaximale + 1024;
// Each copy takes at least this many bytes of fields ("1:a\n0:\n16:…\n1:0\n16:…\n").
constexpr std::size_t kOctetsMinimauxParCopie = 51;
// 64 MiB / 51 gives 1,315,860: a larger count could not fit in an entry of allowed size, so it is
// refused before any copy is read.
constexpr std::size_t kNombreMaximal = kOctetsGardes / kOctetsMinimauxParCopie;
// What an action writes: a record over a kept file, whose old tail stays.
constexpr std::uint64_t kTailleApresMaximale = kOctetsGardes + (std::uint64_t{1} << 20);
// Year 9999.
constexpr std::int64_t kHeureMaximale = 253'402'300'799;

// "abc" becomes "3:abc\n". The length comes first so that the bytes may themselves hold colons,
// newlines or zeros.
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

// Fills from the last digit leftwards, four bits at a time; 255 gives fourteen zeros, then "ff".
std::string Hex16(std::uint64_t valeur) {
    std::string texte(16, '0');
    for (int i = 15; i >= 0; --i, valeur >>= 4) texte[i] = "0123456789abcdef"[valeur & 0xF];
    return texte;
}

// Reads the fields of an entry one by one; any fault makes every later read fail.
class LecteurChamps {
  public:
    // Keeps a view, not a copy: the bytes must outlive the reader and the spans that Champ
    // returns.
    explicit LecteurChamps(std::span<const std::uint8_t> octets) : octets_(octets) {}

    // A malformed field leaves position_ where it was, so the next read meets the same fault. A
    // field that is well formed but refused by Texte, Nombre or Empreinte has already been passed
    // over, so callers must test each result.
    std::optional<std::span<const std::uint8_t>> Champ() {
        std::size_t longueur = 0;
        const char* debut = reinterpret_cast<const char*>(octets_.data()) + position_;
        const char* fin = reinterpret_cast<const char*>(octets_.data()) + octets_.size();
        const auto [apres, erreur] = std::from_chars(debut, fin, longueur);
        if (erreur != std::errc() || apres == debut || apres == fin || *apres != ':') return {};
        const std::size_t donnees = static_cast<std::size_t>(apres - debut) + position_ + 1;
        // The ':' was found before the end, so the subtraction cannot wrap, and comparing this way
        // avoids adding a huge length. The >= leaves room for the newline: in "3:abc\n", donnees
        // is 2, 3 >= 4 is false, and byte 5 must be '\n'.
        if (longueur >= octets_.size() - donnees || octets_[donnees + longueur] != '\n') return {};
        position_ = donnees + longueur + 1;
        return octets_.subspan(donnees, longueur);
    }
    std::optional<std::string> Texte(std::size_t longueurMaximale) {
        const auto champ = Champ();
        // The bound is tested before the copy, so an oversized field is never duplicated in
        // memory.
        if (!champ || champ->size() > longueurMaximale) return {};
        return std::string(champ->begin(), champ->end());
    }
    template <typename Entier>
    std::optional<Entier> Nombre(Entier minimum, Entier maximum) {
        // 24 characters hold any 64-bit number with its sign.
        const auto texte = Texte(24);
        if (!texte || texte->empty()) return {};
        Entier valeur{};
        const auto [apres, erreur] =
            std::from_chars(texte->data(), texte->data() + texte->size(), valeur);
        // The whole text must be the number: "12x" stops early and is refused, and a value too
        // large for the type sets erreur.
        if (erreur != std::errc() || apres != texte->data() + texte->size()) return {};
        if (valeur < minimum || valeur > maximum) return {};
        return valeur;
    }
    // 16 hex digits, as Hex16 writes them.
    std::optional<std::uint64_t> Empreinte() {
        const auto texte = Texte(16);
        if (!texte || texte->size() != 16) return {};
        std::uint64_t valeur = 0;
        for (const char c : *texte) {
            // Lowercase only, as Hex16 writes. Each digit pushes the earlier ones up four bits: a
            // final "1f" gives 1, then 1 << 4 | 15 = 31.
            const auto chiffre = std::string_view("0123456789abcdef").find(c);
            if (chiffre == std::string_view::npos) return {};
            valeur = valeur << 4 | chiffre;
        }
        return valeur;
    }
    std::size_t Position() const { return position_; }
    bool Fini() const { return position_ == octets_.size(); }

  private:
    std::span<const std::uint8_t> octets_;
    std::size_t position_ = 0;
};

// A record's name must stay inside its folder.
bool NomSimple(const std::string& nom) {
    // Both '/' and the platform's separator are refused, and a zero byte too, since it would end
    // the path early in a C call.
    return !nom.empty() && nom != "." && nom != ".." &&
           nom.find(kSeparateur) == std::string::npos && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos;
}

// The match is exact, so rewording an action in kActionsConnues makes older entries that name it
// unreadable.
bool ActionConnue(const std::string& action) {
    return std::find(kActionsConnues.begin(), kActionsConnues.end(), action) !=
           kActionsConnues.end();
}

Echec EntreeIllisible(const std::string& quoi) {
    return Echec{"Entrée du journal illisible : " + quoi};
}

// The fields before the copies; the failure says which is wrong.
Statut LireResume(LecteurChamps& lecteur, EntreeJournal& entree, std::size_t& nombre) {
    const auto signature = lecteur.Texte(kSignature.size());
    if (!signature || *signature != kSignature) return EntreeIllisible("en-tête");
    auto action = lecteur.Texte(64);
    if (!action || !ActionConnue(*action)) return EntreeIllisible("nom de l'action");
    const auto heure = lecteur.Nombre<std::int64_t>(0, kHeureMaximale);
    if (!heure) return EntreeIllisible("heure");
    auto dossier = lecteur.Texte(kLongueurDossierMaximale);
    if (!dossier || dossier->empty() || dossier->find('\0') != std::string::npos) {
        return EntreeIllisible("dossier");
    }
    // The minimum is 1: an entry without records can be encoded but does not decode.
    const auto compte = lecteur.Nombre<std::size_t>(1, kNombreMaximal);
    if (!compte) return EntreeIllisible("nombre d'enregistrements");
    // The outputs are filled once all the fields have passed, so a failure leaves entree and
    // nombre untouched.
    entree.action = std::move(*action);
    entree.heure = *heure;
    entree.dossier = std::move(*dossier);
    nombre = *compte;
    return Reussite();
}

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

}  // namespace

// The multiplication wraps modulo 2^64 as FNV-1a requires, and empty input gives the starting
// constant. The values are stored in entries, so changing the computation would make existing ones
// fail to decode.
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
    // Rebuilds the file as the write will leave it: 10 old bytes under a 4-byte debut give those 4
    // and the old last 6, while 3 old bytes give just the 4. Only the size and print of the result
    // are kept.
    if (avant.size() > debut.size()) {
        apres.insert(apres.end(), avant.begin() + static_cast<std::ptrdiff_t>(debut.size()),
                     avant.end());
    }
    return CopieEnregistrement{std::move(nom), std::move(avant), apres.size(), Empreinte(apres)};
}

bool LaissePar(const CopieEnregistrement& copie, std::span<const std::uint8_t> octets) {
    // The size is compared first, which spares hashing content that cannot match.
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
        // A print for each copy, besides the closing one, lets DecoderEntree name the damaged
        // record.
        AjouterChamp(sortie, Hex16(Empreinte(copie.avant)));
        AjouterChamp(sortie, std::to_string(copie.tailleApres));
        AjouterChamp(sortie, Hex16(copie.empreinteApres));
    }
    // The print is computed before AjouterChamp starts appending, so it covers everything except
    // its own field.
    AjouterChamp(sortie, Hex16(Empreinte(sortie)));
    return sortie;
}

Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets) {
    LecteurChamps lecteur(octets);
    EntreeJournal entree;
    std::size_t nombre = 0;
    if (auto resume = LireResume(lecteur, entree, nombre); !resume) return resume.echec();
    for (std::size_t i = 0; i < nombre; ++i) {
        auto nom = lecteur.Texte(kLongueurNomMaximale);
        const auto avant = lecteur.Champ();
        const auto empreinteAvant = lecteur.Empreinte();
        const auto taille = lecteur.Nombre<std::uint64_t>(0, kTailleApresMaximale);
        const auto empreinte = lecteur.Empreinte();
        const std::string quel = "enregistrement " + std::to_string(i + 1);
        // The five fields are read first and judged together, so one missing field refuses the
        // whole entry.
        if (!nom || !NomSimple(*nom) || !avant || !empreinteAvant || !taille || !empreinte) {
            return EntreeIllisible(quel);
        }
        if (Empreinte(*avant) != *empreinteAvant) return EntreeIllisible("copie abîmée, " + quel);
        entree.enregistrements.push_back(CopieEnregistrement{
            std::move(*nom), std::vector<std::uint8_t>(avant->begin(), avant->end()), *taille,
            *empreinte});
    }
    // Taken before the last field is read, because the closing print covers exactly the bytes
    // ahead of it.
    const std::size_t fin = lecteur.Position();
    const auto empreinte = lecteur.Empreinte();
    // Fini refuses bytes trailing after the closing field, which that print would not cover.
    if (!empreinte || !lecteur.Fini()) return EntreeIllisible("fin de l'entrée");
    if (*empreinte != Empreinte(octets.first(fin))) return EntreeIllisible("entrée abîmée");
    return entree;
}

Journal::Journal(std::optional<std::string> repertoireEtat) {
    // Without a state folder repertoire_ stays empty: Ajouter then fails, and the listings come
    // back empty.
    if (repertoireEtat) repertoire_ = AvecSlashFinal(*repertoireEtat) + "journal" + kSeparateur;
}

Resultat<std::string> Journal::Ajouter(const EntreeJournal& entree) const {
    if (!repertoire_) return Echec{"Le dossier d'état de l'utilisateur est inconnu"};
    const auto octets = EncoderEntree(entree);
    // The limit applies to the encoded entry, fields included, and is tested before the disk is
    // touched.
    if (octets.size() > kOctetsGardes) {
        return Echec{"La copie dépasse " + std::to_string(kOctetsGardes >> 20) + " Mio"};
    }
    // Another user's folder, or one that others may write, is never used.
    if (auto prive = PreparerRepertoirePrive(*repertoire_); !prive) return prive.echec();
    const auto anciens = Places(*repertoire_, kExtension);
    const std::uint64_t dernier = anciens.empty() ? 0 : anciens.back().numero;
    // One more would need 19 digits, and NumeroDe would no longer recognise the file.
    if (dernier >= kNumeroMaximal) return Echec{"Numéros du journal épuisés : " + *repertoire_};
    const std::string fichier = *repertoire_ + NomDEntree(dernier + 1);
    // Written before anything is pruned, so a failed write costs no older entry.
    if (auto ecrit = RemplacerFichier(fichier, octets, false, {}, Liens::Refuses); !ecrit) {
        return ecrit.echec();
    }

    // The oldest go first; the new entry always stays, and so does one being written. What
    // is not a file of the user's alone is neither counted nor removed.
    std::vector<std::pair<std::string, std::uint64_t>> gardes;
    // Starts with the new entry, which is not in anciens because the folder was listed before the
    // write.
    std::uint64_t total = octets.size();
    for (const auto& ancien : anciens) {
        if (!OuvrirFichierPrive(ancien.fichier)) continue;
        total += gardes.emplace_back(ancien.fichier, TailleDe(ancien.fichier)).second;
    }
    for (std::size_t i = 0; i < gardes.size(); ++i) {
        // Counts the entries from i on, plus the new one: with 50 old ones, 51 exceeds the limit
        // and the first goes, then 50 stops the loop.
        if (gardes.size() - i + 1 <= kActionsGardees && total <= kOctetsGardes) break;
        if (Existe(AutreFin(gardes[i].first, kExtensionEnCours))) continue;
        // total falls only when the file is really gone, so one that stays makes the loop go on to
        // newer entries while the bytes exceed the limit.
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
        // Asks for 32767 * 3 + 1024 = 99,325 bytes, enough for the longest fields before the
        // copies, so that listing need not load whole entries.
        const auto debut = ouvert.valeur().Lire(kTailleResumeMaximale);
        if (!debut) continue;
        LecteurChamps lecteur(debut.valeur());
        EntreeJournal entree;
        std::size_t nombre = 0;
        // One unreadable head is passed over without hiding the other entries.
        if (!LireResume(lecteur, entree, nombre)) continue;
        resumes.push_back(ResumeEntree{place.fichier, place.numero, std::move(entree.action),
                                       entree.heure, std::move(entree.dossier), nombre});
    }
    return resumes;
}

std::optional<ResumeEntree> Journal::Derniere(const std::string& dossier) const {
    auto resumes = Entrees();
    // Entrees is in ascending order, so the first match from the end has the highest number; heure
    // plays no part.
    for (auto it = resumes.rbegin(); it != resumes.rend(); ++it) {
        if (MemeDossier(it->dossier, dossier)) return std::move(*it);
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
        // Tested after each piece, so an oversized file is refused without being loaded to its
        // end. An empty piece marks the end of the file.
        if (octets.size() > kOctetsGardes) {
            return Echec{"Entrée du journal trop grande (plus de " +
                         std::to_string(kOctetsGardes >> 20) + " Mio) : " + fichier};
        }
    }
    return DecoderEntree(octets);
}

Resultat<MarqueEnCours> Journal::Commencer(const std::string& fichier) const {
    const std::string marque = AutreFin(fichier, kExtensionEnCours);
    auto posee = MarqueEnCours::Poser(marque);
    // When no mark is there, the failure had another cause, and it is returned as it is.
    if (posee || !Existe(marque)) return posee;
    // Left by a killed program: taken over, unless a live one holds it.
    return MarqueEnCours::Reprendre(marque);
}

bool Journal::EnCours(const std::string& fichier) const {
    return Existe(AutreFin(fichier, kExtensionEnCours));
}

std::vector<EntreeInterrompue> Journal::Interrompues() const {
    std::vector<EntreeInterrompue> interrompues;
    if (!repertoire_) return interrompues;
    for (const auto& place : Places(*repertoire_, kExtensionEnCours)) {
        auto marque = MarqueEnCours::Reprendre(place.fichier);
        if (!marque) continue;
        // Rebuilds the entry's name from its mark. Nothing checks that the entry still exists, so
        // a later Lire may fail. The mark moves into the result, and the caller then owns it.
        const std::string entree =
            place.fichier.substr(0, place.fichier.size() - kExtensionEnCours.size()) +
            std::string(kExtension);
        interrompues.push_back(EntreeInterrompue{entree, std::move(marque.valeur())});
    }
    return interrompues;
}

Resultat<ContenuFichier> LireContenu(const std::string& chemin, std::uint64_t maximum,
                                     Liens liens) {
    auto fichier = FichierEnLecture::Ouvrir(chemin, liens);
    if (!fichier) return fichier.echec();
    // The identity comes from the open file, so it belongs to the bytes read even if the path is
    // replaced meanwhile.
    ContenuFichier contenu{{}, fichier.valeur().identite()};
    for (;;) {
        auto morceau = fichier.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) return contenu;
        contenu.octets.insert(contenu.octets.end(), morceau.valeur().begin(),
                              morceau.valeur().end());
        // Exactly maximum bytes are still accepted.
        if (contenu.octets.size() > maximum) {
            return Echec{"Fichier trop grand pour en garder une copie : " + chemin};
        }
    }
}

}  // namespace krp
