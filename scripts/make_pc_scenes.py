#!/usr/bin/env python3
"""Writes the keyboard-and-mouse scenes of content/scenes: "MainMenu" (with its controls, sound and
graphics pages), "PcLoading", the two levels "PcLevel" and "PcCellar", and the test scene of the
third-person pieces "ThirdPersonTest".

The menus repeat one row shape many times (a key-binding row, a labelled dropdown), so they are
written from this script; run it again after changing it. The output is the same on every run."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")

# ---------------------------------------------------------------- UI helpers


def rect(pos=(0, 0), size=(100, 40), anchor=(0.5, 0.5), pivot=None, fill=False):
    if fill:
        f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    else:
        f = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def image(color, raycast=True):
    f = {"color": list(color)}
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(value, size=22, align="MiddleCenter", color=None):
    f = {"text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        f["color"] = list(color)
    return {"type": "Text", "fields": f}


def call(target, component, method, **arg):
    c = {"target": target, "component": component, "method": method}
    if "string" in arg:
        c.update({"argument": "String", "stringArgument": arg["string"]})
    if "int" in arg:
        c.update({"argument": "Int", "intArgument": arg["int"]})
    if arg.get("value"):
        c["argument"] = "EventValue"
    return c


def obj(name, parent=None, components=(), active=True, **extra):
    o = {"name": name}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(components)
    return o


BUTTON = (0.32, 0.07, 0.07, 1)
PANEL = (1, 1, 1, 0.04)
DIM = (0.75, 0.72, 0.7, 1)
CLICKS = {"type": "ButtonClicks", "fields": {"clickSource": "Click Sound", "hoverSound": "tone", "clickSound": "click"}}


def button(name, parent, label, calls, pos, size=(300, 56), font=24, clicks=True):
    # The click sound comes before the button: a click that hides the page would leave it unheard.
    comps = [rect(pos, size), image(BUTTON)] + ([CLICKS] if clicks else []) + [{"type": "Button", "fields": {"onClick": calls}}]
    return [obj(name, parent, comps), obj("Label", f"{parent}/{name}", [rect(fill=True), text(label, font)])]


def slider(name, parent, pos, minimum, maximum, value, calls, size=(420, 24)):
    path = f"{parent}/{name}"
    return [
        obj(name, parent, [rect(pos, size), image((0.15, 0.13, 0.15, 1)),
                           {"type": "Slider", "fields": {"minValue": minimum, "maxValue": maximum, "value": value,
                                                         "fillRect": f"{path}/Fill", "handleRect": f"{path}/Handle",
                                                         "onValueChanged": calls}}]),
        obj("Fill", path, [rect(fill=True), image((0.55, 0.1, 0.1, 1), raycast=False)]),
        obj("Handle", path, [rect((0, 0), (18, 34)), image((0.85, 0.8, 0.75, 1), raycast=False)]),
    ]


def mesh(name, material):
    return {"type": "MeshRenderer", "fields": {"mesh": name, "material": material}}


def scene(comment, objects):
    lines = [f"// {line}" if line else "//" for line in comment.strip().split("\n")]
    body = ",\n".join("    " + json.dumps(o) for o in objects)
    return "\n".join(lines) + "\n{\n  \"objects\": [\n" + body + "\n  ]\n}\n"


def write(name, comment, objects):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        f.write(scene(comment, objects))


# ---------------------------------------------------------------- MainMenu

BINDINGS = [("Forward", "W"), ("Back", "S"), ("Left", "A"), ("Right", "D"), ("Jump", "Space"), ("Use", "E")]

GRAPHICS = [  # field of QualitySettingsMenu, label
    ("resolutions", "Resolution"), ("qualityPreset", "Quality preset"), ("antiAliasing", "Anti-aliasing"),
    ("shadowQuality", "Shadows"), ("shadowRes", "Shadow resolution"), ("textureRes", "Textures"),
    ("anisotropic", "Anisotropic filtering"),
]


def main_menu():
    c = "Menu Canvas"
    o = [
        obj("Click Sound", None, [{"type": "AudioSource", "fields": {"bus": "sfx"}}]),
        obj("Music", None, [{"type": "AudioSource", "fields": {"clip": "music", "loop": True, "playOnAwake": True, "volume": 0.5, "bus": "music"}}]),
        obj("Key Bindings", None, [{"type": "GameInput", "fields": {"_input": [f"{c}/Controls/{a} Row" for a, _ in BINDINGS]}}]),
        obj("Level Loader", None, [{"type": "LoadLevel"}, {"type": "ContinueGame", "fields": {"startButton": f"{c}/Main/Continue"}}]),
        obj(c, None, [{"type": "Canvas", "fields": {"sortingOrder": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
                      {"type": "MenuPages", "fields": {"pages": [f"{c}/Main", f"{c}/Controls", f"{c}/Sound", f"{c}/Graphics"]}}]),
        obj("Background", c, [rect(fill=True), image((0.03, 0.025, 0.035, 1), raycast=False)]),
        obj("Title", c, [rect((0, -50), (1000, 70), anchor=(0.5, 1), pivot=(0.5, 1)), text("HORROR", 52, color=(0.75, 0.1, 0.1, 1))]),
        obj("Hint", c, [rect((0, 30), (1000, 30), anchor=(0.5, 0)), text("Keyboard and mouse. Escape pauses a level.", 18, color=DIM)]),
        # The main page.
        obj("Main", c, [rect(fill=True)]),
    ]
    m = f"{c}/Main"
    pages = f"{c}"
    o += button("Continue", m, "Continue", [call("Level Loader", "LoadLevel", "ContinueGame")], (0, 150))
    o += button("New Game", m, "New Game", [call("Level Loader", "ContinueGame", "HiddenButton"),
                                              call("Level Loader", "LoadLevel", "LoadScene", string="PcLevel")], (0, 80))
    o += button("Controls", m, "Controls", [call(pages, "MenuPages", "ShowPage", int=1)], (0, 10))
    o += button("Sound", m, "Sound", [call(pages, "MenuPages", "ShowPage", int=2)], (0, -60))
    o += button("Graphics", m, "Graphics", [call(pages, "MenuPages", "ShowPage", int=3)], (0, -130))
    o += button("Quit", m, "Quit", [call("Level Loader", "LoadLevel", "ApplicationExit")], (0, -200))

    # The key-binding page: one row per action, its button captures a new key.
    k = f"{c}/Controls"
    o.append(obj("Controls", c, [rect(fill=True)], active=False))
    o.append(obj("Heading", k, [rect((0, -130), (800, 40), anchor=(0.5, 1)), text("Controls: click a key, then press the new one (Escape keeps it)", 20, color=DIM)]))
    for i, (action, key) in enumerate(BINDINGS):
        row = f"{k}/{action} Row"
        y = 170 - i * 60
        o.append(obj(f"{action} Row", k, [rect((0, y), (640, 50)), image(PANEL, raycast=False),
                                            {"type": "InputComponent", "fields": {"_defaultKeyName": action, "_defaultKeyCode": key, "keyCode": key,
                                                                                  "_buttonText": f"{row}/Key/Label"}}]))
        o.append(obj("Action", row, [rect((-170, 0), (280, 50)), text(action, 22, "MiddleLeft")]))
        o += button("Key", row, key, [call(row, "InputComponent", "ButtonSetKey")], (170, 0), size=(240, 42), font=22)
    o += button("Save", k, "Save", [call("Key Bindings", "GameInput", "ButtonSave")], (-220, -230), size=(200, 52))
    o += button("Defaults", k, "Defaults", [call("Key Bindings", "GameInput", "ButtonDefault")], (0, -230), size=(200, 52))
    o += button("Back", k, "Back", [call(pages, "MenuPages", "ShowPage", int=0)], (220, -230), size=(200, 52))

    # The sound page: the mixer's two levels in decibels.
    s = f"{c}/Sound"
    # The mixer levels are kept by an object that lives as long as the menu: they apply when the
    # menu starts and are stored when it is left.
    o.insert(4, obj("Sound Settings", None, [{"type": "AudioManager", "fields": {"musicSlider": f"{s}/Music", "sfxSlider": f"{s}/Effects"}}]))
    o.append(obj("Sound", c, [rect(fill=True)], active=False))
    o.append(obj("Music Label", s, [rect((-330, 80), (220, 40)), text("Music (dB)", 22, "MiddleRight")]))
    o += slider("Music", s, (40, 80), -80, 0, 0, [call("Sound Settings", "AudioManager", "SetMusicVolume", value=True)])
    o.append(obj("Effects Label", s, [rect((-330, 0), (220, 40)), text("Effects (dB)", 22, "MiddleRight")]))
    o += slider("Effects", s, (40, 0), -80, 0, 0, [call("Sound Settings", "AudioManager", "SetSfxVolume", value=True)])
    o += button("Back", s, "Back", [call(pages, "MenuPages", "ShowPage", int=0)], (0, -160), size=(200, 52))

    # The graphics page: seven dropdowns, two toggles, apply and revert.
    g = f"{c}/Graphics"
    menu = {f: f"{g}/{label}/Choice" for f, label in GRAPHICS}
    menu.update({"applyButton": f"{g}/Apply", "revertButton": f"{g}/Revert",
                 "fullscreenToggle": f"{g}/Full screen/Choice", "vSyncToggle": f"{g}/Vertical sync/Choice"})
    # The settings object stays active, so the stored settings apply when the menu starts, not only
    # once the page is first shown.
    o.insert(4, obj("Graphics Settings", None, [{"type": "QualitySettingsMenu", "fields": menu}]))
    o.append(obj("Graphics", c, [rect(fill=True)], active=False))
    for i, (field, label) in enumerate(GRAPHICS + [("fullscreenToggle", "Full screen"), ("vSyncToggle", "Vertical sync")]):
        row = f"{g}/{label}"
        y = 200 - i * 48
        o.append(obj(label, g, [rect((0, y), (700, 42)), image(PANEL, raycast=False)]))
        o.append(obj("Name", row, [rect((-180, 0), (320, 42)), text(label, 20, "MiddleLeft")]))
        if field.endswith("Toggle"):
            o.append(obj("Choice", row, [rect((170, 0), (42, 34)), image((0.2, 0.18, 0.2, 1)),
                                         {"type": "Toggle", "fields": {"graphic": f"{row}/Choice/Check"}}]))
            o.append(obj("Check", f"{row}/Choice", [rect((0, 0), (26, 22)), image((0.8, 0.15, 0.15, 1), raycast=False)]))
        else:
            o.append(obj("Choice", row, [rect((170, 0), (300, 34)), image((0.2, 0.18, 0.2, 1)),
                                         {"type": "Dropdown", "fields": {"captionText": f"{row}/Choice/Caption"}}]))
            o.append(obj("Caption", f"{row}/Choice", [rect(fill=True), text("", 20)]))
            o.append(obj("Back Arrow", f"{row}/Choice", [rect((-135, 0), (24, 34)), text("<", 20, color=DIM)]))
            o.append(obj("On Arrow", f"{row}/Choice", [rect((135, 0), (24, 34)), text(">", 20, color=DIM)]))
    o += button("Apply", g, "Apply", [], (-220, -255), size=(200, 50))
    o += button("Revert", g, "Revert", [], (0, -255), size=(200, 50))
    o += button("Back", g, "Back", [call(pages, "MenuPages", "ShowPage", int=0)], (220, -255), size=(200, 50))
    write("MainMenu", """
