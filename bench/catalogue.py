#!/usr/bin/env python3
"""A folder's records as a short script lists them: one row a line, author, level name,
level, moves and file name, in the tool's order. Usage: catalogue.py FOLDER"""
import os
import struct
import sys


def main(dossier):
    noms = sorted(
        (e.name for e in os.scandir(dossier)
         if not e.name.startswith('.') and e.name.lower().endswith('.krp') and e.is_file()),
        key=lambda nom: (nom.upper(), nom))
    lignes = []
    for nom in noms:
        with open(os.path.join(dossier, nom), 'rb') as fichier:
            entete = fichier.read(66)
        niveau_nom, auteur, niveau, mouvements = struct.unpack('<31s31shH', entete)
        lignes.append('%s\t%s\t%d\t%d\t%s\n' % (
            auteur.split(b'\0', 1)[0].decode('cp1252'),
            niveau_nom.split(b'\0', 1)[0].decode('cp1252'), niveau, mouvements, nom))
    sys.stdout.write(''.join(lignes))


if __name__ == '__main__':
    main(sys.argv[1])
