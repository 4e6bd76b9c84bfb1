#!/usr/bin/env python3
"""Runs the real explorateur-krp-cli over a table of commands, inputs, outputs and exit codes,
then sets its writes beside those of the window's own actions (actions_fenetre) for the same
inputs: the bytes must be the same, and each front must undo what the other did.

Usage: essai_cli.py CLI ACTIONS_FENETRE [--lanceur PROGRAM] [--windows]
With --windows the programs are Windows ones run by the launcher (Wine): paths are handed to
them in their Z: form."""
import argparse
import base64
import datetime
import json
import os
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile

HAUT, BAS, GAUCHE, DROITE, TIR = 38, 40, 37, 39, 32
NOM_DOSSIER = "Zoé Hélène Łukasz"


def champ(texte):
    octets = texte.encode("cp1252")[:31]
    return octets + b"\0" * (31 - len(octets))


def record(niveau_nom, auteur, niveau, mouvements, suite=b""):
    return (champ(niveau_nom) + champ(auteur) + struct.pack("<hH", niveau, len(mouvements)) +
            bytes(mouvements) + suite)


ETOILE = record("Étoile", "Hélène", 12, [HAUT] * 12 + [TIR] + [DROITE] * 3, b"\x01\x02")
MARATHON = record("Marathon", "Anaïs", -1, [BAS] * 5)
VIDE = record("Sans solution", "Jérôme", 3, [])
COPIE_ETOILE = b"12 Haut \r\n1 Tir\r\n3 Droite \r\n"


def fixture(racine):
    """A folder of three records, and what must not be listed beside them."""
    dossier = os.path.join(racine, NOM_DOSSIER)
    os.makedirs(os.path.join(dossier, "sous.krp"))
    for nom, octets in (("b.krp", ETOILE), ("A.krp", MARATHON), ("vide.krp", VIDE),
                        (".cachee.krp", MARATHON), ("notes.txt", b"12 Haut")):
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(octets)
    with open(os.path.join(racine, "texte.txt"), "wb") as f:
        f.write(b"3 haut\r\n2 BAS \n1 t i r\r\n")
    with open(os.path.join(racine, "vide.txt"), "wb") as f:
        pass
    with open(os.path.join(racine, "binaire.txt"), "wb") as f:
        f.write(b"12 Haut\0\x01\x02")
    with open(os.path.join(racine, "illisible.txt"), "wb") as f:
        f.write(b"rien que des mots")
    with open(os.path.join(racine, "court.krp"), "wb") as f:
        f.write(ETOILE[:40])
    # After court.krp in the folder's order, so never reached by a listing of it.
    with open(os.path.join(racine, "zz-copie.krp"), "wb") as f:
        f.write(champ("Marathon") + champ("Zoé") + MARATHON[62:])
    # A folder whose second record is too short: "Modifier" stops there.
    partiel = os.path.join(racine, "partiel")
    os.makedirs(partiel)
    for nom, octets in (("1.krp", MARATHON), ("2.krp", ETOILE[:40]), ("3.krp", MARATHON)):
        with open(os.path.join(partiel, nom), "wb") as f:
            f.write(octets)
    # A file whose name begins with "-", reached after "--" by its bare name.
    with open(os.path.join(racine, "-tiret.krp"), "wb") as f:
        f.write(MARATHON)
    # Six records with the same moves: check names every one of each group.
    doublons = os.path.join(racine, "doublons")
    os.makedirs(doublons)
    for k in range(6):
        with open(os.path.join(doublons, f"d{k}.krp"), "wb") as f:
            f.write(MARATHON)
    # Names and fields that a tab-separated row must escape, and names a spreadsheet must not
    # run.
    bizarres = os.path.join(racine, "bizarres")
    os.makedirs(bizarres)
    for nom, octets in (("a\tb\\c.krp" if os.name != "nt" and not SYSTEME["windows"]
                         else "a b.krp", record("L\tN", "x\ty\\z", 1, [TIR])),
                        ("f.krp", record("\u00a0@SOMME(A1)", " =1+1", 2, [HAUT]))):
        with open(os.path.join(bizarres, nom), "wb") as f:
            f.write(octets)
    if not SYSTEME["windows"]:
        with open(os.path.join(bizarres, "g\nh\ri.krp"), "wb") as f:
            f.write(MARATHON)
    if hasattr(os, "mkfifo"):
        os.mkfifo(os.path.join(racine, "fifo.krp"))
    return dossier


def contenu(dossier):
    """Every regular file of the folder and its bytes."""
    return {nom: open(os.path.join(dossier, nom), "rb").read()
            for nom in sorted(os.listdir(dossier)) if os.path.isfile(os.path.join(dossier, nom))}


# How the programs under test name paths: set once from the command line.
SYSTEME = {"windows": False}


def forme(chemin):
    """A path as the program under test writes it."""
    if not SYSTEME["windows"]:
        return chemin
    return "Z:" + chemin.replace("/", "\\")


class Programmes:
    def __init__(self, options, racine):
        self.options = options
        self.racine = racine
        self.etat = os.path.join(racine, "etat")
        self.environnement = dict(os.environ, LC_ALL="C.UTF-8", XDG_STATE_HOME=self.etat,
                                  LOCALAPPDATA=self.chemin(self.etat))

    def chemin(self, chemin):
        if not self.options.windows:
            return chemin
        return "Z:" + chemin.replace("/", "\\")

    def argument(self, texte, dossier):
        """"@D" is the fixture's folder, "@R" the folder around it."""
        if not texte.startswith("@"):
            return texte
        return self.chemin(texte.replace("@D", dossier).replace("@R", self.racine))

    def lancer(self, programme, arguments, entree=b"", sortie=subprocess.PIPE):
        commande = ([self.options.lanceur] if self.options.lanceur else []) + [programme]
        resultat = subprocess.run(commande + arguments, input=entree, stdout=sortie,
                                  stderr=subprocess.PIPE, env=self.environnement, timeout=300,
                                  cwd=self.racine)
        return (resultat.returncode, resultat.stdout or b"",
                resultat.stderr.decode("utf-8", "replace"))

# Checks of the output and of the folder after a run.
def egal(attendu):
    return lambda sortie, dossier: sortie == attendu or f"stdout {sortie!r} != {attendu!r}"


def contient(*morceaux):
    def verifier(sortie, dossier):
        texte = sortie.decode("utf-8")
        manquants = [m for m in morceaux if m not in texte]
        return not manquants or f"stdout lacks {manquants}: {texte!r}"
    return verifier


def lignes_json(verifier_document):
    def verifier(sortie, dossier):
        return verifier_document(json.loads(sortie.decode("utf-8"))) or "unexpected JSON"
    return verifier


def fichier(nom, attendu):
    def verifier(sortie, dossier):
        chemin = os.path.join(dossier, nom)
        octets = open(chemin, "rb").read() if os.path.exists(chemin) else None
        return octets == attendu or f"{nom} holds {octets!r}, not {attendu!r}"
    return verifier