The keyboard-and-mouse game's main menu: Continue (unlocked once a game was started and a level
stored), New Game, and the controls, sound and graphics pages. Written by scripts/make_pc_scenes.py.
""", o)


# ---------------------------------------------------------------- PcLoading


def pc_loading():
    c = "Screen"
    o = [
        obj(c, None, [{"type": "Canvas", "fields": {"sortingOrder": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}]),
        obj("Background", c, [rect(fill=True), image((0.02, 0.02, 0.025, 1), raycast=False)]),
        obj("Icon", c, [rect((0, 0), (900, 50)), text("Loading...", 34, color=DIM)]),
        obj("Info", c, [rect((0, 0), (900, 50)), text("Press Space to go on", 34, color=(0.8, 0.15, 0.15, 1))], active=False),
        obj("Loader", None, [{"type": "GameLoading", "fields": {"_keyCode": "Space", "loadingInfo": f"{c}/Info", "loadingIcon": f"{c}/Icon"}}]),
    ]
    write("PcLoading", """
The keyboard-and-mouse game's loading screen: the next level loads behind it and shows when Space
is pressed. Written by scripts/make_pc_scenes.py.
""", o)


# ---------------------------------------------------------------- the levels


def level(name, plan, finish_to, music, comment):
    c = "Pause Canvas"
    o = [
        obj("Sun", None, [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.12}}], transform={"rotation": [55, -30, 0]}),
        obj("Building", None, [], floorPlan={"cellSize": 2, "floorHeight": 3, "floors": [plan],
                                             "legend": {"F": {"name": "Finish", "components": [
                                                 {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2, 3, 2], "center": [0, 1.5, 0]}},
                                                 {"type": "GameFinish", "fields": {"level": finish_to}}]},
                                                 "L": {"name": "Lamp", "components": [{"type": "Light", "fields": {"type": "Point", "range": 7, "intensity": 1.2, "color": [1, 0.55, 0.3, 1]}}],
                                                       "transform": {"position": [0, 2.5, 0]}}}}),
        # The way on glows faintly on the floor of the marked corner.
        obj("Way On", "Building/F0/Finish", [mesh("Cube", "PcFinish")], transform={"position": [0, 0.02, 0], "scale": [1.6, 0.04, 1.6]}),
        obj("Way On Light", "Building/F0/Finish", [{"type": "Light", "fields": {"type": "Point", "range": 3, "intensity": 0.8, "color": [0.9, 0.15, 0.1, 1]}}],
            transform={"position": [0, 0.6, 0]}),
        # Something breathes by the way on: heard only close to it.
        obj("Breathing", "Building/F0/Finish", [{"type": "AudioSource", "fields": {"clip": "breath", "loop": True, "playOnAwake": True, "volume": 0.8,
                                                                                 "spatialBlend": 1, "minDistance": 1, "maxDistance": 9, "bus": "sfx"}}],
            transform={"position": [0, 1.2, 0]}),
        obj("Key Bindings", None, [{"type": "GameInput", "fields": {"_input": [f"Bindings/{a}" for a, _ in BINDINGS]}}]),
        obj("Bindings", None, []),
    ]
    for action, key in BINDINGS:
        o.append(obj(action, "Bindings", [{"type": "InputComponent", "fields": {"_defaultKeyName": action, "_defaultKeyCode": key, "keyCode": key}}]))
    o += [
        obj("Player", None, [{"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.35, "center": [0, 0.9, 0]}},
                             {"type": "PlayerMove", "fields": {"speed": 4}}], tag="Player", transform={"position": [3, 0, -3], "rotation": [0, 180, 0]}),
        obj("Player Camera", "Player", [{"type": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.1, "farClipPlane": 80, "clearMode": "SolidColor"}},
                                        {"type": "PlayerLook", "fields": {"mouseSensitivity": 120, "playerBody": "Player"}},
                                        {"type": "AudioListener"}], tag="MainCamera", transform={"position": [0, 1.6, 0]}),
        obj("Music", None, [{"type": "AudioSource", "fields": {"clip": music, "loop": True, "playOnAwake": True, "volume": 0.4, "bus": "music"}}]),
        obj("Level Loader", None, [{"type": "LoadLevel", "fields": {"level": name}}]),
        obj("Pause", None, [{"type": "GamePauseMenu", "fields": {"pauseMenuUi": c}}]),
        obj(c, None, [{"type": "Canvas", "fields": {"sortingOrder": 2, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}], active=False),
        obj("Shade", c, [rect(fill=True), image((0, 0, 0, 0.7))]),
        obj("Title", c, [rect((0, 140), (600, 60)), text("Paused", 44, color=(0.75, 0.1, 0.1, 1))]),
    ]
    o += button("Resume", c, "Resume", [call("Pause", "GamePauseMenu", "ResumeGame")], (0, 40), clicks=False)
    o += button("Main Menu", c, "Main Menu", [call("Level Loader", "LoadLevel", "MainMenu")], (0, -30), clicks=False)
    o += button("Save and Quit", c, "Save and Quit", [call("Level Loader", "LoadLevel", "ApplicationExitSave")], (0, -100), clicks=False)
    write(name, comment, o)


def levels():
    level("PcLevel", ["##########",
                      "#........#",
                      "#..L.....#",
                      "#....##..#",
                      "#....#F..#",
                      "##########"], "PcCellar", "piano", """
