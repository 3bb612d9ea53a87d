#!/usr/bin/env python3
"""Writes the campaign play scripts from the levels' own solution scripts, so
that a change to a level's script reaches the campaign:

    python3 tools/play/campaign_play.py

tests/play/campaign.play plays, on one data directory from a fresh install:
the first launch with the consent answer, level 1 on the spider hero, levels 2,
3 and 4, the bat and super heroes opened by watched rewarded videos, and level 1
on each of them. tests/play/campaign_ads_failing.play plays the same levels with
every ad network failing or hanging; a rewarded video then never completes, so
the two heroes stay locked and that run ends after level 4."""
import os
import re

PLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "play")

ADS = True  # whether the interstitials come (their X is then tapped)

def without_ads(lines):
    """Without ads there is no interstitial to close: its X's place is the pause button."""
    out, skip = [], False
    for l in lines:
        if skip and l == "release":
            skip = False
            continue
        if not ADS and l == "press-at 1830 990":
            skip = True
            continue
        if not ADS and (l.startswith("# The interstitial") or l.startswith('expect event "SDK_Interestitial')):
            continue
        out.append(l)
    return out

def body(script, scene):
    """The script's lines from its level's scene onwards, without the store
    values a single level's script checks on its own."""
    lines = open(os.path.join(PLAY, script)).read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith('wait-until scene == "%s"' % scene))
    out = []
    for l in lines[start + 1:]:
        if re.match(r"expect store (XP|LevelsUnlocked) ", l):
            continue
        out.append(l)
    return without_ads(out)

def to_level(level, scene, character=None, button=None):
    out = ["wait 3.5"]
    if character:
        out += ['tap "Canvas/CharacterPanel/Characters/Character%d"' % character, "wait 0.3"]
    out += ['tap "Canvas/CharacterPanel/Next"', "wait 0.5"]
    if button:
        out += ["# The medium rectangle left up by the last screen covers most of the button: tap its top.",
                "press-at %d %d" % button, "release"]
    else:
        out += ['tap "Canvas/LevelPanel/Levels/Level%d"' % level]
    out += ['wait-until scene == "%s" timeout 15' % scene]
    return out

def unlock(character):
    return ["# Hero %d is opened with a rewarded video watched to the end." % character, "wait 3.5",
            'tap "Canvas/CharacterPanel/Characters/Character%d/Lock"' % character, "wait 1",
            'tap "Canvas/UnlockOffer/Popup/Watch"', "wait 8",
            "expect store CHAR_%d_UNLOCKED == 1" % character, "wait 1.5"]

def campaign(ads):
    global ADS
    ADS = ads
    out = []
    first = open(os.path.join(PLAY, "level1_spidey_win.play")).read().splitlines()
    start = next(i for i, l in enumerate(first) if l.startswith('wait-until scene == "Gameplay_1_Spidey"'))
    out += [l for l in first[3:start] if not l.startswith("#")]
    out += ['wait-until scene == "Gameplay_1_Spidey" timeout 15'] + body("level1_spidey_win.play", "Gameplay_1_Spidey")
    out += ["expect store LevelsUnlocked == 2", "# Level 2"] + to_level(2, "HeartSurgery_Spider") + body("heart_spider_win.play", "HeartSurgery_Spider")
    out += ["expect store LevelsUnlocked == 3", "# Level 3"] + to_level(3, "HeartSurgery_Bat") + body("heart_bat_win.play", "HeartSurgery_Bat")
    out += ["expect store LevelsUnlocked == 4", "# Level 4"] + to_level(4, "HeartSurgery_Super", button=(1200, 758)) + body("heart_super_win.play", "HeartSurgery_Super")
    out += ["expect store LevelsUnlocked == 5"]
    if ads:
        for character, scene, script in ((2, "Gameplay_1_Batty", "level1_batty_win.play"), (3, "Gameplay_1_Supey", "level1_supey_win.play")):
            out += unlock(character) + ["# Level 1 on hero %d" % character] + to_level(1, scene, character) + body(script, scene)
        out += ["expect store CHAR_2_UNLOCKED == 1", "expect store CHAR_3_UNLOCKED == 1"]
    else:
        out += ["# No rewarded video can be watched: the offer stays open and the hero locked.", "wait 3.5",
                'tap "Canvas/CharacterPanel/Characters/Character2/Lock"', "wait 1",
                'tap "Canvas/UnlockOffer/Popup/Watch"', "wait 8",
                "expect store CHAR_2_UNLOCKED absent", 'expect active "Canvas/CharacterPanel/Characters/Character2/Lock"']
    # Experience: 100 at the first launch and 10 for every tool made usable after
    # the first of its level: 5 in each level 1, 13 in levels 2 and 3, 18 in level 4.
    xp = 100 + 10 * (5 * (3 if ads else 1) + 13 + 13 + 18)
    out += ["expect store LevelsUnlocked == 5", "expect store XP == %d" % xp]
    return out

HEADER = {
    True: "# The campaign on one data directory from a fresh install, as a finger would: the\n"
          "# consent answer, level 1 on the spider hero, levels 2, 3 and 4, the bat and super\n"
          "# heroes opened by watched rewarded videos and level 1 on each of them. Experience:\n"
          "# 100 at the start and 10 for every tool finished after the first of a level.\n",
    False: "# args: --sdk tests/play/sdk/services_all_fail.json\n"
           "# The campaign with every ad network failing or hanging: levels 1 to 4 play as\n"
           "# without ads; no rewarded video completes, so the other heroes stay locked.\n",
}

def main():
    for ads, name in ((True, "campaign.play"), (False, "campaign_ads_failing.play")):
        text = HEADER[ads] + "# Written by tools/play/campaign_play.py from the levels' scripts; change those and run it again.\n"
        text += "\n".join(campaign(ads)) + "\n"
        with open(os.path.join(PLAY, name), "w") as f:
            f.write(text)

if __name__ == "__main__":
    main()
