#include "ui/conversions.h"

#include <cstdint>

#include <QDir>

namespace krp {

QString VersQt(const std::string& texte) { return QString::fromStdString(texte); }

std::string DepuisQt(const QString& texte) { return texte.toStdString(); }

#ifdef _WIN32
// Windows paths are text, UTF-8 in the core and UTF-16 for the system. Qt's "/" becomes "\",
// so that the settings file and the path helpers only ever see the native separator.
QString CheminVersQt(const std::string& chemin) { return VersQt(chemin); }
std::string CheminDepuisQt(const QString& chemin) {
    return DepuisQt(QDir::toNativeSeparators(chemin));
}
#else
namespace {

// On POSIX a path is bytes, and Qt's own decoding turns bytes that are not UTF-8 into
// U+FFFD for good. Here each such byte becomes a lone surrogate U+DC80 to U+DCFF (which no
// UTF-8 text can hold) and becomes the same byte again on the way back.
constexpr char16_t kEchappement = 0xDC00;

// The length of the valid UTF-8 sequence at i, 0 when there is none.
std::size_t LongueurUtf8(const std::string& octets, std::size_t i, char32_t& point) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(octets[k]); };
    const unsigned char premier = octet(i);
    std::size_t longueur = 0;
    char32_t minimum = 0;
    if (premier < 0x80) {
        point = premier;
        return 1;
    } else if (premier >= 0xC2 && premier <= 0xDF) {
        longueur = 2, minimum = 0x80, point = premier & 0x1F;
    } else if (premier >= 0xE0 && premier <= 0xEF) {
        longueur = 3, minimum = 0x800, point = premier & 0x0F;
    } else if (premier >= 0xF0 && premier <= 0xF4) {
        longueur = 4, minimum = 0x10000, point = premier & 0x07;
    } else {
        return 0;
    }
    if (i + longueur > octets.size()) return 0;
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (octet(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return longueur;
}

void AjouterUtf8(std::string& octets, char32_t point) {
    if (point < 0x80) {
        octets += static_cast<char>(point);
    } else if (point < 0x800) {
        octets += static_cast<char>(0xC0 | (point >> 6));
        octets += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        octets += static_cast<char>(0xE0 | (point >> 12));
        octets += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        octets += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        octets += static_cast<char>(0xF0 | (point >> 18));
        octets += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        octets += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        octets += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

QString CheminVersQt(const std::string& chemin) {
    std::u16string texte;
    texte.reserve(chemin.size());
    for (std::size_t i = 0; i < chemin.size();) {
        char32_t point = 0;
        const std::size_t longueur = LongueurUtf8(chemin, i, point);
        if (longueur == 0) {
            texte += static_cast<char16_t>(kEchappement + static_cast<unsigned char>(chemin[i]));
            ++i;
            continue;
        }
        if (point < 0x10000) {
            texte += static_cast<char16_t>(point);
        } else {
            texte += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            texte += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        i += longueur;
    }
    return QString::fromStdU16String(texte);
}

std::string CheminDepuisQt(const QString& chemin) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(chemin.size()));
    for (qsizetype i = 0; i < chemin.size(); ++i) {
        const char16_t unite = chemin[i].unicode();
        if (QChar::isHighSurrogate(unite) && i + 1 < chemin.size() &&
            QChar::isLowSurrogate(chemin[i + 1].unicode())) {
            AjouterUtf8(octets, QChar::surrogateToUcs4(unite, chemin[i + 1].unicode()));
            ++i;
        } else if (unite >= kEchappement + 0x80 && unite <= kEchappement + 0xFF) {
            octets += static_cast<char>(unite - kEchappement);
        } else if (QChar::isSurrogate(unite)) {
            AjouterUtf8(octets, 0xFFFD);  // no byte stands behind it
        } else {
            AjouterUtf8(octets, unite);
        }
    }
    return octets;
}
#endif

#ifdef _WIN32
std::string CheminDUneUrl(const QUrl& url) { return CheminDepuisQt(url.toLocalFile()); }
#else
std::string CheminDUneUrl(const QUrl& url) {
    // The percent escapes of the URL are the name's bytes.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}
#endif

}  // namespace krp
