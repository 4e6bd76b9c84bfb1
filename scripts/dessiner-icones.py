#!/usr/bin/env python3
"""Draws the tool's icon, 32x32 and 16x16 in the 16 VGA colours, into src/ui/icones/."""
import struct
import zlib
from pathlib import Path

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NOIR, BLEU_FONCE, BLEU, JAUNE, BLANC = 0, 4, 12, 11, 15


def dessiner(taille):
    """A board of blue tiles, the yellow player's piece and its white arrow (up)."""
    case = taille // 4
    image = [[BLEU if ((x // case) + (y // case)) % 2 else BLEU_FONCE for x in range(taille)]
             for y in range(taille)]
    for i in range(taille):  # dark frame
        for x, y in ((i, 0), (i, taille - 1), (0, i), (taille - 1, i)):
            image[y][x] = NOIR
    centre = (taille - 1) / 2
    rayon = taille * 0.3
    for y in range(taille):
        for x in range(taille):
            if abs(x - centre) + abs(y - centre) <= rayon:
                image[y][x] = JAUNE
    haut = int(centre - rayon * 0.7)
    tete = max(3, int(rayon * 0.6))
    tige = taille // 32
    milieu = taille // 2
    for y in range(haut, int(centre + rayon * 0.65) + 1):
        demi = y - haut if y < haut + tete else tige
        for x in range(milieu - demi - 1 + (taille % 2), milieu + demi + 1):
            image[y][x] = BLANC
    return image


def png(image):
    hauteur, largeur = len(image), len(image[0])
    brut = b""
    for ligne in image:
        octets = bytearray([0])
        for x in range(0, largeur, 2):
            octets.append((ligne[x] << 4) | ligne[x + 1])
        brut += bytes(octets)

    def morceau(genre, donnees):
        return (struct.pack(">I", len(donnees)) + genre + donnees +
                struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            morceau(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 4, 3, 0, 0, 0)) +
            morceau(b"PLTE", b"".join(bytes(c) for c in PALETTE)) +
            morceau(b"IDAT", zlib.compress(brut, 9)) + morceau(b"IEND", b""))


if __name__ == "__main__":
    dossier = Path(__file__).resolve().parent.parent / "src" / "ui" / "icones"
    for taille in (32, 16):
        (dossier / f"krp-{taille}.png").write_bytes(png(dessiner(taille)))
