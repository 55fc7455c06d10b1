#!/usr/bin/python3
"""Turns the help file into a page of the site: the same text, with a viewport,
the site's help style and a way back to the calculator."""
import sys

source, target = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as f:
    html = f.read()

head = ('<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        '<link rel="stylesheet" href="help.css">\n'
        '<link rel="manifest" href="manifest.webmanifest">\n')
back = '<nav class="back"><a href="./">← Pocheta の計算にもどる</a></nav>\n'
for marker, text in (("</head>", head + "</head>"), ("<body>\n", "<body>\n" + back)):
    if marker not in html:
        sys.exit(f"make_help.py: {source} has no {marker.strip()}")
    html = html.replace(marker, text, 1)
with open(target, "w", encoding="utf-8") as f:
    f.write(html)
