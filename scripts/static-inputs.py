#!/usr/bin/python3
"""What scripts/check-3-static.sh hands its C++ tools (run from the repository's top folder).

  static-inputs.py database OUT DATABASE [PATH_REGEX]
      writes OUT/compile_commands.json with the entries of DATABASE whose file is a
      tracked one of ours (so no generated file of a build folder) whose path matches
      PATH_REGEX, and prints those paths, relative to the top folder
  static-inputs.py headers HEADER_REGEX SOURCE...
      prints the tracked headers that the SOURCEs include, directly or through other
      headers, and whose absolute path HEADER_REGEX (.clang-tidy's filter) matches
"""

import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def tracked():
    listed = subprocess.run(["git", "ls-files", "-z"], check=True, capture_output=True,
                            text=True).stdout
    return {path for path in listed.split("\0") if path}


def database(out, source, pattern=""):
    root = os.path.realpath(os.getcwd())
    ours = tracked()
    with open(source, encoding="utf-8") as f:
        entries = json.load(f)
    kept, paths = [], []
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        if relative in ours and re.match(pattern, relative):
            kept.append(entry)
            paths.append(relative)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(kept, f, indent=1)
    print("\n".join(sorted(set(paths))))


def headers(pattern, sources):
    # An include is found the way the compiler's search path finds it: a tracked
    # header whose path ends with the included one. That also finds a header of the
    # same name in another folder, which can only add files, never leave one out
    # that is included.
    root = os.path.realpath(os.getcwd())
    ours = sorted(path for path in tracked() if path.endswith(".h"))
    reached, queue = set(), list(sources)
    while queue:
        with open(queue.pop(), encoding="utf-8") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            for header in ours:
                if (header == name or header.endswith("/" + name)) and header not in reached:
                    reached.add(header)
                    queue.append(header)
    filtered = re.compile(pattern)
    for header in sorted(reached):
        if filtered.search(os.path.join(root, header)):
            print(header)


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "database":
        database(*args)
    elif command == "headers":
        headers(args[0], args[1:])
    else:
        sys.exit(f"static-inputs.py: unknown command '{command}'")
