#include <QTest>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "ui/conversions.h"
#include "ui/filtre_lignes.h"
#include "ui/main_qt.h"
#include "ui/modele_liste_krp.h"
#include "ui/motif.h"
#include "ui/ordre_textes.h"
#include "ui/tri_lignes.h"

namespace {

struct Ligne {
    std::string auteur, niveau;
    std::int16_t numero;
    std::int32_t taille;
    std::string fichier;
};

// Names that part the sort's keys from the collator's own comparison if anything does: case,
// accents precomposed or not, ligatures, numbers with and without zeros, blanks and signs,
// other scripts, bytes that are no UTF-8, the empty text, and texts that tie.
const std::vector<Ligne>& Table() {
    static const std::vector<Ligne> table = {
        {"Zoé Hélène Łukasz", "niveau 10", 3, 200, "Zoé Hélène Łukasz.krp"},
        {"zoe helene lukasz", "Niveau 2", -3, 0, "zoe helene lukasz.krp"},
        {"Ze\xCC\x81lie", "niveau 02", 3, 65535, "Ze\xCC\x81lie.krp"},
        {"Zélie", "niveau 2", 0, 7, "Zélie.krp"},
        {"ZELIE", "niveau 2 ", 32767, 7, "ZELIE.krp"},
        {"Œdipe", "Cœur", -32768, 12, "Œdipe.krp"},
        {"oedipe", "coeur", 12, 12, "oedipe.krp"},
        {"Ærø", "Straße", 1, 1, "Ærø.krp"},
        {"aero", "strasse", 1, 1, "aero.krp"},
        {"Łódź", "ﬁn", 2, 3, "Łódź.krp"},
        {"Lodz", "fin", 2, 3, "Lodz.krp"},
        {"", "", 0, 0, "-tiret.krp"},
        {" Marc", "  ", 5, 9, " Marc.krp"},
        {"Marc", "_sous", 5, 9, "Marc.krp"},
        {"marc", "'apostrophe", 5, 9, "marc (2).krp"},
        {"MARC", "#1", 5, 9, "marc (10).krp"},
        {"Jean-Luc", "Niveau 007", 4, 4, "Jean-Luc.krp"},
        {"jean luc", "Niveau 7", 4, 4, "jean luc.krp"},
        {"Jeanluc", "Niveau 7a", 4, 4, "Jeanluc.krp"},
        {"Ёлка", "Ελλάδα", 8, 8, "Ёлка.krp"},
        {"елка", "ελλαδα", 8, 8, "елка.krp"},
        {"東京", "Ｆｕｌｌ", 9, 9, "東京.krp"},
        {"1 singe", "10 singes", 6, 6, "1 singe.krp"},
        {"12 singes", "9 singes", 6, 6, "12 singes.krp"},
        {"Noël", "noel", 7, 7, "Noe\xCC\x88l.krp"},
        {"Noel", "NOËL", 7, 7, "Noel.krp"},
        {"ñandú", "Ñandu", 10, 10, "\xFF\xFEoctets.krp"},
        {"nandu", "NANDU", 10, 10, "octets\x80.krp"},
        {"x", "y", 13, 13, "bal balle.krp"},
        {"x", "y", 13, 13, "bal balle.krp"},
        {std::string(31, 'x'), std::string(31, 'X'), 11, 11, std::string(200, 'y') + ".krp"},
    };
    return table;
}

krp::LignesCompactes Lignes() {
    krp::LignesCompactes lignes;
    for (const Ligne& ligne : Table()) {
        lignes.Ajouter(krp::VueLigneKRP{ligne.auteur, ligne.niveau, ligne.numero, ligne.taille,
                                        ligne.fichier});
    }
    return lignes;
}

// The order the sort has always given: each text collated with the others two by two.
std::vector<int> OrdreAttendu(const krp::LignesCompactes& lignes, int colonne) {
    if (colonne != krp::kColonneNiveau && colonne != krp::kColonneTaille)
        return krp::OrdreDesTextesCompares(lignes, colonne);
    std::vector<int> ordre(lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    const auto nombre = [&](int rang) {
        const krp::VueLigneKRP ligne = lignes[static_cast<std::size_t>(rang)];
        return colonne == krp::kColonneNiveau ? ligne.Niveau : ligne.Taille;
    };
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return nombre(a) < nombre(b); });
    return ordre;
}

