// The tool's catalogue as a whole process: the rows of ListerKRP, printed one a line as
// author, level name, level, moves and file name. Usage: bench_lister FOLDER
#include <charconv>
#include <cstdio>

#include "records/catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    static char sortie[1 << 20];
    std::setvbuf(stdout, sortie, _IOFBF, sizeof sortie);
    const krp::CatalogueKRP catalogue = krp::ListerKRP(argv[1]);
    char nombres[32];
    for (const krp::LigneKRP& ligne : catalogue.lignes) {
        char* fin = std::to_chars(nombres, nombres + 16, ligne.Niveau).ptr;
        *fin++ = '\t';
        fin = std::to_chars(fin, nombres + 32, ligne.Taille).ptr;
        *fin++ = '\t';
        std::fwrite(ligne.Auteur.data(), 1, ligne.Auteur.size(), stdout);
        std::fputc('\t', stdout);
        std::fwrite(ligne.NomNiveau.data(), 1, ligne.NomNiveau.size(), stdout);
        std::fputc('\t', stdout);
        std::fwrite(nombres, 1, static_cast<std::size_t>(fin - nombres), stdout);
        std::fwrite(ligne.Fichier.data(), 1, ligne.Fichier.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (catalogue.echec) {
        std::fprintf(stderr, "%s\n", catalogue.echec->c_str());
        return 1;
    }
    return 0;
}
