#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/emplacements.h"

class QWidget;

namespace krp {

// Lets the user choose a folder in a browser of the whole file system, modal to its owner.
class BrowseDialog {
  public:
    const std::string& Path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    // The places offered in one click above the tree, for the next SelectFolder.
    void setEmplacements(std::vector<Emplacement> emplacements) {
        emplacements_ = std::move(emplacements);
    }

    // 1 when a folder was chosen, its path then in Path() with a final separator; 2 when the
    // user cancelled, Path() then empty.
    std::int32_t SelectFolder(QWidget* owner, const std::string& Titre,
                              const std::string& SousTitre, const std::string& InitialPath);

  private:
    std::string ShowBrowser(QWidget* owner, const std::string& SousTitre);

    std::string path_;
    std::string TitreDialogue_;
    std::string CheminInitial_;
    std::vector<Emplacement> emplacements_;
};

}  // namespace krp
