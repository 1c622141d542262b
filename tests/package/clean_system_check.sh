#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12 system, as a new user
# would meet it, and checks that it works there. The system is a minimal root
# made with debootstrap from the apt sources this machine uses (asked of apt
# at run time); the package is installed alone with apt, with what it depends
# on and recommends. Needs root.
#
#   clean_system_check.sh <package .deb> <qingwu-screenshots> <work directory>
#
# Fails unless: a font that covers Simplified Chinese was installed
# (fc-list :lang=zh-cn); every text of every window can be drawn (the
# screenshots program, run in the clean root, renders each window and
# checks that no text needs the missing-glyph box, and it does find the boxes
# when only the Latin fonts are left); the installed program, started offscreen by an
# ordinary user with a fresh home, keeps its settings under
# ~/.config/qingwu-calculator/; and apt-get remove leaves no file of the
# package behind. The downloaded packages are kept in <work>/cache.
set -euo pipefail

deb=$(realpath "$1")
screenshots=$(realpath "$2")
work=$(realpath -m "$3")
suite=bookworm

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
for tool in debootstrap apt-get chroot timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

root="$work/root"
cache="$work/cache"
mkdir -p "$cache"
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  for mount in "$root/proc" "$root/dev"; do
    if mountpoint -q "$mount"; then umount -l "$mount" || return 1; fi
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
rm -rf "$root"

# "URI suite component" of every Debian package index this machine's apt uses.
mapfile -t indexes < <(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' | sort -u)
[ ${#indexes[@]} -gt 0 ] || fail "apt lists no package sources (run apt-get update)"
mirror=$(printf '%s\n' "${indexes[@]}" | awk -v suite="$suite" '$2 == suite { print $1; exit }')
[ -n "$mirror" ] || fail "none of this machine's apt sources serves $suite"

echo "== a minimal $suite root from $mirror"
debootstrap --variant=minbase --cache-dir="$cache" "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
printf '%s\n' "${indexes[@]}" \
  | awk '{ components[$1 " " $2] = components[$1 " " $2] " " $3 } END { for (s in components) print "deb " s components[s] }' \
  | sort >"$root/etc/apt/sources.list"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== the package, installed alone with apt"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 \
  || { tail -20 "$work/install.log"; fail "apt-get install of the package"; }
in_root dpkg-query -W -f='${Status}\n' qt6-translations-l10n | grep -q 'install ok installed' \
  || fail "the recommended qt6-translations-l10n was not installed"
in_root dpkg-query -L qingwu-calculator >"$work/package-files"

echo "== a font for Simplified Chinese"
fonts=$(in_root fc-list :lang=zh-cn family)
[ -n "$fonts" ] || fail "fc-list :lang=zh-cn finds no font"
echo "$fonts" | sort -u

echo "== the installed program, started by an ordinary user with a fresh home"
in_root useradd --create-home --home-dir /home/user user
as_user() {
  timeout 300 chroot --userspec=user:user "$root" env -i HOME=/home/user PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$@"
}
settings="$root/home/user/.config/qingwu-calculator/配置.ini"
as_user qingwu-calculator >"$work/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 600); do
  [ -f "$settings" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended by itself"; }
  sleep 0.1
done
[ -f "$settings" ] || fail "no settings file at ~/.config/qingwu-calculator/配置.ini within a minute"
sleep 1
kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended by itself"; }
kill "$program_pid"
wait "$program_pid" || true
program_pid=""
[ ! -e "$root/usr/bin/配置.ini" ] || fail "the installed program wrote 配置.ini beside itself"

echo "== every window's texts drawn with the installed fonts"
install -m 755 "$screenshots" "$root/tmp/qingwu-screenshots"
as_user /tmp/qingwu-screenshots /tmp/shots >"$work/screenshots.log" 2>&1 \
  || { cat "$work/screenshots.log"; fail "some text of a window cannot be drawn with the installed fonts"; }
[ -s "$root/tmp/shots/main_window.png" ] || fail "the main window was not rendered"
# The same check on the fonts a system without Chinese has (DejaVu, which
# fontconfig brings) must find the boxes, or it proves nothing.
printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>/tmp/latin-fonts-cache</cachedir></fontconfig>\n' \
  >"$root/tmp/latin-fonts.conf"
if as_user FONTCONFIG_FILE=/tmp/latin-fonts.conf /tmp/qingwu-screenshots /tmp/shots-without-chinese \
  >"$work/screenshots-without-chinese.log" 2>&1; then
  fail "with no Chinese font the glyph check still passed"
fi
grep -q 'no installed font draws every character of "青梧科学计算器"' "$work/screenshots-without-chinese.log" \
  || { cat "$work/screenshots-without-chinese.log"; fail "without a Chinese font the main window's title was not found undrawable"; }

echo "== apt-get remove leaves no file of the package"
in_root apt-get remove -y -qq qingwu-calculator >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt-get remove"; }
left=()
while IFS= read -r path; do
  [ -e "$root$path" ] && [ ! -d "$root$path" ] && left+=("$path")
done <"$work/package-files"
[ -d "$root/usr/share/qingwu-calculator" ] && left+=(/usr/share/qingwu-calculator/)
[ ${#left[@]} -eq 0 ] || fail "left after apt-get remove: ${left[*]}"

echo "clean-system check passed: $(basename "$deb") on $suite"
