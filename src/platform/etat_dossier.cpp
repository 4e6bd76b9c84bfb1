#include "platform/etat_dossier.h"

namespace krp {
namespace {

constexpr std::uint64_t kBase = 14695981039346656037ull;
constexpr std::uint64_t kPremier = 1099511628211ull;

std::uint64_t Melanger(std::uint64_t empreinte, std::uint64_t valeur) {
    for (int octet = 0; octet < 8; ++octet) {
        empreinte = (empreinte ^ ((valeur >> (8 * octet)) & 0xFF)) * kPremier;
    }
    return empreinte;
}

}  // namespace

std::uint64_t EmpreinteDUnFichier(std::string_view nom, std::uint64_t taille,
                                  std::uint64_t modification, std::uint64_t numero) {
    std::uint64_t empreinte = kBase;
    for (const char c : nom) empreinte = (empreinte ^ static_cast<unsigned char>(c)) * kPremier;
    empreinte = Melanger(empreinte, taille);
    empreinte = Melanger(empreinte, modification);
    return Melanger(empreinte, numero);
}

}  // namespace krp