def auteurs(*attendus):
    def verifier(sortie, dossier):
        trouves = tuple(contenu(dossier)[n][31:62].rstrip(b"\0").decode("cp1252")
                        for n in ("A.krp", "b.krp", "vide.krp"))
        return trouves == attendus or f"authors {trouves} != {attendus}"
    return verifier


INTACT = "intact"  # the folder's files are byte for byte as made

def liste(sortie, dossier):
    """The three rows, the last field each record's absolute path, its backslashes escaped."""
    attendu = "".join(f"{ligne}\t{forme(os.path.join(dossier, nom))}\n".replace("\\", "\\\\")
                      for ligne, nom in (("Anaïs\tMarathon\t-1\t5\tA.krp", "A.krp"),
                                         ("Hélène\tÉtoile\t12\t16\tb.krp", "b.krp"),
                                         ("Jérôme\tSans solution\t3\t0\tvide.krp", "vide.krp")))
    return sortie == attendu.encode() or f"stdout {sortie!r} != {attendu.encode()!r}"


def non_echappe(champ):
    """A tab-separated field read back."""
    sortie, i = [], 0
    while i < len(champ):
        if champ[i] == "\\":
            sortie.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}[champ[i + 1]])
            i += 2
        else:
            sortie.append(champ[i])
            i += 1
    return "".join(sortie)


def absolu(chemin):
    return os.path.isabs(chemin) if not SYSTEME["windows"] else chemin.startswith("Z:\\")


def chemin_json(objet):
    """The path of a JSON object, as its bytes give it back."""
    octets = base64.b64decode(objet["cheminOctets"])
    return octets == objet["chemin"].encode() and absolu(objet["chemin"])


# The first tool's own texts, which keep their plain spaces.
TEXTES_DU_PREMIER_OUTIL = (
    "Confirmez-vous la modification de tous les noms des KRP de ce répertoire par ce nom : [",
    "] ?", "Erreur: la taille de l'enregistrement dépasse 65535 octets !")
# A plain or no-break space before ';', '?' or '!' (a narrow no-break one goes there), a plain
# or narrow one before ':' or inside « », digits grouped by a plain or narrow space, "Usage".
FAUTES_DE_TYPOGRAPHIE = re.compile(
    r".{0,12}(?:[ \u00a0][;?!](?=\s|$)|[ \u202f]:|« | »|\d[ \u202f]\d{3}(?!\d)|Usage).{0,12}")


def typographie(texte):
    """What a French editor would mend in a text for people."""
    for exception in TEXTES_DU_PREMIER_OUTIL:
        texte = texte.replace(exception, "")
    fautes = [m.group(0) for m in FAUTES_DE_TYPOGRAPHIE.finditer(texte)]
    return fautes and f"typography {fautes!r}"


NOM_40 = "Łukasz Zoé Hélène " * 3
NOM_31 = ("?ukasz Zoé Hélène " * 2)[:31]

