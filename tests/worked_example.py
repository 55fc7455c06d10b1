"""The worked example and what it must give, from tests/worked_example.json,
which the QtTest suites and the page's tests read too."""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "worked_example.json"),
          encoding="utf-8") as _file:
    EXAMPLE = json.load(_file)