// The row of the folder shown at each rank: each row keeps its own texts, wherever shown.
std::vector<int> RangsMontres(const krp::ModeleListeKRP& modele) {
    const krp::LignesCompactes& lignes = modele.lignes();
    std::vector<int> rangs;
    for (int rang = 0; rang < modele.rowCount(); ++rang) {
        const char* fichier = modele.ligne(rang).Fichier.data();
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            if (lignes[k].Fichier.data() == fichier) rangs.push_back(static_cast<int>(k));
        }
    }
    return rangs;
}

std::vector<int> Gardees(const std::vector<std::uint8_t>& retenues) {
    std::vector<int> rangs;
    for (std::size_t rang = 0; rang < retenues.size(); ++rang) {
        if (retenues[rang]) rangs.push_back(static_cast<int>(rang));
    }
    return rangs;
}

QString EnTexte(const std::vector<int>& ordre);

// The rows the filter keeps, row by row, each text folded and searched on its own.
QString RetenuesAttendues(const krp::LignesCompactes& lignes, const QString& texte) {
    std::string cherche = krp::TexteCompare(texte);
    std::erase_if(cherche, [](char c) { return c == '\x1F' || c == '\n'; });
    bool nombre = false;
    const int valeur = texte.trimmed().toInt(&nombre, 10);
    std::vector<int> gardees;
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const krp::VueLigneKRP ligne = lignes[rang];
        bool gardee =
            cherche.empty() || (nombre && (ligne.Niveau == valeur || ligne.Taille == valeur));
        for (const QString& champ :
             {krp::VersQt(std::string(ligne.Auteur)), krp::VersQt(std::string(ligne.NomNiveau)),
              krp::CheminVersQt(std::string(ligne.Fichier))}) {
            gardee = gardee || krp::TexteCompare(champ).find(cherche) != std::string::npos;
        }
        if (gardee) gardees.push_back(static_cast<int>(rang));
    }
    return EnTexte(gardees);
}

QString EnTexte(const std::vector<int>& ordre) {
    QStringList rangs;
    for (const int rang : ordre) rangs << QString::number(rang);
    return rangs.join(QLatin1Char(' '));
}

}  // namespace