# name, arguments, standard input, exit code, stderr holds ("!text": does not hold), checks
# (INTACT: nothing written)
CAS = [
    ("help", ["--help"], b"", 0, "", [contient("Utilisation\u00a0:", "set-author", "Codes de sortie\u00a0:")]),
    ("help of a command", ["set-level", "--help"], b"", 0, "", [contient(
        "set-level FICHIER.krp... NOM", "--force", "--quiet"), lambda sortie, dossier:
        "--csv" not in sortie.decode() or "another command's option"]),
    ("version", ["--version"], b"", 0, "", [egal(b"explorateur-krp-cli 1.2001.0.15\n")]),
    ("no command", [], b"", 2, "Utilisation\u00a0:", [INTACT]),
    ("unknown command", ["lister", "@D"], b"", 2, "commande inconnue", [INTACT]),
    ("unknown option", ["list", "@D", "--jsn"], b"", 2, "option inconnue «\u00a0--jsn\u00a0»",
     [INTACT]),
    ("option of another command", ["list", "@D", "--yes"], b"", 2, "pas l'option",
     [INTACT]),
    ("json and csv", ["list", "@D", "--json", "--csv"], b"", 2, "ne vont pas", [INTACT]),
    ("too many arguments", ["list", "@D", "@D"], b"", 2, "attend 1", [INTACT]),
    ("list", ["list", "@D"], b"", 0, "", [liste]),
    ("list json", ["list", "--json", "@D"], b"", 0, "", [lignes_json(
        lambda d: [x["fichier"] for x in d] == ["A.krp", "b.krp", "vide.krp"] and
        d[1]["auteur"] == "Hélène" and d[0]["niveau"] == -1 and d[1]["taille"] == 16 and
        d[1]["chemin"].endswith("b.krp") and NOM_DOSSIER in d[1]["chemin"] and
        all(chemin_json(x) for x in d))]),
    ("list csv", ["list", "@D", "--csv"], b"", 0, "", [lambda sortie, dossier: (
        sortie.startswith("\ufeffAuteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n".encode())
        and [ligne.split(";")[:5] for ligne in sortie.decode("utf-8-sig").split("\r\n")[1:-1]]
        == [["Anaïs", "Marathon", "-1", "5", "A.krp"], ["Hélène", "Étoile", "12", "16", "b.krp"],
            ["Jérôme", "Sans solution", "3", "0", "vide.krp"]]
        and NOM_DOSSIER in sortie.decode("utf-8")) or f"CSV {sortie!r}"]),
    ("list of a missing folder", ["list", "@D/absent"], b"", 3, "Dossier introuvable", []),
    ("list of a file", ["list", "@D/b.krp"], b"", 3, "n'est pas un dossier", []),
    ("list past a short record", ["list", "@R"], b"", 4, "court.krp", [contient(
        "Marathon\t-1\t5\t-tiret.krp", "Marathon\t-1\t5\tzz-copie.krp")]),
    ("list json past a short record", ["list", "@R", "--json"], b"", 4, "court.krp",
     [lignes_json(lambda d: [x["fichier"] for x in d] == ["-tiret.krp", "zz-copie.krp"])]),
    ("list csv past a short record", ["list", "@R", "--csv"], b"", 4,
     "de côté.", [contient(";zz-copie.krp;")]),
    ("list of a relative folder", ["list", NOM_DOSSIER, "--json"], b"", 0, "", [lignes_json(
        lambda d: len(d) == 3 and all(chemin_json(x) for x in d))]),
    ("list escapes tabs, line ends and backslashes", ["list", "@R/bizarres"], b"", 0, "",
     [lambda sortie, dossier: (
         [[non_echappe(c) for c in ligne.split("\t")] for ligne in
          sortie.decode().split("\n")[:-1]][0][:2] == ["x\ty\\z", "L\tN"] and
         all(len(ligne.split("\t")) == 6 for ligne in sortie.decode().split("\n")[:-1]) and
         len(sortie.decode().split("\n")) == (3 if SYSTEME["windows"] else 4)) or
      f"rows {sortie!r}"]),
    ("list -0", ["list", "@R/bizarres", "-0"], b"", 0, "", [lambda sortie, dossier: (
        sortie.split(b"\0")[:5] == [b"x\ty\\z", b"L\tN", b"1", b"1", b"a\tb\\c.krp"
                                     if not SYSTEME["windows"] else b"a b.krp"] and
        sortie.count(b"\0") == 6 * (2 if SYSTEME["windows"] else 3)) or f"fields {sortie!r}"]),
    ("list csv guards what a spreadsheet would run", ["list", "@R/bizarres", "--csv"], b"", 0,
     "", [contient("' =1+1;'\u00a0@SOMME(A1);2;1;f.krp;")]),
    ("show", ["show", "@D/b.krp"], b"", 0, "", [contient(
        "Auteur\u00a0: «Hélène»", "Mouvements\u00a0: 16",
        "Après le dernier mouvement\u00a0: 2 octets")]),
    ("show json", ["show", "--json", "@D/b.krp"], b"", 0, "", [lignes_json(
        lambda d: d["auteur"] == "Hélène" and d["niveau"] == 12 and d["mouvements"] == 16 and
        d["parMouvement"] == {"haut": 12, "bas": 0, "gauche": 0, "droite": 3, "tir": 1} and
        d["octetsApresMouvements"] == 2 and d["debutApresMouvements"] == "0102" and
        d["auteurOctets"] == "48e96c e86e65".replace(" ", "") and d["tailleFichier"] == 84 and
        chemin_json(d))]),
    ("show of several", ["show", "--json", "@D/b.krp", "@D/A.krp"], b"", 0, "",
     [lambda sortie, dossier: [json.loads(l)["fichier"] for l in sortie.decode().splitlines()]
      == ["b.krp", "A.krp"] or f"objects {sortie!r}"]),
    ("show of several, one missing", ["show", "@D/b.krp", "@D/absent.krp", "@D/A.krp"], b"", 4,
     "Fichier introuvable", [contient("Auteur\u00a0: «Hélène»", "Auteur\u00a0: «Anaïs»")]),
    ("show of a missing file", ["show", "@D/absent.krp"], b"", 3, "Fichier introuvable", []),
    ("show of a folder", ["show", "@D/sous.krp"], b"", 3, "est un dossier", []),
    ("show of a short record", ["show", "@R/court.krp"], b"", 3, "Erreur: ", []),
    ("check", ["check", "@D"], b"", 1, "", [contient(
        "3 enregistrements examinés", "b.krp\u00a0: 2 octets après le dernier mouvement",
        "vide.krp\u00a0: Aucun mouvement")]),
    ("check json", ["check", "@D", "--json"], b"", 1, "", [lignes_json(
        lambda d: [(x["fichier"], x["defaut"]) for x in d] ==
        [("b.krp", "octets-apres-mouvements"), ("vide.krp", "sans-mouvement")] and
        all(chemin_json(x) for x in d))]),
    ("check json names every record of a group", ["check", "@R/doublons", "--json"], b"", 1, "",
     [lignes_json(lambda d: len(d) == 6 and all(
         sorted(x["memesMouvements"] + [x["fichier"]]) == [f"d{k}.krp" for k in range(6)]
         for x in d))]),
    ("check past a short record", ["check", "@R"], b"", 4, "court.krp",
     [contient("court.krp\u00a0: Plus court que son en-tête")]),
    ("export", ["export", "@D/b.krp"], b"", 0, "", [egal(COPIE_ETOILE)]),
    ("export to a file", ["export", "@D/b.krp", "-o", "@D/copie.txt"], b"", 0, "",
     [egal(b""), fichier("copie.txt", COPIE_ETOILE)]),
    ("export dry run", ["export", "@D/b.krp", "-o", "@D/copie.txt", "--dry-run"], b"", 0, "",
     [contient("Écrirait 28 octets"), INTACT]),
    ("export to standard output with -o -", ["export", "@D/b.krp", "-o", "-"], b"", 0, "",
     [egal(COPIE_ETOILE), lambda sortie, dossier: not os.path.exists(
         os.path.join(dossier, "..", "-")) or "a file named - was made"]),
    ("export of no move", ["export", "@D/vide.krp"], b"", 3, "aucun mouvement", [egal(b"")]),
    ("import", ["import", "@D/b.krp", "@R/texte.txt", "--yes"], b"", 0, "",
     [fichier("b.krp", ETOILE[:64] + bytes([6, 0, HAUT, HAUT, HAUT, BAS, BAS, TIR]) +
              ETOILE[72:])]),
    ("import from standard input", ["import", "@D/A.krp", "-", "--yes"], b"2 Gauche \r\n", 0,
     "", [fichier("A.krp", MARATHON[:64] + bytes([2, 0, GAUCHE, GAUCHE]) + MARATHON[68:])]),
    ("import without --yes nor terminal", ["import", "@D/b.krp", "@R/texte.txt"], b"", 2,
     "--yes", [INTACT]),
    ("import dry run", ["import", "@D/b.krp", "@R/texte.txt", "--dry-run"], b"", 0, "",
     [contient("16 mouvements → 6 mouvements"), INTACT]),
    ("import of an empty text", ["import", "@D/b.krp", "@R/vide.txt", "--yes"], b"", 3,
     "vide", [INTACT]),
    ("import of an empty input", ["import", "@D/b.krp", "--yes"], b"", 3, "vide", [INTACT]),
    ("import of a binary text", ["import", "@D/b.krp", "@R/binaire.txt", "--yes"], b"", 3,
     "octet nul à la position 7", [INTACT]),
    ("import of a text without moves", ["import", "@D/b.krp", "@R/illisible.txt", "--yes"],
     b"", 3, "ne donne aucun mouvement", [INTACT]),
    ("import beyond a record", ["import", "@D/b.krp", "-", "--yes"], b"70000 Haut ", 3,
     "dépasse 65535", [INTACT]),
    ("import into no move", ["import", "@D/vide.krp", "@R/texte.txt", "--yes"], b"", 3,
     "aucun mouvement", [INTACT]),
    ("import of a missing text", ["import", "@D/b.krp", "@R/absent.txt", "--yes"], b"", 3,
     "Fichier introuvable", [INTACT]),
    ("set-author", ["set-author", "@D/b.krp", "Zoé Hélène"], b"", 0, "",
     [fichier("b.krp", champ("Étoile") + champ("Zoé Hélène") + ETOILE[62:])]),
    ("set-author of several", ["set-author", "@D/b.krp", "@D/A.krp", "Zoé"], b"", 0, "",
     [auteurs("Zoé", "Zoé", "Jérôme")]),
    ("set-author cut and outside Windows-1252", ["set-author", "@D/b.krp", NOM_40], b"", 0,
     "?ukasz", [fichier("b.krp", champ("Étoile") + NOM_31.encode("cp1252") + ETOILE[62:])]),
    ("set-author of several: one summary", ["set-author", "@D/b.krp", "@D/A.krp", "Zoé"], b"",
     0, "2 enregistrements modifiés, 0 en échec", [auteurs("Zoé", "Zoé", "Jérôme")]),
    ("set-author --quiet", ["set-author", "@D/b.krp", "Zoé", "-q"], b"", 0, "!modifié",
     [auteurs("Anaïs", "Zoé", "Jérôme")]),
    ("set-author with a forgotten name", ["set-author", "@D/A.krp", "@D/b.krp", "@D/vide.krp"],
     b"", 2, "le NOM a-t-il été oublié", [INTACT]),
    ("set-author with a name ending in .krp", ["set-author", "@D/b.krp", "nouveau.KRP"], b"", 2,
     "ressemble à un fichier", [INTACT]),
    ("set-author --force with a name ending in .krp", ["set-author", "@D/b.krp", "x.krp",
                                                       "--force"], b"", 0, "",
     [auteurs("Anaïs", "x.krp", "Jérôme")]),
    ("set-level of a file that is not a record", ["set-level", "@D/b.krp", "@D/notes.txt", "X"],
     b"", 2, "ne finit pas par .krp", [INTACT]),
    ("import into a file that is not a record", ["import", "@D/notes.txt", "@R/texte.txt",
                                                 "--yes"], b"", 2, "ne finit pas par .krp",
     [INTACT]),
    ("set-level --force of a file that is not a record", ["set-level", "@D/notes.txt", "X",
                                                          "--force"], b"", 3, "Erreur: ",
     [INTACT]),
    ("set-author of a file beginning with -", ["set-author", "--", "-tiret.krp", "Zoé"], b"", 0,
     "1 enregistrement modifié", [lambda sortie, dossier: open(
         os.path.join(dossier, "..", "-tiret.krp"), "rb").read()[31:34] == "Zoé".encode("cp1252")
      or "not written"]),
    ("set-author dry run with a missing file", ["set-author", "@D/absent.krp", "@D/b.krp", "Zoé",
                                                "--dry-run"], b"", 4, "Fichier introuvable",
     [INTACT]),
    ("set-author some missing", ["set-author", "@D/absent.krp", "@D/b.krp", "Zoé"], b"", 4,
     "Fichier introuvable", [auteurs("Anaïs", "Zoé", "Jérôme")]),
    ("set-author all missing", ["set-author", "@D/absent.krp", "@D/sous.krp", "Zoé"], b"", 3,
     "est un dossier", [INTACT]),
    ("set-author of no move", ["set-author", "@D/vide.krp", "Zoé"], b"", 3,
     "aucun mouvement", [INTACT]),
    ("set-author name with a line end", ["set-author", "@D/b.krp", "Zoé\nHélène"], b"", 3,
     "fin de ligne", [INTACT]),
    ("set-author empty name", ["set-author", "@D/b.krp", ""], b"", 3, "vide", [INTACT]),
    ("set-author path too long", ["set-author", "@D/" + "x" * 4100 + ".krp", "Zoé"], b"", 3,
     "trop long", [INTACT]),
    ("set-author of a short record", ["set-author", "@R/court.krp", "Zoé"], b"", 3,
     "Erreur: ", [INTACT]),
    ("set-author dry run", ["set-author", "@D/b.krp", "Zoé", "--dry-run"], b"", 0, "",
     [contient("auteur «\u00a0Hélène\u00a0» → «\u00a0Zoé\u00a0»"), INTACT]),
    ("set-author --all", ["set-author", "--all", "@D", "Zoé Hélène", "--yes"], b"", 0, "",
     [auteurs("Zoé Hélène", "Zoé Hélène", "Zoé Hélène"), fichier(".cachee.krp", MARATHON)]),
    ("set-author --all without --yes", ["set-author", "--all", "@D", "Zoé"], b"", 2,
     "Confirmez-vous la modification de tous les noms des KRP de ce répertoire par ce nom : "
     "[Zoé] ?", [INTACT]),
    ("set-author --all dry run", ["set-author", "--all", "@D", "Zoé", "--dry-run"], b"", 0,
     "", [contient("A.krp\u00a0: auteur «\u00a0Anaïs\u00a0» → «\u00a0Zoé\u00a0»",
                     "vide.krp\u00a0: auteur «\u00a0Jérôme\u00a0»"), INTACT]),
    ("set-author --all past a short record", ["set-author", "--all", "@R/partiel", "Zoé",
                                              "--yes"], b"", 4,
     "2 enregistrements modifiés, 1 en échec",
     [lambda sortie, dossier: [open(os.path.join(dossier, "..", "partiel", n), "rb").read()
                               for n in ("1.krp", "2.krp", "3.krp")] ==
      [champ("Marathon") + champ("Zoé") + MARATHON[62:], ETOILE[:40],
       champ("Marathon") + champ("Zoé") + MARATHON[62:]] or "not as expected"]),
    ("set-author --all on a short first record", ["set-author", "--all", "@R", "Zoé", "--yes"],
     b"", 4, "court.krp", [lambda sortie, dossier: open(os.path.join(dossier, "..", "court.krp"),
                                                       "rb").read() == ETOILE[:40] and open(
         os.path.join(dossier, "..", "zz-copie.krp"), "rb").read()[31:34] ==
         "Zoé".encode("cp1252") or "written"]),
    ("set-author --all dry run past a short record", ["set-author", "--all", "@R/partiel", "Zoé",
                                                      "--dry-run"], b"", 4, "2.krp",
     [contient("1.krp\u00a0: auteur «\u00a0Anaïs\u00a0» → «\u00a0Zoé\u00a0»",
               "3.krp\u00a0: auteur «\u00a0Anaïs\u00a0»")]),
    ("set-author --all of a missing folder", ["set-author", "--all", "@D/absent", "Zoé",
                                              "--yes"], b"", 3, "Dossier introuvable", []),
    ("set-level", ["set-level", "@D/A.krp", "Le Łabyrinthe"], b"", 0, "",
     [fichier("A.krp", champ("Le ?abyrinthe") + MARATHON[31:])]),
    ("compare the same", ["compare", "@D/b.krp", "@D/b.krp"], b"", 0, "",
     [contient("Les deux enregistrements ont les mêmes mouvements.")]),
    ("compare", ["compare", "@D/b.krp", "@D/A.krp"], b"", 1, "",
     [contient("Auteur\u00a0: Hélène | Anaïs",
               "Premier écart au mouvement 1\u00a0: Haut dans le premier, Bas dans le second.")]),
    ("compare json", ["compare", "@D/A.krp", "@D/b.krp", "--json"], b"", 1, "", [lignes_json(
        lambda d: not d["identiques"] and d["lignes"][1] ==
        {"quoi": "Auteur", "a": "Anaïs", "b": "Hélène"} and d["a"]["niveau"] == -1 and
        d["mouvementsCommuns"] == 0 and d["premierEcart"] == {
            "indice": 0, "a": {"octet": BAS, "nom": "Bas"}, "b": {"octet": HAUT, "nom": "Haut"}}
        and chemin_json(d["a"]))]),
    ("compare json of the same moves", ["compare", "@D/A.krp", "@R/zz-copie.krp", "--json"],
     b"", 1, "", [lignes_json(lambda d: d["premierEcart"] is None and
                              d["mouvementsCommuns"] == 5)]),
    ("compare names only", ["compare", "@D/A.krp", "@R/zz-copie.krp"], b"", 1, "",
     [contient("Auteur\u00a0: Anaïs | Zoé")]),
    ("undo with nothing kept", ["undo", "@D", "--yes"], b"", 3, "rien à annuler", [INTACT]),
    ("best", ["best", "@D"], b"", 0, "1 enregistrement sans mouvement laissé de côté",
     [contient("-1\tMarathon\t5\tAnaïs\tA.krp\t1\t", "12\tÉtoile\t16\tHélène\tb.krp\t1\t"),
      INTACT]),
    ("best json", ["best", "@D", "--json"], b"", 0, "", [lignes_json(
        lambda d: [n["niveau"] for n in d] == [-1, 12] and d[0]["mouvements"] == 5 and
        not d[0]["egalite"] and d[0]["meilleurs"][0]["fichier"] == "A.krp" and
        chemin_json(d[0]["meilleurs"][0]))]),
    ("best csv", ["best", "@D", "--csv"], b"", 0, "", [contient(
        "\ufeffNiveau;Nom du niveau;Mouvements;Auteur;Fichier;Enregistrements;",
        "-1;Marathon;5;Anaïs;A.krp;1;;")]),
    ("best of a tie: a line for each", ["best", "@R/doublons"], b"", 0, "", [
        lambda sortie, dossier: [l.split("\t")[4] for l in sortie.decode().splitlines()] ==
        [f"d{k}.krp" for k in range(6)] or f"stdout {sortie!r}"]),
    ("best past a short record", ["best", "@R"], b"", 4, "court.krp",
     [contient("\t-tiret.krp\t2\t", "\tzz-copie.krp\t2\t")]),
    ("best of a missing folder", ["best", "@D/absent"], b"", 3, "Dossier introuvable", []),
    ("merge dry run", ["merge", "@R/bizarres", "@D", "--dry-run"], b"", 0,
     "Rien n'est écrit (--dry-run).", [contient("copie\tf.krp\tf.krp\n"), INTACT]),
    ("merge", ["merge", "@R/bizarres", "@D", "--yes"], b"", 0,
     "2 enregistrements copiés, 0 en échec",
     [contient("copie\tf.krp\tf.krp\n"),
      fichier("f.krp", record("\u00a0@SOMME(A1)", " =1+1", 2, [HAUT]))]),
    ("merge without --yes nor terminal", ["merge", "@R/bizarres", "@D"], b"", 2,
     "Pas de question sans terminal", [INTACT]),
    ("merge of the folder itself", ["merge", "@D", "@D", "--yes"], b"", 2,
     "le dossier de la liste lui-même", [INTACT]),
    ("merge of a folder inside it", ["merge", "@D/sous.krp", "@D", "--yes"], b"", 2,
     "est dans le dossier de la liste", [INTACT]),
    ("merge leaves out the same moves of the same level", ["merge", "@R/doublons", "@D", "--yes"],
     b"", 0, "0 enregistrement copié, 0 en échec", [INTACT, egal(b"")]),
    ("merge past a short record", ["merge", "@R/partiel", "@D", "--yes"], b"", 3, "2.krp",
     [INTACT]),
    ("merge of a missing folder", ["merge", "@R/absent", "@D", "--yes"], b"", 3,
     "Dossier introuvable", [INTACT]),
]

