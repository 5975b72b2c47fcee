#!/usr/bin/env bash
# Fetches Debian's JUCE 8.0.6 source package (with Debian's patches applied) into a cache
# folder outside git. Uses a private apt configuration: the machine's own sources list is
# only read (for its mirror address), never changed.
set -euo pipefail

JUCE_VERSION="8.0.6+ds-2"
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${TRUEFORM_JUCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trueform-eq/juce}"
dest="$cache/juce-8.0.6+ds"

if [ -f "$dest/CMakeLists.txt" ] && [ -f "$cache/.unpacked-$JUCE_VERSION" ]; then
    echo "$dest"
    exit 0
fi

# The mirror address comes from the machine's apt sources (deb822 or one-line form).
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    mirror=$(awk '/^URIs:/ { for (i = 2; i <= NF; ++i) if ($i !~ /security/) { print $i; exit } }' "$f")
    [ -n "$mirror" ] && break
done
if [ -z "$mirror" ]; then
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$f")
        [ -n "$mirror" ] && break
    done
fi
[ -n "$mirror" ] || { echo "fetch-juce: no Debian mirror found in the apt sources" >&2; exit 1; }

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || { echo "fetch-juce: $keyring missing (install debian-archive-keyring)" >&2; exit 1; }

apt_root="$cache/apt"
mkdir -p "$apt_root/lists/partial" "$apt_root/archives/partial" "$apt_root/sources.list.d" "$cache/src"
cat > "$apt_root/sources.list" <<SRC
deb-src [signed-by=$keyring] $mirror trixie main
SRC
cat > "$apt_root/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_root/sources.list";
Dir::Etc::sourceparts "$apt_root/sources.list.d";
Dir::State::Lists "$apt_root/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_root/cache";
Dir::Cache::archives "$apt_root/archives";
APT::Get::Only-Source "true";
CONF
export APT_CONFIG="$apt_root/apt.conf"
apt-get -q update >&2
cd "$cache/src"
apt-get -q source --download-only "juce=$JUCE_VERSION" >&2
rm -rf "$dest"
dpkg-source -x juce_"$JUCE_VERSION".dsc "$dest" >&2
touch "$cache/.unpacked-$JUCE_VERSION"
echo "$dest"
