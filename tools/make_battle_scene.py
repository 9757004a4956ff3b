#!/usr/bin/env python3
"""Writes the battle scene and its templates from the tables below.

    python3 tools/make_battle_scene.py            # writes into content/
    python3 tools/make_battle_scene.py --check    # exits 1 when content/ differs from what it would write
    python3 tools/make_battle_scene.py --summary  # prints the missions: money, troop limit, orc army

Outputs (committed; the build never runs this script):
    content/scenes/Battle.json
    content/templates/battle/humans/*.json, orcs/*.json, projectiles/*.json, fx/*.json

Python 3 standard library only. The output is deterministic: running the script twice
gives the same bytes.
"""
import argparse
import json
import math
import os
import sys

from generated_files import write_or_check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

MISSIONS = 25
TEMPLATE_DIR = "battle"
# The human half lies towards +z, where the camera stands; the orc half towards -z. Placed humans
# turn half round and orcs keep the identity, so at placement both sides look at each other.
# Positions below are written as distances towards the orcs (+ = deeper into the orc half) and
# turned into world z by orc_z().
def orc_z(depth):
    """World z of a point `depth` metres into the orc half (negative: into the human half)."""
    return -depth

# ----------------------------------------------------------------------------------------
# Colours (the troops, effects and battlefields are coloured by their models in game/models)
# ----------------------------------------------------------------------------------------
GOLD = "#E3B43C"
WOOD_DARK = "#5E3B1E"

# UI
PARCHMENT = "#E8D5A8F0"
PARCHMENT_SOLID = "#E8D5A8"
WOOD_UI = "#6B4A2BE8"
WOOD_BTN = "#7A5230"
IRON_BTN = "#4A4F57"
GREEN_BTN = "#3E7D32"
RED_BTN = "#9E2B25"
DIM = "#00000080"
INK = "#2B1D0E"
LIGHT_TEXT = "#F5EBD2"

# ----------------------------------------------------------------------------------------
# Troops
# ----------------------------------------------------------------------------------------
# Human troop index -> kind. Fields: name, group, type, health, damage, atkspeed (s),
# range (m, the agent's stopping distance), speed (m/s), price, model, extra.
# Damage and atkspeed of the casters (Mage, Priest) are fixed by their kind; the table
# keeps a value for completeness.
HUMANS = [
    # idx  name              group       type        hp    dmg  atk   range  speed price model
    (0,  "Champion",        "Infantry", "Infernary", 900,  80, 1.0,  1.7, 3.6, 400, "knight",   {"elite": True}),
    (1,  "ShieldBearer",    "Infantry", "Infernary", 600,  18, 1.3,  1.6, 2.4, 120, "shield",   {}),
    (2,  "Halberdier",      "Infantry", "Infernary", 260,  40, 1.4,  2.4, 3.0, 130, "polearm",  {}),
    (3,  "FootKnight",      "Infantry", "Infernary", 550,  45, 1.2,  1.7, 2.8, 200, "knight",   {}),
    (4,  "Crossbowman",     "Ranged",   "Ranged",    140,  40, 2.2, 15.0, 2.8, 130, "archer",   {"arrow": "Bolt"}),
    (5,  "Longbowman",      "Ranged",   "Ranged",    120,  24, 1.4, 20.0, 3.0, 140, "archer",   {"tall": True}),
    (6,  "Ranger",          "Ranged",   "Ranged",    130,  16, 0.9, 13.0, 4.2, 110, "archer",   {"hood": True}),
    (7,  "Mage",            "Special",  "Mage",      180,  30, 2.0, 10.0, 2.8, 180, "mage",     {}),
    (8,  "Swordsman",       "Infantry", "Infernary", 220,  25, 1.0,  1.6, 3.4,  80, "sword",    {}),
    (9,  "Priest",          "Special",  "Priest",    200,  10, 2.0,  9.0, 2.8, 150, "priest",   {}),
    (10, "BattleMage",      "Special",  "Mage",      400,  30, 2.0, 10.0, 2.8, 300, "mage",     {"armoured": True}),
    (11, "HighPriest",      "Special",  "Priest",    450,  10, 2.0,  9.0, 2.8, 280, "priest",   {"elite": True}),
    (12, "Archer",          "Ranged",   "Ranged",    110,  18, 1.2, 14.0, 3.2,  70, "archer",   {}),
    (13, "Militia",         "Infantry", "Infernary", 120,  12, 1.0,  1.6, 3.2,  40, "militia",  {}),
    (14, "ScoutRider",      "Cavalry",  "Infernary", 220,  20, 0.9,  1.9, 6.5, 120, "rider",    {}),
    (15, "Lancer",          "Cavalry",  "Infernary", 380,  45, 1.2,  2.4, 6.0, 200, "rider",    {"lance": True}),
    (16, "MountedKnight",   "Cavalry",  "Infernary", 700,  60, 1.2,  2.0, 5.5, 320, "rider",    {"armoured": True}),
    (17, "RoyalGuard",      "Cavalry",  "Infernary", 1100, 85, 1.1,  2.0, 5.5, 500, "rider",    {"armoured": True, "elite": True}),
    (18, "HorseArcher",     "Cavalry",  "Ranged",    260,  22, 1.2, 13.0, 6.0, 220, "rider",    {"bow": True}),
    (19, "Catapult",        "Siege",    "Siege",     300,  70, 3.0, 22.0, 1.6, 250, "catapult", {}),
    (20, "Trebuchet",       "Siege",    "Siege",     380, 110, 4.0, 28.0, 1.2, 380, "trebuchet", {"angle": 45}),
    (21, "Ballista",        "Siege",    "Siege",     260,  55, 2.0, 24.0, 1.8, 280, "ballista", {"rock": "Bolt", "angle": 20}),
    (22, "Archmage",        "Special",  "Mage",      800,  30, 2.0, 12.0, 2.8, 520, "mage",     {"elite": True}),
    (23, "ArbalestGuard",   "Ranged",   "Ranged",    380,  50, 2.2, 16.0, 2.4, 260, "archer",   {"arrow": "Bolt", "armoured": True}),
    (24, "RoyalTrebuchet",  "Siege",    "Siege",     600, 160, 4.0, 30.0, 1.2, 600, "trebuchet", {"angle": 45, "elite": True}),
]

# Orc troop index -> kind, the same fields.
ORCS = [
    (0,  "Goblin",          "Infantry", "Infernary",  80,   8, 1.0,  1.4, 3.6,  30, "goblin",   {}),
    (1,  "Grunt",           "Infantry", "Infernary", 170,  15, 1.1,  1.6, 3.2,  60, "grunt",    {}),
    (2,  "OrcWarrior",      "Infantry", "Infernary", 280,  26, 1.1,  1.7, 3.2, 110, "warrior",  {}),
    (3,  "Troll",           "Infantry", "Infernary", 750,  50, 1.6,  2.2, 2.6, 260, "troll",    {}),
    (4,  "Ogre",            "Infantry", "Infernary", 1300, 80, 2.0,  2.4, 2.3, 420, "ogre",     {}),
    (5,  "GoblinArcher",    "Ranged",   "Ranged",     70,  10, 1.3, 12.0, 3.4,  45, "goblin",   {"bow": True}),
    (6,  "OrcArcher",       "Ranged",   "Ranged",    130,  17, 1.3, 14.0, 3.0,  80, "grunt",    {"bow": True}),
    (7,  "SpearThrower",    "Ranged",   "Ranged",    160,  26, 1.7,  9.0, 3.0, 100, "warrior",  {"arrow": "Spear", "angle": 20}),
    (8,  "Shaman",          "Special",  "DarkPriest", 260, 60, 0.8,  8.0, 2.6, 240, "shaman",   {}),
    (9,  "DarkWizard",      "Special",  "DarkMage",  380, 120, 1.3, 10.0, 2.6, 420, "wizard",   {}),
    (10, "DarkOrc",         "Special",  "Infernary", 1600, 95, 1.0,  1.9, 3.4, 600, "darkorc",  {}),
    (11, "WolfRider",       "Cavalry",  "Infernary", 230,  22, 0.9,  1.9, 6.5, 130, "wolf",     {}),
    (12, "BoarRider",       "Cavalry",  "Infernary", 480,  38, 1.1,  2.0, 5.5, 220, "boar",     {}),
    (13, "OrcCatapult",     "Siege",    "Siege",     320,  75, 3.5, 22.0, 1.5, 280, "catapult", {}),
    (14, "RockTroll",       "Siege",    "Siege",     800,  50, 2.5, 14.0, 2.4, 300, "troll",    {"thrower": True}),
]

HUMAN_GROUPS = [  # (tab label, command, panel field, troop indices in button order)
    ("Infantry", "Infernary", "infernaryPanel", [13, 8, 1, 2, 3, 0]),
    ("Ranged", "Ranged", "rangedPanel", [12, 4, 5, 6, 23]),
    ("Special", "Special", "specialPanel", [7, 9, 10, 11, 22]),
    ("Cavalry", "Cavalry", "cavalryPanel", [14, 15, 16, 17, 18]),
    ("Siege", "Siege", "siegePanel", [19, 20, 21, 24]),
]
ORC_GROUPS = [
    ("Infantry", "orcInf", "infernaryOrc", [0, 1, 2, 3, 4]),
    ("Ranged", "orcRang", "rangedOrc", [5, 6, 7]),
    ("Special", "orcSpecial", "speicalOrcs", [8, 9, 10]),
    ("Cavalry", "orcCavalry", "cavalryOrcs", [11, 12]),
    ("Siege", "orcSiege", "siegeOrcs", [13, 14]),
]
# Buttons of these orc troops keep the names GameManager shows from mission index 10 on.
ORC_BUTTON_NAMES = {9: "darkWizard", 10: "darkOrc"}
HIDDEN_ORC_BUTTONS = {9, 10}

DISPLAY_NAMES = {
    "ShieldBearer": "Shield Bearer", "FootKnight": "Foot Knight", "BattleMage": "Battle Mage",
    "HighPriest": "High Priest", "ScoutRider": "Scout Rider", "MountedKnight": "Mounted Knight",
    "RoyalGuard": "Royal Guard", "HorseArcher": "Horse Archer", "ArbalestGuard": "Arbalest Guard",
    "RoyalTrebuchet": "Royal Trebuchet", "OrcWarrior": "Orc Warrior", "GoblinArcher": "Goblin Archer",
    "OrcArcher": "Orc Archer", "SpearThrower": "Spear Thrower", "DarkWizard": "Dark Wizard",
    "DarkOrc": "Dark Orc", "WolfRider": "Wolf Rider", "BoarRider": "Boar Rider",
    "OrcCatapult": "Orc Catapult", "RockTroll": "Rock Troll",
}


RUSSIAN_NAMES = {
    "Champion": "Чемпион", "ShieldBearer": "Щитоносец", "Halberdier": "Алебардщик", "FootKnight": "Пеший рыцарь",
    "Crossbowman": "Арбалетчик", "Longbowman": "Длинный лучник", "Ranger": "Следопыт", "Mage": "Маг",
    "Swordsman": "Мечник", "Priest": "Жрец", "BattleMage": "Боевой маг", "HighPriest": "Верховный жрец",
    "Archer": "Лучник", "Militia": "Ополченец", "ScoutRider": "Разведчик", "Lancer": "Улан",
    "MountedKnight": "Конный рыцарь", "RoyalGuard": "Королевский страж", "HorseArcher": "Конный лучник",
    "Catapult": "Катапульта", "Trebuchet": "Требушет", "Ballista": "Баллиста", "Archmage": "Архимаг",
    "ArbalestGuard": "Страж-арбалетчик", "RoyalTrebuchet": "Королевский требушет",
    "Goblin": "Гоблин", "Grunt": "Рубака", "OrcWarrior": "Орк-воин", "Troll": "Тролль", "Ogre": "Огр",
    "GoblinArcher": "Гоблин-лучник", "OrcArcher": "Орк-лучник", "SpearThrower": "Метатель копий",
    "Shaman": "Шаман", "DarkWizard": "Тёмный колдун", "DarkOrc": "Тёмный орк", "WolfRider": "Всадник на волке",
    "BoarRider": "Всадник на вепре", "OrcCatapult": "Орочья катапульта", "RockTroll": "Тролль-камнемёт",
}


GROUP_RU = {"Infantry": "Пехота", "Ranged": "Стрелки", "Special": "Особые", "Cavalry": "Конница", "Siege": "Осада"}
RESTART_RU = {"CONTINUE": "ДАЛЕЕ", "TRY AGAIN": "ЕЩЁ РАЗ", "AGAIN": "ЕЩЁ РАЗ"}


def troop_kind(name):
    return {"type": "TroopKind", "kind": name, "title": display(name), "russian": RUSSIAN_NAMES[name]}


def display(name):
    return DISPLAY_NAMES.get(name, name)


# ----------------------------------------------------------------------------------------
# Missions
# ----------------------------------------------------------------------------------------
def mission_gold(i):
    """About 600 at the first mission to 12,000 at the last, rounded to 50."""
    return int(round(600 * 20 ** (i / (MISSIONS - 1)) / 50.0)) * 50


