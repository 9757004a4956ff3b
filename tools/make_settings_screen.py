#!/usr/bin/env python3
"""Writes the display settings screen's template (content/templates/shell/SettingsScreen.json):
a panel over every other canvas but the tips, with a row per display setting (name, back,
value, forth), DEFAULTS and BACK, and the list of keys and controller buttons. The Menu and
Battle scenes place it and open it from their settings and pause panels.

    python3 tools/make_settings_screen.py            # writes the template
    python3 tools/make_settings_screen.py --check    # exits 1 when content/ differs from what it would write

Python 3 standard library only; the output is deterministic.
"""
import json
import os
import sys

from generated_files import run

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "shell", "SettingsScreen.json")

PARCHMENT = "#EBDDB8"
INK = "#3A2614"
DIM = "#0B0E12D0"
GREEN = "#3E7D32"
IRON = "#4A4F57"
WOOD = "#7A5230"
GOLD = "#C9A14A"
LIGHT = "#F5EBD2"
ORDER = 30000  # over the menu's and the battle's canvases and panels, under the timed tips

# (setting, label, Russian label): DisplaySettings' names, in the screen's order.
ROWS = [
    ("fullscreen", "Display", "Экран"),
    ("windowSize", "Window size", "Размер окна"),
    ("renderScale", "Render scale", "Масштаб картинки"),
    ("shadows", "Shadows", "Тени"),
    ("lodDistance", "Detail distance", "Дальность деталей"),
    ("frameCap", "Frame rate", "Частота кадров"),
]

CONTROLS = ("Mouse or touch: pick a troop, click the near half to place it\n"
            "Arrow keys: slide the camera   I J K L: turn it\n"
            "PageUp / PageDown: raise and lower it in a fight\n"
            "1 2 3 4: battle speed   K: photo   F11: fullscreen\n"
            "Esc: close the topmost panel, or pause\n"
            "\n"
            "Controller\n"
            "Left stick: slide the camera   Right stick: turn it\n"
            "Triggers: raise and lower it\n"
            "D-pad or shoulders: choose the troop\n"
            "A: place at the reticle, or press the framed button\n"
            "Start: FIGHT!, pause and resume   B: back")
CONTROLS_RU = ("Мышь или касание: выберите отряд, нажмите на ближнюю половину поля\n"
               "Стрелки: двигать камеру   I J K L: поворачивать\n"
               "PageUp / PageDown: поднять и опустить в бою\n"
               "1 2 3 4: скорость боя   K: фото   F11: полный экран\n"
               "Esc: закрыть верхнюю панель или пауза\n"
               "\n"
               "Геймпад\n"
               "Левый стик: двигать камеру   Правый стик: поворачивать\n"
               "Курки: поднять и опустить\n"
               "Крестовина или бамперы: выбор отряда\n"
               "A: поставить у прицела или нажать выделенную кнопку\n"
               "Start: В БОЙ!, пауза и продолжение   B: назад")


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    amax = anchor_max or anchor
    r = {"type": "RectTransform", "anchorMin.x": anchor[0], "anchorMin.y": anchor[1], "anchorMax.x": amax[0],
         "anchorMax.y": amax[1], "anchoredPosition.x": pos[0], "anchoredPosition.y": pos[1],
         "sizeDelta.x": size[0], "sizeDelta.y": size[1]}
    if pivot:
        r["pivot.x"], r["pivot.y"] = pivot
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def text(value, font, color, bold, align):
    t = {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False}
    if bold:
        t["bold"] = True
    return t


def bilingual(ru):
    return [{"type": "BilingualText", "russian": ru}] if ru else []


def label(name, value, anchor, pos, size, font=24, color=INK, bold=False, align="MiddleCenter", ru=None):
    return obj(name, [rect(anchor, pos, size), text(value, font, color, bold, align)] + bilingual(ru))


def button(name, caption, call, arg, anchor, pos, size, color=IRON, font=24, ru=None):
    click = {"type": "Button", "onClickTargets": ["SettingsScreen"], "onClickCalls": ["SettingsScreen." + call],
             "onClickArgs": [arg]}
    caption_obj = obj("Caption", [stretch(), text(caption, font, LIGHT, True, "MiddleCenter")] + bilingual(ru))
    return obj(name, [rect(anchor, pos, size), {"type": "Image", "color": color, "sprite": "rounded"}, click],
               [caption_obj])


def cap(name):
    return name[0].upper() + name[1:]


def setting_row(i, name, title, ru):
    y = -126 - i * 62
    top = (0, 1)
    return [
        label("Settings%sLabel" % cap(name), title, top, (180, y), (260, 48), font=24, bold=True, align="MiddleLeft",
              ru=ru),
        button("Settings%sPrev" % cap(name), "◀", "Previous", name, top, (340, y), (52, 48), font=22),
        label("Settings%sValue" % cap(name), "", top, (462, y), (180, 48), font=24),
        button("Settings%sNext" % cap(name), "▶", "Next", name, top, (584, y), (52, 48), font=22),
    ]


def screen():
    rows = []
    for i, (name, title, ru) in enumerate(ROWS):
        rows += setting_row(i, name, title, ru)
    window = obj("DisplaySettingsWindow", [rect((0.5, 0.5), (0, 0), (1180, 640)),
                                           {"type": "Image", "color": PARCHMENT, "sprite": "rounded"}], [
        obj("DisplaySettingsFrame", [rect((0, 0), (0, 0), (-16, -16), anchor_max=(1, 1)),
                                     {"type": "Image", "color": GOLD, "sprite": "frame", "raycastTarget": False}]),
        label("DisplaySettingsTitle", "Display and controls", (0.5, 1), (0, -44), (800, 56), font=38, bold=True,
              ru="Экран и управление"),
    ] + rows + [
        label("ControlsList", CONTROLS, (1, 1), (-290, -320), (520, 470), font=19, align="UpperLeft", ru=CONTROLS_RU),
        button("DisplayDefaults", "DEFAULTS", "Defaults", "", (0, 0), (200, 60), (240, 64), color=WOOD, ru="ПО УМОЛЧАНИЮ",
               font=22),
        button("DisplayBack", "BACK", "Close", "", (0.5, 0), (0, 60), (280, 72), color=GREEN, ru="НАЗАД", font=28),
    ])
    panel = obj("DisplaySettingsPanel", [stretch(), {"type": "Image", "color": DIM}], [window], active=False)
    return obj("SettingsScreen", [
        {"type": "Canvas", "sortingOrder": ORDER, "renderMode": "ScreenSpaceOverlay"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution.x": 1280,
         "referenceResolution.y": 720, "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"},
        {"type": "RectTransform"},
        {"type": "SettingsScreen", "panel": "DisplaySettingsPanel",
         **{name + "Value": "Settings%sValue" % cap(name) for name, _, _ in ROWS}},
    ], [panel])


def outputs():
    return {OUT: json.dumps(screen(), ensure_ascii=False, indent=1) + "\n"}


def main():
    return run(outputs, ROOT, "tools/make_settings_screen.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
