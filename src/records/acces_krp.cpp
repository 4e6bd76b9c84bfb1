#include "records/acces_krp.h"

#include <algorithm>
#include <array>

#include "platform/fichiers.h"
#include "records/format_krp.h"

namespace krp {
namespace {

// Whether a byte can be a character of a name in Windows-1252: not a control, not one of
// the five bytes the code page leaves undefined.
bool OctetDeTexte(std::uint8_t octet) {
    switch (octet) {
        case 0x7F:
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
            return false;
        default:
            return octet >= 0x20;
    }
}

// The two halves exclude each other: a field without a NUL has its non-text bytes listed, a field
// with one has only the bytes behind it counted. The bytes 41 00 42 00 give octetsApresNul = 1.
RapportFichierKRP::Champ DecrireChamp(std::span<const std::uint8_t> champ) {
    RapportFichierKRP::Champ description;
    const auto nul = std::find(champ.begin(), champ.end(), std::uint8_t{0});
    description.sansNul = nul == champ.end();
    if (description.sansNul) {
        // Marking by byte value gives each byte once and in ascending order, however often and
        // wherever it occurs in the field.
        std::array<bool, 256> vus{};
        for (const std::uint8_t octet : champ) vus[octet] = !OctetDeTexte(octet);
        for (int octet = 0; octet < 256; ++octet) {
            if (vus[static_cast<std::size_t>(octet)])
                description.octetsNonTexte.push_back(static_cast<std::uint8_t>(octet));
        }
    } else {
        description.octetsApresNul = static_cast<std::size_t>(
            std::count_if(nul, champ.end(), [](std::uint8_t octet) { return octet != 0; }));
    }
    return description;
}

// The bytes after the record, counted to the end of the file, the first few kept.
Statut CompterLaSuite(FichierEnLecture& fichier, std::span<const std::uint8_t> dejaLus,
                      RapportFichierKRP& rapport) {
    constexpr std::size_t kGardes = 16;
    const auto garder = [&](std::span<const std::uint8_t> octets) {
        // At most 16 bytes are ever kept, so this cannot go below zero. Once it reaches 0 nothing
        // more is inserted, while the count below goes on.
        const std::size_t place = kGardes - rapport.debutApresMouvements.size();
        const auto n = static_cast<std::ptrdiff_t>(std::min(place, octets.size()));
        rapport.debutApresMouvements.insert(rapport.debutApresMouvements.end(), octets.begin(),
                                            octets.begin() + n);
        rapport.octetsApresMouvements += octets.size();
    };
    // The first read may already have gone past the record; those bytes come before what the file
    // still holds, so they are counted first.
    garder(dejaLus);
    std::array<std::uint8_t, 4096> tampon;
    for (;;) {
        auto lus = fichier.Lire(tampon.data(), 1, tampon.size());
        if (!lus) return lus.echec();
        if (lus.valeur() == 0) return Reussite();
        garder(std::span(tampon.data(), lus.valeur()));
    }
}

Resultat<LectureKRP> Lire(const std::string& chemin, RapportFichierKRP* rapport) {
    // A report used for several files must not keep anything of the previous one.
    if (rapport) *rapport = {};
    // Every failure after this goes through here, so that the report's kind and size are set along
    // with the Echec returned. Failures of the file itself give the size 0.
    const auto echouer = [&](Echec echec, RapportFichierKRP::Echec genre,
                             std::uint64_t taille) -> Resultat<LectureKRP> {
        if (rapport) {
            rapport->echec = genre;
            rapport->tailleFichier = taille;
        }
        return echec;
    };
    using Genre = RapportFichierKRP::Echec;

    auto fichier = FichierEnLecture::Ouvrir(chemin);
    if (!fichier) return echouer(fichier.echec(), Genre::Illisible, 0);

    // Room for the largest record, so that one read takes a whole file. On the stack: a heap
    // block this size would go back to the system at every file.
    std::array<std::uint8_t, kTailleEntete + kMouvementsMaximum> octets;
    std::uint8_t* const tampon = octets.data();
    auto lus = fichier.valeur().Lire(tampon, kTailleEntete, octets.size());
    if (!lus) return echouer(lus.echec(), Genre::Illisible, 0);
    // Stays at the header alone while the header is incomplete, since its count of moves cannot be
    // read yet.
    std::size_t attendus = kTailleEntete;
    if (lus.valeur() >= kTailleEntete) {
        attendus += NombreMouvementsDeLEntete(std::span(tampon, kTailleEntete));
        if (rapport) rapport->tailleAnnoncee = attendus;
    }
    // Asks for exactly what is missing: with 10 moves announced and 4 read, 6 more. Nothing past
    // the record is read in this case, so the tail handed to CompterLaSuite is empty.
    if (lus.valeur() >= kTailleEntete && lus.valeur() < attendus) {
        auto suite = fichier.valeur().Lire(tampon + lus.valeur(), attendus - lus.valeur(),
                                           attendus - lus.valeur());
        if (!suite) return echouer(suite.echec(), Genre::Illisible, 0);
        lus.valeur() += suite.valeur();
    }
    // A short file is not a failure until here: the decoder gets the bytes there are, and its
    // refusal is sorted below by whether the header was whole.
    auto enregistrement = DecoderKRP(std::span(tampon, lus.valeur()), chemin);
    if (!enregistrement) {
        return echouer(
            enregistrement.echec(),
            lus.valeur() < kTailleEntete ? Genre::EnTeteIncomplet : Genre::MouvementsIncomplets,
            lus.valeur());
    }
    // This must follow the decoding: a file too short has failed by now, so the buffer holds at
    // least `attendus` bytes and the subtraction below cannot wrap.
    if (rapport) {
        rapport->nomNiveau = DecrireChamp(std::span(tampon, kLargeurTexte));
        rapport->auteur = DecrireChamp(std::span(tampon + kLargeurTexte, kLargeurTexte));
        const auto statut = CompterLaSuite(
            fichier.valeur(), std::span(tampon + attendus, lus.valeur() - attendus), *rapport);
        // An error in the tail fails the whole reading although the record is decoded, so this
        // form can fail on a file that the form without a report reads.
        if (!statut) return echouer(statut.echec(), Genre::Illisible, 0);
        rapport->tailleFichier = attendus + rapport->octetsApresMouvements;
    }

    LectureKRP lecture;
    lecture.enregistrement = std::move(enregistrement.valeur());
    lecture.aDesMouvements = lecture.enregistrement.Taille() > 0;
    // Given back to EcrireKRP as `lu`, this ties a later write to the file read here.
    lecture.identite = fichier.valeur().identite();
    return lecture;
}

}  // namespace

Resultat<LectureKRP> LireKRP(const std::string& chemin) { return Lire(chemin, nullptr); }

Resultat<LectureKRP> LireKRP(const std::string& chemin, RapportFichierKRP& rapport) {
    return Lire(chemin, &rapport);
}

namespace {

Statut TropDeMouvements() {
    return Echec{"la taille de l'enregistrement dépasse " + std::to_string(kMouvementsMaximum) +
                 " octets !"};
}

// A record read whole, with any tail a kept copy may hold.
constexpr std::size_t kTailleLue = std::size_t{65} << 20;

}  // namespace

Resultat<EnregistrementLu> LireKRPPourEcrire(const std::string& chemin, std::uint64_t maximum) {
    auto fichier = FichierLu::Lire(chemin, maximum);
    if (!fichier) return fichier.echec();
    auto enregistrement = DecoderKRP(fichier.valeur().octets(), chemin);
    if (!enregistrement) return enregistrement.echec();
    EnregistrementLu lu;
    lu.enregistrement = std::move(enregistrement.valeur());
    lu.aDesMouvements = lu.enregistrement.Taille() > 0;
    lu.identite = fichier.valeur().identite();
    lu.fichier = std::move(fichier.valeur());
    return lu;
}

Statut EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
                 const std::optional<IdentiteFichier>& lu, const VerifierContenu& verifier) {
    if (enregistrement.Mouvements.size() > static_cast<std::size_t>(kMouvementsMaximum)) {
        return TropDeMouvements();
    }
    if (!verifier) return RemplacerFichier(chemin, EncoderKRP(enregistrement), true, lu);
    return RemplacerFichierSi(chemin, EncoderKRP(enregistrement), true, lu, kTailleLue, verifier);
}

Statut EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement, FichierLu& lu,
                 const VerifierContenu& verifier, const DossierTenu* dossier) {
    if (enregistrement.Mouvements.size() > static_cast<std::size_t>(kMouvementsMaximum)) {
        return TropDeMouvements();
    }
    return RemplacerLu(lu, chemin, EncoderKRP(enregistrement), true, kTailleLue, verifier, dossier);
}

}  // namespace krp
