#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The stator's radial modes by finite elements, against the generator's.

Builds the stator's cross-section (yoke, six poles, the coils as masses riding on the poles) from
the figures `tessary-demogen --stator-modes` prints, meshes it with gmsh (second-order triangles,
plane stress, the stack length as thickness), solves its free modes with CalculiX, names each
mode's circumferential order from the Fourier series of the yoke's outer radial displacement, and
prints the modes of order 2, 4 and 0 against the generator's, per yoke thickness.

    sim/validation/stator_modes.py [--demogen PATH] [--mesh SIZE] [--factors LIST]
                                   [--convergence] [--write-table FILE]

--write-table writes the C++ table of modal frequencies, masses and surface ratios over yoke
thickness factors that sim/stator_mode_table.h holds (the generator interpolates in it).

Installs gmsh, python3-gmsh and calculix-ccx from Debian when they are missing. Takes a few
minutes; nothing in ./test needs it.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

DEBIAN_PACKAGES = ["gmsh", "python3-gmsh", "calculix-ccx"]

# The coils' cross-section: two sides per pole, each a rectangle against the pole's flank, clear of
# the yoke's bore. They carry the coils' mass and are soft, so that they ride on the poles without
# stiffening them or the yoke.
COIL_SIDE_WIDTH = 0.008          # m, beside the pole
COIL_INNER_RADIUS = 0.0325       # m, where the coil side starts (clear of the pole shoe)
COIL_BORE_CLEARANCE = 0.0008     # m, left free between the coil corner and the yoke's bore
COIL_MODULUS = 200e9            # Pa: bonded to the pole flank, it moves with the pole
POISSON_RATIO = 0.3              # electrical steel in the plane of the laminations
ORDERS = (2, 4, 0)
HIGHEST_ORDER = 12
VERBOSE = bool(os.environ.get("STATOR_MODES_VERBOSE"))


