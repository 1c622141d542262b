#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: its files
# and dependencies, its desktop entry, AppStream data and licence, lintian
# (no error, no warning, no hardening tag), and the unpacked program
# started twice with a scratch home, keeping its settings under
# $XDG_CONFIG_HOME.
#
#   package_test.sh <cpack> <build directory> <version>
set -euo pipefail

cpack=$1
build=$2
version=$3
skipped=77

for tool in dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli lintian inotifywait gzip; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it for make test and make package)"
    exit $skipped
  fi
done

# Inside the build tree, not /tmp, which may forbid running programs.
work=$(mktemp -d "$build/package_test.XXXXXX")
program_pid=""
watch_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

echo "== building the package"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/qingwu-calculator_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work/out")"

echo "== its files"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's#^\./#/#' >"$work/files"
for expected in \
  /usr/bin/qingwu-calculator \
  /usr/share/applications/cn.qingwu.Calculator.desktop \
  /usr/share/icons/hicolor/scalable/apps/cn.qingwu.Calculator.svg \
  /usr/share/icons/hicolor/48x48/apps/cn.qingwu.Calculator.png \
  /usr/share/icons/hicolor/128x128/apps/cn.qingwu.Calculator.png \
  /usr/share/icons/hicolor/256x256/apps/cn.qingwu.Calculator.png \
  /usr/share/metainfo/cn.qingwu.Calculator.metainfo.xml \
  /usr/share/qingwu-calculator/帮助/矩阵运算.txt \
  /usr/share/man/man1/qingwu-calculator.1.gz \
  /usr/share/doc/qingwu-calculator/copyright \
  /usr/share/doc/qingwu-calculator/changelog.gz; do
  grep -qxF "$expected" "$work/files" || fail "the package lacks $expected"
done
if grep -E '^/usr/(bin|lib)/.*(test|bench|screenshots)' "$work/files"; then
  fail "the package holds development programs"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6charts6 libgmp10 libc6; do
  [[ $depends == *"$library ("* ]] || fail "Depends has no versioned $library: $depends"
done
# Without a font that covers Chinese every character is a box; without Qt's
# catalogue its own texts (menus, 确定) are English.
[[ $depends == *"fonts-wqy-microhei"* ]] || fail "Depends names no Chinese font: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] \
  || fail "Recommends is not qt6-translations-l10n: $(dpkg-deb -f "$deb" Recommends)"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a Homepage that does not exist: $(dpkg-deb -f "$deb" Homepage)"

echo "== desktop entry, AppStream data, lintian"
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/cn.qingwu.Calculator.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The window class is the program's name (Qt's WM_CLASS); StartupWMClass
# lets a dock match the windows to this entry.
for line in 'Name=Qingwu Scientific Calculator' 'Name[zh_CN]=青梧科学计算器' 'Categories=Utility;Calculator;' \
  'Exec=qingwu-calculator' 'Icon=cn.qingwu.Calculator' 'StartupWMClass=qingwu-calculator'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks: $line"
done
metainfo="$root/usr/share/metainfo/cn.qingwu.Calculator.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the AppStream data states no licence"
! grep -qE 'https?://' "$metainfo" || fail "the AppStream data points at addresses: $(grep -E 'https?://' "$metainfo")"
# The project's LICENSE is the GPL 3 as Debian ships it; the package refers
# to that copy rather than shipping another.
license="$(dirname "$0")/../../LICENSE"
cmp -s "$license" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL 3"
copyright="$root/usr/share/doc/qingwu-calculator/copyright"
grep -qx 'Files: \*' "$copyright" && grep -qx 'License: GPL-3.0+' "$copyright" \
  && grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not license the program under the GPL 3"
# Built with Debian's hardening flags, the build id kept by the stripping.
file -L "$root/usr/bin/qingwu-calculator" | grep -q 'BuildID\[' || fail "the program lost its build id"
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
cat "$work/lintian.log"
! grep -q 'hardening-' "$work/lintian.log" || fail "lintian finds the program built without hardening flags"

echo "== the unpacked program, started twice"
program="$root/usr/bin/qingwu-calculator"
home="$work/home"
config="$home/config"
settings="$config/qingwu-calculator/配置.ini"
mkdir -p "$home"

# Starts the program offscreen in the scratch home and waits until it has
# built its main window and sits idle in its event loop, then ends it.
run_until_idle() {
  env HOME="$home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 600); do
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended by itself"; }
    if [ -f "$settings" ] && [ "$(awk '{ print $3 }' "/proc/$program_pid/stat")" = S ]; then
      sleep 0.2
      kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended by itself"; }
      kill "$program_pid"
      wait "$program_pid" || true
      program_pid=""
      return
    fi
    sleep 0.1
  done
  fail "the main window did not come up within a minute"
}

run_until_idle
gbk_defaults=$(printf '[\xc5\xe4\xd6\xc3]\r\n\xbc\xc6\xcb\xe3\xbe\xab\xb6\xc8=3\r\n\xd0\xa1\xca\xfd\xb1\xa3\xc1\xf4\xce\xbb\xca\xfd=5\r\n' | od -An -tx1)
[ "$(od -An -tx1 <"$settings")" = "$gbk_defaults" ] || fail "the first start did not write the default settings in GBK"
[ "$(stat -c %a "$config/qingwu-calculator")" = 700 ] || fail "the settings directory is not private"
[ ! -e "$root/usr/bin/配置.ini" ] || fail "an installed program wrote 配置.ini beside itself"

# The second start finds the file it made: it reads it and leaves it as it is.
printf '; edited by hand\r\n[\xc5\xe4\xd6\xc3]\r\n\xbc\xc6\xcb\xe3\xbe\xab\xb6\xc8=17\r\n\xd0\xa1\xca\xfd\xb1\xa3\xc1\xf4\xce\xbb\xca\xfd=9\r\n' >"$settings"
edited=$(od -An -tx1 <"$settings")
inotifywait -m -e open -e access -e modify -e move_self --format '%e' "$settings" >"$work/events" 2>"$work/watch.log" &
watch_pid=$!
until grep -q 'Watches established' "$work/watch.log"; do sleep 0.05; done
run_until_idle
sleep 0.2
kill "$watch_pid" && wait "$watch_pid" 2>/dev/null || true
watch_pid=""
grep -qx 'ACCESS' "$work/events" || fail "the second start did not read the settings file (events: $(tr '\n' ' ' <"$work/events"))"
! grep -qE 'MODIFY|MOVE_SELF' "$work/events" || fail "the second start rewrote the settings file"
[ "$(od -An -tx1 <"$settings")" = "$edited" ] || fail "the second start changed the settings file"
[ "$(find "$home" "$root" -name '配置.ini' | wc -l)" = 1 ] || fail "another 配置.ini appeared: $(find "$home" "$root" -name '配置.ini')"

echo "package test passed: $(basename "$deb")"
