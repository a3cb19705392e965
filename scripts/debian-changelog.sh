#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# debian-changelog.sh <CHANGELOG.md> <package> <maintainer>
# Writes the Debian changelog of a native package to stdout, one entry per release of the
# project's changelog: each "## VERSION (YYYY-MM-DD)" heading and the "- " lines under it.
set -eu
changelog=$1 package=$2 maintainer=$3
[ -n "$maintainer" ] || { echo "debian-changelog.sh: no maintainer given" >&2; exit 1; }
awk -v package="$package" -v maintainer="$maintainer" '
function close_entry() {
    if (version == "")
        return
    cmd = "LC_ALL=C date -u -R -d \"" date " 12:00:00\""
    cmd | getline stamp
    close(cmd)
    if (stamp == "") {
        print "debian-changelog.sh: not a date: " date > "/dev/stderr"
        exit 1
    }
    print ""
    printf " -- %s  %s\n", maintainer, stamp
    version = ""
    first = 0
}
# Wraps one change to 78 columns under its "  * ".
function print_change(text,    words, n, i, line) {
    n = split(text, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
            print line
            line = "   "
        }
        line = line " " words[i]
    }
    print line
}
/^## / {
    close_entry()
    if (match($0, /^## [0-9][0-9A-Za-z.+~]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/) == 0) {
        print "debian-changelog.sh: release heading not of the form ## VERSION (YYYY-MM-DD): " $0 > "/dev/stderr"
        exit 1
    }
    version = $2
    date = substr($3, 2, 10)
    if (entries++)
        print ""
    printf "%s (%s) unstable; urgency=medium\n\n", package, version
    next
}
/^- / {
    if (version != "")
        print_change(substr($0, 3))
    next
}
END {
    close_entry()
    if (entries == 0) {
        print "debian-changelog.sh: no release in the changelog" > "/dev/stderr"
        exit 1
    }
}
' "$changelog"
