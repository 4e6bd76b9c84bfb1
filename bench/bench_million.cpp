// The window with a million rows, on the real frmExporerKRP offscreen: a click on each
// header, the filter's opening and each character typed, the export of the list, and what
// the window holds a row. Each figure is taken on a list whose rows were counted first, and
// printed beside its floor: the least the same job needs.
// Usage: bench_million [--petit] [--memoire] [--lignes=FILE]
// --memoire: only the figures of what the window holds.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "actions/export_liste.h"
#include "banc_fenetre.h"
#include "mesures.h"
#include "platform/fichiers.h"
#include "settings/config.h"
#include "ui/frm_exporer_krp.h"
#include "ui/modele_liste_krp.h"

namespace krp::bench {
namespace {

using Horloge = std::chrono::steady_clock;

[[noreturn]] void Echouer(const std::string& message) { bench::Echouer("bench_million", message); }

// Where the floors leave what they made, so that the compiler cannot leave them out.
volatile std::size_t puits = 0;

// The rows of a large folder of several players: authors and levels that repeat, with
// accents, ligatures and cases; every file name distinct, some outside ASCII; the folder's
// order, which is that of the names.
LignesCompactes LignesDUnGrandDossier(std::size_t nombre) {
    static const char* const kPrenoms[] = {
        "Zoé", "Hélène", "Łukasz", "Œdipe",  "Marc",   "marc",    "MARC",    "Jean-Luc",
        "Ærø", "Straße", "Élodie", "elodie", "Noël",   "Ñandú",   "Zed",     "12 singes",
        "Ana", "anaïs",  "Björn",  "Çağla",  "Dvořák", "O'Brien", "Saoirse", "Émile"};
    static const char* const kLieux[] = {"le château", "des Œufs", "la forêt", "Cave",
                                         "tour 2",     "tour 10",  "pont",     "Égout"};
    constexpr std::size_t kPrenomsN = std::size(kPrenoms), kLieuxN = std::size(kLieux);
    std::vector<std::string> auteurs, niveaux;
    for (std::size_t i = 0; i < 400; ++i)
        auteurs.push_back(std::string(kPrenoms[i % kPrenomsN]) + " " + std::to_string(i / 7));
    for (std::size_t i = 0; i < 3000; ++i)
        niveaux.push_back("Niveau " + std::to_string(i % 700) + " – " + kLieux[i % kLieuxN]);
    LignesCompactes lignes;
    lignes.Prevoir(nombre);
    char nom[96];
    std::uint64_t graine = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < nombre; ++i) {
        graine ^= graine << 13, graine ^= graine >> 7, graine ^= graine << 17;
        const std::string& auteur = auteurs[graine % auteurs.size()];
        const std::string& niveau = niveaux[(graine >> 20) % niveaux.size()];
        // In the names' order: a running number after a prefix that changes slowly.
        std::snprintf(nom, sizeof nom, "%s partie-%03zu essai-%07zu.krp",
                      i % 5 == 0 ? "Été" : "essai", i * 1000 / nombre, i);
        lignes.Ajouter(VueLigneKRP{auteur, niveau, static_cast<std::int16_t>(graine % 3000),
                                   static_cast<std::int32_t>((graine >> 32) % 65536), nom});
    }
    return lignes;
}

std::size_t OctetsDesFichiers(const LignesCompactes& lignes) {
    std::size_t octets = 0;
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) octets += lignes[rang].Fichier.size();
    return octets;
}

std::size_t OctetsDesTextes(const LignesCompactes& lignes) {
    std::size_t octets = 0;
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        octets += ligne.Auteur.size() + ligne.NomNiveau.size() + ligne.Fichier.size();
    }
    return octets;
}

