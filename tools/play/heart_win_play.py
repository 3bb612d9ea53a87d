#!/usr/bin/env python3
"""Writes the solution play scripts of levels 2 and 3 from the open-heart
levels' own scripts and the popups' steps, so that a change to either reaches
them:

    python3 tools/play/heart_win_play.py

  tests/play/heart_spider_win.play  level 2: heart_spider_after_popup.play with
      its direct call of the popup's close replaced by the popup played
      through (tests/play/steps/heart_angina_popup.steps).
  tests/play/heart_bat_win.play     level 3: heart_bat_to_popup.play, the valve
      popup played through (steps/heart_aorta_popup.steps), then the same
      closing of the chest, which on this patient opens level 4."""
import os

PLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "play")

def lines(name):
    return open(os.path.join(PLAY, name)).read().splitlines()

def steps(name):
    return [l for l in lines(os.path.join("steps", name))[1:]]

def spider():
    after = lines("heart_spider_after_popup.play")
    call = after.index("call =Director HS_PopupManager.CloseAngina")
    assert after[call - 1].startswith("wait") and after[call + 1].startswith('wait-until inactive "HeartAngina"')
    body = next(i for i, l in enumerate(after) if not l.startswith("#"))
    head = ["# Level 2 on the spider hero, from a first launch, played as a finger would: the",
            "# main menu, the level screen, the opening of the chest (steps 1 to 9), the whole",
            "# heart popup (the blocked artery cleaned, the capsule, the stent), the closing of",
            "# the chest (steps 17 to 23), the win popup, level 3 opened, and back to the level screen."]
    return head + after[body:call - 1] + steps("heart_angina_popup.steps") + after[call + 2:]

def bat():
    to = lines("heart_bat_to_popup.play")
    body = next(i for i, l in enumerate(to) if not l.startswith("#"))
    end = len(to)
    while to[end - 1].startswith("screenshot") or to[end - 1].startswith("wait"):
        end -= 1
    after = lines("heart_spider_after_popup.play")
    closing = next(i for i, l in enumerate(after) if l.startswith("# 17 "))
    tail = [l.replace("LevelsUnlocked == 3", "LevelsUnlocked == 4").replace("heart-spider", "heart-bat").replace("heart-1-", "heart-2-")
            for l in after[closing:]]
    head = ["# Level 3 on the bat hero, from a first launch, played as a finger would: the main",
            "# menu, the level screen, the opening of the chest (steps 1 to 9), the whole valve",
            "# popup (spray, clips, scissors, tweezers, the new valve, five stitches, the",
            "# dropper), the closing of the chest (steps 17 to 23), the win popup, level 4",
            "# opened, and back to the level screen."]
    return head + to[body:end] + steps("heart_aorta_popup.steps") + tail

def main():
    for name, make in (("heart_spider_win.play", spider), ("heart_bat_win.play", bat)):
        text = "\n".join(make()) + "\n"
        text = text.replace("\n# 10 ", "\n# Written by tools/play/heart_win_play.py from the level's scripts; change those and run it again.\n# 10 ", 1)
        with open(os.path.join(PLAY, name), "w") as f:
            f.write(text)

if __name__ == "__main__":
    main()
