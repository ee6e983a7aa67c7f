#!/usr/bin/python3
"""Puts the web build's site folder together and prints its sizes.

The page preloads what the game reads at start-up (the catalogue, the tables, the category names, the
dictionary and the other built-in texts but the phrase table) and the first cut of the fonts, packed
into tandle.data. The page fetches the rest of what the game will want in the background once it
runs, one file after another in the order of LATER (the sound effects, the other cuts of the font,
the phrase table). Everything else of the cooked asset folder (the level pictures, the music) is
copied beside the page under assets/, fetched when the game first loads it.

The files of the first load and of the background get their content's hash in their names
(tandle.0123456789ab.wasm), so a browser keeps them for good; index.html maps the plain names to
them, and the service worker (sw.js) gets the list of the first load's. Compressible files get a .br and a .gz beside
them, which the server sends to browsers that take them.

    pack-site.py SITE ASSETS FONT_FOLDER LATER_FONT_FOLDER ICON_FOLDER FILE_PACKAGER WEB_FOLDER
"""
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

import brotli

PRELOADED = ["catalogue.json", "ConfigData", "Categories", "Resources"]
# Fetched after the start, in this order: files of the asset folder (patterns) and fonts of the later
# font folder. A sound effect played before its file came is fetched by the game itself.
LATER = [("asset", "Audio/SFX_*"), ("font", "NotoSansCJKsc-Tandle-Levels.otf"), ("font", "DejaVuSans-Tandle-More.ttf"),
         ("asset", "Resources/Pinyin/phrases.txt"), ("font", "NotoSansCJKsc-Tandle-More.otf")]
COMPRESSED = [".js", ".wasm", ".data", ".html", ".json", ".txt", ".otf", ".ttf", ".webmanifest"]
HASHED = ["tandle.js", "tandle.worker.js", "tandle-data.js", "tandle.data", "tandle.wasm"]
ICON_SIZES = [256, 512]
HASHED_NAME = re.compile(r"^(.*)\.[0-9a-f]{12}(\.[^.]+)$")


def newer(source, target):
    return not target.exists() or source.stat().st_mtime > target.stat().st_mtime


def copy_if_newer(source, target):
    """Returns whether it copied."""
    if not newer(source, target):
        return False
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(source, target)
    return True


def mirror(source, target):
    """Copies the files of `source` that changed into `target`; returns whether any did."""
    changed = False
    for file in sorted(p for p in source.rglob("*") if p.is_file()):
        changed = copy_if_newer(file, target / file.relative_to(source)) or changed
    return changed


def stage_preloaded(assets, stage):
    """The preloaded part of the asset folder, in its own folder; returns whether it changed."""
    wanted = set()
    for pattern in PRELOADED:
        for path in assets.glob(pattern):
            wanted.update([path] if path.is_file() else (p for p in path.rglob("*") if p.is_file()))
    wanted -= {file for _, file, _ in later_files(assets, None)}
    changed = False
    for file in wanted:
        changed = copy_if_newer(file, stage / file.relative_to(assets)) or changed
    for file in [p for p in stage.rglob("*") if p.is_file()]:
        if assets / file.relative_to(stage) not in wanted:
            file.unlink()
            changed = True
    return changed


def later_files(assets, later_fonts):
    """LATER's files in order: (name in the page's file map, file, where it goes in the game's file system)."""
    files = []
    for kind, pattern in LATER:
        if kind == "asset":
            files += [(p.relative_to(assets).as_posix(), p, f"/assets/{p.relative_to(assets).as_posix()}")
                      for p in sorted(assets.glob(pattern))]
        elif later_fonts:
            files.append((pattern, later_fonts / pattern, f"/fonts/{pattern}"))
    return files


def hashed_copy(site, file):
    """Copies `file` into the site as name.HASH.ext; returns the copy's name."""
    digest = hashlib.sha256(file.read_bytes()).hexdigest()[:12]
    name = f"{file.stem}.{digest}{file.suffix}"
    out = site / name
    if not out.exists():
        shutil.copy2(file, out)
    return name


def remove_stale_hashed(site, current):
    """The hashed copies of earlier builds, and the compressed plain names the page no longer asks for."""
    for name in HASHED:
        for suffix in (".gz", ".br"):
            (site / (name + suffix)).unlink(missing_ok=True)
    for file in site.iterdir():
        base = file.name.removesuffix(".gz").removesuffix(".br")
        if file.is_file() and HASHED_NAME.match(base) and base not in current:
            file.unlink()


