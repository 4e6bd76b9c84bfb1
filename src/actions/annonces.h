#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krp {

// The notes that tell, without a box, what an action did.

// 5000 as "5 000", the groups split by a no-break space.
std::string EnChiffres(std::size_t nombre);

// "123 mouvements copiés".
std::string AnnonceCopie(std::size_t mouvements);
// A refresh of the followed folder that a record it cannot read stopped: said, not shown in a box.
std::string AnnonceListeArretee(const std::string& echec);

// Work stopped part-way: "598 sur 5 000 modifiés" (fait = "modifié", faits = "modifiés").
std::string AnnonceArret(std::size_t fait, std::size_t total, std::string_view singulier,
                         std::string_view pluriel);

// After a write of `nom` that a record could not hold as typed (cut to 31 characters,
// letters outside Windows-1252 written "?"): what was written and why; none when it was
// written as typed.
std::optional<std::string> AnnonceNomEcrit(const std::string& nom);

// An action that leaves a record without moves alone: "« a.krp » n'a aucun mouvement : rien
// n'est copié" (fait = "copié").
std::string AnnonceSansMouvement(const std::string& chemin, std::string_view fait);

}  // namespace krp
