#!/usr/bin/env python3
"""The guide for players as plain text, for the LISEZMOI.txt of the Windows packages: the same
source as docs/guide.md, without its pictures and link marks."""
import re
import sys

texte = open(sys.argv[1], encoding="utf-8").read()
texte = re.sub(r"^!\[[^\]]*\]\([^)]*\)\n\n?", "", texte, flags=re.M)  # pictures
texte = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", texte)  # links: their text
texte = re.sub(r"`([^`]*)`", r"\1", texte)
texte = re.sub(r"\*\*([^*]+)\*\*", r"\1", texte)
sys.stdout.write(texte)
