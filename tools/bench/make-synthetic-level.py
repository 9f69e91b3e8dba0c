#!/usr/bin/env python3
"""Writes a synthetic level of N objects for the benchmarks: a third walls, a third keys with
their triggers, a third moving platforms, laid out on a grid so that nothing touches.

    make-synthetic-level.py N OUT.json

The bench runs it itself (BM_LevelLoad/synthetic/N, BM_Frame/synthetic/N); the files it writes
are not kept in the repository."""
import json
import sys

SPACING = 3.0  # units between grid cells: no two objects of the level overlap


def cell(i, per_row):
    return [round(-9.0 + (i % per_row) * SPACING, 3), round(8.0 + (i // per_row) * SPACING, 3)]


def wall(name, pos):
    return {"prefab": "Prefab/Wall", "name": name, "position": pos,
            "components": [{"type": "SpriteRenderer", "size": [1, 1]}, {"type": "BoxCollider2D", "size": [1, 1]}]}


def key(name, pos):
    return {"prefab": "Prefab/Key", "name": name, "position": pos,
            "components": [
                {"type": "EventSetActive", "obj": "#" + name},
                {"type": "TriggerCollision", "triggerLayer": ["Player"], "triggerMaxCount": 1,
                 "m_voidEvent": [{"call": "#" + name + ":EventSetActive.SetActive", "arg": False}]}]}


def platform(name, pos):
    end = [pos[0] + 1.0, pos[1]]
    return {"prefab": "Prefab/MovingPlatform", "name": name, "position": pos,
            "components": [{"type": "EventTweenPosition", "targetObject": "#" + name, "starPos": pos, "endPos": end,
                            "forwardTime": 2.0, "backwardTime": 2.0, "loop": True, "playOnStart": True}]}


def level(n):
    per_row = max(1, int(round((n ** 0.5))))
    children = [
        {"name": "Start", "position": [-7.5, -2.5]},
        {"prefab": "Prefab/Floor", "name": "Floor", "position": [0, -3.75],
         "components": [{"type": "SpriteRenderer", "size": [18, 2.5]}, {"type": "BoxCollider2D", "size": [18, 2.5]}]},
        {"prefab": "Prefab/Door", "name": "Door", "position": [7.5, -1.75]},
    ]
    makers = (wall, key, platform)
    names = ("Wall", "Key", "Moving")
    for i in range(n):
        kind = i % 3
        children.append(makers[kind](names[kind] + str(i), cell(i, per_row)))
    return {"name": "Level_Synthetic" + str(n),
            "components": [{"type": "Level", "unitPos": "#Start", "door": "#Door"}],
            "children": children}


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit():
        sys.stderr.write("usage: make-synthetic-level.py N OUT.json\n")
        return 2
    with open(sys.argv[2], "w") as f:
        json.dump(level(int(sys.argv[1])), f, indent=None, separators=(",", ":"))
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