# Windows has no FIFO in a folder.
FIFOS = [
        ("list of a FIFO", ["list", "@R/fifo.krp"], b"", 3, "n'est pas un dossier", []),
        ("import from a FIFO", ["import", "@D/b.krp", "@R/fifo.krp", "--yes"], b"", 3,
         "n'est pas un fichier ordinaire", [INTACT]),
        ("set-author of a FIFO", ["set-author", "@R/fifo.krp", "Zoé"], b"", 3,
         "n'est pas un fichier ordinaire", [INTACT]),
]


# cmd hands a pattern over as it stands: the Windows program expands it itself.
MOTIFS = [
    ("set-author *.krp", ["set-author", "@D/*.krp", "Zoé"], b"", 4, "aucun mouvement",
     [auteurs("Zoé", "Zoé", "Jérôme"), fichier(".cachee.krp", MARATHON)]),
    ("show of a pattern that names nothing", ["show", "@D/*.krx"], b"", 3,
     "Fichier introuvable", []),
]


def verifier_cas(programmes, cas, echecs):
    nom, arguments, entree, code, erreur, verifications = cas
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = fixture(racine)
        avant = contenu(dossier)
        args = [programmes.argument(a, dossier) for a in arguments]
        rc, sortie, message = programmes.lancer(programmes.options.cli, args, entree)
        problemes = []
        if rc != code:
            problemes.append(f"exit code {rc}, not {code}")
        if erreur.startswith("!") and erreur[1:] in message:
            problemes.append(f"stderr holds {erreur[1:]!r}")
        elif not erreur.startswith("!") and erreur not in message:
            problemes.append(f"stderr lacks {erreur!r}")
        if rc not in (0, 1, 4) and sortie:
            problemes.append(f"a failure printed data: {sortie[:80]!r}")
        # What scripts read keeps its bytes; every text for people follows the typography.
        machine = arguments[:1] in (["list"], ["export"], ["best"], ["merge"]) or any(
            a in arguments for a in ("--json", "--csv", "-0"))
        for texte in [message] + ([] if machine else [sortie.decode("utf-8", "replace")]):
            if faute := typographie(texte):
                problemes.append(faute)
        for verification in verifications:
            if verification == INTACT:
                if contenu(dossier) != avant:
                    problemes.append("files were written")
                continue
            resultat = verification(sortie, dossier)
            if resultat is not True:
                problemes.append(resultat)
        if problemes:
            echecs.append(f"{nom}: " + "; ".join(problemes) + f"\n    stderr: {message!r}")


