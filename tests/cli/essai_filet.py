#!/usr/bin/env python3
"""The safety net as players and scripts use it: the real explorateur-krp-cli, and the window's
own start (actions_fenetre start), over folders typed every way, runs stopped by signals, and
later edits by the companion and by another program.

Usage: essai_filet.py CLI ACTIONS_FENETRE [--tours N]"""
import argparse
import os
import random
import signal
import struct
import subprocess
import sys
import tempfile
import time

NOM = "Zoé Hélène Łukasz"
echecs = []


def champ(texte):
    octets = texte.encode("cp1252")[:31]
    return octets + b"\0" * (31 - len(octets))


def record(auteur, mouvements=200):
    return champ("Niveau") + champ(auteur) + struct.pack("<hH", 1, mouvements) + b"\x26" * mouvements


def auteur(chemin):
    with open(chemin, "rb") as f:
        return f.read()[31:62].rstrip(b"\0").decode("cp1252")


def verifier(condition, quoi):
    if not condition:
        echecs.append(quoi)
        print("ÉCHEC : " + quoi, file=sys.stderr)


class Banc:
    def __init__(self, cli, fenetre, racine):
        self.cli, self.fenetre = cli, fenetre
        self.etat = os.path.join(racine, "état " + NOM)
        self.env = dict(os.environ, LC_ALL="C.UTF-8", XDG_STATE_HOME=self.etat)

    def lancer(self, arguments, dossier=None):
        return subprocess.run([self.cli] + arguments, cwd=dossier, env=self.env,
                              capture_output=True, timeout=600)

    def demarrer_fenetre(self):
        return subprocess.run([self.fenetre, "start"], env=self.env, capture_output=True,
                              timeout=600)

    def journal(self):
        dossier = os.path.join(self.etat, "explorateur-krp", "journal")
        noms = os.listdir(dossier) if os.path.isdir(dossier) else []
        taille = sum(os.path.getsize(os.path.join(dossier, n)) for n in noms)
        return ([n for n in noms if n.endswith(".entree")],
                [n for n in noms if n.endswith(".en-cours")], taille)


def dossier_de_records(racine, nom, nombre, auteur_initial="Anne"):
    dossier = os.path.join(racine, nom)
    os.makedirs(dossier)
    for i in range(nombre):
        with open(os.path.join(dossier, "%04d %s.krp" % (i, NOM)), "wb") as f:
            f.write(record(auteur_initial))
    return dossier


def orthographes(banc, racine):
    """Undo finds the action from any spelling of its folder, never another folder's."""
    p = dossier_de_records(racine, "P " + NOM, 3)
    q = dossier_de_records(racine, "Q " + NOM, 3)
    os.symlink(p, os.path.join(racine, "lien vers P"))
    for ecrit, depuis, annule, depuis_annule in (
            (".", p, p + "//", None),
            (p + "/", None, ".", p),
            (p + "/./", None, os.path.join(racine, "lien vers P"), None),
            (os.path.join(racine, "lien vers P") + "/", None, "../" + os.path.basename(p), p)):
        r = banc.lancer(["set-author", "--all", "--yes", ecrit, "X"], depuis)
        verifier(r.returncode == 0, "set-author --all %s : %s" % (ecrit, r.stderr))
        # Q has records of the same names, and nothing to undo.
        r = banc.lancer(["undo", "--yes", "."], q)
        verifier(r.returncode != 0 and b"rien \xc3\xa0 annuler" in r.stderr,
                 "undo . dans Q après %s : %r" % (ecrit, r.stderr))
        verifier(all(auteur(os.path.join(q, n)) == "Anne" for n in os.listdir(q)),
                 "Q intact après %s" % ecrit)
        r = banc.lancer(["undo", "--yes", annule], depuis_annule)
        verifier(r.returncode == 0, "undo %s : %r" % (annule, r.stderr))
        verifier(all(auteur(os.path.join(p, n)) == "Anne" for n in os.listdir(p)),
                 "P remis par undo %s" % annule)
    # A bare file name, as the README writes it.
    nom = sorted(os.listdir(p))[0]
    r = banc.lancer(["set-level", "--yes", nom, "Étoile"], p)
    verifier(r.returncode == 0, "set-level nom seul : %r" % r.stderr)
    r = banc.lancer(["undo", "--yes", "."], p)
    verifier(r.returncode == 0, "undo . après un nom seul : %r" % r.stderr)
    with open(os.path.join(p, nom), "rb") as f:
        verifier(f.read() == record("Anne"), "nom seul remis comme avant")


def attendre_une_ecriture(dossier, processus, noms):
    """Until the run has written some record (or ended)."""
    fin = time.monotonic() + 120
    while time.monotonic() < fin and processus.poll() is None:
        for nom in noms[:50]:
            try:
                if auteur(os.path.join(dossier, nom)) != "Anne":
                    return
            except (OSError, UnicodeDecodeError):
                pass
        time.sleep(0.002)


