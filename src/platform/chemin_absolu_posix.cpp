#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/chemin_absolu.h"

namespace krp {

std::string CheminAbsolu(const std::string& chemin) {
    if (chemin.empty() || chemin.front() == '/') return chemin;
    std::vector<char> courant(4096);
    while (::getcwd(courant.data(), courant.size()) == nullptr) {
        if (errno != ERANGE || courant.size() > (1u << 20)) return chemin;
        courant.resize(courant.size() * 2);
    }
    std::string absolu(courant.data());
    std::string_view reste = chemin;
    while (reste.starts_with("./")) {
        reste.remove_prefix(2);
        while (reste.starts_with("/")) reste.remove_prefix(1);
    }
    if (reste == ".") reste = {};
    if (absolu.back() != '/' && !reste.empty()) absolu += '/';
    absolu += reste;
    return absolu;
}

}  // namespace krp
