#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 with its ttf, image and mixer libraries, FreeType,
# Ogg, Vorbis, fmt, nlohmann-json) from Debian's source packages with emscripten, as static libraries
# into a prefix outside the work tree, optimised for size and cut down to what the game uses (the
# page's first load is mostly the wasm). A prefix that is already complete is reused (it is
# named after this script's contents and the emscripten version, so a change here builds a new one).
# Prints the prefix on its last line.
#
# Emscripten's own ports download from the internet, so none is used: SDL2_image decodes with its
# bundled stb_image, the mixer only mixes (the engine decodes its clips with libvorbisfile).
# Left out: HarfBuzz (the game's texts need no shaping: Han characters and pinyin of precomposed
# letters, its tone marks drawn apart), FreeType's drivers but TrueType and CFF, SDL2_image's formats
# but PNG, SDL's joystick, haptic, sensor, power and OpenGL parts and its YUV and RLE blitters, the C
# library's iconv (its tables of legacy encodings; SDL's own converter does), the mixer's music.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Tail calls are on for the coroutines' sake, sibling-call optimisation off: clang 14 makes tail calls
# that pass a struct by value as a pointer into the caller's frame, which the call has just freed.
# Exceptions and setjmp/longjmp are WebAssembly's own (smaller and faster than emscripten's JavaScript
# ones); the game is built the same way (cmake/Web.cmake), as the two must match.
flags="-pthread -mtail-call -fno-optimize-sibling-calls -fwasm-exceptions -sSUPPORT_LONGJMP=wasm"
# The optimising linker of emscripten needs the acorn of Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
key=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-12)
cache=${TANDLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tandle-web}
prefix="$cache/deps-$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry; it gets one for the suites and mirror of the machine's own
# Debian entries when none is there.
ensure_deb_src() {
  grep -rqs -E '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  python3 - >/tmp/tandle-deb-src.$$ <<'PY'
import glob, os
out = []
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    if os.path.exists(path):
        out += ['deb-src ' + l.split(None, 1)[1].strip() for l in open(path)
                if l.startswith('deb ') and 'debian' in l]
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for block in open(path).read().split('\n\n'):
        fields = dict(l.split(':', 1) for l in block.splitlines() if ':' in l and not l.startswith('#'))
        if 'deb' in fields.get('Types', '').split() and 'debian' in fields.get('URIs', ''):
            stanzas.append('\n'.join(['Types: deb-src'] + [f'{k}:{v}' for k, v in fields.items() if k != 'Types']))
print('\n'.join(out))
print('\n\n'.join(stanzas))
PY
  if grep -q '^deb-src ' /tmp/tandle-deb-src.$$; then
    "${sudo_cmd[@]}" cp /tmp/tandle-deb-src.$$ /etc/apt/sources.list.d/tandle-deb-src.list
  else
    "${sudo_cmd[@]}" cp /tmp/tandle-deb-src.$$ /etc/apt/sources.list.d/tandle-deb-src.sources
  fi
  rm -f /tmp/tandle-deb-src.$$
  "${sudo_cmd[@]}" apt-get update -qq
}

# fetch <source package>: unpacks it (Debian's patches applied) under $cache/src once; prints its folder.
fetch() {
  local dir="$cache/src/$1"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "apt-get source $1 failed" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# build <source package> <cmake options...>: configures, builds and installs it into the prefix, with
# the C flags of $package_flags added.
package_flags=""
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))   # a shared machine's fair share
build() {
  local name=$1; shift
  local src; src=$(fetch "$name")
  local out="$cache/build-$key/$name"
  echo "web-deps: building $name" >&2
  rm -rf "$out" && mkdir -p "$out"
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags $package_flags" -DCMAKE_CXX_FLAGS="$flags $package_flags" -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" \
    >"$out.log" 2>&1 || { tail -30 "$out.log" >&2; exit 1; }
  cmake --build "$out" --parallel "$jobs" >>"$out.log" 2>&1 && cmake --install "$out" >>"$out.log" 2>&1 ||
    { tail -30 "$out.log" >&2; exit 1; }
}

# pc <name> <library> <requires>: a pkg-config file for a library whose static build installs none.
pc() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 (static, for the web build)
Version: 0
Requires: $3
Cflags: -I\${prefix}/include/SDL2
Libs: \${prefix}/lib/$2
EOF
}

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
start=$SECONDS
ensure_deb_src
rm -rf "$prefix"
mkdir -p "$prefix"
build nlohmann-json3 -DJSON_BuildTests=OFF
build fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
# Its type size checks read the compiled program, which emscripten splits into .js and .wasm: the
# sizes of wasm32 are given instead.
sizes=()
for type in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes+=("-DHAVE_${type%:*}_SIZE=TRUE" "-D${type%:*}_SIZE=${type#*:}")
done
build libogg -DINSTALL_DOCS=OFF "${sizes[@]}"
build libvorbis
# FreeType's list of modules (its ftmodule.h) replaced by one of the TrueType (DejaVu Sans) and CFF
# (Noto Sans CJK) drivers with what they need: the others are then never linked.
modules="$cache/build-$key/freetype-modules"
mkdir -p "$modules"
printf 'FT_USE_MODULE( %s )\n' "FT_Driver_ClassRec, tt_driver_class" "FT_Driver_ClassRec, cff_driver_class" \
  "FT_Module_Class, psaux_module_class" "FT_Module_Class, psnames_module_class" \
  "FT_Module_Class, pshinter_module_class" "FT_Module_Class, sfnt_module_class" \
  "FT_Renderer_Class, ft_smooth_renderer_class" >"$modules/tandle-ftmodule.h"
# Its options the same way: its own, less the compressed and Mac fonts, glyph names, variations,
# embedded bitmaps and colour or SVG glyphs, which the game's two fonts do not have.
{
  echo "#include <freetype/config/ftoption.h>"
  for option in FT_CONFIG_OPTION_ENVIRONMENT_PROPERTIES FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB \
    FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
    FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
    echo "#undef $option"
  done
} >"$modules/tandle-ftoption.h"
{
  echo "#define FT_CONFIG_MODULES_H \"$modules/tandle-ftmodule.h\""
  echo "#define FT_CONFIG_OPTIONS_H \"$modules/tandle-ftoption.h\""
} >"$modules/tandle-ftconfig.h"
package_flags="-include $modules/tandle-ftconfig.h"
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
package_flags="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_SYSTEM_ICONV=OFF
package_flags=""
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF
pc SDL2_ttf libSDL2_ttf.a "sdl2 freetype2"
pc SDL2_image libSDL2_image.a "sdl2"
pc SDL2_mixer libSDL2_mixer.a "sdl2"
touch "$prefix/.complete"
echo "web-deps: built in $((SECONDS - start)) s" >&2
echo "$prefix"
