// Any text: the reading never crashes, gives only move codes and never more than a record
// can refuse, and the copy of what it gives pastes back to the same moves.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "movetext/texte_mouvements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const auto mouvements = krp::TexteVersMouvements(texte);
    if (mouvements.size() > 65536) std::abort();
    for (const std::uint8_t code : mouvements) {
        if (code != krp::kTir && (code < krp::kGauche || code > krp::kBas)) std::abort();
    }
    if (!mouvements.empty() && mouvements.size() <= 65535 &&
        krp::TexteVersMouvements(krp::MouvementsVersTexte(mouvements)) != mouvements) {
        std::abort();
    }
    // Any bytes as moves: the copy never holds a NUL, which would cut the clipboard short.
    const auto texteCopie =
        krp::MouvementsVersTexte(std::span<const std::uint8_t>(donnees, taille));
    if (texteCopie.find('\0') != std::string::npos) std::abort();
    return 0;
}
