/* The least "write one author into every record" needs with a safe write, in plain C: the
   folder's names that end in .krp, sorted as the tool sorts them, then for each file: read
   it whole, set the author field, write a temporary file beside it, fsync it, rename it over
   the record, fsync the folder. Usage: bench_remplacement_nu FOLDER/ AUTHOR */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

static int comparer(const void* a, const void* b) {
    const char* x = *(const char* const*)a;
    const char* y = *(const char* const*)b;
    const int replie = strcasecmp(x, y);
    return replie != 0 ? replie : strcmp(x, y);
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    DIR* dossier = opendir(argv[1]);
    if (dossier == NULL) return 1;
    const int descripteurDossier = open(argv[1], O_RDONLY | O_DIRECTORY);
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

    static unsigned char tampon[66 + 65535 + 4096];
    unsigned char auteur[31] = {0};
    memcpy(auteur, argv[2], strnlen(argv[2], 31));
    char chemin[4096], temporaire[4096];
    for (size_t i = 0; i < nombre; ++i) {
        snprintf(chemin, sizeof chemin, "%s%s", argv[1], noms[i]);
        snprintf(temporaire, sizeof temporaire, "%s.%s.tmp", argv[1], noms[i]);
        const int fichier = open(chemin, O_RDONLY);
        if (fichier < 0) return 1;
        const ssize_t lus = read(fichier, tampon, sizeof tampon);
        close(fichier);
        if (lus < 66) return 1;
        memcpy(tampon + 31, auteur, 31);
        const int sortie = open(temporaire, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (sortie < 0 || write(sortie, tampon, (size_t)lus) != lus || fsync(sortie) != 0) return 1;
        close(sortie);
        if (rename(temporaire, chemin) != 0 || fsync(descripteurDossier) != 0) return 1;
    }
    return 0;
}
