#!/usr/bin/env python3
"""Writes the game shell's templates: the shell canvas (home, loading and pause panels), the
tip and pause panel manager, the timed tip and the background-music player.

    python3 tools/make_shell_content.py            # writes into content/templates/shell/
    python3 tools/make_shell_content.py --check    # exits 1 when content/ differs from what it would write

The tip and pause panels themselves are not written here: the manager's template leaves its
panel fields empty and the game builds them in code when it loads the template.
Python 3 standard library only; the output is deterministic.
"""
import json
import os
import sys

from generated_files import run

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "shell")

PARCHMENT = "#EBDDB8"
INK = "#3A2614"
DIM = "#0B0E12E8"
GREEN = "#3E7D32"
IRON = "#4A4F57"
GOLD = "#C9A14A"
LIGHT = "#F5EBD2"
TOP = 32767  # above every other canvas


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None):
    amax = anchor_max or anchor
    return {"type": "RectTransform", "anchorMin.x": anchor[0], "anchorMin.y": anchor[1], "anchorMax.x": amax[0],
            "anchorMax.y": amax[1], "anchoredPosition.x": pos[0], "anchoredPosition.y": pos[1],
            "sizeDelta.x": size[0], "sizeDelta.y": size[1]}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def gloss(name, source, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 30), font=22, color=INK):
    """A line under a Chinese text saying what it says, in the player's language."""
    t = {"type": "Text", "text": "", "fontSize": font, "color": color, "alignment": "MiddleCenter",
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False}
    return obj(name, [rect(anchor, pos, size), t, {"type": "TextGloss", "source": source}])


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 50), font=28, color=INK, bold=False, ru=None):
    """A label; `ru` is its Russian, shown while the player has chosen Russian."""
    t = {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": "MiddleCenter",
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False}
    if bold:
        t["bold"] = True
    return obj(name, [rect(anchor, pos, size), t] + ([{"type": "BilingualText", "russian": ru}] if ru else []))


def button(name, caption, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(240, 72), color=GREEN, font=30, ru=None):
    """calls: [(target, "Type.Operation", argument)]; none for a button wired in code."""
    return obj(name, [rect(anchor, pos, size), {"type": "Image", "color": color, "sprite": "rounded"},
                      {"type": "Button", "onClickTargets": [c[0] for c in calls],
                       "onClickCalls": [c[1] for c in calls], "onClickArgs": [c[2] for c in calls]}],
               [text(name + "Caption", caption, size=size, font=font, color=LIGHT, bold=True, ru=ru)])


def canvas(order):
    return [{"type": "Canvas", "sortingOrder": order, "renderMode": "ScreenSpaceOverlay"},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
             "referenceResolution.y": 720, "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"},
            {"type": "RectTransform"}]


def window(name, size, children, pos=(0, 0)):
    return obj(name, [rect((0.5, 0.5), pos, size), {"type": "Image", "color": PARCHMENT, "sprite": "rounded"}],
               children)


def shell_canvas():
    home = obj("HomePanel", [stretch(), {"type": "Image", "color": DIM}], [
        window("HomeWindow", (600, 400), [
            text("HomeTitle", "Clashfield", (0.5, 1), (0, -60), (560, 70), font=56, bold=True),
            text("HomeSubtitle", "Humans against orcs", (0.5, 1), (0, -120), (560, 40), font=26,
                 ru="Люди против орков"),
            button("StartButton", "START", [], (0.5, 0), (0, 150), (300, 84), font=36, ru="СТАРТ"),
            # Leaves the home panel for the main menu under it.
            button("HomeMenuButton", "MENU", [("HomePanel", "GameObject.SetActive", "false")], (0.5, 0),
                   (0, 56), (300, 72), IRON, 28, ru="МЕНЮ"),
        ]),
    ])
    loading = obj("LoadingPanel", [stretch(), {"type": "Image", "color": "#101418"}], [
        text("LoadingTitle", "Loading the battle…", (0.5, 0.5), (0, 50), (700, 70), font=40, color=LIGHT, bold=True,
             ru="Битва загружается..."),
        obj("LoadingSlider", [rect((0.5, 0.5), (0, -30), (640, 34)),
                              {"type": "Image", "color": "#1B120C", "sprite": "rounded"},
                              {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                               "fillRect": "LoadingFill"}], [
            obj("LoadingFill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)),
                                {"type": "Image", "color": GOLD, "sprite": "rounded", "raycastTarget": False}]),
        ]),
    ], active=False)
    pause = obj("PausePanel", [stretch(), {"type": "Image", "color": "#00000080"}], [
        window("PauseWindow", (560, 300), [
            text("PauseInfo", "", (0.5, 1), (0, -90), (500, 100), font=44, bold=True),
            gloss("PauseInfoGloss", "PauseInfo", (0.5, 1), (0, -158), (500, 34), font=24),
            button("PauseOk", "OK", [("PausePanel", "GameObject.SetActive", "false")], (0.5, 0), (0, 40), (240, 72)),
        ]),
    ], active=False)
    controller = {"type": "Pirl_CanvasController", "MINI_LOADING_TIME": 2.0, "HomePanel": "HomePanel",
                  "LoadingPanel": "LoadingPanel", "PausePanel": "PausePanel", "StartButton": "StartButton",
                  "LoadingSlider": "LoadingSlider", "_infoText": "PauseInfo"}
    return obj("Pirl_Canvas", canvas(TOP) + [controller], [home, loading, pause])


def pause_panel_manager():
    # The panels are built when the template is loaded (their fields are left empty here).
    return obj("Pirl_PausePanelManager", canvas(TOP - 1) + [{
        "type": "Pirl_PausePanelManager", "健康提示": "健康游戏提醒：请合理安排游戏时间。",
        "宣传图": ["glow", "gradient", "diamond"], "定时提示": True, "TipDelay": 300, "跨场景展示": True}])


def tip_timer():
    panel = obj("TimedTipPanel", [rect((0.5, 1), (0, -150), (640, 150)),
                                  {"type": "Image", "color": PARCHMENT, "sprite": "rounded"}], [
        text("TimedTipText", "Tip: archers and casters behind a line of infantry live longer.", (0.5, 1),
             (0, -40), (600, 64), font=24, ru="Совет: лучники и маги за строем пехоты живут дольше."),
        button("TimedTipConfirm", "3", [], (0.5, 0), (0, 40), (180, 56), font=26),
        gloss("TimedTipConfirmGloss", "TimedTipConfirmCaption", (0.5, 0), (170, 40), (140, 56), font=20),
    ])
    return obj("TipTimer", canvas(TOP - 2) + [{"type": "TipTimer", "Confirm_btn": "TimedTipConfirm"}], [panel])


def bgm_manager():
    return obj("Pirl_BGM Manager", [
        {"type": "AudioSource", "clip": "battle_music", "loop": True, "playOnAwake": False,
         "ignoreListenerPause": True, "volume": 0.6},
        {"type": "Pirl_BgmManager", "_backGroundMusic": "battle_music"}])


def outputs():
    files = {"Pirl_Canvas": shell_canvas(), "Pirl_PausePanelManager": pause_panel_manager(),
             "TipTimer": tip_timer(), "BgmManager": bgm_manager()}
    return {os.path.join(OUT, name + ".json"): json.dumps(t, ensure_ascii=False, indent=1) + "\n"
            for name, t in files.items()}


def main():
    return run(outputs, ROOT, "tools/make_shell_content.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
