#include "cli/arret.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/demande.h"
#include "cli/expansion.h"
#include "cli/table_commandes.h"

int main(int argc, char** argv) {
    using namespace krp::cli;
    InstallerArret();
    std::vector<std::string> arguments = Arguments(argc, argv);
#ifdef _WIN32
    // cmd hands "*.krp" over as it stands; a POSIX shell has expanded it already.
    arguments = Developper(arguments);
#endif
    if (arguments.empty()) {
        (void)Ecrire(Flux::Erreur, Aide());
        return kUsage;
    }
    const auto demande = LireDemande(arguments);
    if (!demande) {
        Dire("explorateur-krp-cli\u00A0: " + demande.description() + ".");
        Dire("Voyez «\u00A0explorateur-krp-cli --help\u00A0».");
        return kUsage;
    }
    return CodeDeSortie(Executer(demande.valeur()));
}
