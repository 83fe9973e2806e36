#!/usr/bin/env python3
"""Writes the arena templates (assets/templates/sections, templates/stress) from compact layouts."""
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WALL_H = 2.0
FLOOR_M = "materials/Floor.json"
WALL_M = "materials/Wall.json"


def num(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def vec(x, y, z):
    return {"x": num(x), "y": num(y), "z": num(z)}


def box(name, x, z, sx, sz, h=WALL_H, yaw=0.0, y0=0.0, mat=WALL_M):
    """A solid box standing on y0 with a collider and a renderer."""
    o = {"name": name, "position": vec(x, y0 + h / 2, z)}
    if yaw:
        r = math.radians(yaw) / 2
        o["rotation"] = {"x": 0, "y": num(math.sin(r)), "z": 0, "w": num(math.cos(r))}
    size = vec(sx, h, sz)
    o["components"] = [
        {"type": "BoxCollider", "fields": {"size": size}},
        {"type": "ShapeRenderer", "fields": {"sharedMaterials": [mat], "shape": {"kind": 0, "size": size}}},
    ]
    return o


def floor(name, x, z, sx, sz):
    return box(name, x, z, sx, sz, h=1.0, y0=-1.0, mat=FLOOR_M)


def rect_shell(w, l):
    """Floor under the whole arena and four outer walls around a w x l playing area."""
    t = 1.0
    return [
        floor("Floor", 0, 0, w + 2 * t, l + 2 * t),
        box("WallNorth", 0, l / 2 + t / 2, w + 2 * t, t),
        box("WallSouth", 0, -l / 2 - t / 2, w + 2 * t, t),
        box("WallEast", w / 2 + t / 2, 0, t, l),
        box("WallWest", -w / 2 - t / 2, 0, t, l),
    ]


def spawn(team, slot, x, z):
    return {"name": f"Spawn{team}_{slot}", "position": vec(x, 0, z),
            "components": [{"type": "SpawnPosition", "fields": {"teamIdx": team}}]}


def row(team, xs, z):
    return [spawn(team, i, x, z) for i, x in enumerate(xs)]


def section(name, diff, teams, size, children, spawns, desc):
    return {"name": name, "desc": desc,
            "template": {"name": name,
                         "components": [{"type": "Section", "fields": {"difficulty": diff, "maxTeamCount": teams,
                                                                       "maxTeamSize": size}}],
                         "children": children + [{"name": "Spawns", "children": spawns}]}}


def obstacles(items):
    return [box(f"Obstacle{i}", *it[:4], **(it[4] if len(it) > 4 else {})) for i, it in enumerate(items)]


def mirror(items):
    """Each obstacle and its copy turned half a turn about the centre (the two halves of the arena)."""
    out = []
    for it in items:
        out.append(it)
        x, z, sx, sz = it[:4]
        extra = dict(it[4]) if len(it) > 4 else {}
        if x == 0 and z == 0:
            continue
        out.append((-x, -z, sx, sz, extra))
    return out


arenas = []

# Open ground: two low crates by the side walls, nothing else to hide behind.
arenas.append(section("Meadow", 1, 2, 3, rect_shell(18, 26) + obstacles([
    (-6, 0, 1.5, 1.5, {"h": 1.0}), (6, 0, 1.5, 1.5, {"h": 1.0})]),
    row(0, [-3, 0, 3], -10.5) + row(1, [-3, 0, 3], 10.5), "open ground"))

# Pillars: a 3 x 3 grid of square pillars.
arenas.append(section("Pillars", 1, 2, 3, rect_shell(20, 28) + obstacles([
    (x, z, 1.5, 1.5) for z in (-6, 0, 6) for x in (-5.5, 0, 5.5)]),
    row(0, [-3, 0, 3], -11.5) + row(1, [-3, 0, 3], 11.5), "pillars"))

# Corridors: two long walls split the middle into three lanes joined at half way.
arenas.append(section("Corridors", 2, 2, 3, rect_shell(20, 30) + obstacles(mirror([
    (-3.5, -4.75, 1, 7), (3.5, -4.75, 1, 7)]) + [(-7, 0, 1.5, 1.5, {"h": 1.0}), (7, 0, 1.5, 1.5, {"h": 1.0})]),
    row(0, [-6.5, 0, 6.5], -12.5) + row(1, [-6.5, 0, 6.5], 12.5), "corridors"))

# Cover islands: short walls and crates scattered over the whole floor.
arenas.append(section("Islands", 2, 2, 3, rect_shell(20, 28) + obstacles(mirror([
    (-5, -6, 4, 1), (-6.5, -4.5, 1, 2), (4.5, -5, 1, 3.5), (1, -8, 2, 1, {"h": 1.2}),
    (-1.5, -1.5, 1.5, 1.5, {"h": 1.2}), (7, -1, 1, 3)])),
    row(0, [-3.5, 0, 3.5], -11.5) + row(1, [-3.5, 0, 3.5], 11.5), "cover islands"))

# Cross: a plus-shaped wall in the middle and a crate in each quarter.
arenas.append(section("Cross", 3, 2, 3, rect_shell(20, 30) + obstacles([
    (0, 0, 9, 1), (0, 0, 1, 9)] + mirror([(-6, -5.5, 1.5, 1.5), (6, -5.5, 1.5, 1.5)])),
    row(0, [-4, 0, 4], -12.5) + row(1, [-4, 0, 4], 12.5), "a cross"))


def cross_shell(w, l, arm):
    """A cross-shaped floor (two arms, arm wide) and the twelve walls around it."""
    t, a, hw, hl = 1.0, arm / 2, w / 2, l / 2
    walls = [
        box("WallNorth", 0, hl + t / 2, arm + 2 * t, t), box("WallSouth", 0, -hl - t / 2, arm + 2 * t, t),
        box("WallEast", hw + t / 2, 0, t, arm), box("WallWest", -hw - t / 2, 0, t, arm)]
    lz, lx = hl - a, hw - a  # arm lengths beyond the middle square
    for sx in (-1, 1):
        walls.append(box(f"WallArmZ{'E' if sx > 0 else 'W'}N", sx * (a + t / 2), a + lz / 2, t, lz))
        walls.append(box(f"WallArmZ{'E' if sx > 0 else 'W'}S", sx * (a + t / 2), -a - lz / 2, t, lz))
    for sz in (-1, 1):
        walls.append(box(f"WallArmX{'N' if sz > 0 else 'S'}E", a + t + lx / 2, sz * (a + t / 2), lx - t + t, t))
        walls.append(box(f"WallArmX{'N' if sz > 0 else 'S'}W", -a - t - lx / 2, sz * (a + t / 2), lx - t + t, t))
    floors = [floor("FloorLong", 0, 0, arm + 2 * t, l + 2 * t), floor("FloorWide", 0, 0, w + 2 * t, arm + 2 * t)]
    return floors + walls


# Crossroads: the arena itself is a cross; four teams of one, one at the end of each arm.
arenas.append(section("Crossroads", 3, 4, 1, cross_shell(22, 30, 8) + obstacles([
    (0, 0, 2, 2), (-1.5, -8, 1.5, 1, {"h": 1.2}), (1.5, 8, 1.5, 1, {"h": 1.2}),
    (-6, 1.5, 1, 1.5, {"h": 1.2}), (6, -1.5, 1, 1.5, {"h": 1.2})]),
    [spawn(0, 0, 0, -13), spawn(1, 0, 0, 13), spawn(2, 0, -9.5, 0), spawn(3, 0, 9.5, 0)], "a cross"))

# Delta: three teams of two, the player's at the south end, the others in the north corners
# behind slanted walls.
arenas.append(section("Delta", 2, 3, 2, rect_shell(22, 30) + obstacles([
    (-5, 6, 6, 1, {"yaw": 40}), (5, 6, 6, 1, {"yaw": -40}), (0, 10, 1, 5),
    (-4, -4, 1.5, 1.5), (4, -4, 1.5, 1.5), (0, 1, 2, 2), (-8, -9, 1, 3), (8, -9, 1, 3)]),
    row(0, [-2, 2], -12.5) + [spawn(1, 0, -8.5, 12), spawn(1, 1, -6, 13)] + [spawn(2, 0, 8.5, 12),
                                                                             spawn(2, 1, 6, 13)], "a delta"))

# Maze: staggered walls across the arena force a zig-zag between the ends.
arenas.append(section("Maze", 4, 2, 3, rect_shell(20, 32) + obstacles(mirror([
    (-3, -7, 14, 1), (7.5, -1.5, 5, 1), (-6.5, -3, 1, 4), (1.5, -3.5, 1.5, 1.5)]) + [(0, 0, 1, 4)]),
    row(0, [-4, 0, 4], -13.5) + row(1, [-4, 0, 4], 13.5), "a maze"))

# Bastions: five against five, each team behind its own rampart with side gates.
arenas.append(section("Bastions", 4, 2, 5, rect_shell(24, 34) + obstacles(mirror([
    (0, -10.5, 10, 1), (-8.5, -12, 1, 3), (8.5, -12, 1, 3), (-7, -4, 2, 2), (7, -4, 2, 2),
    (-2.5, -3, 1, 3), (2.5, -3, 1, 3)]) + [(0, 0, 2, 2)]),
    row(0, [-5, -2.5, 0, 2.5, 5], -14.5) + row(1, [-5, -2.5, 0, 2.5, 5], 14.5), "ramparts"))

# Gauntlet: five against five along a long arena full of short staggered walls.
arenas.append(section("Gauntlet", 5, 2, 5, rect_shell(24, 36) + obstacles(mirror([
    (-8, -11, 4, 1), (8, -11, 4, 1), (0, -9, 5, 1), (-4.5, -6, 1, 3), (4.5, -6, 1, 3),
    (-9, -3, 4, 1), (9, -3, 4, 1), (-2, -2, 1.5, 1.5), (2, -3.5, 1.5, 1.5, {"h": 1.2})]) + [(0, 0, 4, 1)]),
    row(0, [-6, -3, 0, 3, 6], -15.5) + row(1, [-6, -3, 0, 3, 6], 15.5), "corridors and islands"))

# Quarters: four teams of one, each in a quarter closed by a plus of walls with doors.
arenas.append(section("Quarters", 5, 4, 1, rect_shell(22, 32) + obstacles([
    (-7.5, 0, 7, 1), (7.5, 0, 7, 1), (0, -10, 1, 12), (0, 10, 1, 12), (0, 0, 2, 2),
    (-5, -8, 1.5, 1.5), (5, 8, 1.5, 1.5), (-5, 8, 1.5, 1.5), (5, -8, 1.5, 1.5)]),
    [spawn(0, 0, -8, -13.5), spawn(1, 0, 8, 13.5), spawn(2, 0, -8, 13.5), spawn(3, 0, 8, -13.5)], "quarters"))


def stress():
    w, l = 64, 84
    items = [(x, z, 2, 2) for x in (-16, -5.5, 5.5, 16) for z in (-16, -5.5, 5.5, 16)]
    items += [(-26, 0, 1, 8), (26, 0, 1, 8), (0, -24, 10, 1), (0, 24, 10, 1)]
    spawns = []
    # Eight blocks of 6 x 5, three along each end and one in the middle of each side.
    blocks = [(-20, -36), (0, -36), (20, -36), (-20, 36), (0, 36), (20, 36), (-27, -12), (27, 12)]
    for team, (cx, cz) in enumerate(blocks):
        slot = 0
        for r in range(5):
            for c in range(6):
                if team >= 6:  # side blocks stand along the walls: 5 across, 6 deep
                    x, z = cx + (r - 2) * 1.6 * (1 if cx < 0 else -1), cz + (c - 2.5) * 1.6
                else:
                    x, z = cx + (c - 2.5) * 1.6, cz + (r - 2) * 1.6 * (1 if cz < 0 else -1)
                spawns.append(spawn(team, slot, x, z))
                slot += 1
    return section("Stress", 5, 8, 30, rect_shell(w, l) + obstacles(items), spawns, "stress")


def dump(sec):
    """One object per line: the files stay short enough to read and to diff."""
    t = sec["template"]
    lines = ["{", '  "template": {', f'    "name": {json.dumps(t["name"])},',
             f'    "components": {json.dumps(t["components"])},', '    "children": [']
    kids = t["children"]
    for i, k in enumerate(kids):
        comma = "," if i + 1 < len(kids) else ""
        if "children" in k:
            lines.append(f'      {{"name": {json.dumps(k["name"])}, "children": [')
            for j, s in enumerate(k["children"]):
                lines.append("        " + json.dumps(s) + ("," if j + 1 < len(k["children"]) else ""))
            lines.append("      ]}" + comma)
        else:
            lines.append("      " + json.dumps(k) + comma)
    lines += ["    ]", "  }", "}"]
    return "\n".join(lines) + "\n"


os.makedirs(f"{ROOT}/templates/sections", exist_ok=True)
os.makedirs(f"{ROOT}/templates/stress", exist_ok=True)
for s in arenas:
    open(f"{ROOT}/templates/sections/{s['name']}.json", "w").write(dump(s))
s = stress()
open(f"{ROOT}/templates/stress/Stress.json", "w").write(dump(s))
print("\n".join(f"{a['name']}: diff {a['template']['components'][0]['fields']}" for a in arenas))
