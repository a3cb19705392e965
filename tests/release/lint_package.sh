#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# lint_package.sh <folder with the one .deb>
# Debian's package checker on the built package: any error or warning fails. Exit 77: lintian
# is missing.
set -eu
command -v lintian >/dev/null || { echo "lintian is missing (Debian package lintian)"; exit 77; }
set -- "$1"/*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "expected one .deb, found: $*"; exit 1; }
lintian --info --display-level '>=info' --fail-on error,warning "$1"
