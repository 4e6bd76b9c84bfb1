#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace krp::test {

// A fresh folder under the system's temporary folder, removed with everything in it. The
// suffix (UTF-8) ends its name.
class DossierTemporaire {
  public:
    explicit DossierTemporaire(std::string_view suffixe = {});
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    // With its final separator.
    const std::string& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + nom; }
    // The names in the folder, sorted.
    std::vector<std::string> contenu() const;

  private:
    std::string chemin_;
};

// The path with '/' turned into the native separator, so that one table serves every system.
std::string Natif(std::string_view chemin);
// A UTF-8 path as the standard library's path, on every system.
std::filesystem::path CheminSysteme(const std::string& chemin);
void CreerDossier(const std::string& chemin);
// A player's profile name: accents, and a letter that Windows-1252 cannot hold.
inline constexpr char kNomDeJoueur[] = "Zoé Hélène Łukasz";
// A settings file's text as the system's profile writer leaves it: on Windows every line of
// the file is written again, and ends with CR LF.
std::string LignesDuProfil(std::string_view texte);

void EcrireOctets(const std::string& chemin, const std::vector<std::uint8_t>& octets);
std::vector<std::uint8_t> LireOctets(const std::string& chemin);
void EcrireTexte(const std::string& chemin, const std::string& texte);
std::string LireTexte(const std::string& chemin);

}  // namespace krp::test
