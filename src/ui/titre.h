#pragma once

#include <QString>

#include "version.h"

namespace krp {

// The title of every box that has none of its own.
inline QString TitreDuProgramme() { return QString::fromUtf8(version::titre); }

}  // namespace krp
