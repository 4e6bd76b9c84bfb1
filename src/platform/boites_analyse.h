#pragma once

#include <string>
#include <utility>
#include <vector>

namespace krp {

// What the boxes that look before writing show. The actions write every text; a box only
// lays them out. Texts are UTF-8.

// The paste preview.
struct ApercuCollage {
    std::string resume;                        // the moves now and after
    std::vector<std::string> premieresSuites;  // the first lines of the new moves, as copied
    std::string autresSuites;                  // how many lines are not shown, or empty
    std::vector<std::string> sansMouvement;    // the parts of the text that gave no move
    std::vector<std::string> avertissements;
    friend bool operator==(const ApercuCollage&, const ApercuCollage&) = default;
};

// A record's details, one line each: what, then its value.
struct DetailsEnregistrement {
    std::vector<std::pair<std::string, std::string>> lignes;
    friend bool operator==(const DetailsEnregistrement&, const DetailsEnregistrement&) = default;
};

// The folder check's findings.
struct BilanDossier {
    std::string resume;
    std::vector<std::pair<std::string, std::string>> problemes;  // file, what is wrong
    std::string note;                                            // empty when all is well
    friend bool operator==(const BilanDossier&, const BilanDossier&) = default;
};

}  // namespace krp
