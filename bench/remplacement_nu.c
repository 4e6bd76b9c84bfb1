/* The least "write one author into every record, keeping a journal" needs with a safe write,
   in plain C: the folder's names that end in .krp, sorted as the tool sorts them; each file
   read once (open, read, close), its bytes kept; the journal's entry holding every copy
   written beside its folder through a temporary file, flushed, renamed, the folder flushed;
   a mark of the writes under way, flushed; then for each record a note of its two states
   (name, sizes, prints) added to the mark and flushed, and its new bytes written to a
   temporary file beside it, flushed, renamed over the record, the folder flushed; the mark
   removed at the end. Its prints are the journal's: each copy's, the entry's, each note's two
   and its own. Its flushes are the tool's, made the same way: the data and what reads it back
   written and flushed in one call (RWF_SYNC, RWF_DSYNC); and, as the tool, it names each file
   in the folder it holds open rather than by the whole path.
   Usage: bench_remplacement_nu FOLDER/ AUTHOR JOURNAL_FOLDER/ */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/uio.h>
#include <unistd.h>

static int comparer(const void* a, const void* b) {
    const char* x = *(const char* const*)a;
    const char* y = *(const char* const*)b;
    const int replie = strcasecmp(x, y);
    return replie != 0 ? replie : strcmp(x, y);
}

static uint64_t empreinte(const unsigned char* octets, size_t taille) {
    uint64_t h = 1469598103934665603u;
    for (size_t i = 0; i < taille; ++i) h = (h ^ octets[i]) * 1099511628211u;
    return h;
}

/* Writes the bytes at the offset and flushes them, as the tool does. */
static int ecrire_vider(int fichier, const void* octets, size_t taille, off_t position, int drapeau) {
    struct iovec morceau = {(void*)octets, taille};
    return pwritev2(fichier, &morceau, 1, position, drapeau) == (ssize_t)taille ? 0 : -1;
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    DIR* dossier = opendir(argv[1]);
    if (dossier == NULL) return 1;
    const int descripteurDossier = open(argv[1], O_RDONLY | O_DIRECTORY);
    const int descripteurJournal = open(argv[3], O_RDONLY | O_DIRECTORY);
    if (descripteurDossier < 0 || descripteurJournal < 0) return 1;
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

    /* The copies, read once, one after the other; the journal's entry is their bytes, each
       after its name and size. */
    enum { kPlus = 66 + 65535 + 4096 };
    unsigned char** copies = malloc((nombre + 1) * sizeof *copies);
    size_t* tailles = malloc((nombre + 1) * sizeof *tailles);
    size_t tailleEntree = 0;
    char chemin[4096], temporaire[4096];
    for (size_t i = 0; i < nombre; ++i) {
        snprintf(chemin, sizeof chemin, "%s%s", argv[1], noms[i]);
        copies[i] = malloc(kPlus);
        const int fichier = open(chemin, O_RDONLY);
        if (fichier < 0) return 1;
        const ssize_t lus = read(fichier, copies[i], kPlus);
        close(fichier);
        if (lus < 66) return 1;
        tailles[i] = (size_t)lus;
        tailleEntree += strlen(noms[i]) + 64 + (size_t)lus;
    }
    unsigned char* octetsEntree = malloc(tailleEntree + 64);
    uint64_t* empreintes = malloc((nombre + 1) * sizeof *empreintes);
    size_t fait = 0;
    for (size_t i = 0; i < nombre; ++i) {
        empreintes[i] = empreinte(copies[i], tailles[i]);
        fait += (size_t)sprintf((char*)octetsEntree + fait, "%s\n%zu\n", noms[i], tailles[i]);
        memcpy(octetsEntree + fait, copies[i], tailles[i]);
        fait += tailles[i];
        fait += (size_t)sprintf((char*)octetsEntree + fait, "\n%016llx\n",
                                (unsigned long long)empreintes[i]);
    }
    /* The entry closed by its own print, as the tool's. */
    fait += (size_t)sprintf((char*)octetsEntree + fait, "%016llx\n",
                            (unsigned long long)empreinte(octetsEntree, fait));
    snprintf(temporaire, sizeof temporaire, "%s.entree.tmp", argv[3]);
    snprintf(chemin, sizeof chemin, "%sentree", argv[3]);
    int sortie = open(temporaire, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (sortie < 0 || ecrire_vider(sortie, octetsEntree, fait, 0, RWF_SYNC) != 0) return 1;
    close(sortie);
    if (rename(temporaire, chemin) != 0 || fsync(descripteurJournal) != 0) return 1;
    char marque[4096];
    snprintf(marque, sizeof marque, "%sentree.en-cours", argv[3]);
    const int notes = open(marque, O_WRONLY | O_CREAT | O_EXCL, 0600);
    static const char debut[] = "24:explorateur-krp marque 1\n6:action\n16:0123456789abcdef\n";
    if (notes < 0 || ecrire_vider(notes, debut, sizeof debut - 1, 0, RWF_DSYNC) != 0) return 1;
    off_t finNotes = sizeof debut - 1;

    unsigned char auteur[31] = {0};
    memcpy(auteur, argv[2], strnlen(argv[2], 31));
    char note[512];
    for (size_t i = 0; i < nombre; ++i) {
        snprintf(temporaire, sizeof temporaire, ".%s.tmp", noms[i]);
        memcpy(copies[i] + 31, auteur, 31);
        int longueur =
            snprintf(note, sizeof note, "8:ecriture\n%zu\n%s\n%zu\n%016llx\n%zu\n%016llx\n", i,
                     noms[i], tailles[i], (unsigned long long)empreintes[i], tailles[i],
                     (unsigned long long)empreinte(copies[i], tailles[i]));
        longueur += snprintf(note + longueur, sizeof note - (size_t)longueur, "%016llx\n",
                             (unsigned long long)empreinte((unsigned char*)note, (size_t)longueur));
        if (ecrire_vider(notes, note, (size_t)longueur, finNotes, RWF_DSYNC) != 0) return 1;
        finNotes += longueur;
        sortie = openat(descripteurDossier, temporaire, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (sortie < 0 || ecrire_vider(sortie, copies[i], tailles[i], 0, RWF_SYNC) != 0) return 1;
        close(sortie);
        if (renameat(descripteurDossier, temporaire, descripteurDossier, noms[i]) != 0 || fsync(descripteurDossier) != 0) return 1;
    }
    close(notes);
    unlink(marque);
    return 0;
}