def differentiel(programmes, echecs):
    """The same inputs through the command line and through the window's actions."""
    scenarios = [
        ("rename the author", ["set-author", "@D/b.krp", NOM_40],
         ["rename-author", "@D/b.krp", NOM_40]),
        ("rename the level", ["set-level", "@D/A.krp", "Niveau Ω é"],
         ["rename-level", "@D/A.krp", "Niveau Ω é"]),
        ("Modifier", ["set-author", "--all", "@D", " Zoé Hélène ", "--yes"],
         ["modifier", "@D", " Zoé Hélène "]),
        ("paste", ["import", "@D/b.krp", "@R/texte.txt", "--yes"],
         ["paste", "@D/b.krp", "@R/texte.txt"]),
        ("import of another folder", ["merge", "@R/bizarres", "@D", "--yes"],
         ["import", "@R/bizarres", "@D"]),
    ]
    for nom, ligne, fenetre in scenarios:
        resultats = []
        for programme, arguments in ((programmes.options.cli, ligne),
                                     (programmes.options.actions, fenetre)):
            with tempfile.TemporaryDirectory() as racine:
                programmes.racine = racine
                programmes.etat = os.path.join(racine, "etat")
                programmes.environnement.update(XDG_STATE_HOME=programmes.etat,
                                                LOCALAPPDATA=programmes.chemin(programmes.etat))
                dossier = fixture(racine)
                avant = contenu(dossier)
                rc, _, message = programmes.lancer(
                    programme, [programmes.argument(a, dossier) for a in arguments])
                if rc != 0:
                    echecs.append(f"differential {nom}: {programme} exit code {rc}: {message}")
                apres = contenu(dossier)
                if apres == avant:
                    echecs.append(f"differential {nom}: nothing written by {programme}")
                resultats.append(apres)
        if resultats[0] != resultats[1]:
            differents = [n for n in resultats[0] if resultats[0][n] != resultats[1].get(n)]
            echecs.append(f"differential {nom}: the two fronts wrote different bytes in "
                          f"{differents}")

    # Each front undoes what the other did, through the one journal.
    for nom, ecrire, annuler in (
            ("window undoes the command line",
             (programmes.options.cli, ["set-author", "--all", "@D", "Zoé", "--yes"]),
             (programmes.options.actions, ["undo", "@D"])),
            ("command line undoes the window",
             (programmes.options.actions, ["modifier", "@D", "Zoé"]),
             (programmes.options.cli, ["undo", "@D", "--yes"])),
            ("window undoes the command line's merge",
             (programmes.options.cli, ["merge", "@R/bizarres", "@D", "--yes"]),
             (programmes.options.actions, ["undo", "@D"])),
            ("command line undoes the window's import",
             (programmes.options.actions, ["import", "@R/bizarres", "@D"]),
             (programmes.options.cli, ["undo", "@D", "--yes"]))):
        with tempfile.TemporaryDirectory() as racine:
            programmes.racine = racine
            programmes.etat = os.path.join(racine, "etat")
            programmes.environnement.update(XDG_STATE_HOME=programmes.etat,
                                            LOCALAPPDATA=programmes.chemin(programmes.etat))
            dossier = fixture(racine)
            avant = contenu(dossier)
            for programme, arguments in (ecrire, annuler):
                rc, _, message = programmes.lancer(
                    programme, [programmes.argument(a, dossier) for a in arguments])
                if rc != 0:
                    echecs.append(f"{nom}: {programme} exit code {rc}: {message}")
            if contenu(dossier) != avant:
                echecs.append(f"{nom}: the records are not as they were")