// What the list computes once for its rows, against the plain way it stands for: the sort's
// order from keys, the filter's search narrowed to the rows of the text before.
class TestCalculsListe : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void ordreDesCles_data() {
        QTest::addColumn<int>("colonne");
        QTest::newRow("Auteur") << int(krp::kColonneAuteur);
        QTest::newRow("Nom du niveau") << int(krp::kColonneNomNiveau);
        QTest::newRow("Niveau") << int(krp::kColonneNiveau);
        QTest::newRow("Taille") << int(krp::kColonneTaille);
        QTest::newRow("Fichier") << int(krp::kColonneFichier);
    }
    void ordreDesCles() {
        QFETCH(int, colonne);
        // Each row of the table, and the table again in reverse, so that every tie is met
        // in both orders of the folder.
        krp::LignesCompactes lignes = Lignes();
        for (auto ligne = Table().rbegin(); ligne != Table().rend(); ++ligne) {
            lignes.Ajouter(krp::VueLigneKRP{ligne->auteur, ligne->niveau, ligne->numero,
                                            ligne->taille, ligne->fichier});
        }
        const std::vector<int> attendu = OrdreAttendu(lignes, colonne);
        QCOMPARE(EnTexte(krp::OrdreCroissant(lignes, colonne)), EnTexte(attendu));

        // The model reads the same order, and its exact reverse, from its rows.
        krp::ModeleListeKRP modele;
        modele.remplacer(std::move(lignes));
        modele.sort(colonne, Qt::AscendingOrder);
        QCOMPARE(EnTexte(RangsMontres(modele)), EnTexte(attendu));
        modele.sort(colonne, Qt::DescendingOrder);
        std::vector<int> inverse = RangsMontres(modele);
        std::reverse(inverse.begin(), inverse.end());
        QCOMPARE(EnTexte(inverse), EnTexte(attendu));
    }

    // The search of the filter finds what a plain search finds, wherever the motif's first
    // and last bytes also stand.
    void motifCommeUneRecherche() {
        std::uint32_t graine = 12345;
        const auto hasard = [&graine](std::uint32_t borne) {
            graine = graine * 1103515245u + 12345u;
            return (graine >> 8) % borne;
        };
        for (int essai = 0; essai < 20000; ++essai) {
            std::string texte(hasard(90), 'a'), motif(1 + hasard(6), 'a');
            for (char& c : texte) c = "abé\n"[hasard(5)];
            for (char& c : motif) c = "abé"[hasard(4)];
            const std::string_view vue =
                std::string_view(texte).substr(hasard(5) % (texte.size() + 1));
            QCOMPARE(krp::TrouverMotif(vue, motif), vue.find(motif));
        }
    }

    // The index folds Latin letters by a table, as TexteCompare folds them.
    void plieCommeTexteCompare() {
        std::vector<std::string> textes;
        for (char32_t point = 0x80; point < 0x300; ++point) {
            const QString lettre = QString::fromUcs4(&point, 1);
            textes.push_back("x" + lettre.toStdString() + "Y");
            textes.push_back(lettre.toStdString() + lettre.toStdString());
        }
        for (const Ligne& ligne : Table()) {
            textes.push_back(ligne.auteur);
            textes.push_back(ligne.niveau);
        }
        for (const std::string& texte : textes) {
            std::string attendu = krp::TexteCompare(krp::VersQt(texte));
            std::replace(attendu.begin(), attendu.end(), '\x1F', ' ');
            std::replace(attendu.begin(), attendu.end(), '\n', ' ');
            QCOMPARE(krp::TexteComparePlie(texte), attendu);
        }
    }

    // Texts typed one after the other, erased, typed again: each keeps the rows that an
    // index made for it alone keeps.
    void filtreTapeALaSuite() {
        const krp::LignesCompactes lignes = Lignes();
        krp::IndexFiltre index(lignes);
        const char* const tapes[] = {"z",    "zo",     "zoé",     "zoé h",    "zo",   "o",    "oe",
                                     "œd",   "œdi",    "coeu",    "1",        "12",   "12 ",  "",
                                     "lu",   "łuk",    "luka",    "ﬁ",        "fin",  "x",    "xx",
                                     "marc", "marc (", "marc (1", "marc (10", ".krp", "krp",  "e",
                                     "el",   "ele",    "elen",    "bal",      "ball", "balle"};
        for (const char* tape : tapes) {
            const QString texte = QString::fromUtf8(tape);
            QCOMPARE(EnTexte(Gardees(index.Retenues(texte))), RetenuesAttendues(lignes, texte));
        }

        // A filter that keeps every row shows them as no filter does.
        krp::ModeleListeKRP modele;
        modele.remplacer(Lignes());
        modele.filtrer(std::vector<std::uint8_t>(Table().size(), 1));
        QCOMPARE(modele.rowCount(), static_cast<int>(Table().size()));
        std::vector<std::uint8_t> une(Table().size(), 0);
        une[3] = 1;
        modele.filtrer(une);
        QCOMPARE(modele.rowCount(), 1);
        QCOMPARE(std::string(modele.ligne(0).Fichier), Table()[3].fichier);
        modele.filtrer({});
        QCOMPARE(modele.rowCount(), static_cast<int>(Table().size()));
    }
};

KRP_QTEST_MAIN(TestCalculsListe)
#include "calculs_liste_test.moc"
