#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# prepare-demos.sh <build dir> <demo folder>
# Makes the folder Tessary reads its demo files from. When the demo data generator is built,
# the folder is (re)generated whenever it is missing or older than the generator.
set -euo pipefail
build=$1 demos=$2
generator="$build/bin/tessary-demogen"
mkdir -p "$demos"
if [[ -x "$generator" ]]; then
  stamp="$demos/.generated"
  if [[ ! -f "$stamp" || "$generator" -nt "$stamp" ]]; then
    "$generator" --output "$demos"
    touch "$stamp"
  fi
fi
