#pragma once

// What the window's benchmarks share: a failure that stops the run, a timer, a control found
// by its name, a dialog service that opens no box, and the least write of some bytes.
#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/dialogues.h"

namespace krp::bench {

[[noreturn]] inline void Echouer(const char* programme, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programme, message.c_str());
    std::exit(1);
}

template <typename Fonction>
double Duree(Fonction&& fonction) {
    const auto debut = std::chrono::steady_clock::now();
    fonction();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut)
        .count();
}

template <typename T>
T* Controle(QObject& fenetre, const char* nom) {
    T* controle = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (controle == nullptr) Echouer("bench", std::string("no control ") + nom);
    return controle;
}

// Opens no box, and stops the run on any message; the save box answers the path it is given.
class DialoguesSansBoite : public ServiceDialogues {
  public:
    void Informer(const std::string& texte) override { Echouer("bench", "message: " + texte); }
    bool Confirmer(const std::string&, const std::optional<std::string>&) override { return false; }
    std::string Saisir(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string LirePressePapier() override { return {}; }
    void EcrirePressePapier(const std::string&) override {}
    void Sablier(bool) override {}
    bool ConfirmerCollage(const ApercuCollage&) override { return false; }
    bool MontrerDetails(const DetailsEnregistrement&) override { return false; }
    std::optional<std::size_t> MontrerBilan(const BilanDossier&) override { return {}; }
    std::optional<std::string> ChoisirFichierAEnregistrer(const ChoixFichier&) override {
        return fichier;
    }
    std::string fichier;
};

// The same bytes, written the least a program can: one write, flushed to the disk as the
// safe write flushes its own.
inline void EcrireNu(const std::string& chemin, const std::string& octets) {
    const int fichier = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fichier < 0) Echouer("bench", "open " + chemin);
    for (std::size_t fait = 0; fait < octets.size();) {
        const ssize_t ecrits = ::write(fichier, octets.data() + fait, octets.size() - fait);
        if (ecrits <= 0) Echouer("bench", "write");
        fait += static_cast<std::size_t>(ecrits);
    }
    if (::fsync(fichier) != 0) Echouer("bench", "fsync");
    ::close(fichier);
}

}  // namespace krp::bench