def compress(site):
    for file in site.rglob("*"):
        if not file.is_file() or file.suffix not in COMPRESSED:
            continue
        if file.parent == site and file.name in HASHED:
            continue   # the page fetches the hashed copies only
        for suffix, pack in ((".gz", lambda b: gzip.compress(b, compresslevel=9, mtime=0)),
                             (".br", lambda b: brotli.compress(b, quality=11))):
            out = file.with_name(file.name + suffix)
            if newer(file, out):
                out.write_bytes(pack(file.read_bytes()))


def packed_size(file):
    """The bytes the server sends to a browser that takes brotli."""
    for suffix in (".br", ".gz", ""):
        candidate = file.with_name(file.name + suffix)
        if candidate.exists():
            return candidate.stat().st_size
    return 0


def size_line(name, file):
    line = f"  {name:<32} {file.stat().st_size / 1e6:6.2f} MB"
    return line + f", {packed_size(file) / 1e6:5.2f} MB brotli" if file.with_name(file.name + ".br").exists() else line


def write_page(site, web, files, later, icons):
    """index.html with the file map and the list of later files, sw.js with the list to keep, the manifest."""
    listing = json.dumps(files, sort_keys=True)
    version = hashlib.sha256(listing.encode()).hexdigest()[:12]
    page = (web / "index.html").read_text(encoding="utf-8").replace("@TANDLE_FILES@", listing)
    page = page.replace("@TANDLE_LATER@", json.dumps([[name, path, path.startswith("/fonts/")] for name, _, path in later]))
    page = page.replace("@TANDLE_VERSION@", version)
    (site / "index.html").write_text(page, encoding="utf-8")
    # The first load's files; what comes later (the effects, the phrase table, the fonts, pictures) is kept
    # when the page first fetches it.
    keep = ["./", "manifest.webmanifest"] + sorted(files[name] for name in HASHED) + icons
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@TANDLE_VERSION@", version).replace("@TANDLE_KEEP@", json.dumps(keep))
    (site / "sw.js").write_text(worker, encoding="utf-8")
    shutil.copy2(web / "manifest.webmanifest", site / "manifest.webmanifest")


def main():
    site, assets, fonts, later_fonts, icons, packager, web = map(pathlib.Path, sys.argv[1:])
    stage = site.parent / "preload"
    changed = stage_preloaded(assets, stage / "assets")
    changed = mirror(fonts, stage / "fonts") or changed
    data = site / "tandle.data"
    if changed or not data.exists():
        subprocess.run([sys.executable, str(packager), str(data), "--preload", f"{stage / 'assets'}@/assets",
                        f"{stage / 'fonts'}@/fonts", f"--js-output={site / 'tandle-data.js'}"], check=True,
                       stdout=subprocess.DEVNULL)
    mirror(assets, site / "assets")
    files = {name: hashed_copy(site, site / name) for name in HASHED}
    later = later_files(assets, later_fonts)
    for name, file, _ in later:
        files[name] = hashed_copy(site, file)
    remove_stale_hashed(site, set(files.values()))
    icon_names = []
    for size in ICON_SIZES:
        copy_if_newer(icons / f"{size}x{size}" / "apps" / "tandle.png", site / f"icon-{size}.png")
        icon_names.append(f"icon-{size}.png")
    write_page(site, web, files, later, icon_names)
    compress(site)

    print("Web build sizes:")
    print(size_line("wasm", site / files["tandle.wasm"]))
    print(size_line("preloaded data, first fonts", site / files["tandle.data"]))
    for font in sorted((stage / "fonts").iterdir()):
        print(size_line(f"font {font.name}", font))
    for name, _, _ in later:
        print(size_line(f"later: {pathlib.Path(name).name}", site / files[name]))
    first = packed_size(site / "index.html") + sum(packed_size(site / files[name]) for name in HASHED)
    print(f"  {'first load':<32} {first / 1e6:6.2f} MB brotli")
    pictures = list((site / "assets" / "Pictures").glob("*.png"))
    if pictures:
        print(f"  {'level pictures':<32} {len(pictures)} files, {sum(p.stat().st_size for p in pictures) / 1e6:.2f} MB, fetched when shown")


if __name__ == "__main__":
    main()