def meilleures_des_deux_fronts(programmes, echecs):
    """best --csv prints the bytes that the window's box exports."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = fixture(racine)
        csv = os.path.join(racine, "meilleures.csv")
        rc, sortie, message = programmes.lancer(programmes.options.cli, [
            "best", programmes.argument("@R", dossier), "--csv"])
        rc_fenetre, _, message_fenetre = programmes.lancer(programmes.options.actions, [
            "best-csv", programmes.argument("@R", dossier), programmes.chemin(csv)])
        if rc != 4 or rc_fenetre != 0 or open(csv, "rb").read() != sortie:
            echecs.append(f"best --csv and the window's export differ: {rc} {message!r}, "
                          f"{rc_fenetre} {message_fenetre!r}")


def sans_journal(programmes, echecs):
    """--sans-journal keeps no copy, says so, and then there is nothing to undo."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = fixture(racine)
        rc, _, message = programmes.lancer(programmes.options.cli, [
            "set-author", programmes.argument("@D/b.krp", dossier), "Zoé", "--sans-journal"])
        if rc != 0 or "--sans-journal" not in message:
            echecs.append(f"--sans-journal: exit code {rc}, stderr {message!r}")
        rc, _, message = programmes.lancer(programmes.options.cli, [
            "undo", programmes.argument("@D", dossier), "--yes"])
        if rc != 3:
            echecs.append(f"--sans-journal: an undo found something ({rc}, {message!r})")


