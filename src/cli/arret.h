#pragma once

namespace krp::cli {

// Ctrl+C and SIGTERM (on Windows Ctrl+C and Ctrl+Break) do not kill the companion in the
// middle of a record: the run stops after the record being written, as "Arrêter" does in
// the window, and says how many records it wrote. A second one ends the program at once.
void InstallerArret();

// The signal received, 0 when none.
int SignalRecu();

// What the program returns: 128 and the signal when it was stopped by one, else `code`.
int CodeDeSortie(int code);

}  // namespace krp::cli
