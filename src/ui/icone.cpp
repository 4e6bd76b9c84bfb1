/*
 * Turns two arrays of palette indexes into pixmaps and gathers both sizes in one QIcon.
 */
#include "ui/icone.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "ui/icones/icone_krp.h"

namespace krp {
namespace {

template <std::size_t N>
QPixmap Image(const std::array<std::uint8_t, N>& pixels, int taille) {
    QImage image(taille, taille, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(icone::kPalette.begin(), icone::kPalette.end()));
    for (int ligne = 0; ligne < taille; ++ligne) {
        // Rows are copied one at a time because QImage aligns its scan lines to 4 bytes, while the
        // source rows follow each other without padding.
        std::copy_n(pixels.begin() + ligne * taille, taille, image.scanLine(ligne));
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon IconeKRP() {
    QIcon icone;
    icone.addPixmap(Image(icone::kPixels16, 16));
    icone.addPixmap(Image(icone::kPixels32, 32));
    return icone;
}

}  // namespace krp