// The real window, shown, its list filled with the rows; fails unless they are all listed.
struct Fenetre {
    Fenetre(const std::string& dossier, std::size_t nombre)
        : fenetre(SourcesConfig{dossier + "outil", std::nullopt,
                                [](const std::string&) { return true; }},
                  dialogues) {
        fenetre.Form_Load();
        Controle<QLineEdit>(fenetre, "txtPath")->setText(QString::fromStdString(dossier));
        fenetre.show();
        liste = Controle<QTreeView>(fenetre, "lstvNoms");
        modele = static_cast<ModeleListeKRP*>(liste->model());
        modele->remplacer(LignesDUnGrandDossier(nombre));
        QApplication::processEvents();
        if (modele->rowCount() != static_cast<int>(nombre))
            Echouer("the list holds " + std::to_string(modele->rowCount()) + " rows, not " +
                    std::to_string(nombre));
    }
    // A click on the header, from the folder's order: the column's order is made anew.
    double Cliquer(int colonne) {
        liste->sortByColumn(-1, Qt::AscendingOrder);
        QApplication::processEvents();
        return Duree([&] {
            liste->sortByColumn(colonne, Qt::AscendingOrder);
            QApplication::processEvents();
        });
    }
    DialoguesSansBoite dialogues;
    frmExporerKRP fenetre;
    QTreeView* liste = nullptr;
    ModeleListeKRP* modele = nullptr;
};

// The rows in the order of precomputed keys, one a row: the least a sort does.
std::vector<int> TriSurClesPrecalculees(const std::vector<std::uint32_t>& cles) {
    std::vector<std::uint64_t> paires(cles.size());
    for (std::size_t rang = 0; rang < cles.size(); ++rang)
        paires[rang] = (std::uint64_t{cles[rang]} << 32) | rang;
    std::sort(paires.begin(), paires.end());
    std::vector<int> ordre(paires.size());
    for (std::size_t k = 0; k < paires.size(); ++k)
        ordre[k] = static_cast<int>(paires[k] & 0xFFFFFFFFu);
    return ordre;
}

// Each row's place in the window's own order of the column, as a key.
std::vector<std::uint32_t> ClesDuTri(const ModeleListeKRP& modele) {
    const LignesCompactes& lignes = modele.lignes();
    std::vector<std::uint32_t> cles(lignes.size());
    // Each row's texts are its own: a row shown is found by where its name is kept.
    std::vector<const char*> noms(lignes.size());
    for (std::size_t k = 0; k < lignes.size(); ++k) noms[k] = lignes[k].Fichier.data();
    std::vector<std::size_t> parNom(lignes.size());
    for (std::size_t k = 0; k < parNom.size(); ++k) parNom[k] = k;
    std::sort(parNom.begin(), parNom.end(),
              [&](std::size_t a, std::size_t b) { return noms[a] < noms[b]; });
    for (int rang = 0; rang < modele.rowCount(); ++rang) {
        const char* fichier = modele.ligne(rang).Fichier.data();
        const auto place =
            std::lower_bound(parNom.begin(), parNom.end(), fichier,
                             [&](std::size_t k, const char* cherche) { return noms[k] < cherche; });
        cles[*place] = static_cast<std::uint32_t>(rang);
    }
    return cles;
}

// The rows' three texts folded as plain ASCII letters are, one line a row: the least an
// index of the filter needs.
std::string TextesPlies(const LignesCompactes& lignes) {
    static const auto table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return t;
    }();
    std::string textes;
    textes.reserve(OctetsDesTextes(lignes) + 3 * lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        for (const std::string_view texte : {ligne.Auteur, ligne.NomNiveau, ligne.Fichier}) {
            for (const char c : texte) textes += table[static_cast<unsigned char>(c)];
            textes += '\x1F';
        }
        textes.back() = '\n';
    }
    return textes;
}

// The rows whose line holds the text: the least a search over that index does.
std::size_t Chercher(std::string_view textes, std::string_view cherche) {
    std::size_t trouvees = 0;
    for (std::size_t position = textes.find(cherche); position != std::string_view::npos;) {
        ++trouvees;
        const std::size_t fin = textes.find('\n', position);
        position = textes.find(cherche, fin);
    }
    return trouvees;
}

