#!/usr/bin/env python3
"""Screenshots for a look review: every troop kind up close, group by group, both
battlefields as a player sees them while placing troops, a battle in progress, and the
menu, the placement (English and Russian) and a battle report at each window shape.

    python3 tools/look_review.py [--exe build/release/app/game/clashfield] [--out build/look]

Writes one game script per view into the output folder and runs it in the game's window
(under xvfb-run when there is no display), so the pictures come from the real renderer.
"""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_battle_scene as battle  # noqa: E402


def sandbox(w):
    """A sandbox battle with every troop unlocked and money to place them all."""
    w("prefs.clear")
    w("prefs.set missions 0")
    w("prefs.set currentMission 12")  # the dark wizard and the dark orc are on offer
    for i in range(25):
        w("prefs.set %d 1" % i)
    w("scene Battle")
    w("frames 2")
    w("set GameManager.currentMoney 100000")
    w("set GameManager.orcCurrentMoney 100000")
    w("set GameManager.sandbmaxTroops 200")


def troops(out):
    """Each group in a row in front of a zoomed camera, humans then orcs."""
    lines = []
    w = lines.append
    for tab, _, _, idxs in battle.HUMAN_GROUPS:
        sandbox(w)
        w("click Tab" + tab)
        for k, idx in enumerate(idxs):
            w("click Troop_" + battle.HUMANS[idx][1])
            w("tap %.2f %.2f" % ((k - (len(idxs) - 1) / 2) * 1.9, battle.orc_z(-14.5)))
            w("frames 1")
        w('set "Main Camera" Camera.fieldOfView 17')
        w("frames 3")
        w("screenshot %s/humans_%s.png" % (out, tab.lower()))
    for tab, _, _, idxs in battle.ORC_GROUPS:
        sandbox(w)
        w("click OrcTab" + tab)
        for k, idx in enumerate(idxs):
            w("click " + battle.ORC_BUTTON_NAMES.get(idx, "Orc_" + battle.ORCS[idx][1]))
            w("tap %.2f %.2f" % ((k - (len(idxs) - 1) / 2) * 2.4, battle.orc_z(5)))
            w("frames 1")
        w("axis Vertical 1")  # slide the camera up to the orc half
        w("frames 49")
        w("axis Vertical 0")
        w('set "Main Camera" Camera.fieldOfView 17')
        w("frames 3")
        w("screenshot %s/orcs_%s.png" % (out, tab.lower()))
    return lines


def fields(out):
    lines = []
    w = lines.append
    for mission, name in ((0, "meadow"), (12, "snowfield"), (24, "last_mission")):
        w("prefs.clear")
        w("prefs.set missions 1")
        w("prefs.set currentMission %d" % mission)
        w("scene Battle")
        w("frames 3")
        w("click PlayBtn")
        w("frames 3")
        w("screenshot %s/field_%s.png" % (out, name))
    return lines


def fight(out):
    """Two mixed armies; pictures from the overview, then in the battle view as it goes on."""
    lines = []
    w = lines.append
    sandbox(w)

    def place(prefix, tab, button, points):  # points as (x, metres into the orc half)
        w("click %s%s" % (prefix, tab))
        w("click " + button)
        for x, depth in points:
            w("tap %.1f %.1f" % (x, battle.orc_z(depth)))
            w("frames 1")

    place("Tab", "Infantry", "Troop_Swordsman", [(x * 1.8, -6) for x in range(-5, 6)])
    place("Tab", "Infantry", "Troop_FootKnight", [(x * 1.8, -8) for x in range(-2, 3)])
    place("Tab", "Ranged", "Troop_Archer", [(x * 1.8, -12) for x in range(-4, 5)])
    place("Tab", "Special", "Troop_Mage", [(-3, -15), (3, -15)])
    place("Tab", "Special", "Troop_Priest", [(0, -15)])
    place("Tab", "Cavalry", "Troop_MountedKnight", [(-14, -8), (-16, -8), (14, -8), (16, -8)])
    place("Tab", "Siege", "Troop_Catapult", [(-4, -20), (4, -20)])
    place("OrcTab", "Infantry", "Orc_Grunt", [(x * 1.8, 6) for x in range(-5, 6)])
    place("OrcTab", "Infantry", "Orc_Troll", [(-4, 9), (4, 9)])
    place("OrcTab", "Ranged", "Orc_OrcArcher", [(x * 1.8, 13) for x in range(-3, 4)])
    place("OrcTab", "Special", "Orc_Shaman", [(0, 16)])
    place("OrcTab", "Special", "darkWizard", [(-5, 16)])
    place("OrcTab", "Cavalry", "Orc_WolfRider", [(-15, 8), (15, 8), (-17, 8), (17, 8)])
    place("OrcTab", "Siege", "Orc_OrcCatapult", [(0, 22)])
    w("frames 2")
    w("screenshot %s/battle_placed.png" % out)
    w("click FightBtn")
    for wait, at in ((4, 4), (3, 7), (5, 12)):  # seconds to wait, seconds into the battle
        w("seconds %d" % wait)
        w("screenshot %s/battle_%02ds.png" % (out, at))
    w("axis Vertical 1")  # in the battle view the stick dives towards the fight
    w("frames 30")
    w("axis Vertical 0")
    w("seconds 0.5")
    w("screenshot %s/battle_close.png" % out)
    return lines


SHAPES = [("16x9", 1280, 720), ("4x3", 1024, 768), ("1x1", 900, 900), ("21x9", 2560, 1080)]


def shape(tag):
    """The menu, the placement (English and Russian) and an outcome with its report, at one window shape."""
    def make(out):
        lines = []
        w = lines.append
        w("prefs.clear")
        w("prefs.set isFirst 1")
        w("prefs.set VeinaKarta 1")
        w("scene Menu")
        w("frames 3")
        w("screenshot %s/shape_%s_menu.png" % (out, tag))
        for rus in (0, 1):
            w("prefs.set Rus %d" % rus)
            w("prefs.set missions 1")
            w("prefs.set currentMission 3")
            w("scene Battle")
            w("frames 3")
            w("screenshot %s/shape_%s_mission%s.png" % (out, tag, "_ru" if rus else ""))
            w("click PlayBtn")
            w("click TabRanged")
            w("click Troop_Archer")
            w("tap 0 -10")
            w("frames 3")
            w("screenshot %s/shape_%s_placement%s.png" % (out, tag, "_ru" if rus else ""))
        w("click TabInfantry")
        w("click Troop_Swordsman")
        for x in range(-4, 5):
            w("tap %d 4" % (x * 2))
            w("frames 1")
        w("click FightBtn")
        w("seconds 40")
        w("screenshot %s/shape_%s_report_ru.png" % (out, tag))
        return lines
    return make


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(root, "build/release/app/game/clashfield"))
    ap.add_argument("--out", default=os.path.join(root, "build/look"))
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    failed = 0
    views = [("troops", troops, (1280, 720)), ("fields", fields, (1280, 720)), ("fight", fight, (1280, 720))]
    views += [("shape_" + tag, shape(tag), (w, h)) for tag, w, h in SHAPES]
    for name, make, (width, height) in views:
        script = os.path.join(out, name + ".cfs")
        with open(script, "w") as f:
            f.write("\n".join(make(out)) + "\n")
        cmd = [args.exe, "--memory-prefs", "--size", "%dx%d" % (width, height), "--script", script]
        if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 2560x1440x24"] + cmd
        rc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL).returncode
        print("%s: %s" % (name, "ok" if rc == 0 else "failed (%d)" % rc))
        failed += rc != 0
    print("pictures in " + out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
