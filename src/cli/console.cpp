/*
 * Flushes the buffer; after one failed write, later text is discarded unwritten.
 */
#include "cli/console.h"

namespace krp::cli {

bool SortieTamponnee::Vider() {
    if (!tampon_.empty() && !ferme_) ferme_ = !Ecrire(flux_, tampon_);
    tampon_.clear();
    return !ferme_;
}

}  // namespace krp::cli
