#!/usr/bin/env python3
"""Writes content/templates/replays/ReplayBrowser.json and ReplaysButton.json: the menu's replay browser.

A "Replays" button for the menu and the panel it opens: a page of replay rows
(the row's text, Watch, Keep and Delete), page buttons, a status line and Back.
The ReplayBrowser component on the root finds its parts by these names.
Run it again after changing the layout; the output is committed.
    python3 tools/make_replay_browser.py            # writes the templates
    python3 tools/make_replay_browser.py --check    # exits 1 when content/ differs from what it would write
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_files import run  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

ROWS = 6
INK = "#3A2614"
LIGHT = "#F4E6C4"
TRIM = "#F6D37A"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    amax = anchor_max or anchor
    r = {"type": "RectTransform", "anchorMin.x": anchor[0], "anchorMin.y": anchor[1],
         "anchorMax.x": amax[0], "anchorMax.y": amax[1], "anchoredPosition.x": pos[0],
         "anchoredPosition.y": pos[1], "sizeDelta.x": size[0], "sizeDelta.y": size[1]}
    if pivot:
        r["pivot.x"], r["pivot.y"] = pivot
    return r


def fill(inset=0):
    return rect((0, 0), (0, 0), (-inset, -inset), anchor_max=(1, 1))


def text(value, size=24, color=INK, align="MiddleCenter", bold=False, outline=False):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False, "bold": bold}
    if outline:
        t.update({"outline": True, "outlineColor": [0, 0, 0, 0.55], "outlineDistance": 2})
    return t


def bilingual(russian):
    return {"type": "BilingualText", "russian": russian}


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def button(name, caption, russian, anchor, pos, size, color, font=26, label_name=None):
    label = [text(caption, font, LIGHT, bold=True, outline=True)]
    if russian:
        label.append(bilingual(russian))
    return obj(name, [rect(anchor, pos, size), {"type": "Image", "color": color, "sprite": "rounded"},
                      {"type": "Button"}],
               [obj(name + "Trim", [fill(8), {"type": "Image", "color": TRIM, "sprite": "frame", "raycastTarget": False}]),
                obj(label_name or name + "Label", [fill(), *label])])


def row(i):
    y = -100 - i * 70
    return obj(f"ReplayRow{i}", [rect((0.5, 1), (0, y), (1040, 62), pivot=(0.5, 1)),
                                 {"type": "Image", "color": "#D9C79C", "sprite": "rounded"}], [
        obj(f"ReplayInfo{i}", [rect((0, 0), (16, 0), (-500, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
                               text("", 20, INK, "MiddleLeft")]),
        button(f"ReplayWatch{i}", "Watch", "Смотреть", (1, 0.5), (-346, 0), (150, 50), "#3C6E2E", 22),
        button(f"ReplayKeep{i}", "Keep", None, (1, 0.5), (-196, 0), (150, 50), "#2E4E7E", 22, f"ReplayKeepLabel{i}"),
        button(f"ReplayDelete{i}", "Delete", "Удалить", (1, 0.5), (-46, 0), (150, 50), "#9B3521", 22),
    ])


def browser():
    rows = [row(i) for i in range(ROWS)]
    for i, r in enumerate(rows):
        for child in r["children"][1:]:
            child["components"][0]["pivot.x"], child["components"][0]["pivot.y"] = 1, 0.5
    window = obj("ReplaysWindow", [rect((0.5, 0.5), (0, 0), (1100, 660)), {"type": "Image", "color": "#EBDDB8", "sprite": "rounded"}], [
        obj("ReplaysWindowFrame", [fill(16), {"type": "Image", "color": "#C9A14A", "sprite": "frame", "raycastTarget": False}]),
        obj("ReplaysTitle", [rect((0, 1), (0, -16), (-20, 56), pivot=(0.5, 1), anchor_max=(1, 1)),
                             text("Replays", 44, INK, bold=True), bilingual("Записи боёв")]),
        obj("ReplaysEmpty", [rect((0.5, 0.5), (0, 40), (900, 120)),
                             text("No replays yet: every battle you fight is kept here.", 28, INK),
                             bilingual("Записей пока нет: здесь сохраняется каждый ваш бой.")]),
        *rows,
        obj("ReplaysStatus", [rect((0.5, 0), (0, 112), (1000, 36), pivot=(0.5, 0)), text("", 20, "#7A2A18")]),
        button("ReplaysPrev", "<", None, (0, 0), (40, 30), (90, 70), "#2E4E7E", 34),
        obj("ReplaysPage", [rect((0, 0), (140, 30), (160, 70), pivot=(0, 0)), text("", 26, INK, bold=True)]),
        button("ReplaysNext", ">", None, (0, 0), (310, 30), (90, 70), "#2E4E7E", 34),
        button("ReplaysBack", "Back", "Назад", (0.5, 0), (0, 30), (280, 74), "#9B3521", 32),
    ])
    for name in ("ReplaysPrev", "ReplaysNext", "ReplaysBack"):
        b = next(c for c in window["children"] if c["name"] == name)
        b["components"][0]["pivot.x"] = 0 if name != "ReplaysBack" else 0.5
        b["components"][0]["pivot.y"] = 0
    panel = obj("ReplaysPanel", [fill(), ], [
        obj("ReplaysDim", [fill(), {"type": "Image", "color": "#000000B0"}]),
        window,
    ], active=False)
    # Below the two banners, between the menu's buttons and the store.
    open_btn = button("ReplaysBtn", "Replays", "Записи боёв", (0.5, 0), (0, 120), (250, 64), "#5A3E7A", 28)
    open_btn["components"][0]["pivot.y"] = 0
    # The button lies among the menu's own buttons, under every panel; the browser above them.
    return open_btn, obj("ReplayBrowser", [fill(), {"type": "ReplayBrowser"}], [panel])


def outputs():
    folder = os.path.join(ROOT, "content", "templates", "replays")
    button, panel = browser()
    return {os.path.join(folder, name + ".json"): json.dumps(tree, ensure_ascii=False, indent=2) + "\n"
            for name, tree in (("ReplaysButton", button), ("ReplayBrowser", panel))}


def main():
    return run(outputs, ROOT, "tools/make_replay_browser.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