The keyboard-and-mouse game's first level: a dim room with a lamp; the marked corner (F) leads down
to "PcCellar". WASD walks (the bindings of "input.settings"), the mouse looks, Escape pauses.
Written by scripts/make_pc_scenes.py.
""")
    level("PcCellar", ["########",
                       "#......#",
                       "#.L....#",
                       "#......#",
                       "#.....F#",
                       "########"], "PcLevel", "static", """
The keyboard-and-mouse game's second level: a cellar whose far corner (F) leads back up to
"PcLevel". Written by scripts/make_pc_scenes.py.
""")


# ---------------------------------------------------------------- ThirdPersonTest


def third_person_test():
    rig = lambda: [{"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.35, "center": [0, 0.9, 0]}},
                   {"type": "Animator", "fields": {"controller": "thc"}}]
    o = [
        obj("Sun", None, [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.25}}], transform={"rotation": [50, -30, 0]}),
        # The spawner's copies go to world positions from the origin, so the yard is laid around it.
        obj("Yard", None, [], transform={"position": [-4, 0, 10]}, floorPlan={"cellSize": 2, "floorHeight": 3, "wallHeight": 1, "floors": [[
            "##########",
            "#........#",
            "#..L.....#",
            "#........#",
            "#........#",
            "#.....L..#",
            "#........#",
            "##########"]],
            "legend": {"L": {"name": "Lamp", "transform": {"position": [0, 2.5, 0]},
                             "components": [{"type": "Light", "fields": {"type": "Point", "range": 8, "intensity": 1, "color": [0.9, 0.7, 0.5, 1]}}]}}}),
        # Hidden templates: the two guns and the crate the spawner copies.
        obj("Templates", None, [], active=False),
        obj("Pistol", "Templates", [mesh("Cube", "Grey")], transform={"scale": [0.08, 0.12, 0.35]}),
        obj("Cube Gun", "Templates", [mesh("Cube", "TestCrate")], transform={"scale": [0.25, 0.25, 0.25]}),
        obj("Crate", "Templates", [{"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.8], "center": [0, 0.4, 0]}}]),
        obj("Box", "Templates/Crate", [mesh("Cube", "TestCrate")], transform={"position": [0, 0.4, 0], "scale": [0.8, 0.8, 0.8]}),
        # The keyboard character: THC3 keys, the orbit camera on a drag, weapons swapped on K.
        obj("Hero", None, rig() + [
            {"type": "THC3_ctrl"},
            {"type": "ThirdPersonMovement"},
            {"type": "ThridPersonInput", "fields": {"TouchField": "HUD/Drag Field"}},
            {"type": "PlayerController", "fields": {"rightGunBone": "Hero/Right Hand", "leftGunBone": "Hero/Left Hand", "arsenal": [
                {"name": "Pistol", "rightGun": "Templates/Pistol", "controller": "thc"},
                {"name": "Cube", "rightGun": "Templates/Cube Gun", "controller": "thc_cube"}]}},
            {"type": "SwitchWeapon"}], tag="player", transform={"position": [1, 0, 4], "rotation": [0, 180, 0]}),
        obj("Body", "Hero", [mesh("Capsule", "TestRig")], transform={"position": [0, 0.9, 0], "scale": [0.7, 0.9, 0.7]}),
        obj("Right Hand", "Hero", [], transform={"position": [0.45, 1.1, 0.3]}),
        obj("Left Hand", "Hero", [], transform={"position": [-0.45, 1.1, 0.3]}),
        # Its sibling with the THC1 key table, and the settings-only controller and target marker.
        obj("Rival", None, rig() + [{"type": "THC1_ctrl"}, {"type": "OwnThirdPersonController", "fields": {"TouchField": "HUD/Drag Field"}},
                                    {"type": "Shootable"}], transform={"position": [7, 0, -3], "rotation": [0, -90, 0]}),
        obj("Body", "Rival", [mesh("Capsule", "Monster")], transform={"position": [0, 0.9, 0], "scale": [0.7, 0.9, 0.7]}),
        obj("Crates", None, [{"type": "spawner", "fields": {"prefab": "Templates/Crate", "x": 3, "y": 2, "z": 2, "span": 1}}]),
        obj("Main Camera", None, [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 80, "clearMode": "SolidColor"}},
                                  {"type": "AudioListener"}], tag="MainCamera", transform={"position": [1, 3, 8]}),
        # A free-fly camera shown in the top-right corner.
        obj("Free Camera", None, [{"type": "Camera", "fields": {"depth": 1, "rect": [0.72, 0.7, 0.26, 0.27], "clearMode": "SolidColor", "farClipPlane": 80}},
                                  {"type": "cameraMove", "fields": {"rSpeed": 3, "mSpeed": 5}}], transform={"position": [5, 2.5, -10]}),
        obj("HUD", None, [{"type": "Canvas", "fields": {"sortingOrder": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}]),
        obj("Drag Field", "HUD", [rect(fill=True), {"type": "DragField"}]),
        obj("Hint", "HUD", [rect((0, 24), (1200, 30), anchor=(0.5, 0)),
                            text("Arrows or WASD walk, 1-4 battle states, K swaps the gun, drag to turn the camera", 18, color=DIM)]),
    ]
    write("ThirdPersonTest", """
The test scene of the third-person pieces: a keyboard character (THC3 keys) with an orbit camera
turned by a drag and a gun swapped on K, its sibling with the THC1 keys, a grid of crates from a
spawner and a free-fly camera in the corner. Written by scripts/make_pc_scenes.py.
""", o)


if __name__ == "__main__":
    main_menu()
    pc_loading()
    levels()
    third_person_test()
