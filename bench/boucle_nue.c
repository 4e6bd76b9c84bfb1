/* The least a listing of records needs, in plain C: the folder's names that end in .krp,
   sorted as the tool sorts them, then each file opened, read once and closed, and one row
   printed: author, level name, level, moves, file name, and with --chemin the file's path
   (the folder as given, then the name), as the companion's list prints it.
   With --empreintes, the least a check of the folder needs to find the records of the same
   moves: each file read whole, a 64-bit print of its moves kept, not the moves; the prints
   sorted; the number of records that share their moves with another printed.
   Usage: bench_boucle_nue FOLDER/ [--chemin | --empreintes] */
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

static unsigned char majuscule(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

static int comparer(const void* a, const void* b) {
    const unsigned char* x = *(const unsigned char* const*)a;
    const unsigned char* y = *(const unsigned char* const*)b;
    for (size_t i = 0;; ++i) {
        const unsigned char p = majuscule(x[i]), q = majuscule(y[i]);
        if (p != q) return p < q ? -1 : 1;
        if (p == 0) break;
    }
    return strcmp((const char*)x, (const char*)y);
}

struct Empreinte {
    uint64_t valeur;
    size_t fichier;
};

static int comparerEmpreintes(const void* a, const void* b) {
    const uint64_t x = ((const struct Empreinte*)a)->valeur,
                   y = ((const struct Empreinte*)b)->valeur;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc != 2 &&
        !(argc == 3 && (strcmp(argv[2], "--chemin") == 0 || strcmp(argv[2], "--empreintes") == 0)))
        return 2;
    const int avecChemin = argc == 3 && strcmp(argv[2], "--chemin") == 0;
    const int empreintes = argc == 3 && !avecChemin;
    static char sortie[1 << 20];
    setvbuf(stdout, sortie, _IOFBF, sizeof sortie);
    DIR* dossier = opendir(argv[1]);
    if (dossier == NULL) return 1;
    size_t nombre = 0, place = 1024;
    char** noms = malloc(place * sizeof *noms);
    struct dirent* entree;
    while ((entree = readdir(dossier)) != NULL) {
        const size_t longueur = strlen(entree->d_name);
        if (entree->d_name[0] == '.' || entree->d_type != DT_REG || longueur < 4 ||
            strcasecmp(entree->d_name + longueur - 4, ".krp") != 0)
            continue;
        if (nombre == place) noms = realloc(noms, (place *= 2) * sizeof *noms);
        noms[nombre++] = strdup(entree->d_name);
    }
    closedir(dossier);
    qsort(noms, nombre, sizeof *noms, comparer);

    static unsigned char tampon[66 + 65535];
    char chemin[4096];
    if (empreintes) {
        struct Empreinte* vues = malloc((nombre + 1) * sizeof *vues);
        size_t gardees = 0;
        for (size_t i = 0; i < nombre; ++i) {
            snprintf(chemin, sizeof chemin, "%s%s", argv[1], noms[i]);
            const int fichier = open(chemin, O_RDONLY);
            if (fichier < 0) return 1;
            size_t lus = 0;
            ssize_t n;
            while (lus < sizeof tampon &&
                   (n = read(fichier, tampon + lus, sizeof tampon - lus)) > 0)
                lus += (size_t)n;
            close(fichier);
            if (lus < 66) continue;
            const size_t mouvements = tampon[64] | tampon[65] << 8;
            if (mouvements == 0 || lus < 66 + mouvements) continue;
            uint64_t valeur = 14695981039346656037u; /* FNV-1a */
            for (size_t k = 0; k < mouvements; ++k)
                valeur = (valeur ^ tampon[66 + k]) * 1099511628211u;
            vues[gardees].valeur = valeur ^ mouvements;
            vues[gardees++].fichier = i;
        }
        qsort(vues, gardees, sizeof *vues, comparerEmpreintes);
        size_t memes = 0;
        for (size_t debut = 0, fin = 0; debut < gardees; debut = fin) {
            while (fin < gardees && vues[fin].valeur == vues[debut].valeur) ++fin;
            if (fin - debut > 1) memes += fin - debut;
        }
        printf("%zu\n", memes);
        return 0;
    }
    for (size_t i = 0; i < nombre; ++i) {
        snprintf(chemin, sizeof chemin, "%s%s", argv[1], noms[i]);
        const int fichier = open(chemin, O_RDONLY);
        if (fichier < 0) return 1;
        const ssize_t lus = read(fichier, tampon, sizeof tampon);
        close(fichier);
        if (lus < 66) return 1;
        const int16_t niveau = (int16_t)(tampon[62] | tampon[63] << 8);
        const unsigned mouvements = tampon[64] | tampon[65] << 8;
        printf("%.*s\t%.*s\t%d\t%u\t%s", (int)strnlen((const char*)tampon + 31, 31), tampon + 31,
               (int)strnlen((const char*)tampon, 31), tampon, niveau, mouvements, noms[i]);
        if (avecChemin) printf("\t%s", chemin);
        putchar('\n');
    }
    return 0;
}