LignesAExporter AExporter(const ModeleListeKRP& modele) {
    return {static_cast<std::size_t>(modele.rowCount()),
            [&modele](std::size_t rang) { return modele.ligne(static_cast<int>(rang)); }};
}

struct Memoire {
    double parLigne;    // what the window holds a row, texts included
    double avecFiltre;  // the same with the filter open
    double filtrees;    // and with a text typed that keeps every row
    double textes;      // the texts' bytes a row
    double fichiers;    // the file names' bytes a row
    double exporte;     // the export's peak beyond that, over the bytes it wrote
};

// In a child, whose memory is its own: the window filled, sorted by file name, its filter
// open, then its export.
Memoire MesurerMemoire(const std::string& dossier, std::size_t nombre, int argc, char** argv) {
    int tube[2];
    if (::pipe(tube) != 0) Echouer("pipe");
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        ::close(tube[0]);
        QApplication application(argc, argv);
        DialoguesSansBoite dialogues;
        frmExporerKRP fenetre(
            SourcesConfig{dossier + "outil", std::nullopt, [](const std::string&) { return true; }},
            dialogues);
        fenetre.Form_Load();
        Controle<QLineEdit>(fenetre, "txtPath")->setText(QString::fromStdString(dossier));
        fenetre.show();
        QApplication::processEvents();
        auto* liste = Controle<QTreeView>(fenetre, "lstvNoms");
        auto* modele = static_cast<ModeleListeKRP*>(liste->model());
        const std::size_t avant = MemoireResidente();
        modele->remplacer(LignesDUnGrandDossier(nombre));
        if (modele->rowCount() != static_cast<int>(nombre)) Echouer("the list is not full");
        liste->sortByColumn(kColonneFichier, Qt::AscendingOrder);
        QApplication::processEvents();
        Memoire memoire{};
        memoire.parLigne =
            static_cast<double>(MemoireResidente() - avant) / static_cast<double>(nombre);
        Controle<QAction>(fenetre, "mnuFiltrer")->trigger();
        QApplication::processEvents();
        memoire.avecFiltre =
            static_cast<double>(MemoireResidente() - avant) / static_cast<double>(nombre);
        // Every name holds "essai".
        Controle<QLineEdit>(fenetre, "txtFiltre")->setText(QStringLiteral("essai"));
        QApplication::processEvents();
        if (modele->rowCount() != static_cast<int>(nombre)) Echouer("the filter lost rows");
        memoire.filtrees =
            static_cast<double>(MemoireResidente() - avant) / static_cast<double>(nombre);
        memoire.textes =
            static_cast<double>(OctetsDesTextes(modele->lignes())) / static_cast<double>(nombre);
        memoire.fichiers =
            static_cast<double>(OctetsDesFichiers(modele->lignes())) / static_cast<double>(nombre);
        Controle<QAction>(fenetre, "actEffacerFiltreListe")->trigger();
        QApplication::processEvents();
        const std::size_t avantExport = MemoireResidente();
        RemettreLePicAZero();
        dialogues.fichier = dossier + "memoire.csv";
        if (!ExporterLaListe(dossier, AExporter(*modele), dialogues)) Echouer("export");
        memoire.exporte = static_cast<double>(PicDeMemoire() - avantExport) /
                          static_cast<double>(TailleFichier(dialogues.fichier).value_or(1));
        (void)::write(tube[1], &memoire, sizeof memoire);
        ::_exit(0);
    }
    ::close(tube[1]);
    Memoire memoire{};
    const bool lu = ::read(tube[0], &memoire, sizeof memoire) == sizeof memoire;
    ::close(tube[0]);
    (void)::waitpid(enfant, nullptr, 0);
    if (!lu) Echouer("the child measuring the memory died without a figure");
    return memoire;
}

