#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "platform/emplacements.h"
#include "platform/fichiers.h"
#include "platform/nom_temporaire.h"
#include "platform/texte_large.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"
#include "support/dossier_temporaire.h"
#include "support/ecrivain.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::FixtureKRP;
using test::LireOctets;

// The file after writing the record over `avant`: the old bytes beyond the record stay.
std::vector<std::uint8_t> Apres(const std::vector<std::uint8_t>& avant,
                                const EnregistrementKRP& enregistrement) {
    auto octets = EncoderKRP(enregistrement);
    if (avant.size() > octets.size())
        octets.insert(octets.end(), avant.begin() + octets.size(), avant.end());
    return octets;
}

class Ecrivain {
  public:
    explicit Ecrivain(const std::string& chemin) {
        const std::string programme = CheminExecutable();
        const std::wstring ecrivain =
            VersUtf16(programme.substr(0, programme.rfind('\\') + 1) + "ecrivain_krp.exe");
        std::wstring ligne = L"\"" + ecrivain + L"\" \"" + VersUtf16(chemin) + L"\"";
        STARTUPINFOW demarrage{};
        demarrage.cb = sizeof demarrage;
        // A loaded machine may refuse a process for a moment: the writer is what is tested.
        for (int essai = 0; essai < 5 && !lance_; ++essai) {
            if (essai > 0) ::Sleep(200);
            lance_ = ::CreateProcessW(ecrivain.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &demarrage, &processus_);
        }
        if (lance_) {
            ::CloseHandle(processus_.hThread);
        } else {
            erreur_ = ::GetLastError();
        }
    }
    ~Ecrivain() {
        if (!lance_) return;
        ::TerminateProcess(processus_.hProcess, 1);
        ::WaitForSingleObject(processus_.hProcess, INFINITE);
        ::CloseHandle(processus_.hProcess);
    }
    bool lance() const { return lance_; }
    unsigned long erreur() const { return erreur_; }
    // True when it was still writing: it stops by itself only on a failure.
    bool Tuer() {
        const bool tue = ::TerminateProcess(processus_.hProcess, 9);
        ::WaitForSingleObject(processus_.hProcess, INFINITE);
        DWORD code = 0;
        ::GetExitCodeProcess(processus_.hProcess, &code);
        return tue && code == 9;
    }

  private:
    PROCESS_INFORMATION processus_{};
    bool lance_ = false;
    unsigned long erreur_ = 0;
};

bool AttendreFichier(const std::string& chemin) {
    for (int attente = 0; attente < 20000; ++attente) {
        if (::GetFileAttributesW(VersUtf16(chemin).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        ::Sleep(1);
    }
    return false;
}

TEST(InterruptionsWindows, UnEcrivainTueLaisseLAncienOuLeNouveauJamaisUnMelange) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const auto ancien =
        FixtureKRP{"Ancien", "Anne", 1, std::vector<std::uint8_t>(65535, 38)}.octets();
    const auto [premier, second] = test::EnregistrementsDeLEcrivain();
    const auto apresPremier = Apres(ancien, premier);
    const auto apresSecond = Apres(apresPremier, second);

    std::mt19937 hasard(11);
    for (int essai = 0; essai < 12; ++essai) {
        test::EcrireOctets(chemin, ancien);
        Ecrivain ecrivain(chemin);
        ASSERT_TRUE(ecrivain.lance()) << "erreur " << ecrivain.erreur();
        // The first record is written: from now on every kill falls in some write.
        ASSERT_TRUE(AttendreFichier(chemin + ".pret"));
        ::Sleep(hasard() % 25);
        ASSERT_TRUE(ecrivain.Tuer()) << "essai " << essai;

        ASSERT_TRUE(std::filesystem::exists(test::CheminSysteme(chemin)))
            << "essai " << essai << " : " << testing::PrintToString(dossier.contenu());
        const auto octets = LireOctets(chemin);
        ASSERT_TRUE(octets == apresPremier || octets == apresSecond) << "essai " << essai;
        for (const auto& nom : dossier.contenu()) {
            if (nom == "r.krp" || nom == "r.krp.pret") continue;
            EXPECT_TRUE(EstNomTemporaire(nom)) << nom << ", essai " << essai;
        }
        std::filesystem::remove(test::CheminSysteme(chemin + ".pret"));
    }
    // The next write of the folder removes what a kill left behind.
    EXPECT_TRUE(EcrireKRP(chemin, premier));
    NettoyerTemporaires(dossier.chemin());
    EXPECT_THAT(dossier.contenu(), testing::ElementsAre("r.krp"));
}

// Two writers of one record in one program, and a reader: the writers' lock puts the writes
// one after the other, and a read, sharing everything, sees one write whole.
// Two writers and a reader that keeps coming back to the record: no read ever meets a torn
// or mixed record, and each write either lands whole or fails as "occupé". Windows renames over
// no open file, so a reader that holds the record through the whole wait makes a writer give
// up; that is the system's rule, and the message says so.
TEST(InterruptionsWindows, DeuxFilsEcriventLeMemeEnregistrementSansMelange) {
    DossierTemporaire dossier("Zoé Hélène Łukasz");
    const std::string chemin = dossier / "r.krp";
    const auto ecriture = [](int ecrivain, int numero) {
        const int taille = (ecrivain == 0 ? 40000 : 100) + numero % 7;
        return EnregistrementKRP{
            "e" + std::to_string(ecrivain), "auteur", static_cast<std::int16_t>(numero),
            std::vector<std::uint8_t>(static_cast<std::size_t>(taille),
                                      static_cast<std::uint8_t>(32 + numero % 9))};
    };
    ASSERT_TRUE(EcrireKRP(chemin, ecriture(0, 0)));

    constexpr int kNombre = 60;
    std::atomic<bool> fin = false;
    std::atomic<int> lectures = 0, abimees = 0, reussies = 0;
    std::mutex garde;
    std::vector<std::string> autresEchecs;
    const auto intact = [&](const EnregistrementKRP& lu) {
        const int ecrivain = lu.NomNiveau == "e1" ? 1 : 0;
        return lu == ecriture(ecrivain, lu.Niveau);
    };
    std::thread lecteur([&] {
        while (!fin) {
            const auto lecture = LireKRP(chemin);
            ++lectures;
            if (!lecture || !intact(lecture.valeur().enregistrement)) ++abimees;
            // A program that reads the record often, as the game does, not one that never
            // lets it go.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::thread> ecrivains;
    for (int ecrivain = 0; ecrivain < 2; ++ecrivain) {
        ecrivains.emplace_back([&, ecrivain] {
            for (int numero = 0; numero < kNombre; ++numero) {
                const Statut statut = EcrireKRP(chemin, ecriture(ecrivain, numero));
                if (statut) {
                    ++reussies;
                } else if (statut.description() !=
                           "Fichier occupé par un autre programme\u00a0: " + chemin) {
                    std::lock_guard verrou(garde);
                    autresEchecs.push_back(statut.description());
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    for (auto& ecrivain : ecrivains) ecrivain.join();
    fin = true;
    lecteur.join();
    EXPECT_EQ(abimees, 0) << "sur " << lectures << " lectures";
    EXPECT_THAT(autresEchecs, testing::IsEmpty());
    EXPECT_GT(reussies, 0);
    const auto fin_ = LireKRP(chemin);
    ASSERT_TRUE(fin_);
    EXPECT_TRUE(intact(fin_.valeur().enregistrement));
    EXPECT_THAT(dossier.contenu(), testing::ElementsAre("r.krp"));
}

}  // namespace
}  // namespace krp
