/*
 * Lets tests run code or a command without root's rights, which would bypass the file permissions
 * under test. Both runners fork, wait and return the child's exit code, or -1 if it did not exit
 * normally.
 */
#include "support/autre_utilisateur.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace krp::test {

bool EstRoot() { return ::geteuid() == 0; }

uid_t UidAutre() {
    const passwd* entree = ::getpwnam("nobody");
    return entree ? entree->pw_uid : 65534;
}

gid_t GidAutre() {
    const group* entree = ::getgrnam("nogroup");
    return entree ? entree->gr_gid : 65534;
}

int CommeAutreUtilisateur(const std::function<int()>& corps) {
    const uid_t uid = UidAutre();
    const gid_t gid = GidAutre();
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        // Groups go first and the user last: once the user has changed, the process may no longer
        // change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            ::_exit(125);
        }
        ::_exit(corps());
    }
    int etat = 0;
    if (enfant < 0 || ::waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

int CommandeCommeAutreUtilisateur(const std::vector<std::string>& commande) {
    std::vector<std::string> mots{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    mots.insert(mots.end(), commande.begin(), commande.end());
    std::vector<char*> arguments;
    // These pointers lead into mots, which must not change before execvp.
    for (auto& mot : mots) arguments.push_back(mot.data());
    arguments.push_back(nullptr);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    int etat = 0;
    if (enfant < 0 || ::waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

int Tours(int base) {
    // With 3, Tours(20) gives 60; unset, zero, negative or non-numeric values give 20.
    const char* facteur = std::getenv("KRP_ENDURANCE");
    const int valeur = facteur ? std::atoi(facteur) : 1;
    return base * (valeur > 0 ? valeur : 1);
}

}  // namespace krp::test