def mission_troops(i):
    """Base troop limit: 8 at the first mission to 40 at the last."""
    return int(round(8 + 32 * i / (MISSIONS - 1)))


ORC_BY_NAME = {o[1]: o for o in ORCS}
# The mission index from which each orc kind joins the armies.
ORC_FROM = {
    "Goblin": 0, "Grunt": 0, "GoblinArcher": 1, "OrcWarrior": 2, "OrcArcher": 3, "Troll": 4,
    "WolfRider": 5, "SpearThrower": 6, "BoarRider": 7, "OrcCatapult": 8, "Shaman": 9,
    "DarkWizard": 10, "DarkOrc": 10, "Ogre": 12, "RockTroll": 14,
}
ROLE = {
    "Goblin": "melee", "Grunt": "melee", "OrcWarrior": "melee", "Troll": "melee", "Ogre": "melee",
    "DarkOrc": "melee", "GoblinArcher": "ranged", "OrcArcher": "ranged", "SpearThrower": "ranged",
    "Shaman": "caster", "DarkWizard": "caster", "WolfRider": "cavalry", "BoarRider": "cavalry",
    "OrcCatapult": "siege", "RockTroll": "siege",
}
ROLE_SHARE = {"melee": 0.46, "ranged": 0.22, "cavalry": 0.08, "siege": 0.05, "caster": 0.19}
# Share of the budget that goes to a goblin horde before the roles, at chosen mission indices.
HORDE_SHARE = [(0, 0.0), (12, 0.0), (24, 0.4)]


def mission_budget(i):
    """Orc army value: a share of the player's money, below it throughout, since the troops a
    player unlocks give more strength for the same money than the orcs' older kinds."""
    return mission_gold(i) * interpolate(BUDGET_SHARE, i)


# Share of the player's money the orc army is worth, at chosen mission indices. Early armies
# are light, since a player with few troops cannot afford mistakes. It dips where the dark
# casters and the ogres arrive (one dark wizard outweighs a dozen goblins), then climbs again
# to the last missions, where the troop limit rather than the money holds the player back.
BUDGET_SHARE = [(1, 0.42), (3, 0.44), (5, 0.5), (7, 0.6), (9, 0.6), (10, 0.5), (11, 0.53), (12, 0.44),
                (13, 0.49), (14, 0.59), (15, 0.66), (16, 0.66), (17, 0.655), (18, 0.685), (19, 0.7),
                (20, 0.67), (21, 0.71), (22, 0.72), (23, 0.73), (24, 0.655)]


def interpolate(points, i):
    for (i0, v0), (i1, v1) in zip(points, points[1:]):
        if i0 <= i <= i1:
            return v0 + (v1 - v0) * (i - i0) / float(i1 - i0)
    return points[-1][1]


