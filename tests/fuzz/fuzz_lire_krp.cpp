// Any file contents: reading never crashes, and a record read writes back and reads again
// as the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "records/acces_krp.h"

namespace {

const std::string& Dossier() {
    // Made once per process, on the first call, and reused for each input; mkdtemp writes the
    // final name into modele.
    static const std::string dossier = [] {
        std::string modele = "/tmp/krp-fuzz-XXXXXX";
        if (::mkdtemp(modele.data()) == nullptr) std::abort();
        return modele + "/";
    }();
    return dossier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string chemin = Dossier() + "r.krp";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LireKRP opens it.
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
    const auto lecture = krp::LireKRP(chemin);
    if (!lecture) {
        if (lecture.description().empty()) std::abort();
        return 0;
    }
    const auto& enregistrement = lecture.valeur().enregistrement;

    // Removed before the write, so a copy left by an earlier input cannot pass for this one's.
    const std::string copie = Dossier() + "copie.krp";
    ::unlink(copie.c_str());
    const krp::Statut ecrit = krp::EcrireKRP(copie, enregistrement);
    const auto relue = krp::LireKRP(copie);
    // The order matters: relue.valeur() is reached only when the second read succeeded.
    if (!ecrit || !relue || !(relue.valeur().enregistrement == enregistrement)) {
        std::abort();
    }
    return 0;
}