def grande_entree(programmes, echecs):
    """100 MB on standard input are read to their end, in pieces."""
    taille = 100 << 20
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = fixture(racine)
        avant = contenu(dossier)
        texte = (b"Rien que du texte, sans un seul mot de mouvement.\n" * (taille // 51 + 1))
        rc, _, message = programmes.lancer(programmes.options.cli, [
            "import", programmes.argument("@D/b.krp", dossier), "--yes"], texte[:taille])
        if (rc != 3 or "l'entrée standard ne donne aucun mouvement" not in message
                or contenu(dossier) != avant):
            echecs.append(f"100 MB on standard input: exit code {rc}, stderr {message!r}")


def sortie_pleine(programmes, echecs):
    """A standard output that cannot be written is a failure, said as such."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = fixture(racine)
        for arguments in (["list", "@D"], ["list", "@D", "--csv"], ["list", "@D", "--json"],
                          ["list", "@D", "-0"], ["show", "@D/b.krp"],
                          ["show", "@D/b.krp", "--json"], ["check", "@D"],
                          ["export", "@D/b.krp"], ["export", "@D/b.krp", "-o", "-"],
                          ["compare", "@D/A.krp", "@D/b.krp"], ["--help"], ["list", "--help"],
                          ["set-author", "@D/b.krp", "Zoé", "--dry-run"]):
            with open("/dev/full", "wb") as plein:
                rc, _, message = programmes.lancer(
                    programmes.options.cli, [programmes.argument(a, dossier) for a in arguments],
                    sortie=plein)
            if rc != 3 or "Erreur: Disque plein\u00a0: sortie standard" not in message:
                echecs.append(f"{' '.join(arguments)} > /dev/full: exit code {rc}, {message!r}")
        # A reader gone, for a program that ignores SIGPIPE as some shells make it.
        lecture, ecriture = os.pipe()
        os.close(lecture)
        resultat = subprocess.run([programmes.options.cli, "list", dossier], stdout=ecriture,
                                  stderr=subprocess.PIPE, env=programmes.environnement,
                                  timeout=300, preexec_fn=lambda: signal.signal(
                                      signal.SIGPIPE, signal.SIG_IGN), restore_signals=False)
        os.close(ecriture)
        message = resultat.stderr.decode()
        if resultat.returncode != 3 or "La sortie standard est fermée" not in message:
            echecs.append(f"list into a closed pipe: {resultat.returncode}, {message!r}")


def csv_en_flux(programmes, echecs):
    """list --csv writes its lines as it lists, many times its buffer: the same bytes as one
    text, guards included; a write that fails half-way stops it, said as such."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = os.path.join(racine, NOM_DOSSIER)
        os.makedirs(dossier)
        attendu = "\ufeffAuteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n"
        for k in range(3000):
            # Runs of one author, as a folder has them, and texts a spreadsheet would run.
            auteur, nom = ("=1+1", "'=1+1") if k % 7 < 3 else ("Zoé", "Zoé")
            niveau = f"Niveau {k // 10}"
            fichier = f"r{k:05}.krp"
            with open(os.path.join(dossier, fichier), "wb") as f:
                f.write(record(niveau, auteur, k % 50, [HAUT] * (k % 5)))
            attendu += f"{nom};{niveau};{k % 50};{k % 5};{fichier};{dossier}/{fichier}\r\n"
        attendu = attendu.encode()
        rc, sortie, message = programmes.lancer(programmes.options.cli, ["list", dossier, "--csv"])
        if rc != 0 or sortie != attendu:
            echecs.append(f"list --csv of 3000 records: exit code {rc}, {message!r}, "
                          f"{len(sortie)} bytes for {len(attendu)}")
        limite = 150000

        def limiter():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limite, limite))
        chemin = os.path.join(racine, "sortie.csv")
        with open(chemin, "wb") as sortie_fichier:
            resultat = subprocess.run([programmes.options.cli, "list", dossier, "--csv"],
                                      stdout=sortie_fichier, stderr=subprocess.PIPE,
                                      env=programmes.environnement, timeout=300,
                                      preexec_fn=limiter)
        ecrit = open(chemin, "rb").read()
        message = resultat.stderr.decode()
        if (resultat.returncode != 3 or ecrit != attendu[:limite] or message.count("Erreur") != 1
                or "Erreur: Taille de fichier maximale dépassée\u00a0: sortie standard" not in message):
            echecs.append(f"list --csv cut half-way: exit code {resultat.returncode}, "
                          f"{message!r}, {len(ecrit)} bytes written")


def une_annulation(programmes, echecs):
    """One command over 60 records is one entry: one undo gives every one back."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        programmes.etat = os.path.join(racine, "etat")
        programmes.environnement.update(XDG_STATE_HOME=programmes.etat,
                                        LOCALAPPDATA=programmes.chemin(programmes.etat))
        dossier = os.path.join(racine, NOM_DOSSIER)
        os.makedirs(dossier)
        for k in range(60):
            with open(os.path.join(dossier, f"n{k:02}.krp"), "wb") as f:
                f.write(record(f"Niveau {k}", "Anaïs", k, [HAUT] * (k + 1)))
        avant = contenu(dossier)
        noms = [programmes.chemin(os.path.join(dossier, f"n{k:02}.krp")) for k in range(60)]
        for arguments, code, attendu in (
                (["set-author"] + noms + ["Zoé Hélène"], 0, "60 enregistrements modifiés"),
                (["set-level"] + noms[:30] + ["Łukasz"], 0, "30 enregistrements modifiés")):
            rc, _, message = programmes.lancer(programmes.options.cli, arguments)
            if rc != code or attendu not in message:
                echecs.append(f"{arguments[0]} of {len(arguments) - 2}: {rc}, {message!r}")
        # What the undo would do, said to people: the action, when, on what.
        apres = contenu(dossier)
        rc, sortie, message = programmes.lancer(
            programmes.options.cli, ["undo", programmes.chemin(dossier), "--dry-run"])
        texte = sortie.decode()
        quand = re.match(r"Annulerait «\u00a0.+\u00a0» du (\d\d/\d\d/\d{4} à \d\d:\d\d) UTC sur "
                         r"30 enregistrements de «\u00a0.*" + NOM_DOSSIER + r".*\u00a0»\u00a0:\n"
                         r"(  n\d\d\.krp\n){30}$", texte)
        heure = quand and datetime.datetime.strptime(quand.group(1), "%d/%m/%Y à %H:%M").replace(
            tzinfo=datetime.timezone.utc)
        if (rc != 0 or not heure or typographie(texte) or "Rien n'est écrit (--dry-run)."
                not in message or contenu(dossier) != apres or abs(
                    datetime.datetime.now(datetime.timezone.utc) - heure).total_seconds() > 600):
            echecs.append(f"undo --dry-run: {rc}, {texte!r}, {message!r}")
        for k in range(2):
            rc, _, message = programmes.lancer(
                programmes.options.cli, ["undo", programmes.chemin(dossier), "--yes"])
            if rc != 0:
                echecs.append(f"undo {k + 1}: exit code {rc}, {message!r}")
        if contenu(dossier) != avant:
            echecs.append("after two undos, records are still changed")
        rc, _, message = programmes.lancer(
            programmes.options.cli, ["undo", programmes.chemin(dossier), "--yes"])
        if rc != 3 or "rien à annuler" not in message:
            echecs.append(f"a third undo found something: {rc}, {message!r}")
        # Records of two folders: one entry a folder, each undone in its own.
        autre = os.path.join(racine, "Łukasz")
        os.makedirs(autre)
        with open(os.path.join(autre, "m.krp"), "wb") as f:
            f.write(MARATHON)
        rc, _, message = programmes.lancer(programmes.options.cli, [
            "set-author", noms[0], programmes.chemin(os.path.join(autre, "m.krp")), noms[1], "X"])
        if rc != 0 or "3 enregistrements modifiés" not in message:
            echecs.append(f"set-author over two folders: {rc}, {message!r}")
        for d in (dossier, autre):
            rc, _, message = programmes.lancer(programmes.options.cli,
                                               ["undo", programmes.chemin(d), "--yes"])
            if rc != 0:
                echecs.append(f"undo of {d} after two folders: {rc}, {message!r}")
        if contenu(dossier) != avant or contenu(autre) != {"m.krp": MARATHON}:
            echecs.append("after one undo a folder, records are still changed")


def noms_non_utf8(programmes, echecs):
    """A name that is not UTF-8 comes out as its bytes, and opens its file again."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        dossier = os.path.join(racine.encode(), "Zoé Hélène Łukasz \xff".encode("utf-8", "surrogateescape")[:-3] + b"\xff")
        os.makedirs(dossier)
        with open(os.path.join(dossier, b"\xe9t\xe9.krp"), "wb") as f:
            f.write(ETOILE)
        rc, sortie, message = programmes.lancer(programmes.options.cli, [b"list", dossier, b"--json"])
        objets = json.loads(sortie) if rc == 0 else []
        chemin = base64.b64decode(objets[0]["cheminOctets"]) if objets else b""
        if chemin != os.path.join(dossier, b"\xe9t\xe9.krp"):
            echecs.append(f"list --json of a name that is not UTF-8: {rc}, {sortie!r}, {message!r}")
        rc, sortie, message = programmes.lancer(programmes.options.cli, [b"show", chemin])
        if rc != 0 or "Auteur\u00a0: «Hélène»" not in sortie.decode():
            echecs.append(f"show of the path list --json gave: {rc}, {message!r}")
        rc, sortie, _ = programmes.lancer(programmes.options.cli, [b"list", dossier])
        if sortie.rstrip(b"\n").split(b"\t")[4:] != [b"\xe9t\xe9.krp",
                                                     os.path.join(dossier, b"\xe9t\xe9.krp")]:
            echecs.append(f"list of a name that is not UTF-8: {sortie!r}")


