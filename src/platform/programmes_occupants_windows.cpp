#include <windows.h>

#include <restartmanager.h>

#include "platform/programmes_occupants.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// A session of the Restart Manager, ended whatever happens.
class SessionRedemarrage {
  public:
    SessionRedemarrage() {
        WCHAR cle[CCH_RM_SESSION_KEY + 1] = {};
        ouverte_ = ::RmStartSession(&session_, 0, cle) == ERROR_SUCCESS;
    }
    ~SessionRedemarrage() {
        if (ouverte_) ::RmEndSession(session_);
    }
    SessionRedemarrage(const SessionRedemarrage&) = delete;
    SessionRedemarrage& operator=(const SessionRedemarrage&) = delete;
    bool ouverte() const { return ouverte_; }
    DWORD session() const { return session_; }

  private:
    DWORD session_ = 0;
    bool ouverte_ = false;
};

// The program's file name, for one that the Restart Manager gives no name.
std::string NomDuFichierDuProgramme(DWORD numero) {
    const HANDLE processus = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, numero);
    if (processus == nullptr) return {};
    std::wstring chemin(MAX_PATH, L'\0');
    DWORD longueur = static_cast<DWORD>(chemin.size());
    const bool lu = ::QueryFullProcessImageNameW(processus, 0, chemin.data(), &longueur);
    ::CloseHandle(processus);
    if (!lu) return {};
    chemin.resize(longueur);
    return DepuisUtf16(chemin.substr(chemin.find_last_of(L"\\/") + 1));
}

}  // namespace

std::vector<std::string> ProgrammesQuiTiennent(const std::string& chemin) {
    const std::wstring complet = CheminComplet(VersUtf16(chemin));
    if (complet.empty()) return {};
    SessionRedemarrage session;
    if (!session.ouverte()) return {};
    LPCWSTR fichiers[] = {complet.c_str()};
    if (::RmRegisterResources(session.session(), 1, fichiers, 0, nullptr, 0, nullptr) !=
        ERROR_SUCCESS) {
        return {};
    }
    // The list may grow between the two calls: asked again then, a few times.
    std::vector<RM_PROCESS_INFO> infos;
    DWORD resultat = ERROR_MORE_DATA;
    UINT donnes = 0;
    for (int essai = 0; essai < 4 && resultat == ERROR_MORE_DATA; ++essai) {
        UINT besoin = 0;
        donnes = static_cast<UINT>(infos.size());
        DWORD raisons = 0;
        resultat = ::RmGetList(session.session(), &besoin, &donnes,
                               infos.empty() ? nullptr : infos.data(), &raisons);
        if (resultat == ERROR_MORE_DATA) infos.resize(besoin + 4);
    }
    if (resultat != ERROR_SUCCESS) return {};
    std::vector<std::string> programmes;
    const DWORD moi = ::GetCurrentProcessId();
    for (UINT k = 0; k < donnes && k < infos.size(); ++k) {
        if (infos[k].Process.dwProcessId == moi) continue;
        std::string nom = DepuisUtf16(infos[k].strAppName);
        if (nom.empty()) nom = NomDuFichierDuProgramme(infos[k].Process.dwProcessId);
        if (!nom.empty()) programmes.push_back(std::move(nom));
    }
    return programmes;
}

}  // namespace krp
