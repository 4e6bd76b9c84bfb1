#!/usr/bin/python3
"""Prints the window's tree as a screen reader reads it, through AT-SPI, and fails when a
control has no name or no role. Run inside a D-Bus session with a display, as
scripts/arbre-accessible does: arbre-accessible.py PROGRAMME."""
import os
import subprocess
import sys
import time

import pyatspi

# Roles whose objects are containers or cells that a reader names from what they hold.
SANS_NOM_PERMIS = {"filler", "panel", "scroll bar", "table cell", "unknown"}


def parcourir(noeud, profondeur, manques):
    role = noeud.getRoleName()
    nom = noeud.name or ""
    description = noeud.description or ""
    ligne = "  " * profondeur + f"[{role}] «{nom}»"
    if description:
        ligne += f" — {description}"
    print(ligne)
    if role in ("", "invalid") or (not nom.strip() and role not in SANS_NOM_PERMIS):
        manques.append(ligne.strip())
    for i in range(noeud.childCount):
        enfant = noeud.getChildAtIndex(i)
        if enfant is not None:
            parcourir(enfant, profondeur + 1, manques)


def preparer(programme):
    """Two records beside the program, in the folder its settings file names."""
    dossier = os.path.join(os.path.dirname(programme), "krp")
    os.makedirs(dossier, exist_ok=True)
    for nom, auteur, mouvements in (("a.krp", "Zoé", b"\x26\x26\x20"), ("b.krp", "Łukasz", b"\x28")):
        texte = lambda t: t.encode("cp1252", "replace")[:30].ljust(31, b"\0")
        entete = texte("Niveau 1") + texte(auteur) + (1).to_bytes(2, "little")
        with open(os.path.join(dossier, nom), "wb") as fichier:
            fichier.write(entete + len(mouvements).to_bytes(2, "little") + mouvements)
    with open(os.path.splitext(programme)[0] + ".ini", "w", encoding="utf-8") as ini:
        ini.write(f"[Configuration]\npath={dossier}/\n")


def main():
    programme = sys.argv[1]
    preparer(programme)
    environnement = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    processus = subprocess.Popen([programme], env=environnement)
    try:
        application = None
        for _ in range(100):
            bureau = pyatspi.Registry.getDesktop(0)
            for i in range(bureau.childCount):
                candidat = bureau.getChildAtIndex(i)
                if candidat is not None and "explorateur" in (candidat.name or "").lower():
                    application = candidat
            if application is not None and application.childCount > 0:
                break
            time.sleep(0.2)
        if application is None:
            print("Le programme n'apparaît pas sur le bus d'accessibilité.", file=sys.stderr)
            return 2
        time.sleep(1)
        manques = []
        parcourir(application, 0, manques)
        if manques:
            print("\nSans nom ou sans rôle :\n" + "\n".join(manques), file=sys.stderr)
            return 1
        return 0
    finally:
        processus.terminate()
        processus.wait(10)


if __name__ == "__main__":
    sys.exit(main())
