#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/console.h"
#include "platform/descriptions.h"

namespace krp::cli {

bool EstUnTerminal(Flux flux) { return ::isatty(static_cast<int>(flux)) == 1; }

Statut Ecrire(Flux flux, std::string_view texte) {
    while (!texte.empty()) {
        const ssize_t ecrits = ::write(static_cast<int>(flux), texte.data(), texte.size());
        if (ecrits < 0 && errno == EINTR) continue;
        if (ecrits < 0) return Echec{DescriptionEcriture(errno == EPIPE, errno, flux)};
        if (ecrits == 0) return Echec{DescriptionEcriture(false, ENOSPC, flux)};
        texte.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return Reussite();
}

Resultat<std::size_t> LireEntree(char* tampon, std::size_t n) {
    for (;;) {
        const ssize_t lus = ::read(0, tampon, n);
        if (lus >= 0) return static_cast<std::size_t>(lus);
        if (errno != EINTR) {
            return Echec{std::string("Lecture de l'entrée standard impossible\u00A0: ") +
                         std::strerror(errno)};
        }
    }
}

std::optional<std::string> LireLigne() {
    std::string ligne;
    char c;
    for (;;) {
        // Reading one byte at a time leaves whatever follows the line end for the next reader.
        const ssize_t lus = ::read(0, &c, 1);
        if (lus < 0 && errno == EINTR) continue;
        // A last line without a line end is still returned; an empty line typed by the user gives
        // "", not nullopt.
        if (lus <= 0) return ligne.empty() ? std::nullopt : std::optional(ligne);
        if (c == '\n') return ligne;
        ligne += c;
    }
}

std::vector<std::string> Arguments(int argc, char** argv) {
    // argc may be 0, and then there is no program name to skip.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace krp::cli
