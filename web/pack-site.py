#!/usr/bin/python3
"""Puts the web build's site folder together and prints its sizes.

The page preloads what the game reads at start-up (the catalogue, the tables, the category names, the
dictionary and the other built-in texts, the short sound effects) and the fonts, packed into
tandle.data. Everything else of the cooked asset folder (the level pictures, the music) is copied
beside the page under assets/, fetched when the game first loads it. Compressible files get a .gz
beside them, which the server sends to browsers that take gzip.

    pack-site.py SITE ASSETS FONT_FOLDER FILE_PACKAGER INDEX_HTML
"""
import gzip
import pathlib
import shutil
import subprocess
import sys

PRELOADED = ["catalogue.json", "ConfigData", "Categories", "Resources", "Audio/SFX_*"]
COMPRESSED = [".js", ".wasm", ".data", ".html", ".json", ".txt"]
FIRST_LOAD = ["index.html", "tandle.js", "tandle.worker.js", "tandle-data.js", "tandle.data", "tandle.wasm"]


def newer(source, target):
    return not target.exists() or source.stat().st_mtime > target.stat().st_mtime


def mirror(source, target):
    """Copies the files of `source` that changed into `target`; returns whether any did."""
    changed = False
    for file in sorted(p for p in source.rglob("*") if p.is_file()):
        out = target / file.relative_to(source)
        if newer(file, out):
            out.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(file, out)
            changed = True
    return changed


def stage_preloaded(assets, stage):
    """The preloaded part of the asset folder, in its own folder; returns whether it changed."""
    wanted = set()
    for pattern in PRELOADED:
        for path in assets.glob(pattern):
            wanted.update([path] if path.is_file() else (p for p in path.rglob("*") if p.is_file()))
    changed = False
    for file in wanted:
        out = stage / file.relative_to(assets)
        if newer(file, out):
            out.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(file, out)
            changed = True
    for file in [p for p in stage.rglob("*") if p.is_file()]:
        if assets / file.relative_to(stage) not in wanted:
            file.unlink()
            changed = True
    return changed


def compress(site):
    for file in site.rglob("*"):
        if file.is_file() and file.suffix in COMPRESSED:
            out = file.with_name(file.name + ".gz")
            if newer(file, out):
                out.write_bytes(gzip.compress(file.read_bytes(), compresslevel=9, mtime=0))


def size_line(name, file):
    gz = file.with_name(file.name + ".gz")
    packed = gz.stat().st_size if gz.exists() else file.stat().st_size
    line = f"  {name:<32} {file.stat().st_size / 1e6:6.2f} MB"
    return (line + f", {packed / 1e6:5.2f} MB gzipped" if gz.exists() else line), packed


def main():
    site, assets, fonts, packager, index = map(pathlib.Path, sys.argv[1:])
    stage = site.parent / "preload"
    changed = stage_preloaded(assets, stage / "assets")
    changed = mirror(fonts, stage / "fonts") or changed
    data = site / "tandle.data"
    if changed or not data.exists():
        subprocess.run([sys.executable, str(packager), str(data), "--preload", f"{stage / 'assets'}@/assets",
                        f"{stage / 'fonts'}@/fonts", f"--js-output={site / 'tandle-data.js'}"], check=True,
                       stdout=subprocess.DEVNULL)
    mirror(assets, site / "assets")
    shutil.copy2(index, site / "index.html")
    compress(site)
    print("Web build sizes:")
    lines = [size_line("wasm", site / "tandle.wasm"), size_line("preloaded data, fonts included", data)]
    lines += [size_line(f"font {font.name}", font) for font in sorted((stage / "fonts").iterdir())]
    first = sum(size_line(name, site / name)[1] for name in FIRST_LOAD if (site / name).exists())
    for line, _ in lines:
        print(line)
    print(f"  {'first load':<32} {first / 1e6:6.2f} MB gzipped (goal: under 8 MB)")
    pictures = list((site / "assets" / "Pictures").glob("*.png"))
    if pictures:
        print(f"  {'level pictures':<32} {len(pictures)} files, {sum(p.stat().st_size for p in pictures) / 1e6:.2f} MB, fetched when shown")


if __name__ == "__main__":
    main()