def mission_army(i):
    """Orc kinds and counts of mission index i, as an ordered list of (name, count)."""
    if i == 0:
        return [("Goblin", 4), ("Grunt", 2)]
    budget = mission_budget(i)
    available = [n for n, start in ORC_FROM.items() if start <= i]
    counts = {}

    def price(n):
        return ORC_BY_NAME[n][9]

    def value():
        return sum(price(n) * c for n, c in counts.items())

    # A kind that joined in the last few missions is always there: each army shows its new threat.
    featured = sorted((n for n in available if i - ORC_FROM[n] < 3), key=lambda n: -ORC_FROM[n])
    for n in featured:
        c = max(1, int(round(budget * 0.1 / price(n))))
        if value() + price(n) * c > budget * 0.55:
            continue  # the newest threats come first; older ones give way in a small army
        counts[n] = c
    # Late armies open with a goblin horde, so the last ones grow well past a hundred.
    horde = int(budget * interpolate(HORDE_SHARE, i) // price("Goblin"))
    if horde > 0:
        counts["Goblin"] = counts.get("Goblin", 0) + horde
    rest = budget - value()
    spare = 0.0
    for role in ("caster", "siege", "cavalry", "ranged", "melee"):
        kinds = [n for n in available if ROLE[n] == role]
        money = rest * ROLE_SHARE[role] + spare
        if not kinds:
            spare = money  # a role not yet introduced leaves its money to the next
            continue
        # Later kinds take a larger part of their role as the campaign goes on: each buy goes
        # to the kind furthest below its weighted part of the role's money.
        weights = {n: 1.0 + ORC_FROM[n] / 4.0 for n in kinds}
        spent = {n: 0.0 for n in kinds}
        newest = max(kinds, key=lambda k: ORC_FROM[k])
        if role == "caster" and newest not in counts:
            # Once the dark casters have come, every army has at least the newest of them.
            money = max(money, price(newest))
            spent[newest] += price(newest)
            money -= price(newest)
            counts[newest] = 1
        while True:
            fits = [n for n in kinds if price(n) <= money]
            if not fits:
                break
            n = min(fits, key=lambda k: ((spent[k] + price(k)) / weights[k], -ORC_FROM[k]))
            spent[n] += price(n)
            money -= price(n)
            counts[n] = counts.get(n, 0) + 1
        spare = money  # what a role cannot spend passes on to the next
    # What is left goes to the cheapest infantry, so the army spends its whole budget.
    filler = "Goblin"
    extra = int((budget - value()) // price(filler))
    if extra > 0:
        counts[filler] = counts.get(filler, 0) + extra
    order = sorted(counts, key=lambda n: list(ORC_BY_NAME).index(n))
    return [(n, counts[n]) for n in order]


SPACING = 1.9
X_LIMIT = 23.0


def rows_of(n, per_row):
    rows = []
    while n > 0:
        rows.append(min(n, per_row))
        n -= rows[-1]
    return rows


def row_positions(count, z, spacing=SPACING, x0=0.0):
    width = (count - 1) * spacing
    return [(x0 - width / 2 + k * spacing, z) for k in range(count)]


def formation(i, army):
    """Positions for the army of mission index i: melee in front, ranged and casters
    behind, riders on the flanks, siege at the back. Returns [(name, x, depth)], depth in
    metres into the orc half (orc_z gives the world z)."""
    by_role = {r: [] for r in ROLE_SHARE}
    for name, count in army:
        by_role[ROLE[name]].extend([name] * count)
    placed = []
    style = ("line", "wedge", "blocks")[i % 3] if i > 0 else "line"
    # Melee: the front, from z = 6 backwards.
    melee = by_role["melee"]
    z = 6.0
    if style == "wedge":
        k = 0
        row = max(3, len(melee) // 8) | 1  # a big army's wedge starts wider, to keep it shallow
        while k < len(melee):
            n = min(row, len(melee) - k, 17)
            for x, zz in row_positions(n, z):
                placed.append((melee[k], x, zz))
                k += 1
            z += SPACING
            row += 2
    elif style == "blocks":
        k = 0
        for rowlen in rows_of(len(melee), 16):
            left = rowlen // 2
            for x, zz in row_positions(left, z, x0=-9.0) + row_positions(rowlen - left, z, x0=9.0):
                placed.append((melee[k], x, zz))
                k += 1
            z += SPACING
    else:
        k = 0
        for rowlen in rows_of(len(melee), 18):
            for x, zz in row_positions(rowlen, z):
                placed.append((melee[k], x, zz))
                k += 1
            z += SPACING
    back = z + 1.0
    # Ranged: a line behind the melee, or every fourth mission a ring round the casters.
    ranged = by_role["ranged"]
    casters = by_role["caster"]
    rings = []
    left, radius = len(ranged), 5.0
    while left > 0:
        n = min(left, int(0.8 * math.pi * radius / 1.7) + 1)
        rings.append((radius, n))
        left -= n
        radius += 2.0
    centre = back + 1.5 + (rings[-1][0] if rings else 0.0)
    # The casters' last row inside the arcs must stay clear of the siege line at the back.
    deep = centre - 1.0 + 2.4 * (len(rows_of(len(casters), 3)) - 1) > 24.0 - 1.5
    if ranged and i % 4 == 3 and len(rings) <= 2 and not deep:
        # Arcs round the casters, open to the back; the outer arc keeps clear of the melee.
        k = 0
        for radius, n in rings:
            for j in range(n):
                a = math.pi * (0.1 + 0.8 * j / max(1, n - 1))
                placed.append((ranged[k], radius * math.cos(a), centre - radius * math.sin(a)))
                k += 1
        # Casters in rows of three, the first inside the inner arc and the others behind it.
        k = 0
        zz = centre - 1.0
        for rowlen in rows_of(len(casters), 3):
            for x, _ in row_positions(rowlen, zz, spacing=2.4):
                placed.append((casters[k], x, zz))
                k += 1
            zz += 2.4
        back = zz - 0.9
    else:
        z = back
        k = 0
        for rowlen in rows_of(len(ranged), 18):
            for x, zz in row_positions(rowlen, z):
                placed.append((ranged[k], x, zz))
                k += 1
            z += SPACING
        k = 0
        for rowlen in rows_of(len(casters), 10):
            for x, zz in row_positions(rowlen, z + 0.5, spacing=2.4):
                placed.append((casters[k], x, zz))
                k += 1
            z += 2.4
        back = z
    # Cavalry: two wings on the flanks, a little forward.
    cavalry = by_role["cavalry"]
    for k, name in enumerate(cavalry):
        side = -1 if k % 2 == 0 else 1
        slot = k // 2
        col, rowk = slot % 3, slot // 3
        placed.append((name, side * (X_LIMIT - col * 2.2), 8.0 + rowk * 2.2))
    # Siege: the back line.
    siege = by_role["siege"]
    siege_rows = rows_of(len(siege), 10)
    z = min(max(back + 2.0, 24.0), 28.5 - 3.0 * (len(siege_rows) - 1))
    for rowlen in siege_rows:
        for x, zz in row_positions(rowlen, z, spacing=3.2):
            placed.append((siege.pop(0), x, zz))
        z += 3.0
    for name, x, zz in placed:
        if abs(x) > X_LIMIT + 0.01 or zz < 3.0 or zz > 29.0:
            raise SystemExit("mission %d: %s placed off the orc half at (%.1f, %.1f)" % (i + 1, name, x, zz))
    for a in range(len(placed)):
        for b in range(a):
            d = math.hypot(placed[a][1] - placed[b][1], placed[a][2] - placed[b][2])
            if d < 1.5:
                raise SystemExit("mission %d: %s and %s stand %.2f m apart" % (i + 1, placed[a][0], placed[b][0], d))
    return placed


# ----------------------------------------------------------------------------------------
# Objects
# ----------------------------------------------------------------------------------------
def r3(v):
    return [round(float(a), 3) for a in v]


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, tag=None, active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(mesh_name, color, **kw):
    c = {"type": "MeshRenderer", "mesh": mesh_name, "color": color}
    c.update(kw)
    return c


def part(name, mesh_name, color, position, scale, rotation=None, **kw):
    return obj(name, [mesh(mesh_name, color, **kw)], position=position, scale=scale, rotation=rotation)


ANIM_STATES = ["idle", "walk", "atk1", "atk2", "atkm1", "atkm2", "death1"]


def animator(attack_length, state_motions):
    # Attacks play once and fall back to idle; death holds its last pose until the body goes.
    return {"type": "Animator", "stateNames": ANIM_STATES,
            "stateLengths": [1.2, 0.8, attack_length, attack_length, attack_length, attack_length, 6.0],
            "stateLoops": [True, True, False, False, False, False, False], "stateMotions": state_motions,
            "defaultState": "idle"}


# --- unit models --------------------------------------------------------------------------
# Every troop kind has its own procedural model, "troop/<Template>", made by the game at
# start-up (game/models); the kinds listed here also have glowing parts, "troop/<Template>.glow".
GLOWING = {"Mage", "Priest", "BattleMage", "HighPriest", "Archmage", "Shaman", "DarkWizard", "DarkOrc"}


def model_components(name):
    return [mesh("troop/" + name, "#FFFFFF")]


def model_children(name):
    if name not in GLOWING:
        return []
    return [obj("Glow", [mesh("troop/%s.glow" % name, "#FFFFFF", emissive=1.0, castShadows=False)])]


def motions(model, kind, extra):
    """The motion each animation state plays, by ANIM_STATES."""
    idle, walk, close1, close2, death = "idle", "walk", "strike", "thrust", "death"
    if model in ("rider", "wolf", "boar"):
        walk, death = "ride", "topple"
    if model in ("catapult", "trebuchet", "ballista"):
        shot = "recoil" if model == "ballista" else "fling"
        return ["still", "roll", shot, shot, shot, shot, "topple"]
    if kind in ("Mage", "Priest", "DarkPriest", "DarkMage"):
        far1 = far2 = "cast"
    elif kind == "Ranged" and extra.get("arrow") == "Spear" or extra.get("thrower"):
        far1 = far2 = "strike"
    elif kind in ("Ranged", "Siege"):
        far1 = far2 = "shoot"
    elif model in ("polearm", "militia") or extra.get("lance"):
        far1, far2 = "lunge", "lunge"
    else:
        far1, far2 = close1, close2
    return [idle, walk, far1, far2, close1, close2, death]


def unit_height(model):
    return {"rider": 2.5, "wolf": 2.2, "boar": 2.2, "catapult": 2.0, "trebuchet": 2.4, "ballista": 1.4,
            "goblin": 1.3, "troll": 2.9, "ogre": 3.3, "darkorc": 2.4}.get(model, 2.0)


def unit_radius(model):
    return {"rider": 0.75, "wolf": 0.7, "boar": 0.75, "catapult": 1.0, "trebuchet": 1.0, "ballista": 0.9,
            "goblin": 0.35, "troll": 0.8, "ogre": 0.95, "darkorc": 0.6}.get(model, 0.45)


SOUNDS = {  # (atkSfx, atkSecondarySfx) by unit type and model
    "Infernary": ("sword_hit", ""),
    "Ranged": ("bow_shot", ""),
    "Siege": ("catapult_throw", ""),
    "Mage": ("fireball", "staff_hit"),
    "Priest": ("holy_light", "staff_hit"),
    "DarkPriest": ("dark_spell", "staff_hit"),
    "DarkMage": ("dark_fireball", "staff_hit"),
}

CASTER_FX = {"Mage": "Fireball", "Priest": "HolyLight", "DarkPriest": "DarkSpell", "DarkMage": "DarkFireball"}


def death_sound(model, human):
    if model in ("catapult", "trebuchet", "ballista"):
        return "machine_break"
    return "human_death" if human else "orc_death"


def unit_template(row, side):
    idx, name, group, kind, hp, dmg, atk, rng, speed, price, model, extra = row
    human = side == "humans"
    radius = unit_radius(model)
    height = unit_height(model)
    sfx, sfx2 = SOUNDS[kind]
    if not human and kind == "Infernary":
        sfx = "orc_axe" if model not in ("troll", "ogre") else "club_hit"
    ai = {"type": "AI", "health": hp, "speed": speed, "damage": dmg, "atkspeed": atk, "myCharType": kind,
          "atkSfx": sfx, "atkSecondarySfx": sfx2}
    if kind in CASTER_FX:
        ai["fireball"] = "@%s/fx/%s" % (TEMPLATE_DIR, CASTER_FX[kind])
    if kind == "Ranged":
        proj = extra.get("arrow", "Arrow")
        ai["arrowTemplate"] = "@%s/projectiles/%s%s" % (TEMPLATE_DIR, "" if human else "Orc", proj)
    if kind == "Siege":
        proj = extra.get("rock", "Rock")
        ai["siegeRock"] = "@%s/projectiles/%s%s" % (TEMPLATE_DIR, "" if human else "Orc", proj)
    if "angle" in extra:
        ai["_angle"] = extra["angle"]
    attack_length = round(min(0.6, atk * 0.8), 2)
    components = [
        ai,
        {"type": "NavMeshAgent", "speed": speed, "acceleration": 12, "angularSpeed": 360,
         "stoppingDistance": rng, "radius": radius, "height": height},
        animator(attack_length, motions(model, kind, extra)),
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "StateSounds", "states": ["death1"], "clips": [death_sound(model, human)]},
        # A trigger: projectiles still meet it, but a tap's ray passes through to the ground, so
        # the zone under the pointer decides where a troop may stand.
        {"type": "Collider", "shape": "Capsule", "radius": round(radius * 0.85, 3),
         "height": max(height, 2 * radius + 0.1), "center": [0, round(height / 2, 3), 0], "isTrigger": True},
        {"type": "Rigidbody", "mass": 80, "useGravity": False, "isKinematic": True},
        {"type": "UpdateNav"},
        troop_kind(name),
    ] + model_components(name)
    return obj(name, components, model_children(name), tag="Player" if human else "Enemy")


def projectile(name, orc, kind):
    r = {"Rock": 0.3, "Bolt": 0.15, "Spear": 0.15}.get(kind, 0.12)
    components = [
        {"type": "Collider", "shape": "Sphere", "radius": r, "isTrigger": True},
        # Launch triples the throwing speed; nine times the gravity keeps the range it aims for.
        {"type": "Rigidbody", "mass": 0.2 if kind != "Rock" else 20, "useGravity": True, "gravityScale": 9},
        {"type": "ArrowSpawning", "orc": orc},
        mesh("proj/" + name, "#FFFFFF"),
    ]
    return obj(name, components)


def glow(mesh_name, alpha=0.85, **kw):
    """A self-lit effect mesh that adds its light to what is behind it."""
    return mesh(mesh_name, "#FFFFFF", emissive=1.0, transparent=True, alpha=alpha, additive=True, castShadows=False,
                **kw)


def fx_templates():
    # Each caster's spell has its own look: the mage's fire, the priest's light, the shaman's
    # green curse, the dark wizard's violet fire.
    return {
        "Fireball": obj("Fireball", [glow("fx/Fireball")], scale=[1.1, 1.1, 1.1]),
        "HolyLight": obj("HolyLight", [glow("fx/HolyLight", 0.75)]),
        "DarkSpell": obj("DarkSpell", [glow("fx/DarkSpell")], scale=[1.2, 1.2, 1.2]),
        "DarkFireball": obj("DarkFireball", [glow("fx/DarkFireball")], scale=[1.5, 1.5, 1.5]),
        # Over the human army: a wide column of light and a ring of green flames.
        "HealLight": obj("HealLight", None, [
            part("Column", "cylinder", "#9CFF9C", [0, 4, 0], [14, 8, 14], emissive=1.0, transparent=True,
                 alpha=0.25, additive=True, castShadows=False),
            obj("Ring", [glow("fx/HealRing", 0.4)])]),
        "KillBurst": obj("KillBurst", [glow("fx/KillBurst", 0.8)], scale=[2.0, 2.0, 2.0], children=[
            part("Smoke", "sphere", "#5A4A3A", [0, 0.6, 0], [2.6, 1.4, 2.6], transparent=True, alpha=0.5,
                 castShadows=False)]),
    }


# ----------------------------------------------------------------------------------------
# Battlefields
# ----------------------------------------------------------------------------------------
FIELD = 64.0  # ground size; the camera's square is 60 x 60
BORDER_TILES = 12  # the woods round a field come in tiles (game/models/FieldModels.h), each culled on its own


def obstacle(name, position, size, parts, yaw=0):
    comps = [{"type": "Collider", "shape": "Box", "size": r3(size), "center": [0, round(size[1] / 2, 3), 0]},
             {"type": "NavMeshObstacle", "size": r3(size), "center": [0, round(size[1] / 2, 3), 0]}]
    return obj(name, comps, parts, position=position, rotation=[0, yaw, 0])


def tree(name, pos, pine=False, snow=False):
    model = "prop/SnowPine" if snow else "prop/Pine" if pine else "prop/Oak"
    return obstacle(name, pos, [0.8, 3.0, 0.8], [obj("Model", [mesh(model, "#FFFFFF")])])


def rock(name, pos, size, model="prop/Rock", yaw=0):
    return obstacle(name, pos, size, [obj("Model", [mesh(model, "#FFFFFF")], scale=size)], yaw)


def ground(field):
    """The flat square troops fight on, drawn as the field's terrain with the hills round it."""
    short = "Snow" if field == "Snowfield" else field
    return obj("Ground", [{"type": "Collider", "shape": "Box", "size": [FIELD, 1, FIELD], "center": [0, -0.5, 0]},
                          {"type": "NavSurface"}],
               [obj("Surface", [mesh("field/" + field, "#FFFFFF", castShadows=False)]),
                obj("Border", None, [obj("Tile%d" % t, [mesh("field/%sBorder.%d" % (short, t), "#FFFFFF", castShadows=False)])
                                     for t in range(BORDER_TILES)]),
                obj("Decor", [mesh("field/%sDecor" % short, "#FFFFFF", castShadows=False)])])


def meadow():
    scenery = []
    k = 0
    for x, z in [(-27, -20), (-28, -6), (-26.5, 9), (-28.5, 22), (27, -18), (28, -3), (26.5, 12), (28.5, 25),
                 (-12, 29.5), (10, 29.5)]:
        k += 1
        scenery.append(tree("Tree%d" % k, [x, 0, orc_z(z)], pine=k % 3 == 0))
    scenery.append(rock("Rock1", [-25.5, 0, orc_z(1.5)], [2.2, 1.2, 1.8]))
    scenery.append(rock("Rock2", [25.5, 0, orc_z(-10)], [1.8, 1.0, 2.4], yaw=30))
    scenery.append(rock("Rock3", [-18, 0, orc_z(-29)], [2.6, 1.1, 1.4]))
    # A stream crosses the human half just short of the orcs' ground.
    stream = obj("Stream", [mesh("field/Stream", "#FFFFFF", castShadows=False)])
    return obj("Meadow", None, [ground("Meadow"), stream] + scenery)


def snowfield():
    scenery = []
    k = 0
    for x, z in [(-27, -22), (-28, -9), (-26.5, 6), (-28, 19), (27.5, -20), (26.5, -6), (28, 10), (27, 23),
                 (-8, 29.5), (14, 29.5)]:
        k += 1
        scenery.append(tree("Pine%d" % k, [x, 0, orc_z(z)], pine=True, snow=True))
    scenery.append(obstacle("Ruin1", [-26, 0, orc_z(-1)], [1.2, 2.4, 4.0],
                            [obj("Model", [mesh("prop/RuinWall", "#FFFFFF")])]))
    scenery.append(obstacle("Ruin2", [26, 0, orc_z(3)], [3.0, 3.2, 1.0],
                            [obj("Model", [mesh("prop/RuinTower", "#FFFFFF")])], yaw=20))
    scenery.append(rock("IceRock", [20, 0, orc_z(-29)], [2.0, 1.4, 1.6], model="prop/IceRock"))
    ice = obj("Ice", [mesh("field/Ice", "#FFFFFF", castShadows=False)])
    return obj("Snowfield", None, [ground("Snowfield"), ice] + scenery, active=False)


# ----------------------------------------------------------------------------------------
# User interface (canvas units at the 1280 x 720 reference)
# ----------------------------------------------------------------------------------------
def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    amin = anchor
    amax = anchor_max or anchor
    pv = pivot if pivot is not None else anchor if anchor_max is None else (0.5, 0.5)
    return {"type": "RectTransform", "anchorMin.x": amin[0], "anchorMin.y": amin[1], "anchorMax.x": amax[0],
            "anchorMax.y": amax[1], "pivot.x": pv[0], "pivot.y": pv[1], "anchoredPosition.x": pos[0],
            "anchoredPosition.y": pos[1], "sizeDelta.x": size[0], "sizeDelta.y": size[1]}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(color, raycast=True, sprite=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size=22, color=INK, align="MiddleCenter", bold=False, outline=False, fit=False, wrap=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow", "raycastTarget": False}
    if fit:
        c["bestFit"] = True
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = True
    return c


def bilingual(ru):
    """Our own texts (not those of the language switch's table) carry their Russian beside them."""
    return [{"type": "BilingualText", "russian": ru}] if ru else []


def label(name, value, anchor=(0.5, 0.5), pos=(0, 0), box=(200, 40), active=None, ru=None, **kw):
    """A text label; `box` is its rectangle, keyword `size` its font size, `ru` its Russian."""
    return obj(name, [rect(anchor, pos, box), text(value, **kw)] + bilingual(ru), active=active)


def fill_label(name, value, ru=None, **kw):
    return obj(name, [stretch(), text(value, **kw)] + bilingual(ru))


def step_badge(name, number, pos):
    return obj(name, [rect((0, 0.5), pos, (56, 56)), image(WOOD_BTN, raycast=False)],
               [fill_label("Number", str(number), size=30, bold=True, color=LIGHT_TEXT)])


def button(name, caption, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(160, 64), color=WOOD_BTN, active=None,
           font=22, text_color=LIGHT_TEXT, children=(), ru=None):
    """calls: [(target object, "Type.Operation", argument)]."""
    comps = [rect(anchor, pos, size), image(color),
             {"type": "Button", "onClickTargets": [c[0] for c in calls], "onClickCalls": [c[1] for c in calls],
              "onClickArgs": [c[2] for c in calls]}]
    kids = []
    if caption:
        kids.append(fill_label("Caption", caption, size=font, color=text_color, bold=True, ru=ru))
    kids.extend(children)
    return obj(name, comps, kids, active=active)


def gm(arg):
    return ("GameManager", "GameManager.BtnClicked", arg)


def modal(name, window_size, window_children, active=False, window_color=PARCHMENT, window_pos=(0, 0)):
    """A full-screen dim that takes every press, with a window in its middle."""
    window = obj("Window", [rect((0.5, 0.5), window_pos, window_size), image(window_color)], window_children)
    return obj(name, [stretch(), image(DIM)], [window], active=active)


TROOP_W, TROOP_H, TAB_H = 96, 76, 52


def troop_buttons(group, human):
    label_text, command, panel, indices = group
    table = HUMANS if human else ORCS
    kids = []
    for k, i in enumerate(indices):
        row = table[i]
        name = row[1]
        price = row[9]
        if human:
            bname = "Troop_" + name
            call = ("GameManager", "GameManager.OnTroopsSpawn", str(i))
            color = WOOD_BTN
        else:
            bname = ORC_BUTTON_NAMES.get(i, "Orc_" + name)
            call = ("GameManager", "GameManager.OnEnemyTroopsSpawn", str(i))
            color = "#5A3A22"
        b = button(bname, None, [call], anchor=(0, 0), pos=(k * (TROOP_W + 4), 0), size=(TROOP_W, TROOP_H),
                   color=color,
                   active=False if (not human and i in HIDDEN_ORC_BUTTONS) else None,
                   children=[label("Name", display(name), (0.5, 1), (0, -6), (TROOP_W - 6, 40), size=15,
                                   color=LIGHT_TEXT, bold=True, ru=RUSSIAN_NAMES[name], fit=True),
                             # Left of the lock badge's corner on a human button, so the two never touch.
                             label("Price", "%d $" % price, (0.5, 0), (-14, 6) if human else (0, 6),
                                   (TROOP_W - 34 if human else TROOP_W - 6, 24), size=16, color=GOLD, bold=True,
                                   fit=True)] + ([lock_badge()] if human else []))
        kids.append(b)
    width = len(indices) * (TROOP_W + 4) - 4
    return obj(panel, [rect((0, 0), (0, 0), (width, TROOP_H))], kids,
               active=None if label_text == "Infantry" else False)


def lock_badge():
    """A padlock in the button's corner while the troop waits for a video (PlacementFeedback shows it)."""
    return obj("Lock", [rect((1, 0), (-2, 3), (26, 26)), image("#1E1A16E6", raycast=False, sprite="circle")], [
        obj("Shackle", [rect((0.5, 0.5), (0, 3), (12, 12)), image(GOLD, raycast=False, sprite="frame")]),
        obj("Body", [rect((0.5, 0.5), (0, -4), (16, 10)), image(GOLD, raycast=False, sprite="rounded")])],
        active=False)


def tabs(groups, prefix, width):
    kids = []
    w = (width - 4 * 4) / 5.0
    for k, g in enumerate(groups):
        kids.append(button(prefix + g[0], g[0], [gm(g[1])], anchor=(0, 0), pos=(round(k * (w + 4), 1), 0),
                           size=(round(w, 1), TAB_H), color=IRON_BTN, font=17, ru=GROUP_RU[g[0]]))
    return obj(prefix + "Tabs", [rect((0, 0), (0, TROOP_H + 6), (width, TAB_H))], kids)


def troop_panel(name, groups, human, pos, width, active=None):
    kids = [tabs(groups, "Tab" if human else "OrcTab", width)]
    kids.extend(troop_buttons(g, human) for g in groups)
    return obj(name, [rect((0, 0), pos, (width, TROOP_H + 6 + TAB_H))], kids, active=active)


def canvas_children():
    human_width = 6 * (TROOP_W + 4) - 4  # 596
    orc_width = 5 * (TROOP_W + 4) - 4    # 496
    top = []
    # Money and troop count, top left.
    top.append(obj("MoneyPanel", [rect((0, 1), (12, -10), (200, 56)), image(WOOD_UI)],
                   [label("money", "0 $", (0.5, 0.5), (0, 0), (190, 50), size=28, color=GOLD, bold=True)]))
    top.append(obj("TroopCountPanel", [rect((0, 1), (220, -10), (150, 56)), image(WOOD_UI)],
                   [label("fieldTroops", "0/0", (0.5, 0.5), (0, 0), (140, 50), size=28, color=LIGHT_TEXT,
                          bold=True)]))
    # The orc side's money and count (sandbox), next to the human ones.
    top.append(obj("possibleOrcsGoldPanel", [rect((0, 1), (378, -10), (180, 56)), image("#5A1E1AE0")],
                   [label("goldOrc", "0 $", (0.5, 0.5), (0, 0), (170, 50), active=False, size=28, color=GOLD,
                          bold=True)], active=False))
    top.append(obj("possibleOrcsPanel", [rect((0, 1), (566, -10), (140, 56)), image("#5A1E1AE0")],
                   [label("possibleOrcs", "0/0", (0.5, 0.5), (0, 0), (130, 50), active=False, size=28,
                          color=LIGHT_TEXT, bold=True)], active=False))
    # Bonus offers for a video (mission mode, before the fight).
    top.append(button("watchadBtngold", None, [("AdsManager", "AdsManager.PlayRewardedAd", "gold")],
                      anchor=(0, 1), pos=(378, -10), size=(170, 56), color=GREEN_BTN,
                      children=[label("rewardAdCoins", "+ 0", (0, 0.5), (10, 0), (100, 50), size=24,
                                      color=GOLD, bold=True, align="MiddleLeft"),
                                label("GoldHint", "$ ▶", (1, 0.5), (-8, 0), (60, 50), size=20,
                                      color=LIGHT_TEXT, align="MiddleRight")]))
    top.append(button("watchAdBtnTroops", None, [("AdsManager", "AdsManager.PlayRewardedAd", "troops")],
                      anchor=(0, 1), pos=(556, -10), size=(170, 56), color=GREEN_BTN,
                      children=[label("rewardAdtroops", "+ 0", (0, 0.5), (10, 0), (80, 50), size=24,
                                      color=GOLD, bold=True, align="MiddleLeft"),
                                label("TroopsHint", "troops ▶", (1, 0.5), (-8, 0), (90, 50), size=18,
                                      color=LIGHT_TEXT, align="MiddleRight", ru="войска ▶")]))
    # Potions, top right: usable before and during the fight.
    top.append(button("HealBtn", None, [gm("heal")], anchor=(1, 1), pos=(-100, -10), size=(84, 64),
                      color="#2F7D4A",
                      children=[label("HealIcon", "HEAL", (0, 1), (6, -6), (72, 26), size=16, color="#D8FFD0", bold=True,
                                      align="UpperLeft", ru="ЛЕЧИТЬ"),
                                label("healPotTxt", "0", (1, 0), (-6, 4), (36, 28), size=22, color=LIGHT_TEXT,
                                      bold=True, align="LowerRight")]))
    top.append(button("KillOneBtn", None, [gm("killone")], anchor=(1, 1), pos=(-10, -10), size=(84, 64),
                      color=RED_BTN,
                      children=[label("KillIcon", "KILL", (0, 1), (6, -6), (72, 26), size=16, color="#FFD8D0", bold=True,
                                      align="UpperLeft", ru="УДАР"),
                                label("killPottxt", "0", (1, 0), (-6, 4), (36, 28), size=22, color=LIGHT_TEXT,
                                      bold=True, align="LowerRight")]))
    top.append(button("pauseBtn", "II", [gm("Pause")], anchor=(1, 1), pos=(-190, -10), size=(72, 64),
                      color=IRON_BTN, active=False, font=28))
    top.extend(placement_extras())

    bottom = [
        troop_panel("TroopPanel", HUMAN_GROUPS, True, (8, 8), human_width),
        troop_panel("enemySelectPanel", ORC_GROUPS, False, (8 + human_width + 12, 8), orc_width, active=False),
        button("FightBtn", "FIGHT!", [("GameManager", "GameManager.BeginBattle", "")], anchor=(1, 0),
               pos=(-8, 8), size=(150, TROOP_H + 6 + TAB_H), color=RED_BTN, font=28, ru="В БОЙ!"),
    ]
    notes = [
        label("addSomeTroopsTxt", "Add some troops first!", (0.5, 0.5), (0, 60), (700, 60), active=False, size=40,
              color="#FFE9A8", bold=True, outline=True),
        obj("panelGo", [rect((0.5, 1), (0, -84), (500, 56)),
                        text("To battle!", size=38, color="#FFE9A8", bold=True, outline=True),
                        {"type": "BilingualText", "russian": "В бой!"},
                        {"type": "FadeAway", "holdSeconds": 2, "fadeSeconds": 0.5}], active=False),
        obj("noteChanges", [rect((0, 0), (8, 152), (596, 64)), image("#E8D5A8D8", raycast=False)],
            [fill_label("NoteText", "Casters have joined your army: Mages and Priests wait in the Special group.",
                        size=18, ru="К войску примкнули чародеи: маги и жрецы ждут в группе «Особые».")], active=False),
        label("waitForad", "Please wait…", (0.5, 0.5), (0, -40), (400, 50), active=False, size=30,
              color=LIGHT_TEXT, bold=True, outline=True, ru="Подождите…"),
    ]
    # The battle's controls come up when the fight begins, and the camera swoops to the battle view with them.
    touchpad = obj("touchpad", [stretch(), {"type": "ShowCalls", "onShowTargets": ["Main Camera"],
                                            "onShowCalls": ["CameraControl.CameraAnim"], "onShowArgs": [""]}], [
        obj("LeftStick", [rect((0, 0), (40, 40), (200, 200)), image("#FFFFFF40"),
                          {"type": "Joystick", "horizontalAxis": "Horizontal", "verticalAxis": "Vertical",
                           "handle": "BattleCanvas/touchpad/LeftStick/Knob"}],
            [obj("Knob", [rect((0.5, 0.5), (0, 0), (80, 80)), image("#FFFFFF90", raycast=False)])]),
        obj("RightStick", [rect((1, 0), (-40, 40), (200, 200)), image("#FFFFFF40"),
                           {"type": "Joystick", "horizontalAxis": "Hor", "verticalAxis": "Ver",
                            "handle": "BattleCanvas/touchpad/RightStick/Knob"}],
            [obj("Knob", [rect((0.5, 0.5), (0, 0), (80, 80)), image("#FFFFFF90", raycast=False)])]),
        # The two camera views, over the right stick.
        button("ViewHigh", "▲", [("Main Camera", "CameraControl.CameraAnimBack", "")], anchor=(1, 0),
               pos=(-146, 256), size=(72, 64), color=IRON_BTN, font=28),
        button("ViewLow", "▼", [("Main Camera", "CameraControl.CameraAnim", "")], anchor=(1, 0),
               pos=(-40, 256), size=(72, 64), color=IRON_BTN, font=28),
    ], active=False)

    mission = modal("missionPanel", (640, 420), [
        label("MissionHeading", "Campaign", (0.5, 1), (0, -18), (600, 40), size=24, color=WOOD_DARK, ru="Кампания"),
        label("missionText", "", (0.5, 1), (0, -64), (600, 70), size=36, bold=True),
        label("MissionHint", "Place your troops on the near half of the field, then fight.", (0.5, 0.5),
              (0, -20), (420, 70), size=20, ru="Расставьте войска на ближней половине поля и начните бой."),
        button("Prev", "◀", [gm("Prev")], anchor=(0, 0.5), pos=(20, 10), size=(72, 72), color=IRON_BTN, font=30),
        button("Next", "▶", [gm("Next")], anchor=(1, 0.5), pos=(-20, 10), size=(72, 72), color=IRON_BTN, font=30),
        button("PlayBtn", "PLAY", [gm("play")], anchor=(0.5, 0), pos=(0, 30), size=(240, 80), color=GREEN_BTN,
               font=34, ru="ИГРАТЬ"),
    ] + mission_panel_extras())
    mission["active"] = False

    # Each page carries two steps of the tutorial in the words the language switch knows.
    pages = [
        ("TutorialPage1", "Your money and troops limit", "You can see whole battle field by moving joystick"),
        ("TutorialPage2", "Select troops", "Place troops on battlefield"),
        ("TutorialPage3", "Press fight button when you are ready",
         "See how fight goes by moving and rotating camera"),
    ]
    page_objs = []
    for k, (name, first, second) in reversed(list(enumerate(pages))):  # the first page is drawn last, on top
        page_objs.append(obj(name, [stretch(), image(PARCHMENT_SOLID)], [
            step_badge("StepA", 2 * k + 1, (40, 60)),
            label("Step1", first, (0.5, 0.5), (40, 60), (460, 90), size=26),
            step_badge("StepB", 2 * k + 2, (40, -30)),
            label("Step2", second, (0.5, 0.5), (40, -30), (460, 90), size=26)]
            # The camera page names the keyboard's camera keys too.
            + ([label("Step3Keys", "Camera keys: arrows, Q/E, R/F · photo: K", (0.5, 0.5), (0, -84),
                      (580, 24), size=17, ru="Камера: стрелки, Q/E, R/F · фото: K")]
               if name == "TutorialPage3" else [])))
    tutor = modal("tutorPanel", (620, 380), [
        label("TutorialEnd", "Good luck, commander!", (0.5, 0.5), (0, 40), (560, 60), size=32, bold=True,
              ru="Удачи, командир!")]
        + page_objs + [
        label("TutorialTitle", "Tutorial", (0.5, 1), (0, -14), (560, 50), size=32, bold=True, color=WOOD_DARK),
        button("TutoNext", "OK", [gm("tuto")], anchor=(0.5, 0), pos=(0, 24), size=(200, 72), color=GREEN_BTN,
               font=30)])

    pause = modal("pausePanel", (480, 600), [
        label("PauseTitle", "Pause", (0.5, 1), (0, -24), (400, 60), size=40, bold=True),
        button("Resume", "RESUME", [gm("closePause")], anchor=(0.5, 1), pos=(0, -110), size=(300, 72),
               color=GREEN_BTN, font=28, ru="ПРОДОЛЖИТЬ"),
        button("PauseRestart", "RESTART", [gm("restart")], anchor=(0.5, 1), pos=(0, -200), size=(300, 72),
               color=IRON_BTN, font=28, ru="ЗАНОВО"),
        button("PauseMenu", "MENU", [gm("menu")], anchor=(0.5, 1), pos=(0, -290), size=(300, 72),
               color=IRON_BTN, font=28, ru="МЕНЮ"),
        # The display settings screen (template shell/SettingsScreen, tools/make_settings_screen.py).
        button("PauseDisplay", "DISPLAY & CONTROLS", [("SettingsScreen", "SettingsScreen.Open", "")], anchor=(0.5, 0),
               pos=(0, 14), size=(320, 48), color=IRON_BTN, font=20, ru="ЭКРАН И УПРАВЛЕНИЕ"),
    ] + shell_music_widgets())

    def result(name, title, color, restart_caption):
        return modal(name, (600, RESULT_HEIGHT), window_pos=(RESULT_SHIFT, 0), window_children=[
            label(name + "Title", title, (0.5, 1), (0, -26), (560, 70), size=48, bold=True, color=color,
                  outline=True),
            button(name + "Restart", restart_caption, [gm("restart")], anchor=(0, 0), pos=(40, 30), size=(240, 72),
                   color=GREEN_BTN, font=26, ru=RESTART_RU[restart_caption]),
            button(name + "Menu", "MENU", [gm("menu")], anchor=(1, 0), pos=(-40, 30), size=(240, 72),
                   color=IRON_BTN, font=26, ru="МЕНЮ"),
        ])

    results = [
        result("WinPanel", "Battle Won!", "#F2C230", "CONTINUE"),
        result("LosePanel", "Battle lost!", "#D0463A", "TRY AGAIN"),
        result("BattleOverHumanWon", "Humans Won!", "#4F8FE8", "AGAIN"),
        result("BattleOverOrcsWon", "Orcs Won!", "#5EAA3A", "AGAIN"),
    ]
    add_watch_again(results)
    add_use_this_army(results)
    earned = obj("youEarned", [rect((0.5, 0.5), (RESULT_SHIFT, 18), (440, 150)), image("#FFFFFF00", raycast=False)], [
        label("EarnedCaption", "You earned", (0.5, 1), (-90, -4), (240, 40), size=24, ru="Ваша награда"),
        label("earnedTxt", "+ 0", (0.5, 1), (-90, -46), (240, 60), size=40, bold=True, color="#2E86C1"),
        label("DiamondIcon", "◆", (0.5, 1), (20, -46), (50, 60), size=36, color="#2E86C1"),
        button("watchAdMultiply", None, [("AdsManager", "AdsManager.PlayRewardedAd", "multiply")],
               anchor=(1, 0.5), pos=(-10, -10), size=(170, 96), color=GREEN_BTN,
               children=[label("MultiplyHint", "▶ extra", (0.5, 1), (0, -4), (160, 36), size=20, color=LIGHT_TEXT, ru="▶ ещё"),
                         label("earnmultyTxt", "+ 0", (0.5, 0), (0, 8), (160, 48), size=32, bold=True,
                               color=GOLD)]),
    ], active=False)
    # The offer to unlock a locked troop for a video. PanelManager binds VideoButton to the
    # latest offer and hides VideoPanel when it wakes; the close button only hides it.
    unlock = obj("PanelManager", [stretch(), {"type": "PanelManager", "VideoButton": "VideoButton",
                                              "VideoPanel": "VideoPanel"}], [
        modal("VideoPanel", (560, 340), [
            label("UnlockTitle", "Unlock this warrior", (0.5, 1), (0, -26), (500, 56), size=36, bold=True,
                  ru="Открыть этого воина"),
            label("UnlockHint", "Watch a short video and this troop joins your army for good.", (0.5, 1),
                  (0, -92), (480, 70), size=22, ru="Посмотрите короткое видео, и воин навсегда войдёт в ваше войско."),
            button("VideoButton", "▶  WATCH VIDEO", [], anchor=(0.5, 0), pos=(0, 30), size=(300, 80),
                   color=GREEN_BTN, font=28, ru="▶  СМОТРЕТЬ"),
            button("UnlockClose", "X", [("VideoPanel", "GameObject.SetActive", "false")], anchor=(1, 1),
                   pos=(-10, -10), size=(56, 56), color=RED_BTN, font=28),
        ]),
    ])
    loading = obj("loadingScreen", [stretch(), image("#101418")],
                  [label("LoadingText", "Loading...", (0.5, 0.5), (0, 0), (600, 80), size=40, color=LIGHT_TEXT)],
                  active=False)
    notes.append(placement_note())
    # PHOTO stays usable over the mission, tutorial and pause panels; an outcome's dim covers it.
    return (top + bottom + notes + army_tools_canvas() + [touchpad, mission, tutor, pause] + capture_controls()
            + results + [earned, battle_report_panel(), unlock, loading])


# --- the battle report beside the diamonds on the outcome panels ------------------------
RESULT_SHIFT = -300  # the outcome windows stand left of the middle, the report right of it
RESULT_HEIGHT = 440  # the windows end above the sticks
RESULT_PANELS = ["WinPanel", "LosePanel", "BattleOverHumanWon", "BattleOverOrcsWon"]
HUMAN_LINE, ORC_LINE = "#2E64A6", "#3E8A2A"


def battle_report_panel():
    chart = obj("ReportChart", [rect((0.5, 1), (0, -160), (540, 150)), image("#2B1D0E1A", raycast=False)])
    return obj("battleReport", [rect((0.5, 0.5), (320, 0), (580, RESULT_HEIGHT)), image(PARCHMENT),
                                {"type": "BattleReportView", "lengthText": "BattleCanvas/battleReport/ReportLength",
                                 "humansText": "BattleCanvas/battleReport/ReportHumans",
                                 "orcsText": "BattleCanvas/battleReport/ReportOrcs",
                                 "killsText": "BattleCanvas/battleReport/ReportKills",
                                 "orcKillsText": "BattleCanvas/battleReport/ReportOrcKills",
                                 "chart": "BattleCanvas/battleReport/ReportChart", "humanColor": HUMAN_LINE,
                                 "orcColor": ORC_LINE}], [
        label("ReportTitle", "Battle report", (0.5, 1), (0, -14), (540, 40), size=30, bold=True, color=WOOD_DARK,
              ru="Итоги битвы"),
        label("ReportLength", "", (0.5, 1), (0, -58), (540, 30), size=22),
        label("ReportHumans", "", (0.5, 1), (0, -90), (540, 30), size=22, color=HUMAN_LINE, bold=True, wrap=False, fit=True),
        label("ReportOrcs", "", (0.5, 1), (0, -122), (540, 30), size=22, color=ORC_LINE, bold=True, wrap=False, fit=True),
        chart,
        label("ReportLegendHumans", "■ Humans", (0.5, 1), (-120, -314), (240, 26), size=18, color=HUMAN_LINE,
              bold=True, ru="■ Люди"),
        label("ReportLegendOrcs", "■ Orcs", (0.5, 1), (120, -314), (240, 26), size=18, color=ORC_LINE, bold=True,
              ru="■ Орки"),
        label("ReportKills", "", (0.5, 1), (0, -344), (540, 40), size=18, color=HUMAN_LINE),
        label("ReportOrcKills", "", (0.5, 1), (0, -386), (540, 40), size=18, color=ORC_LINE),
    ], active=False)


def battle_recorder():
    return obj("BattleRecorder", [{"type": "BattleRecorder", "resultPanels": RESULT_PANELS,
                                   "view": "BattleCanvas/battleReport"}])


# --- getting around: the way back to the menu and the Esc key ---------------------------
def mission_panel_extras():
    """The mission panel's way back to the menu, and the mission's English title under its title."""
    return [obj("missionSubtitle", [rect((0.5, 1), (0, -130), (600, 34)),
                                    text("", size=24, color=WOOD_DARK, bold=True), {"type": "MissionSubtitle"}]),
            # A won mission says so in the panel's top right corner.
            obj("missionWon", [rect((1, 1), (-20, -16), (170, 40)),
                               text("", size=24, color="#2E7D32", bold=True, align="MiddleRight"),
                               {"type": "MissionWonMark"}]),
            button("MissionMenu", "◀ MENU", [gm("menu")], anchor=(0, 0), pos=(20, 30), size=(150, 64),
                   color=IRON_BTN, font=24, ru="◀ МЕНЮ")]


def placement_extras():
    """While troops are placed the pause button is not there yet: a way back to the menu in its
    place (hidden with the placement widgets when the fight starts)."""
    return [button("PlacementMenu", "MENU", [gm("menu")], anchor=(1, 1), pos=(-190, -10), size=(110, 64),
                   color=IRON_BTN, font=22, ru="МЕНЮ")]


PLACEMENT_ONLY = ["PlacementMenu"]


# --- placement feedback: highlighted choices, lock badges, notes on refused taps ---------
def placement_note():
    return label("placementNote", "", (0.5, 0), (0, 210), (1000, 56), active=False, size=28, color="#FFE9A8",
                 bold=True, outline=True)


def placement_feedback():
    tab_paths, group_paths, humans, human_idx, locks, orcs, orc_idx = [], [], [], [], [], [], []
    for panel, groups, human, prefix in (("TroopPanel", HUMAN_GROUPS, True, "Tab"),
                                         ("enemySelectPanel", ORC_GROUPS, False, "OrcTab")):
        base = "BattleCanvas/" + panel
        for label_text, _, group, indices in groups:
            tab_paths.append("%s/%sTabs/%s%s" % (base, prefix, prefix, label_text))
            group_paths.append("%s/%s" % (base, group))
            for i in indices:
                if human:
                    path = "%s/%s/Troop_%s" % (base, group, HUMANS[i][1])
                    humans.append(path)
                    human_idx.append(i)
                    locks.append(path + "/Lock")
                else:
                    orcs.append("%s/%s/%s" % (base, group, ORC_BUTTON_NAMES.get(i, "Orc_" + ORCS[i][1])))
                    orc_idx.append(i)
    return obj("PlacementFeedback", [{"type": "PlacementFeedback", "note": "BattleCanvas/placementNote",
                                      "tabs": tab_paths, "groups": group_paths, "humanButtons": humans,
                                      "humanIndices": human_idx, "locks": locks, "orcButtons": orcs,
                                      "orcIndices": orc_idx, "highlight": "#2E64A6"}])


# --- army tools before the fight: line placement, undo, clear, kept armies and their codes ---
ARMY_TOOL_W, ARMY_TOOL_H = 130, 48


def army_tools_canvas():
    """The column of army tools at the left, above the video money (hidden with the placement widgets at FIGHT!), the
    five army slots with the code buttons, and the tools' note."""
    def tool(name, caption, op, k, ru):
        return button(name, caption, [("ArmyTools", "ArmyTools." + op, "")], anchor=(0.5, 1),
                      pos=(0, -4 - k * (ARMY_TOOL_H + 4)), size=(ARMY_TOOL_W, ARMY_TOOL_H), color=IRON_BTN, font=20,
                      ru=ru)
    tools = [tool("ArmyLine", "LINE", "Line", 0, "ЛИНИЯ"), tool("ArmyUndo", "UNDO", "Undo", 1, "ОТМЕНА"),
             tool("ArmyClear", "CLEAR", "Clear", 2, "ОЧИСТИТЬ"), tool("ArmySlotsBtn", "ARMIES", "ToggleSlots", 3, "АРМИИ")]
    column = obj("ArmyToolsPanel", [rect((0, 0.5), (8, 178), (ARMY_TOOL_W + 8, 4 + 4 * (ARMY_TOOL_H + 4))),
                                    image(WOOD_UI)], tools)
    rows = [label("ArmySlotsTitle", "Armies", (0.5, 1), (0, -16), (560, 50), size=32, bold=True, color=WOOD_DARK,
                  ru="Армии")]
    for k in range(5):
        y = -80 - k * 66
        rows.append(label("ArmySlotLabel%d" % (k + 1), "%d:" % (k + 1), (0, 1), (30, y), (230, 56), size=22,
                          align="MiddleLeft"))
        rows.append(button("ArmySave%d" % (k + 1), "SAVE", [("ArmyTools", "ArmyTools.Save", str(k))], anchor=(0, 1),
                           pos=(280, y), size=(140, 56), color=GREEN_BTN, font=20, ru="СОХРАНИТЬ"))
        rows.append(button("ArmyLoad%d" % (k + 1), "LOAD", [("ArmyTools", "ArmyTools.Load", str(k))], anchor=(0, 1),
                           pos=(436, y), size=(140, 56), color=IRON_BTN, font=20, ru="ЗАГРУЗИТЬ"))
    rows += [
        button("ArmyExport", "COPY CODE", [("ArmyTools", "ArmyTools.Export", "")], anchor=(0, 0), pos=(24, 24),
               size=(176, 64), color=IRON_BTN, font=18, ru="КОПИРОВАТЬ КОД"),
        button("ArmyImport", "PASTE CODE", [("ArmyTools", "ArmyTools.Import", "")], anchor=(0, 0), pos=(212, 24),
               size=(176, 64), color=IRON_BTN, font=18, ru="ВСТАВИТЬ КОД"),
        button("ArmySlotsClose", "CLOSE", [("ArmyTools", "ArmyTools.ToggleSlots", "")], anchor=(0, 0),
               pos=(400, 24), size=(176, 64), color=RED_BTN, font=18, ru="ЗАКРЫТЬ"),
    ]
    rows.append(label("ArmySlotsNote", "", (0.5, 0), (0, 90), (560, 30), size=18, color=WOOD_DARK, bold=True))
    slots = modal("ArmySlots", (600, 520), rows)
    note = label("armyNote", "", (0.5, 0), (0, 270), (1000, 48), active=False, size=26, color="#D8F0FF", bold=True,
                 outline=True)
    return [column, slots, note]


def add_use_this_army(results):
    """Every outcome panel offers the battle's army for the next battle, in its window beside
    WATCH AGAIN."""
    for panel in results:
        window = next(k for k in panel["children"] if k["name"] == "Window")
        window.setdefault("children", []).append(
            button(panel["name"] + "UseArmy", "USE THIS ARMY", [("ArmyTools", "ArmyTools.UseThisArmy", "")],
                   anchor=(0.5, 0), pos=(145, 108), size=(270, 48), color=GREEN_BTN, font=22, ru="ВЗЯТЬ ЭТУ АРМИЮ"))


def army_tools():
    """The tools' component and the marker the line preview copies at each of its points."""
    marker = obj("LinePreviewMarker", [glow("fx/HealRing", alpha=0.7)], scale=[0.1, 0.1, 0.1], active=False)
    slots = ["BattleCanvas/ArmySlots/Window/ArmySlotLabel%d" % (k + 1) for k in range(5)]
    tools = obj("ArmyTools", [{"type": "ArmyTools", "note": "BattleCanvas/armyNote",
                               "lineButton": "BattleCanvas/ArmyToolsPanel/ArmyLine", "slotsPanel": "BattleCanvas/ArmySlots",
                               "slotLabels": slots, "slotsNote": "BattleCanvas/ArmySlots/Window/ArmySlotsNote",
                               "previewMarker": "LinePreviewMarker"}])
    return [marker, tools]


def add_army_slots_escape(objects):
    """Esc closes the army slots by their CLOSE button, under the unlock offer."""
    esc = next(o for o in objects if o.get("name") == "EscapeKey")["components"][0]
    at = esc["panels"].index("BattleCanvas/PanelManager/VideoPanel") + 1
    for field, value in (("panels", "BattleCanvas/ArmySlots"), ("closeButtons", "ArmySlotsClose"),
                         ("untilClosed", False)):
        esc[field].insert(at, value)


PLACEMENT_ONLY.append("ArmyToolsPanel")


def escape_key():
    """Esc closes the topmost panel by its own close button; with none open it pauses."""
    panels = [  # (panel, its close button, press until it closes), topmost first
        ("TimedTipPanel", "TimedTipConfirm", False),  # the timed tip is drawn over everything
        ("DisplaySettingsPanel", "DisplayBack", False),
        ("BattleCanvas/PanelManager/VideoPanel", "UnlockClose", False),
        ("pausePanel", "Resume", False),
        ("tutorPanel", "TutoNext", True),
        ("WinPanel", "WinPanelMenu", False),
        ("LosePanel", "LosePanelMenu", False),
        ("BattleOverHumanWon", "BattleOverHumanWonMenu", False),
        ("BattleOverOrcsWon", "BattleOverOrcsWonMenu", False),
        ("missionPanel", "MissionMenu", False),
    ]
    return obj("EscapeKey", [{"type": "EscapeKey", "panels": [p[0] for p in panels],
                              "closeButtons": [p[1] for p in panels], "untilClosed": [p[2] for p in panels],
                              "onEscapeTargets": ["GameManager"], "onEscapeCalls": ["GameManager.BtnClicked"],
                              "onEscapeArgs": ["Pause"]}])


# ----------------------------------------------------------------------------------------
# A game controller on the battle screen (GamepadControl): troop choice across both sides'
# tabs, FIGHT!, pause, and the reticle at the screen's centre that A places under. The
# reticle takes no pointer, so the field under it stays the field.
# ----------------------------------------------------------------------------------------
def gamepad():
    tabs = ["Tab" + g[0] for g in HUMAN_GROUPS] + ["OrcTab" + g[0] for g in ORC_GROUPS]
    panels = [g[2] for g in HUMAN_GROUPS] + [g[2] for g in ORC_GROUPS]
    reticle = obj("Reticle", [rect((0.5, 0.5), (0, 0), (46, 46)), image("#FFFFFFD0", raycast=False, sprite="ring")],
                  [obj("Dot", [rect((0.5, 0.5), (0, 0), (8, 8)), image("#FFFFFFE6", raycast=False, sprite="circle")])],
                  active=False)
    return obj("Gamepad", [
        {"type": "Canvas", "sortingOrder": -1, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"},
        {"type": "RectTransform"},
        {"type": "GamepadControl", "fightButton": "FightBtn", "pauseButton": "pauseBtn", "pausePanel": "pausePanel",
         "troopTabs": tabs,
         "troopPanels": panels, "lockMark": "Lock", "reticle": "Reticle"},
    ], [reticle])


# ----------------------------------------------------------------------------------------
# Replays and battle speed: their own canvas and the outcome panels' "Watch again"
# ----------------------------------------------------------------------------------------
SPEEDS = [("0.5", "x0.5"), ("1", "x1"), ("2", "x2"), ("4", "x4")]


def add_watch_again(results):
    """Every outcome panel offers to watch the battle again, in its window above its two buttons
    (left of the offer to use the battle's army)."""
    for panel in results:
        window = next(k for k in panel["children"] if k["name"] == "Window")
        window.setdefault("children", []).append(
            button(panel["name"] + "WatchAgain", "WATCH AGAIN", [("ReplayCanvas", "BattleSpeed.WatchAgain", "")],
                   anchor=(0.5, 0), pos=(-145, 108), size=(270, 48), color=IRON_BTN, font=22, ru="СМОТРЕТЬ СНОВА"))


def replay_canvas():
    """The speed buttons (shown during the fight, keys 1 to 4 too) and the replay badge. Drawn under
    the battle canvas, so its panels and their dim cover these."""
    w, h, gap = 64, 56, 4
    buttons = []
    for k, (arg, caption) in enumerate(SPEEDS):
        buttons.append(button("Speed" + caption[1:].replace(".", ""), caption, [("ReplayCanvas", "BattleSpeed.SetSpeed", arg)],
                              anchor=(0, 0.5), pos=(k * (w + gap), 0), size=(w, h), color=IRON_BTN, font=22,
                              children=[obj("Mark", [rect((0.5, 0), (0, 3), (w - 16, 5)), image(GOLD, raycast=False)],
                                            active=False)]))
    # Second row, right-aligned just left of PHOTO (84 wide, 10 from the right edge): the top row
    # is full in the sandbox, whose orc counters reach past the middle.
    width = 4 * (w + gap) - gap
    panel = obj("SpeedPanel", [rect((1, 1), (-(10 + 84 + 10) - width, -84), (width, h), pivot=(0, 1))], buttons,
                active=False)
    badge = label("ReplayBadge", "REPLAY", (0, 1), (12, -74), (200, 44), active=False, size=28, color="#FFE9A8",
                  bold=True, outline=True, ru="ПОВТОР")
    marks = ["ReplayCanvas/SpeedPanel/%s/Mark" % b["name"] for b in buttons]
    viewer, viewer_component = replay_viewer()
    return obj("ReplayCanvas", [
        {"type": "Canvas", "sortingOrder": 0, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5},
        {"type": "RectTransform"},
        {"type": "BattleSpeed", "panel": "ReplayCanvas/SpeedPanel", "marks": marks, "replayBadge": "ReplayCanvas/ReplayBadge"},
        viewer_component,
    ], [panel, badge, viewer])


VIEWER_SPEEDS = ["0.5", "1", "2", "4", "8", "16"]


def replay_viewer():
    """A bar at the bottom between the sticks while a recorded battle is shown: pause and the
    viewer's speeds above, the seek bar over the battle's length and its time below."""
    h, w, gap, width = 48, 56, 4, 780
    top, bottom = 1, 0
    kids = [button("ViewerPause", None, [("ReplayCanvas", "ReplayViewer.TogglePause", "")], anchor=(0, top),
                   pos=(0, 0), size=(116, h), color=IRON_BTN,
                   children=[fill_label("Caption", "PAUSE", size=22, bold=True, color=LIGHT_TEXT)])]
    x = 116 + 10
    marks = []
    for s in VIEWER_SPEEDS:
        name = "ViewerSpeed" + s.replace(".", "")
        kids.append(button(name, "x" + s, [("ReplayCanvas", "ReplayViewer.SetViewerSpeed", s)], anchor=(0, top),
                           pos=(x, 0), size=(w, h), color=IRON_BTN, font=20,
                           children=[obj("Mark", [rect((0.5, 0), (0, 3), (w - 16, 5)), image(GOLD, raycast=False)],
                                         active=False)]))
        marks.append("ReplayCanvas/ReplayViewerBar/%s/Mark" % name)
        x += w + gap
    bar_w = width - 150
    slider = {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "direction": "LeftToRight",
              "fillRect": "ViewerSeekFill", "handleRect": "ViewerSeekHandle"}
    kids.append(obj("ViewerSeek", [rect((0, bottom), (0, 9), (bar_w, 30)), image(WOOD_DARK), slider], [
        obj("ViewerSeekFill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)), image("#C9A24A", raycast=False)]),
        obj("ViewerSeekHandle", [rect((0, 0.5), (0, 0), (22, 44)), image(PARCHMENT_SOLID, raycast=False)]),
    ]))
    kids.append(label("ViewerTime", "0:00 / 0:00", (0, bottom), (bar_w + 12, 0), (138, h), size=22, bold=True,
                      color="#FFE9A8", outline=True, align="MiddleLeft"))
    bar = obj("ReplayViewerBar", [rect((0.5, 0), (0, 12), (width, 2 * h + 10), pivot=(0.5, 0))], kids, active=False)
    component = {"type": "ReplayViewer", "panel": "ReplayCanvas/ReplayViewerBar",
                 "pauseLabel": "ReplayCanvas/ReplayViewerBar/ViewerPause/Caption",
                 "seekBar": "ReplayCanvas/ReplayViewerBar/ViewerSeek", "timeText": "ReplayCanvas/ReplayViewerBar/ViewerTime",
                 "speedMarks": marks}
    return bar, component


def battle_canvas():
    return obj("BattleCanvas", [
        {"type": "Canvas", "sortingOrder": 0, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"},
        {"type": "RectTransform"},
    ], canvas_children() + [odds_panel()])


# --- win odds before the fight: a toggle and the small panel it opens ------------------
def odds_panel():
    base = "BattleCanvas/OddsPanel/OddsWindow/"
    # The toggle sits left of the menu and potions, past the bonus offers; the panel below the
    # top row, clear of the photo control at the right edge.
    window = obj("OddsWindow", [rect((1, 1), (-100, -84), (480, 150)), image(PARCHMENT)], [
        label("OddsChance", "", (0.5, 1), (0, -10), (464, 34), size=20, bold=True, color=WOOD_DARK, wrap=False),
        label("OddsLength", "", (0.5, 1), (0, -46), (464, 30), size=20),
        label("OddsSurvivors", "", (0.5, 1), (0, -80), (464, 30), size=20, color=HUMAN_LINE, bold=True),
        label("OddsProgress", "", (0.5, 1), (0, -114), (464, 26), size=16),
    ], active=False)
    toggle = button("OddsToggle", "ODDS", [("OddsPanel", "OddsPanel.Toggle", "")], anchor=(1, 1), pos=(-424, -10),
                    size=(110, 64), color=IRON_BTN, font=22, ru="ШАНСЫ")
    return obj("OddsPanel", [stretch(), {"type": "OddsPanel", "panel": base[:-1], "toggle": "BattleCanvas/OddsPanel/OddsToggle",
                                         "chanceText": base + "OddsChance", "lengthText": base + "OddsLength",
                                         "survivorsText": base + "OddsSurvivors", "progressText": base + "OddsProgress",
                                         "trials": 32}], [toggle, window])


# ----------------------------------------------------------------------------------------
# Screenshots: the battle camera takes them (CaptureScreenshot, "k", or "v" held), the red
# placement overlay stays out of the picture, and a control on the battle screen asks for one.
# ----------------------------------------------------------------------------------------
def photo_taking():
    return {"type": "PhotoTaking", "captureWidth": 3840, "captureHeight": 2160, "hideObject": "blocker",
            "format": "PNG"}


def capture_controls():
    # Under the button, a note names each picture saved and its folder for a few seconds.
    note = obj("photoNote", [rect((1, 1), (-10, -148), (560, 64)), image("#1B120CD0", raycast=False)],
               [obj("photoNoteText", [rect((0, 0), (-16, 0), (0, 0), anchor_max=(1, 1)),
                                      text("", size=20, color="#FFE9A8", align="MiddleRight")])])
    return [button("CaptureBtn", "PHOTO", [("Main Camera", "PhotoTaking.CaptureScreenshot", "")], anchor=(1, 1),
                   pos=(-10, -84), size=(84, 56), color=IRON_BTN, font=18, ru="ФОТО"),
            note,
            obj("PhotoNote", [{"type": "PhotoNote", "panel": "photoNote", "text": "photoNoteText", "seconds": 3}])]



# ----------------------------------------------------------------------------------------
# The sandbox's mass battle: fields sized for N units a side and the buttons that fill them
# (MassBattle places the units; this only lays out the fields and the control).
# ----------------------------------------------------------------------------------------
MASS_SIZES = [250, 1000, 2500, 5000, 10000]
# Square sides (m) whose halves hold each size 1.5 m apart behind a 6 m gap, smallest first.
MASS_FIELD_SIDES = [64, 104, 160, 224, 240]
MASS_GRASS = "#6FAF4A"


def mass_field(side):
    """Flat open ground with a few boulders: the rays that place units must find ground, not rock."""
    rocks = []
    for k, (fx, fz, size) in enumerate([(-0.3, 0.22, 2.4), (0.25, 0.3, 1.8), (0.05, -0.25, 2.8), (-0.35, -0.32, 2.0),
                                        (0.38, -0.12, 2.2), (-0.1, 0.4, 1.6)]):
        rocks.append(rock("MassRock%d" % (k + 1), [round(fx * side, 2), 0, round(fz * side, 2)], [size, 1.2, size * 0.8],
                          yaw=k * 37))
    ground = obj("Ground", [{"type": "Collider", "shape": "Box", "size": [side, 1, side], "center": [0, -0.5, 0]},
                            {"type": "NavSurface"}],
                 [obj("Surface", [mesh("plane", MASS_GRASS, castShadows=False)], scale=[side / 10.0, 1, side / 10.0])])
    return obj("MassField%d" % side, None, [ground] + rocks + mass_field_surroundings(side), active=False)


def mass_field_surroundings(side):
    """What stands round a mass field, to be seen and never touched: wider, darker ground a little
    below the field (so the field does not hang in the sky), a second ring of meadow further out,
    and trees along the edges. No collider and no walkable mark: the battle is the same without them."""
    skirt = obj("Skirt", [mesh("plane", "#5E9A3E", castShadows=False)], position=[0, -0.25, 0],
                scale=[side * 2.2 / 10.0, 1, side * 2.2 / 10.0])
    far = obj("FarMeadow", [mesh("plane", "#4F8A37", castShadows=False)], position=[0, -0.6, 0],
              scale=[side * 5.0 / 10.0, 1, side * 5.0 / 10.0])
    trees = []
    half = side / 2.0
    count = max(6, int(side / 9))
    for edge in range(4):
        for k in range(count):
            t = (k + 0.5) / count - 0.5
            # Two rows, a few metres out, staggered so the edge reads as woodland, not a fence.
            out = half + 4 + (k % 2) * 5 + (k * 7 % 3)
            along = t * side + ((k * 13) % 5 - 2)
            x, z = [(along, out), (along, -out), (out, along), (-out, along)][edge]
            model = "prop/Pine" if (k + edge) % 3 == 0 else "prop/Oak"
            trees.append(obj("EdgeTree%d_%d" % (edge, k), None, [obj("Model", [mesh(model, "#FFFFFF")])],
                             position=[round(x, 2), 0, round(z, 2)], rotation=[0, (k * 47 + edge * 90) % 360, 0]))
    # Patches of lighter and darker grass drawn on the field itself, just above its surface.
    patches = []
    for k, (fx, fz, fs, color) in enumerate([(-0.28, -0.3, 0.22, "#79B851"), (0.22, -0.18, 0.18, "#66A443"),
                                             (0.05, 0.05, 0.26, "#74B34C"), (-0.2, 0.26, 0.2, "#68A645"),
                                             (0.3, 0.3, 0.16, "#7BBB53"), (0.34, -0.38, 0.14, "#63A040"),
                                             (-0.38, 0.0, 0.15, "#76B64F")]):
        patches.append(obj("GrassPatch%d" % (k + 1), [mesh("plane", color, castShadows=False)],
                           position=[round(fx * side, 2), 0.02 + 0.004 * k, round(fz * side, 2)],
                           rotation=[0, k * 29, 0], scale=[round(fs * side / 10.0, 3), 1, round(fs * side / 12.0, 3)]))
    return [far, skirt] + patches + trees


def mass_battle():
    buttons = [label("MassTitle", "Mass battle", (0.5, 1), (0, -6), (180, 34), size=22, color=LIGHT_TEXT, bold=True,
                     ru="Массовый бой")]
    for k, n in enumerate(MASS_SIZES):
        buttons.append(button("Mass%d" % n, "%d" % n, [("MassBattle", "MassBattle.Fill", str(n))], anchor=(0.5, 1),
                              pos=(0, -44 - k * 60), size=(170, 54), color=IRON_BTN, font=24))
    panel = obj("MassBattlePanel", [rect((1, 0.5), (-8, 40), (186, 44 + 60 * len(MASS_SIZES))), image(WOOD_UI)],
                buttons, active=False)
    canvas = obj("MassBattleCanvas", [
        {"type": "Canvas", "sortingOrder": -1, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5},
        {"type": "RectTransform"},
    ], [panel])
    component = {"type": "MassBattle", "fields": ["MassField%d" % s for s in MASS_FIELD_SIDES],
                 "fieldSides": MASS_FIELD_SIDES, "panel": "MassBattlePanel",
                 "hideWhenFilled": ["Meadow", "Snowfield", "blocker"], "camera": "Main Camera",
                 "cameraRig": "CameraRig"}
    return [obj("MassBattle", [component], [canvas])] + [mass_field(s) for s in MASS_FIELD_SIDES]

# ----------------------------------------------------------------------------------------
# The scene
# ----------------------------------------------------------------------------------------
CAMERA_POSITION = [0, 17, orc_z(-30)]
CAMERA_PITCH = 48
CAMERA_FOV = 75


# The camera's two views: looking down over the whole field while troops are placed, and a
# lower look across the fight. "CameraAnim" swoops to the battle view (played as the battle's
# controls come up), "CameraAnimBack" rises to the overview; each eases from wherever the camera looks.
BATTLE_PITCH = 34
CAMERA_ANIM = {"type": "Animator",
               "stateNames": ["Overview", "CameraAnim", "BattleView", "CameraAnimBack"],
               "stateLengths": [1, 1.4, 1, 1.0], "stateLoops": [True, False, True, False],
               "stateNext": ["", "BattleView", "", "Overview"], "defaultState": "Overview"}
CAMERA_POSES = {"type": "TransformAnimation", "states": ["Overview", "CameraAnim", "BattleView", "CameraAnimBack"],
                "rotations": [CAMERA_PITCH, 0, 0, BATTLE_PITCH, 0, 0, BATTLE_PITCH, 0, 0, CAMERA_PITCH, 0, 0]}


def camera_rig():
    # The pivot turns during the battle; the camera slides inside the field's square and
    # tilts between its two views.
    cam = obj("Main Camera", [
        {"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClipPlane": 0.3, "farClipPlane": 400},
        {"type": "CameraMovement"},
        {"type": "BlurEffect", "enabled": False, "radius": 6},
        CAMERA_ANIM, CAMERA_POSES, {"type": "CameraControl"}, photo_taking(),
    ], tag="MainCamera", position=[0, 0, 0], rotation=[CAMERA_PITCH, 0, 0])
    return obj("CameraRig", [{"type": "RotateCamera", "RotationSpeed": 30, "OriginTransform": "CameraRig"}], [cam],
               position=CAMERA_POSITION, rotation=[0, 180, 0])  # looking over the human half at the orcs


def video_money():
    """myAdController lives for the whole run; its button rides along on its own canvas, drawn
    under the battle's panels, so the button's target is always the surviving instance."""
    btn = button("JiliBtn", None, [("myAdController", "myAdController.Jili", "")], anchor=(0, 0.5),
                 pos=(12, 40), size=(170, 56), color=GREEN_BTN,
                 children=[label("JiliMoney", "+ 30 $", (0, 0.5), (10, 0), (90, 50), size=24, color=GOLD,
                                 bold=True, align="MiddleLeft"),
                           label("JiliHint", "video ▶", (1, 0.5), (-8, 0), (70, 50), size=18, color=LIGHT_TEXT,
                                 align="MiddleRight", ru="видео ▶")])
    canvas = obj("VideoMoneyCanvas", [
        {"type": "Canvas", "sortingOrder": -1, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"},
        {"type": "RectTransform"},
    ], [btn])
    return obj("myAdController", [{"type": "myAdController", "videoButton": "myAdController/VideoMoneyCanvas/JiliBtn"}],
               [canvas])


def human_template(i):
    return "@%s/humans/%s" % (TEMPLATE_DIR, HUMANS[i][1])


def orc_template(i):
    return "@%s/orcs/%s" % (TEMPLATE_DIR, ORCS[i][1])


def mission_objects():
    out = []
    for i in range(MISSIONS):
        army = mission_army(i)
        kids = []
        for k, (name, x, z) in enumerate(formation(i, army)):
            kids.append({"template": "%s/orcs/%s" % (TEMPLATE_DIR, name), "name": "%s%d" % (name, k + 1),
                         "position": r3([x, 0, orc_z(z)])})
        out.append(obj("Mission%02d" % (i + 1), None, kids, active=False))
    return obj("Missions", None, out)


def game_manager():
    turn_off = ["TroopPanel", "enemySelectPanel", "FightBtn", "watchadBtngold", "watchAdBtnTroops", "noteChanges",
                "blocker"] + PLACEMENT_ONLY
    gm_fields = {
        "type": "GameManager",
        "troops": [human_template(i) for i in range(len(HUMANS))],
        "prices": [h[9] for h in HUMANS],
        "enemies": [orc_template(i) for i in range(len(ORCS))],
        "orcprices": [o[9] for o in ORCS],
        "missions": ["Missions/Mission%02d" % (i + 1) for i in range(MISSIONS)],
        "missionGold": [mission_gold(i) for i in range(MISSIONS)],
        "maxTroops": [mission_troops(i) for i in range(MISSIONS)],
        "terrains": ["Meadow", "Snowfield"],
        "tutorials": ["TutorialPage1", "TutorialPage2", "TutorialPage3"],
        "turnOffUI": turn_off,
        "offInReplays": ["HealBtn", "KillOneBtn"],
        "pop": "pop",
        "heallight": "@%s/fx/HealLight" % TEMPLATE_DIR,
        "killfx": "@%s/fx/KillBurst" % TEMPLATE_DIR,
    }
    for f in ["WinPanel", "LosePanel", "BattleOverHumanWon", "BattleOverOrcsWon", "youEarned", "earnedTxt",
              "earnmultyTxt", "infernaryPanel", "rangedPanel", "specialPanel", "cavalryPanel", "siegePanel",
              "infernaryOrc", "rangedOrc", "speicalOrcs", "cavalryOrcs", "siegeOrcs", "money", "fieldTroops",
              "goldOrc", "possibleOrcs", "healPotTxt", "killPottxt", "missionPanel", "missionText",
              "enemySelectPanel", "possibleOrcsPanel", "possibleOrcsGoldPanel", "darkWizard", "darkOrc",
              "loadingScreen", "pausePanel", "tutorPanel", "noteChanges", "addSomeTroopsTxt", "touchpad",
              "pauseBtn", "panelGo", "rewardAdCoins", "rewardAdtroops", "watchadBtngold", "watchAdBtnTroops",
              "waitForad", "watchAdMultiply"]:
        gm_fields[f] = f
    return obj("GameManager", [gm_fields, {"type": "AudioSource", "playOnAwake": False}])


def blocker():
    # The orc half, marked while troops are placed; a tap's ray meets it before the ground.
    return obj("blocker", [{"type": "Collider", "shape": "Box", "size": [FIELD, 0.1, FIELD / 2]}],
               [part("Mark", "plane", "#F0281E", [0, 0.06, 0], [FIELD / 10, 1, FIELD / 20], transparent=True,
                     alpha=0.22, castShadows=False),
                part("Edge", "box", "#E0241A", [0, 0.07, orc_z(-FIELD / 4 + 0.2)], [FIELD, 0.02, 0.4], transparent=True,
                     alpha=0.8, castShadows=False)],
               tag="blocker", position=[0, 0.05, orc_z(FIELD / 4)])


# The English sources of the language switch's table: a widget showing one of these exactly is
# translated by the scene's LanguageChanger.
SWITCHED_TEXTS = [
    "Loading...", "Warriors", "Language", "Missions", "Sandbox", "Quit", "Volume", "Settings", "STORE", "Tutorial",
    "Pause", "Your money and troops limit", "You can see whole battle field by moving joystick", "Select troops",
    "Place troops on battlefield", "Press fight button when you are ready",
    "See how fight goes by moving and rotating camera", "Add some troops first!", "Battle Won!", "Battle lost!",
    "Humans Won!", "Orcs Won!",
]


def language_changer(objects):
    """The scene's language switch, listing every widget whose laid-out text it can translate."""
    paths = []

    def walk(o, path):
        if "name" not in o:  # a template placed whole; its own scene data keeps its texts
            return
        path = path + [o["name"]]
        for c in o.get("components", []):
            if c["type"] == "Text" and c["text"] in SWITCHED_TEXTS:
                paths.append("/".join(path))
        for k in o.get("children", []):
            walk(k, path)

    for o in objects:
        walk(o, [])
    return obj("LanguageChanger", [{"type": "LanguageChanger", "alltexts": paths}])


# ----------------------------------------------------------------------------------------
# The game shell on the battle screen: the music widgets on the pause panel, the shell's
# surviving objects (the music player and the tip and pause panels, which stay from the menu
# when the battle is entered from there) and the timed tip. Their templates come from
# tools/make_shell_content.py.
# ----------------------------------------------------------------------------------------
def shell_music_widgets():
    """The music switch, its volume step and the ten-step slider, under the pause panel's buttons."""
    slider = {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 6, "wholeNumbers": True,
              "direction": "LeftToRight", "fillRect": "PauseMusicFill", "handleRect": "PauseMusicHandle"}
    return [
        label("PauseMusicLabel", "Music", (0.5, 1), (-80, -386), (200, 44), size=26, bold=True, align="MiddleLeft",
              ru="Музыка"),
        obj("PauseMusicToggle", [rect((0.5, 1), (150, -386), (60, 52)), image(WOOD_DARK),
                                 {"type": "Toggle", "isOn": True, "graphic": "PauseMusicCheck"}],
            [obj("PauseMusicCheck", [rect((0.5, 0.5), (0, 0), (40, 34)), image(GOLD, raycast=False)])]),
        label("PauseMusicValue", "音量：6", (0.5, 1), (50, -386), (120, 44), size=22, align="MiddleRight"),
        # What the Chinese volume step says, in the player's language, under it.
        obj("PauseMusicValueGloss", [rect((0.5, 1), (30, -426), (160, 22)), text("", size=16, align="MiddleRight"),
                                     {"type": "TextGloss", "source": "PauseMusicValue"}]),
        obj("PauseMusicSlider", [rect((0.5, 1), (0, -450), (380, 34)), image(WOOD_DARK), slider], [
            obj("PauseMusicFill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)), image("#7FA0C9", raycast=False)]),
            obj("PauseMusicHandle", [rect((0, 0.5), (0, 0), (52, 52)), image(PARCHMENT_SOLID, raycast=False)]),
        ]),
    ]


def shell_objects():
    music = obj("BattleMusicSetting", [{"type": "Pirl_MusicSetting", "_BGMController": "PauseMusicToggle",
                                        "_volumeValue": "PauseMusicValue", "_volumeSlider": "PauseMusicSlider"}])
    return [music, {"template": "shell/BgmManager"}, {"template": "shell/Pirl_PausePanelManager"},
            {"template": "shell/TipTimer"}, {"template": "shell/SettingsScreen"}]


def scene():
    objects = [
        camera_rig(),
        # The sun shines from behind the camera's left, so shadows fall away from the player.
        obj("Sun", [{"type": "Light", "color": "#FFF5E0", "intensity": 1.05, "shadows": True,
                     "shadowDistance": 90}], rotation=[50, 150, 0]),
        meadow(),
        snowfield(),
        blocker(),
        mission_objects(),
        # The bonus buttons' target.
        obj("AdsManager", [{"type": "AdsManager"}]),
        video_money(),
        game_manager(),
        obj("healsfx", [{"type": "AudioSource", "clip": "heal", "playOnAwake": False}]),
        obj("dirtexpl", [{"type": "AudioSource", "clip": "dirt_explosion", "playOnAwake": False}]),
        replay_canvas(),
        battle_canvas(),
    ] + mass_battle() + shell_objects()
    objects.append(placement_feedback())
    objects.extend(army_tools())
    objects.append(battle_recorder())
    objects.append(escape_key())
    add_army_slots_escape(objects)
    objects.append(gamepad())
    objects.append(language_changer(objects))
    add_ad_layer(objects)
    return {"objects": objects}


# --- the menu's Warriors screen: every troop with its picture, price, health, damage and lock ---
GROUP_COLOURS = {"Infantry": "#8A5A34", "Ranged": "#3F6E3A", "Special": "#5C3F8C", "Cavalry": "#7A4A2A",
                 "Siege": "#6A5A44"}
ROSTER_CARD_W, ROSTER_CARD_H = 196, 50


def portrait(row):
    """A small figure of the troop, drawn with UI shapes: rider, engine, caster or foot soldier."""
    idx, name, group, kind, hp, dmg, atk, rng, speed, price, model, extra = row
    trim = GOLD if extra.get("elite") else "#2E64A6"
    parts = [obj("Back", [rect((0.5, 0.5), (0, 0), (42, 42)), image(GROUP_COLOURS[group], False, "circle")])]
    if model in ("catapult", "trebuchet", "ballista"):
        parts += [obj("Frame", [rect((0.5, 0.5), (0, 2), (28, 12)), image(WOOD_DARK, False, "rounded")]),
                  obj("Arm", [rect((0.5, 0.5), (4, 10), (4, 16)), image("#B08A5A", False)]),
                  obj("WheelA", [rect((0.5, 0.5), (-9, -8), (10, 10)), image("#2B1D0E", False, "circle")]),
                  obj("WheelB", [rect((0.5, 0.5), (9, -8), (10, 10)), image("#2B1D0E", False, "circle")])]
        return parts
    robe = "#7B5CC4" if kind in ("Mage", "Priest") else trim
    if model == "rider":
        parts.append(obj("Horse", [rect((0.5, 0.5), (0, -9), (30, 10)), image("#6B4526", False, "rounded")]))
    parts += [obj("Body", [rect((0.5, 0.5), (0, 0 if model != "rider" else 2), (16, 16)), image(robe, False, "rounded")]),
              obj("Head", [rect((0.5, 0.5), (0, 12 if model != "rider" else 13), (11, 11)),
                           image("#F0C8A0", False, "circle")])]
    if kind == "Ranged":
        parts.append(obj("Bow", [rect((0.5, 0.5), (11, 2), (6, 20)), image("#B08A5A", False, "frame")]))
    elif kind not in ("Mage", "Priest"):
        parts.append(obj("Blade", [rect((0.5, 0.5), (11, 4), (3, 18)), image("#D8DEE6", False)]))
    return parts


def roster_card(row, j):
    idx, name, group, kind, hp, dmg, atk, rng, speed, price, model, extra = row
    stats_en = "%d $ · HP %d · DMG %d" % (price, hp, dmg)
    stats_ru = "%d $ · ОЗ %d · УР %d" % (price, hp, dmg)
    lock = obj("Locked", [rect((0, 0), (28, 1), (22, 22)), image("#1E1A16E6", False, "circle")], [
        obj("Shackle", [rect((0.5, 0.5), (0, 3), (10, 10)), image(GOLD, False, "frame")]),
        obj("Body", [rect((0.5, 0.5), (0, -3), (13, 8)), image(GOLD, False, "rounded")])], active=False)
    opened = obj("Unlocked", [rect((0, 0), (32, 3), (14, 14)), image("#4CAF50", False, "circle")], active=False)
    return obj("Card_" + name, [rect((0, 1), (0, -34 - j * (ROSTER_CARD_H + 2)), (ROSTER_CARD_W, ROSTER_CARD_H)),
                                image("#D8C497", False, "rounded"), {"type": "TroopLockMark", "troop": idx}], [
        obj("Portrait", [rect((0, 0.5), (4, 0), (42, 42))], portrait(row)),
        label("Name", display(name), (0, 1), (50, -3), (142, 22), size=15, bold=True, align="MiddleLeft",
              ru=RUSSIAN_NAMES[name], fit=True, wrap=False),
        label("Stats", stats_en, (0, 1), (50, -25), (142, 22), size=13, align="UpperLeft", color="#5A4026",
              ru=stats_ru),
        lock, opened])


def warriors_roster():
    """The Warriors screen's five columns, for the menu scene (a template it places in its panel)."""
    columns = []
    for k, (tab, _, _, indices) in enumerate(HUMAN_GROUPS):
        cards = [roster_card(HUMANS[i], j) for j, i in enumerate(indices)]
        columns.append(obj("Roster" + tab, [rect((0, 1), (k * (ROSTER_CARD_W + 8), 0), (ROSTER_CARD_W, 344))], [
            label("Head", tab, (0.5, 1), (0, 0), (ROSTER_CARD_W, 30), size=22, bold=True, color="#3A2614",
                  ru=GROUP_RU[tab])] + cards))
    width = 5 * ROSTER_CARD_W + 4 * 8
    return obj("WarriorsRoster", [rect((0.5, 1), (0, -88), (width, 344))], columns)


# ----------------------------------------------------------------------------------------
# Ad layer: the ad manager object (button-driven ad triggers, kept across scene loads) and
# the click-count ad buttons on controls of the battle screen. Which control asks for which
# ad on a click lives in content/resources/btnManager.json.
# ----------------------------------------------------------------------------------------
# Control name -> the components added to it: browsing the missions asks for an ad on every
# third press; the tutorial's button carries the sibling that does nothing on a press.
CLICK_ADS = {
    "Prev": [{"type": "ClickAD", "_adtype": "ShowOV", "弹出广告的点击次数": 2}],
    "Next": [{"type": "ClickAD", "_adtype": "ShowOV", "弹出广告的点击次数": 2}],
    "TutoNext": [{"type": "OV_ClickAD"}],
}


def add_ad_layer(objects):
    placed = set()
    stack = list(objects)
    while stack:
        o = stack.pop()
        stack.extend(o.get("children", []))
        if o.get("name") in CLICK_ADS:
            o["components"].extend(CLICK_ADS[o["name"]])
            placed.add(o["name"])
    missing = sorted(set(CLICK_ADS) - placed)
    if missing:
        raise SystemExit("Battle scene: no control named " + ", ".join(missing) + " for the click-count ads")
    objects.append(obj("Pirl_ADManager", [{"type": "PirlADManager"}, {"type": "ShowADManager"}]))


def templates():
    out = {"roster/WarriorsRoster": warriors_roster()}
    for row in HUMANS:
        out["humans/" + row[1]] = unit_template(row, "humans")
    for row in ORCS:
        out["orcs/" + row[1]] = unit_template(row, "orcs")
    for name, orc, kind in [("Arrow", False, "Arrow"), ("Bolt", False, "Bolt"), ("Rock", False, "Rock"),
                            ("OrcArrow", True, "Arrow"), ("OrcSpear", True, "Spear"), ("OrcRock", True, "Rock")]:
        out["projectiles/" + name] = projectile(name, orc, kind)
    for name, t in fx_templates().items():
        out["fx/" + name] = t
    return out


# ----------------------------------------------------------------------------------------
# Output: short nodes on one line, longer ones spread out.
# ----------------------------------------------------------------------------------------
def dumps(value, indent=0, width=110):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dumps(v, indent + 2, width))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def validate(scene_json):
    """Checks what the content loader cannot: references by bare name must name one object
    only (the loader takes the first), and every button is large enough for a finger."""
    counts = {}
    buttons = []

    def walk(o):
        counts[o.get("name")] = counts.get(o.get("name"), 0) + 1
        for c in o.get("components", []):
            if c["type"] == "Button":
                rt = next(k for k in o["components"] if k["type"] == "RectTransform")
                buttons.append((o["name"], rt["sizeDelta.y"]))
        for k in o.get("children", []):
            walk(k)

    for o in scene_json["objects"]:
        walk(o)
    names = []
    for o in scene_json["objects"]:
        stack = [o]
        while stack:
            x = stack.pop()
            stack.extend(x.get("children", []))
            for c in x.get("components", []):
                if c["type"] in ("GameManager", "PanelManager"):
                    for k, v in c.items():
                        names.extend(v if isinstance(v, list) else [v])
                if c["type"] == "Button":
                    names.extend(c["onClickTargets"])
    problems = []
    for n in names:
        if isinstance(n, str) and n and not n.startswith("@") and "/" not in n and counts.get(n, 0) != 1:
            if n in counts or n in ("GameManager", "AdsManager", "PanelManager", "myAdController"):
                problems.append("the name %s is held by %d objects" % (n, counts.get(n, 0)))
    for name, h in buttons:
        if h < 48:
            problems.append("button %s is %g high, under 48" % (name, h))
    if problems:
        raise SystemExit("Battle scene: " + "; ".join(sorted(set(problems))))


def outputs():
    battle = scene()
    validate(battle)
    files = {os.path.join(CONTENT, "scenes", "Battle.json"): battle}
    for name, t in templates().items():
        files[os.path.join(CONTENT, "templates", TEMPLATE_DIR, name + ".json")] = t
    return {path: dumps(v) + "\n" for path, v in files.items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="report files that differ instead of writing")
    ap.add_argument("--summary", action="store_true", help="print the mission table")
    args = ap.parse_args()
    if args.summary:
        for i in range(MISSIONS):
            army = mission_army(i)
            units = sum(c for _, c in army)
            value = sum(ORC_BY_NAME[n][9] * c for n, c in army)
            print("mission %2d  gold %5d  troops %2d  orcs %3d (value %5d)  %s" % (
                i + 1, mission_gold(i), mission_troops(i), units, value,
                ", ".join("%s %d" % (n, c) for n, c in army)))
        return 0
    return write_or_check(outputs(), ROOT, "tools/make_battle_scene.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
