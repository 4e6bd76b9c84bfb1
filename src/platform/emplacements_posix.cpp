/*
 * Answers from /proc, argv and the C environment, copying each result into strings the caller
 * owns.
 */
#include <unistd.h>

#include <cstdlib>

#include "platform/emplacements.h"

namespace krp {

std::string CheminExecutable() {
    std::string chemin(4096, '\0');
    const ssize_t longueur = ::readlink("/proc/self/exe", chemin.data(), chemin.size());
    // readlink cuts a long path without an error, so a completely full buffer is taken as a
    // failure.
    if (longueur <= 0 || static_cast<std::size_t>(longueur) >= chemin.size()) return {};
    chemin.resize(static_cast<std::size_t>(longueur));
    return chemin;
}

std::vector<std::string> ArgumentsDuProgramme(int argc, char** argv) {
    // With argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::optional<std::string> VariableEnvironnement(const char* nom) {
    const char* valeur = std::getenv(nom);
    if (valeur == nullptr) return std::nullopt;
    return std::string(valeur);
}

}  // namespace krp