def arrets(banc, racine, tours, nombre):
    """Runs stopped by SIGTERM, SIGINT, SIGKILL at random, then later edits by the companion
    and by another program, then the window's start: no later edit lost, no torn record, the
    journal within its limits."""
    hasard = random.Random(32)
    perdus = dechires = remis = sur_place = 0
    arrets = {signal.SIGTERM: 0, signal.SIGINT: 0, signal.SIGKILL: 0}
    plus_d_entrees = plus_d_octets = 0
    for tour in range(tours):
        dossier = dossier_de_records(racine, "arrêts %d %s" % (tour, NOM), nombre)
        noms = sorted(os.listdir(dossier))
        if os.geteuid() == 0 and tour % 2 == 1:
            sur_place += 1
            # Another user's records are written in place: a kill can tear one.
            for nom in noms:
                os.chown(os.path.join(dossier, nom), 65534, 65534)
        genres = [signal.SIGTERM, signal.SIGINT, signal.SIGKILL]
        genre = genres[tour] if tour < 3 else hasard.choice(genres)
        run = subprocess.Popen([banc.cli, "set-author", "--all", "--yes", dossier, "Premier"],
                               env=banc.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        attendre_une_ecriture(dossier, run, noms)
        time.sleep(hasard.random() * 0.02)
        run.send_signal(genre)
        _, erreur = run.communicate(timeout=600)
        if os.environ.get("KRP_FILET_BAVARD"):
            print(genre, run.returncode, erreur.decode(errors="replace").strip()[-120:])
        if run.returncode in (128 + genre, -genre):
            arrets[genre] += 1
        if genre != signal.SIGKILL and run.returncode == 128 + genre:
            verifier("Modification arrêtée\u00a0: ".encode() in erreur,
                     "tour %d : l'arrêt dit combien sont écrits : %r" % (tour, erreur))
        # Later edits: a complete run, then another program's rename of one record.
        r = banc.lancer(["set-author", "--all", "--yes", dossier, "Final"])
        verifier(r.returncode == 0, "tour %d : set-author Final : %r" % (tour, r.stderr))
        remis += r.stderr.count("sont remis comme avant".encode())
        autre = noms[hasard.randrange(len(noms))]
        with open(os.path.join(dossier, autre), "r+b") as f:
            f.seek(31)
            f.write(champ("Autre"))
        depart = banc.demarrer_fenetre()
        verifier(b"remis comme avant" not in depart.stderr,
                 "tour %d : le démarrage a remis des enregistrements : %r" % (tour, depart.stderr))
        for nom in noms:
            with open(os.path.join(dossier, nom), "rb") as f:
                octets = f.read()
            attendu = "Autre" if nom == autre else "Final"
            if octets != record(attendu):
                if len(octets) == len(record(attendu)) and auteur(
                        os.path.join(dossier, nom)) in ("Anne", "Premier", "Final", "Autre"):
                    perdus += 1
                else:
                    dechires += 1
        entrees, marques, taille = banc.journal()
        plus_d_entrees = max(plus_d_entrees, len(entrees))
        plus_d_octets = max(plus_d_octets, taille)
        verifier(not marques, "tour %d : marques restées : %s" % (tour, marques))
    print("Arrêts : %d tours de %d enregistrements (arrêtés en cours : %d par SIGTERM, %d par "
          "SIGINT, %d par SIGKILL ; %d tours sur les enregistrements d'un autre, écrits sur "
          "place), %d enregistrements déchirés remis par la reprise, %d éditions suivantes "
          "perdues, %d enregistrements déchirés ; au plus %d entrées et %.1f Mio au journal" %
          (tours, nombre, arrets[signal.SIGTERM], arrets[signal.SIGINT], arrets[signal.SIGKILL],
           sur_place, remis, perdus, dechires, plus_d_entrees, plus_d_octets / 2**20))
    verifier(perdus == 0, "éditions suivantes perdues : %d" % perdus)
    verifier(dechires == 0, "enregistrements déchirés : %d" % dechires)
    verifier(plus_d_entrees <= 50 and plus_d_octets <= 64 << 20, "journal dans ses limites")


def main():
    options = argparse.ArgumentParser()
    options.add_argument("cli")
    options.add_argument("fenetre")
    options.add_argument("--tours", type=int, default=6)
    options.add_argument("--enregistrements", type=int, default=300)
    arguments = options.parse_args()
    with tempfile.TemporaryDirectory(prefix="krp-filet-") as racine:
        banc = Banc(arguments.cli, arguments.fenetre, racine)
        orthographes(banc, racine)
        arrets(banc, racine, arguments.tours, arguments.enregistrements)
    if echecs:
        print("%d échecs" % len(echecs), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
