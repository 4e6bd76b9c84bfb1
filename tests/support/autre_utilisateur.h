#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace krp::test {

// Root ignores permission bits: a test of another user's files runs as root and makes
// "nobody" act. False when the tests are not run as root.
bool EstRoot();
uid_t UidAutre();  // nobody
gid_t GidAutre();  // nogroup

// Runs the body in a child process as nobody:nogroup without supplementary groups, as
// `setpriv --reuid=nobody --regid=nogroup --clear-groups` does; returns the body's result
// as the child's exit code, or -1 if it died.
int CommeAutreUtilisateur(const std::function<int()>& corps);

// Runs the command through setpriv as nobody; returns its exit code, or -1.
int CommandeCommeAutreUtilisateur(const std::vector<std::string>& commande);

// A number of rounds for the long loops: `base` times the factor in $KRP_ENDURANCE (1 when
// unset), so that scripts/endurance runs them in full.
int Tours(int base);

}  // namespace krp::test
