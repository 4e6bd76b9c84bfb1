#pragma once

class QWidget;

namespace krp {

// What a screen reader is told beyond Qt's own: the main window is a frame, and a label
// marked with MarquerCommeValeur gives its text as its value. Can be called again.
void InstallerAccessibilite();

// The label's text is its value, under the accessible name it keeps: the picker's path.
void MarquerCommeValeur(QWidget& etiquette);

}  // namespace krp