def ensure_tools():
    missing = [p for p in DEBIAN_PACKAGES
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout != "install ok installed"]
    if not missing:
        return
    print("Installing Debian packages: " + " ".join(missing), file=sys.stderr)
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(prefix + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(prefix + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, env=env)


def generator_figures(demogen):
    """The geometry and the generator's modes: {name: value} and {(factor, order): (Hz, kg, ratio)}."""
    text = subprocess.run([demogen, "--stator-modes"], capture_output=True, text=True, check=True).stdout
    geometry, modes = {}, {}
    for line in text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "mode":
            factor, order = float(words[1]), int(words[2])
            modes[(factor, order)] = tuple(float(w) for w in words[3:6])
        else:
            geometry[words[0]] = float(words[1])
    return geometry, modes


def build_mesh(geometry, factor, mesh_size, path):
    import gmsh
    gmsh.initialize()
    gmsh.option.setNumber("General.Terminal", 0)
    gmsh.model.add("stator")
    occ = gmsh.model.occ
    bore = geometry["bore_radius"]
    outer = bore + factor * geometry["yoke_thickness"]
    tip = geometry["pole_tip_radius"]
    width = geometry["pole_width"]
    ring, _ = occ.cut([(2, occ.addDisk(0, 0, 0, outer, outer))], [(2, occ.addDisk(0, 0, 0, bore, bore))])
    bars = []
    for k in range(6):
        bar = occ.addRectangle(0, -width / 2, 0, bore + 0.25 * geometry["yoke_thickness"], width)
        occ.rotate([(2, bar)], 0, 0, 0, 0, 0, 1, k * math.pi / 3)
        bars.append((2, bar))
    poles, _ = occ.cut(bars, [(2, occ.addDisk(0, 0, 0, tip, tip))])
    steel, _ = occ.fuse(ring, poles)
    # The coil side's outer corner keeps its clearance from the bore.
    half = width / 2 + COIL_SIDE_WIDTH
    coil_outer = math.sqrt((bore - COIL_BORE_CLEARANCE) ** 2 - half ** 2)
    coils = []
    for k in range(6):
        for side in (width / 2, -half):
            rect = occ.addRectangle(COIL_INNER_RADIUS, side, 0, coil_outer - COIL_INNER_RADIUS, COIL_SIDE_WIDTH)
            occ.rotate([(2, rect)], 0, 0, 0, 0, 0, 1, k * math.pi / 3)
            coils.append((2, rect))
    _, pieces = occ.fragment(steel, coils)
    occ.synchronize()
    gmsh.model.addPhysicalGroup(2, [t for _, t in pieces[0]], 1)
    gmsh.model.setPhysicalName(2, 1, "STEEL")
    gmsh.model.addPhysicalGroup(2, [t for piece in pieces[1:] for _, t in piece], 2)
    gmsh.model.setPhysicalName(2, 2, "COIL")
    gmsh.option.setNumber("Mesh.MeshSizeMax", mesh_size)
    gmsh.option.setNumber("Mesh.ElementOrder", 2)
    gmsh.model.mesh.generate(2)
    gmsh.write(path)
    gmsh.finalize()
    coil_area = (coil_outer - COIL_INNER_RADIUS) * COIL_SIDE_WIDTH * 12
    return outer, coil_area


def solve(geometry, factor, mesh_size, folder):
    outer, coil_area = build_mesh(geometry, factor, mesh_size, os.path.join(folder, "mesh.inp"))
    length = geometry["stack_length"]
    coil_density = geometry["coil_mass"] / (coil_area * length)
    deck = f"""*INCLUDE, INPUT=mesh.inp
*MATERIAL, NAME=STEEL
*ELASTIC
{geometry['youngs_modulus']:.6e}, {POISSON_RATIO}
*DENSITY
{geometry['steel_density']:.6e}
*MATERIAL, NAME=COIL
*ELASTIC
{COIL_MODULUS:.6e}, {POISSON_RATIO}
*DENSITY
{coil_density:.6e}
*SOLID SECTION, ELSET=STEEL, MATERIAL=STEEL
{length}
*SOLID SECTION, ELSET=COIL, MATERIAL=COIL
{length}
*STEP
*FREQUENCY
30, 100., 16000.
*NODE FILE
U
*END STEP
"""
    with open(os.path.join(folder, "stator.inp"), "w") as f:
        f.write(deck)
    env = dict(os.environ, OMP_NUM_THREADS="1")
    subprocess.run(["ccx", "stator"], cwd=folder, check=True, capture_output=True, env=env)
    nodes, modes = read_frd(os.path.join(folder, "stator.frd"))
    return outer, nodes, modes


def read_frd(path):
    """Node coordinates {id: (x, y)} and the modes [(Hz, {id: (ux, uy)})] of a CalculiX result."""
    nodes, modes = {}, []
    block = None
    with open(path) as f:
        for line in f:
            if line.startswith("    2C"):
                block = "nodes"
            elif line.startswith("  100CL"):
                modes.append((float(line[12:24]), {}))
                block = None
            elif line.startswith(" -4  DISP"):
                block = "disp"
            elif line.startswith(" -4"):
                block = None
            elif line.startswith(" -3"):
                block = None
            elif line.startswith(" -1") and block:
                node = int(line[3:13])
                values = (float(line[13:25]), float(line[25:37]))
                if block == "nodes":
                    nodes[node] = values
                else:
                    modes[-1][1][node] = values
    return nodes, modes


def radial(node_xy, u):
    x, y = node_xy
    r = math.hypot(x, y)
    return (u[0] * x + u[1] * y) / r


def outer_series(nodes, outer, displacement):
    """Fourier coefficients (c_n, s_n) of the outer surface's radial displacement, n = 0..HIGHEST_ORDER."""
    ring = sorted((math.atan2(y, x), n) for n, (x, y) in nodes.items() if abs(math.hypot(x, y) - outer) < 1e-7)
    series = []
    for order in range(HIGHEST_ORDER + 1):
        c = s = 0.0
        for i, (angle, node) in enumerate(ring):
            nxt_angle, nxt = ring[(i + 1) % len(ring)]
            span = (nxt_angle - angle) % (2 * math.pi)
            for a, nd in ((angle, node), (angle + span, nxt)):
                w = radial(nodes[nd], displacement[nd]) * span / 2
                c += w * math.cos(order * a)
                s += w * math.sin(order * a)
        scale = 1 / (2 * math.pi) if order == 0 else 1 / math.pi
        series.append((c * scale, s * scale))
    return series


def pole_face_radial(nodes, tip, width, displacement):
    """Mean radial displacement of phase a's pole face (the pole on the x axis)."""
    face = [n for n, (x, y) in nodes.items() if abs(math.hypot(x, y) - tip) < 1e-7 and x > 0 and abs(y) <= width / 2]
    return sum(radial(nodes[n], displacement[n]) for n in face) / len(face)


def modal_table(geometry, factor, mesh_size):
    """{order: (Hz, lumped kg, surface ratio, share)}: per order in ORDERS, the mode the poles drive hardest."""
    with tempfile.TemporaryDirectory(prefix="stator-fe-") as folder:
        outer, nodes, modes = solve(geometry, factor, mesh_size, folder)
    found = {}
    i = 0
    while i < len(modes):
        # A mode pair: two modes within 0.1 % of each other.
        group = [modes[i]]
        while i + len(group) < len(modes) and modes[i + len(group)][0] < modes[i][0] * 1.001:
            group.append(modes[i + len(group)])
        i += len(group)
        series = [outer_series(nodes, outer, u) for _, u in group]
        power = [sum(c * c + s * s for c, s in (member[n] for member in series)) * (2 if n == 0 else 1)
                 for n in range(HIGHEST_ORDER + 1)]
        order = max(range(HIGHEST_ORDER + 1), key=lambda n: power[n])
        # The member of the pair aligned with phase a's pole: its pole face moves by
        # sqrt(sum a_i^2), its outer surface by sum a_i c_i / that, in the order's cosine term.
        tips = [pole_face_radial(nodes, geometry["pole_tip_radius"], geometry["pole_width"], u) for _, u in group]
        tip_square = sum(a * a for a in tips)
        cosine = sum(a * member[order][0] for a, member in zip(tips, series))
        # CalculiX scales each mode to unit modal mass: per unit force on both poles of a phase
        # (generalised force 2 a F), x = a q gives m = 1 / (2 a^2).
        mode = (group[0][0], 1.0 / (2.0 * tip_square), cosine / tip_square, power[order] / sum(power))
        if VERBOSE:
            print(f"  {mode[0]:8.1f} Hz x{len(group)} order {order:2d} ({100 * mode[3]:3.0f} %) kg {mode[1]:9.3f} ratio {mode[2]:6.3f}",
                  file=sys.stderr)
        # Of the modes of an order, the one the pole forces drive hardest (the smallest lumped mass).
        if order in ORDERS and (order not in found or mode[1] < found[order][1]):
            found[order] = mode
    return found


def parse_factors(text):
    return [float(x) for x in text.split(",")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--demogen", default="build/release/bin/tessary-demogen")
    parser.add_argument("--mesh", type=float, default=0.002, help="largest element, m (default 2 mm)")
    parser.add_argument("--factors", type=parse_factors, default=[1.0, 2.0],
                        help="yoke thickness factors (default 1,2: the standard and the double yoke)")
    parser.add_argument("--convergence", action="store_true",
                        help="also solve the standard yoke with elements half as large")
    parser.add_argument("--write-table", metavar="FILE",
                        help="write the generator's modal table over yoke factors 0.5 to 3")
    args = parser.parse_args()
    ensure_tools()
    geometry, generated = generator_figures(args.demogen)

    if args.write_table:
        factors = [0.5 + 0.125 * k for k in range(21)]
        rows = []
        for f in factors:
            rows.append((f, modal_table(geometry, f, args.mesh)))
            print(f"yoke factor {f:g}: " + ", ".join(f"{o}: {rows[-1][1][o][0]:.0f} Hz" for o in ORDERS),
                  file=sys.stderr)
        write_table(args.write_table, geometry, args.mesh, rows)
        print(f"wrote {args.write_table}: {len(rows)} yoke factors")
        return

    print("| yoke | order | FE Hz | generator Hz | difference | FE kg | generator kg | surface ratio FE / gen |")
    print("|---|---|---|---|---|---|---|---|")
    for factor in args.factors:
        fe = modal_table(geometry, factor, args.mesh)
        for order in ORDERS:
            if order not in fe:
                print(f"| {factor:g} | {order} | not found | | | | | |")
                continue
            hz, mass, ratio, _ = fe[order]
            gen = generated.get((factor, order))
            if gen is None:
                print(f"| {factor:g} | {order} | {hz:.0f} | - | | {mass:.3f} | - | {ratio:.3f} / - |")
                continue
            print(f"| {factor:g} | {order} | {hz:.0f} | {gen[0]:.0f} | {100 * (gen[0] / hz - 1):+.1f} % "
                  f"| {mass:.3f} | {gen[1]:.3f} | {ratio:.3f} / {gen[2]:.3f} |")
    if args.convergence:
        coarse = modal_table(geometry, 1.0, args.mesh)
        fine = modal_table(geometry, 1.0, args.mesh / 2)
        print()
        print(f"mesh convergence, standard yoke, {1e3 * args.mesh:g} mm against {0.5e3 * args.mesh:g} mm elements:")
        for order in ORDERS:
            print(f"  order {order}: {coarse[order][0]:.1f} Hz, {fine[order][0]:.1f} Hz "
                  f"({100 * (coarse[order][0] / fine[order][0] - 1):+.2f} %)")


def write_table(path, geometry, mesh_size, rows):
    lines = [
        "// SPDX-FileCopyrightText: 2026 The Tessary developers",
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Written by sim/validation/stator_modes.py --write-table: do not edit by hand; run the script",
        "// again when the stator's geometry or material changes (a test compares the figures below).",
        "//",
        "// The stator's radial modes of order 2, 4 and 0 by finite elements (plane stress, second-order",
        f"// triangles of at most {1e3 * mesh_size:g} mm, coils as masses riding on the poles), per yoke",
        "// thickness factor: natural frequency (Hz), lumped mass per unit force on a pole of phase a (kg)",
        "// and the outer surface's amplitude of the order over the pole face's radial displacement.",
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace tessary::sim {",
        "",
        "struct StatorModeTableGeometry {",
    ]
    for key in ("bore_radius", "yoke_thickness", "pole_tip_radius", "pole_width", "stack_length",
                "youngs_modulus", "steel_density", "coil_mass"):
        name = "".join(w.capitalize() if i else w for i, w in enumerate(key.split("_")))
        lines.append(f"    static constexpr double {name} = {geometry[key]!r};")
    lines += [
        "};",
        "",
        "struct TabulatedMode {",
        "    double frequency;     // Hz",
        "    double mass;          // kg",
        "    double surfaceRatio;  // outer surface over pole face",
        "};",
        "",
        "struct StatorModeTableRow {",
        "    double yokeFactor;",
        "    std::array<TabulatedMode, 3> modes;  // orders 2, 4, 0",
        "};",
        "",
        f"inline constexpr std::array<StatorModeTableRow, {len(rows)}> kStatorModeTable{{{{",
    ]
    for factor, modes in rows:
        cells = ", ".join(f"{{{modes[o][0]:.1f}, {modes[o][1]:.5f}, {modes[o][2]:.4f}}}" for o in ORDERS)
        lines.append(f"    {{{factor!r}, {{{{{cells}}}}}}},")
    lines += ["}};", "", "}  // namespace tessary::sim", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