def au_terminal(programmes, arguments, reponse):
    """Runs the program with a terminal as standard input and error, answering reponse."""
    import pty
    maitre, esclave = pty.openpty()
    os.write(maitre, reponse)
    resultat = subprocess.run([programmes.options.cli] + arguments, stdin=esclave, stderr=esclave,
                              stdout=subprocess.PIPE, env=programmes.environnement, timeout=300)
    os.close(esclave)
    texte = b""
    try:
        while morceau := os.read(maitre, 4096):
            texte += morceau
    except OSError:
        pass  # the terminal's end once every writer has gone
    os.close(maitre)
    return resultat.returncode, texte.decode("utf-8", "replace")


def terminal_non(programmes, echecs):
    """A "no" typed at the terminal writes nothing, says so and is no failure."""
    with tempfile.TemporaryDirectory() as racine:
        programmes.racine = racine
        programmes.etat = os.path.join(racine, "etat")
        programmes.environnement.update(XDG_STATE_HOME=programmes.etat)
        dossier = fixture(racine)
        avant = contenu(dossier)
        rc, texte = au_terminal(programmes, ["set-author", "--all", dossier, "Zoé"], b"n\n")
        if rc != 0 or "Rien n'est écrit." not in texte or contenu(dossier) != avant:
            echecs.append(f"a no to Modifier's question: {rc}, {texte!r}")
        rc, texte = au_terminal(programmes, ["set-author", "--all", dossier, "Zoé"], b"o\n")
        apres = contenu(dossier)
        if rc != 0 or apres == avant:
            echecs.append(f"a yes to Modifier's question: {rc}, {texte!r}")
        rc, texte = au_terminal(programmes, ["undo", dossier], b"n\n")
        if rc != 0 or "Rien n'est écrit." not in texte or contenu(dossier) != apres:
            echecs.append(f"a no to the undo's question: {rc}, {texte!r}")


def page_de_manuel(programmes, echecs):
    """The manual page names every command with the options the command's table gives it."""
    page = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                             "cli", "explorateur-krp-cli.1"), encoding="utf-8").read()
    programmes.racine = os.path.dirname(os.path.abspath(__file__))
    aide = programmes.lancer(programmes.options.cli, ["--help"])[1].decode()
    commandes = sorted({m.group(1) for m in re.finditer(r"^  ([a-z][a-z-]+) ", aide, re.M)})
    longues = dict(re.findall(r"^  (?:(-\w), )?(--[\w-]+)", aide, re.M))
    courtes = {c: l for c, l in re.findall(r"^  (-\w), (--[\w-]+)", aide, re.M)}
    synopsis = page.split(".SH SYNOPSIS")[1].split(".SH DESCRIPTION")[0].replace("\\-", "-")
    dans_la_page = {}
    for bloc in synopsis.split(".B explorateur-krp-cli")[1:]:
        mots = bloc.split()
        if not mots or mots[0].startswith(("-", ".")):
            continue
        options = {courtes.get(o, o) for o in re.findall(r"(?<![\w-])(--?[\w][\w-]*)", bloc)}
        dans_la_page.setdefault(mots[0], set()).update(options)
    if sorted(dans_la_page) != commandes:
        echecs.append(f"manual page commands {sorted(dans_la_page)} != {commandes}")
    for commande in commandes:
        _, texte, _ = programmes.lancer(programmes.options.cli, [commande, "--help"])
        attendues = {l for c, l in re.findall(r"^  (?:(-\w), )?(--[\w-]+)", texte.decode(), re.M)
                     if l != "--help"}
        if dans_la_page.get(commande, set()) != attendues:
            echecs.append(f"manual page, {commande}: {sorted(dans_la_page.get(commande, []))} "
                          f"!= {sorted(attendues)}")
    options_page = page.split(".SH OPTIONS")[1].split(".SH ")[0].replace("\\-", "-")
    for longue in set(longues.values()):
        if longue not in options_page:
            echecs.append(f"manual page: {longue} is not under OPTIONS")
    # The prose, examples aside: "\ " (groff's no-break space) before ':', ';', '?', '!' and
    # inside « », as the program's own texts.
    prose = re.sub(r"^\.nf$.*?^\.fi$", "", page, flags=re.M | re.S)
    for faute in re.findall(r".{0,16}(?:(?<!\\) [:;?!]|«(?!\\ )|(?<!\\ )»).{0,8}", prose):
        echecs.append(f"manual page typography: {faute!r}")


def main():
    analyse = argparse.ArgumentParser()
    analyse.add_argument("cli")
    analyse.add_argument("actions")
    analyse.add_argument("--lanceur")
    analyse.add_argument("--windows", action="store_true")
    options = analyse.parse_args()
    SYSTEME["windows"] = options.windows
    # The programs run in the fixture's folder, where bare names are looked for.
    options.cli, options.actions = os.path.abspath(options.cli), os.path.abspath(options.actions)
    with tempfile.TemporaryDirectory() as racine:
        programmes = Programmes(options, racine)
        echecs = []
        for cas in CAS + (MOTIFS if options.windows else FIFOS):
            verifier_cas(programmes, cas, echecs)
        differentiel(programmes, echecs)
        meilleures_des_deux_fronts(programmes, echecs)
        sans_journal(programmes, echecs)
        grande_entree(programmes, echecs)
        une_annulation(programmes, echecs)
        page_de_manuel(programmes, echecs)
        if not options.windows:
            # Wine gives neither /dev/full nor a terminal, and names are UTF-16 there.
            sortie_pleine(programmes, echecs)
            csv_en_flux(programmes, echecs)
            noms_non_utf8(programmes, echecs)
            terminal_non(programmes, echecs)
    for echec in echecs:
        print("FAILED " + echec)
    print(f"{len(CAS)} commands of the table, the differential runs: "
          f"{'all passed' if not echecs else str(len(echecs)) + ' failures'}")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
