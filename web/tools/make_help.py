#!/usr/bin/python3
"""Makes the site's help page from the desktop help: the same topics and wording
where the page and the window agree, the page's own topics (web/help/page-topics.html)
where they differ, in current HTML with a viewport, the site's help style and a way
back to the calculator. Usage: make_help.py <desktop help> <page topics> <output>"""
import re
import sys

source, topics_file, target = sys.argv[1], sys.argv[2], sys.argv[3]
with open(source, encoding="utf-8") as f:
    html = f.read()
with open(topics_file, encoding="utf-8") as f:
    topics = re.sub(r"<!--.*?-->\s*", "", f.read(), flags=re.S)


def fail(message):
    sys.exit(f"make_help.py: {message}")


def replace_once(text, old, new):
    if text.count(old) != 1:
        fail(f"{source} no longer has exactly one {old!r}")
    return text.replace(old, new)


# Passages that speak of the window's places and of a mouse, in the page's words.
PASSAGES = [
    ("知りたいことをクリックしてください。", "知りたいことをタップ（クリック）してください。"),
    ('<li><a href="#menu">ヘルプメニューと終了</a></li>', '<li><a href="#menu">ヘルプメニュー</a></li>'),
    ("<p>入力した内容は保存されません。プログラムを終了すると消えます。</p>",
     "<p>入力した内容は、どこにも送られません。同じタブの中なら、再読み込みしても、"
     "ほかのページから「戻る」で戻っても残ります。開き直すと（同じタブでも新しいタブでも）、"
     "最初の状態から始まります。</p>"),
    ("<li>右下の「お会計」の欄に、", "<li>「お会計」の欄に、"),
    ("<li>左下の「丸め」で、", "<li>「丸め」で、"),
    ("<p>右下の「お会計」の欄（￥のマークの右）に、", "<p>「お会計」の欄（￥のマークの右）に、"),
    ("<p>各行の左の欄で、一覧から役割を選びます。", "<p>各行の役割の欄で、▼ を押して開く一覧から役割を選びます。"),
    ("計算のあと、マウスを各行の「メンバー」の欄や「合計」「今回の残金」の文字の上に置くと、",
     "計算のあと、各行の役割の欄や「合計」「今回の残金」の文字をタップすると（マウスなら上に置くと）、"),
]
for old, new in PASSAGES:
    html = replace_once(html, old, new)

# The page's own topics replace the desktop's topics of the same anchor.
for match in re.finditer(r'<h2 id="(\w+)">.*?(?=<h2 |\Z)', topics, flags=re.S):
    anchor, topic = match.group(1), match.group(0).rstrip() + "\n\n"
    desktop = re.search(rf'<h2><a name="{anchor}"></a>.*?(?=<h2>|</body>)', html, flags=re.S)
    if not desktop:
        fail(f"{source} has no topic {anchor}")
    html = html[:desktop.start()] + topic + html[desktop.end():]

# Current markup for what the help engine's pages wrote the old way.
html = re.sub(r'<(h\d)><a name="(\w+)"></a>', r'<\1 id="\2">', html)
html = re.sub(r'<table[^>]*>\n(<tr>.*?</tr>)\n', r'<table>\n<thead>\1</thead>\n<tbody>\n', html)
html = html.replace("</table>", "</tbody>\n</table>")
html = html.replace('<td align="right">', '<td class="num">')
html = html.replace("<th></th>", "<td></td>").replace("<th>", '<th scope="col">')
html = re.sub(r'<font color="red">(.*?)</font>', r'<span class="report">\1</span>', html)
html = html.replace('<span style="white-space:pre">', '<span class="keep">')

# Each topic in a block of its own, which the style sheet lets the browser lay out
# only once it comes near the screen: the page opens with the contents alone to set.
html = re.sub(r'(<h2 id="\w+">.*?)(?=<h2 id=|</body>)', r'<div class="topic">\n\1</div>\n\n', html,
              flags=re.S)

head = ('<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        '<meta name="description" content="Pocheta の使い方：割り勘の計算のしかた、役割、丸め、カンパ、エラー">\n'
        '<link rel="stylesheet" href="help.css">\n'
        '<link rel="icon" href="icons/org.pocheta.Pocheta-32.png" sizes="32x32" type="image/png">\n'
        '<link rel="manifest" href="manifest.webmanifest">\n')
back = '<nav class="back" aria-label="戻る"><a href="./">← Pocheta の計算にもどる</a></nav>\n<main>\n'
for marker, text in (("</head>", head + "</head>"), ("<body>\n", "<body>\n" + back),
                     ("</body>", "</main>\n</body>")):
    html = replace_once(html, marker, text)

# Nothing of what the page lacks: a context menu, the exit command, hovering as the only way.
for words in ("右クリック", "右ボタン", "Shift+F10", "アプリケーションキー", "終了(X)", "マウスを", '<a name=', "<font"):
    if words in html:
        fail(f"the help page still says {words!r}")
with open(target, "w", encoding="utf-8") as f:
    f.write(html)
