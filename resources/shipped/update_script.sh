#!/bin/sh
# Installs an update package over the application's folder and keeps the user's
# documents. Arguments: the package (a verified .tar.gz), the application's folder (the
# one holding bin/, lib/ and Resources/), the user's home folder.
# Exit status: 0 installed, 2 bad arguments, 3 the package holds no application.
set -eu

package=${1:-}
bundle=${2:-}
[ -f "$package" ] && [ -d "$bundle" ] || exit 2

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrix-update.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

tar -xzf "$package" -C "$work" --no-same-owner --no-same-permissions

# The package holds bin/ombrix at its top, or inside one folder.
new=$work
if [ ! -f "$new/bin/ombrix" ]; then
    for dir in "$work"/*/; do
        if [ -f "$dir/bin/ombrix" ]; then
            new=${dir%/}
            break
        fi
    done
fi
[ -f "$new/bin/ombrix" ] || exit 3

# What the application writes into its Resources folder belongs to the user: the
# download lists, the settings, the remembered and recent formats, the favourites.
for document in downloadtasklist.xml downlaodedlist.xml VideoCaptureSetting.xml \
    Preferences.xml format.xml format/default.xml format/recent.xml; do
    if [ -e "$bundle/Resources/$document" ]; then
        rm -f "$new/Resources/$document"
    fi
done

# A file in use (the running program, its libraries) is replaced, not written into.
cp -R --remove-destination "$new/." "$bundle/"
chmod 755 "$bundle/bin/ombrix"
