#!/usr/bin/env python3
"""Writes the notices of the third-party code inside the Qt modules the Windows program links
(Core, Gui, Widgets and the windows platform), from the qt_attribution.json files of a
qt6-base source tree, with each one's licence text."""
import json
import sys
from pathlib import Path

# Attribution files of code that the static Qt of scripts/windows does not hold: other
# systems, modules it is built without, tools and tests.
ECARTES = ("util/", "tests/", "cmake/", "src/testlib/", "src/network/", "src/dbus/",
           "src/gui/opengl/", "src/gui/vulkan/", "src/plugins/platforms/cocoa/",
           "src/3rdparty/android/", "src/3rdparty/gradle/", "src/3rdparty/wasm/",
           "src/3rdparty/xcb/", "src/3rdparty/forkfd/", "src/3rdparty/libpsl/",
           "src/3rdparty/libjpeg/", "src/3rdparty/VulkanMemoryAllocator/")


def composants(source):
    for fichier in sorted(source.rglob("qt_attribution.json")):
        relatif = fichier.relative_to(source).as_posix()
        if relatif.startswith(ECARTES):
            continue
        donnees = json.loads(fichier.read_text(encoding="utf-8"), strict=False)
        for composant in donnees if isinstance(donnees, list) else [donnees]:
            yield fichier.parent, composant


def main():
    source = Path(sys.argv[1])
    print("Composants tiers inclus dans Qt (qt6-base), avec leurs licences")
    print("=" * 64)
    for dossier, c in composants(source):
        print()
        print(c.get("Name", c.get("Id", "?")) + (" " + c["Version"] if c.get("Version") else ""))
        print("-" * 64)
        for cle in ("Homepage", "Copyright", "License"):
            if c.get(cle):
                print(f"{cle}: {c[cle]}")
        for nom in str(c.get("LicenseFile", "")).split(","):
            texte = dossier / nom.strip() if nom.strip() else None
            if texte and texte.is_file():
                print()
                print(texte.read_text(encoding="utf-8", errors="replace").rstrip())


if __name__ == "__main__":
    main()