void NoterMemoire(std::FILE* sortie, const Memoire& memoire, const std::string& n) {
    NoterPlafond(sortie, "memoire de la fenetre par ligne, " + n + " lignes / ses textes",
                 memoire.parLigne, memoire.textes, 100, "octets");
    // The filter keeps every file name folded, beside a few bytes a row: folding each name
    // again at each key took 57 ms a key at a million rows, for 16 at most.
    const double avecLIndex = 100 + memoire.fichiers + 10;
    NoterPlafond(sortie, "memoire par ligne, filtre ouvert, " + n + " lignes / ses textes",
                 memoire.avecFiltre, memoire.textes, avecLIndex, "octets");
    NoterPlafond(sortie, "memoire par ligne, filtre tape, " + n + " lignes / ses textes",
                 memoire.filtrees, memoire.textes, avecLIndex, "octets");
    // Streamed, the export holds a few blocks of lines, never the text whole.
    NoterPlafond(sortie, "memoire de l'export, " + n + " lignes", memoire.exporte, 0, 0.25,
                 "x texte");
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    bool petit = false, memoireSeule = false;
    std::FILE* sortie = stdout;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strcmp(argv[i], "--memoire") == 0) memoireSeule = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    LimiterLaDuree(petit ? 120 : 1800, "bench_million");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::size_t grand = petit ? 2000 : 1000000, moyen = grand / 10;
    const int tours = petit ? 1 : 7;
    const std::string n = std::to_string(grand);
    const DossierDeRecords dossier(0, 0);

    // Memory first, in a child, before this process grows.
    const Memoire memoire = MesurerMemoire(dossier.chemin(), grand, argc, argv);
    if (memoireSeule) {
        NoterMemoire(sortie, memoire, n);
        if (sortie != stdout) std::fclose(sortie);
        return 0;
    }

    QApplication application(argc, argv);
    Fenetre fenetre(dossier.chemin(), grand);

    // A click on each header, each time from the folder's order, against the rows sorted on
    // keys made beforehand, one a row.
    static const char* const kEntetes[kNombreDeColonnes] = {"Auteur", "Nom du niveau", "Niveau",
                                                            "Taille", "Fichier"};
    std::array<std::pair<double, double>, kNombreDeColonnes> clics{};
    for (int colonne = 0; colonne < kNombreDeColonnes; ++colonne) {
        (void)fenetre.Cliquer(colonne);
        const std::vector<std::uint32_t> cles = ClesDuTri(*fenetre.modele);
        if (TriSurClesPrecalculees(cles).size() != grand) Echouer("the floor lost rows");
        std::vector<double> valeurs, planchers;
        for (int tour = 0; tour < tours; ++tour) {
            if (tour % 2 == 0) valeurs.push_back(fenetre.Cliquer(colonne));
            planchers.push_back(Duree([&] { puits = TriSurClesPrecalculees(cles).back(); }));
            if (tour % 2 == 1) valeurs.push_back(fenetre.Cliquer(colonne));
        }
        clics[static_cast<std::size_t>(colonne)] = {Mediane(valeurs), Mediane(planchers)};
    }

    // The click on "Fichier" at a tenth of the rows: the sort grows as n log n.
    std::pair<double, double> croissance{};
    {
        Fenetre petite(dossier.chemin(), moyen);
        std::vector<double> grands, petits;
        for (int tour = 0; tour < tours; ++tour) {
            grands.push_back(fenetre.Cliquer(kColonneFichier));
            petits.push_back(petite.Cliquer(kColonneFichier));
        }
        croissance = {Mediane(grands), Mediane(petits)};
        petite.fenetre.hide();
    }
    const double rapport = static_cast<double>(grand) / static_cast<double>(moyen);
    const double nLogN =
        rapport * std::log2(static_cast<double>(grand)) / std::log2(static_cast<double>(moyen));

    // Ctrl+F makes the filter's index; then each character typed searches and paints.
    auto* ouvrir = Controle<QAction>(fenetre.fenetre, "mnuFiltrer");
    auto* fermer = Controle<QAction>(fenetre.fenetre, "actEffacerFiltreListe");
    auto* filtre = Controle<QLineEdit>(fenetre.fenetre, "txtFiltre");
    fenetre.liste->sortByColumn(-1, Qt::AscendingOrder);
    const QString tape = QStringLiteral("essai-00001");
    std::vector<double> ouvertures, premiers, caracteres, indexNus, recherchesNues;
    const std::string textes = TextesPlies(fenetre.modele->lignes());
    for (int tour = 0; tour < tours; ++tour) {
        fermer->trigger();
        QApplication::processEvents();
        if (fenetre.modele->rowCount() != static_cast<int>(grand)) Echouer("the list is not full");
        ouvertures.push_back(Duree([&] {
            ouvrir->trigger();
            QApplication::processEvents();
        }));
        indexNus.push_back(Duree([&] { puits = TextesPlies(fenetre.modele->lignes()).size(); }));
        for (qsizetype k = 0; k < tape.size(); ++k) {
            (k == 0 ? premiers : caracteres).push_back(Duree([&] {
                filtre->insert(tape.mid(k, 1));
                QApplication::processEvents();
            }));
            const std::string cherche = tape.left(k + 1).toStdString();
            recherchesNues.push_back(Duree([&] { puits = Chercher(textes, cherche); }));
        }
    }
    const int gardees = fenetre.modele->rowCount();
    if (gardees != static_cast<int>(Chercher(textes, tape.toStdString())) || gardees == 0)
        Echouer("the filter kept " + std::to_string(gardees) + " rows");
    fermer->trigger();
    QApplication::processEvents();

    // The export of every row, against the same bytes written and flushed by a bare loop.
    fenetre.dialogues.fichier = dossier.chemin() + "liste.csv";
    if (fenetre.modele->rowCount() != static_cast<int>(grand)) Echouer("the list is not full");
    const std::string octets = TexteCSV(dossier.chemin(), AExporter(*fenetre.modele));
    std::vector<double> exports, nus;
    for (int tour = 0; tour < tours; ++tour) {
        const auto exporter = [&] {
            if (!ExporterLaListe(dossier.chemin(), AExporter(*fenetre.modele), fenetre.dialogues))
                Echouer("export");
        };
        const auto nu = [&] { EcrireNu(dossier.chemin() + "nue.csv", octets); };
        if (tour % 2 == 0) exports.push_back(Duree(exporter));
        nus.push_back(Duree(nu));
        if (tour % 2 == 1) exports.push_back(Duree(exporter));
    }
    fenetre.fenetre.hide();

    for (int colonne = 0; colonne < kNombreDeColonnes; ++colonne) {
        const auto& [valeur, plancher] = clics[static_cast<std::size_t>(colonne)];
        NoterPlafond(
            sortie,
            std::string("clic sur ") + kEntetes[colonne] + ", " + n + " lignes / tri sur cles",
            valeur, plancher, 1e6, "us");
    }
    Noter(sortie, Figure{"clic sur Fichier, " + n + " / " + std::to_string(moyen) + " lignes",
                         croissance.first, croissance.second, 1.5 * nLogN, "us"});
    NoterPlafond(sortie, "ouverture du filtre, " + n + " lignes / index nu", Mediane(ouvertures),
                 Mediane(indexNus), 200000, "us");
    NoterPlafond(sortie, "filtre de " + n + " lignes, premier caractere / recherche nue",
                 Mediane(premiers), Mediane(recherchesNues), 16000, "us");
    NoterPlafond(sortie, "filtre de " + n + " lignes, caracteres suivants / recherche nue",
                 Mediane(caracteres), Mediane(recherchesNues), 16000, "us");
    Noter(sortie, Figure{"export de " + n + " lignes / ecriture nue des memes octets",
                         Mediane(exports), Mediane(nus), 1.5, "us"});
    NoterMemoire(sortie, memoire, n);
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
