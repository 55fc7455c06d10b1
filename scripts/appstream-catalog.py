#!/usr/bin/python3
"""Checks a catalog that `appstreamcli compose` made from the installed tree.

Usage: appstream-catalog.py <metainfo.xml> <catalog.xml.gz> <hints.yaml>

Every language of the metainfo's description must come out whole: as many
paragraphs and list items in the catalog as the metainfo has for it, English
text free of Japanese, Japanese text with no space or line break between two
Japanese characters. Any hint of severity error or warning fails as well.
"""
import gzip
import re
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
JAPANESE = "\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef"
HAS_JAPANESE = re.compile(f"[{JAPANESE}]")
SPLIT_JAPANESE = re.compile(f"[{JAPANESE}]\\s+[{JAPANESE}]")

problems = []


def blocks_by_language(descriptions):
    """{language: [("p" | "li", text)]} over the given description elements;
    an element without xml:lang has the language of the one around it."""
    found = {}

    def walk(element, language):
        language = element.get(LANG, language)
        if element.tag in ("p", "li"):
            found.setdefault(language, []).append((element.tag, "".join(element.itertext())))
        for child in element:
            walk(child, language)

    for description in descriptions:
        walk(description, "en")
    return found


def main():
    metainfo_path, catalog_path, hints_path = sys.argv[1:4]

    source = ET.parse(metainfo_path).getroot()
    expected = blocks_by_language(source.findall("description"))

    with gzip.open(catalog_path) as catalog_file:
        catalog = ET.parse(catalog_file).getroot()
    components = catalog.findall("component")
    if len(components) != 1:
        problems.append(f"the catalog holds {len(components)} components instead of 1")
    else:
        component = components[0]
        composed = blocks_by_language(component.findall("description"))
        for language, blocks in sorted(expected.items()):
            got = composed.get(language, [])
            shape = [tag for tag, _ in blocks]
            got_shape = [tag for tag, _ in got]
            if got_shape != shape:
                problems.append(
                    f"description [{language}]: expected {shape}, the catalog has {got_shape}"
                )
            for tag, text in got:
                if language == "en" and HAS_JAPANESE.search(text):
                    problems.append(f"Japanese text in the English description: <{tag}>{text}")
                if language == "ja":
                    if not HAS_JAPANESE.search(text):
                        problems.append(f"untranslated text in the Japanese description: {text}")
                    if SPLIT_JAPANESE.search(text):
                        problems.append(f"a space splits a Japanese sentence: <{tag}>{text}")
        for language in sorted(set(composed) - set(expected)):
            problems.append(f"the catalog has a description [{language}] that the metainfo lacks")
        summaries = {s.get(LANG, "en") for s in component.findall("summary")}
        if summaries != {"en", "ja"}:
            problems.append(f"summaries in {sorted(summaries)} instead of ['en', 'ja']")

    # The hints file first defines every tag with its severity, then lists
    # the tags that this run raised.
    with open(hints_path, encoding="utf-8") as hints_file:
        hints = hints_file.read()
    severity = dict(re.findall(r"^- Tag: (\S+)\n  Severity: (\S+)", hints, re.M))
    raised_part = hints.split("\n- Unit:", 1)[1] if "\n- Unit:" in hints else ""
    for tag in re.findall(r"^\s+- tag: (\S+)", raised_part, re.M):
        if severity.get(tag, "error") in ("error", "warning"):
            problems.append(f"compose hint {tag} ({severity.get(tag, 'unknown')})")

    for problem in problems:
        print(f"appstream-catalog: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
