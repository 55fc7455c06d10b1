#!/usr/bin/python3
"""Makes the maskable variant of the application icon for the web manifest: the same
drawing on a plain plate, small enough to stay whole inside the round safe zone that
a phone's launcher may cut the icon to. Usage: make_maskable.py <icon.svg> <output.svg>"""
import re
import sys

source, target = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as f:
    svg = f.read()
match = re.search(r'<svg[^>]*viewBox="0 0 32 32"[^>]*>(.*)</svg>', svg, flags=re.S)
if not match:
    sys.exit(f"make_maskable.py: {source} is not a 32 × 32 drawing")
# A 32 × 32 square fits a circle of radius 22.7; the safe zone's radius is 40 % of the side.
side, shift = 57, 12.5
with open(target, "w", encoding="utf-8") as f:
    f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" '
            f'viewBox="0 0 {side} {side}">\n<rect width="{side}" height="{side}" fill="#f0f0f0"/>\n'
            f'<g transform="translate({shift} {shift})">{match.group(1)}</g>\n</svg>\n')
