#!/usr/bin/python3
"""Listens to what the Orca screen reader speaks while a user works the program.

Started by scripts/check-10-orca.sh inside a private D-Bus session, on a private
X server with a window manager, with speech-dispatcher running. It starts Orca
with its debug output going to a file, starts the program and, with real key
presses, checks the utterances Orca sends to the speech synthesiser:

- after お勘定 on the worked example, the totals;
- after お勘定 with no bill, the error report; and once it is closed, nothing
  of the earlier totals read again as if it were the outcome;
- after copying the results, a confirmation;
- the QR code dialog's name, its note and the share text as it opens, and the
  button again once Escape closes it;
- in the help window, a line of the text read with the Down arrow, and a link
  read when Tab takes the focus to it.

Every wait is bounded; the first failed check ends the run with what Orca said.
"""

import os
import re
import runpy
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi_walk as bus  # noqa: E402  (the walk's key and bus helpers)
from worked_example import EXAMPLE  # noqa: E402

TOTALS = EXAMPLE["spoken"]
REPORT = ["お会計に金額が入っていません", "または、数字以外の文字が入っています"]
COPIED = "計算結果をコピーしました"
CODE_COMMAND = "QRコードを表示"
CODE_TITLE = "計算結果のQRコード"
CODE_NOTE = "読み取ると、下の計算結果が表示されます"
# What Orca hands to the synthesiser, as its debug output logs it: a text of
# several lines goes on in lines indented under the first.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'[ \t]*(?:[{\[]|$)", re.S | re.M)


def run_orca(debug_file):
    """Runs Orca in this process, its debug output written line by line.

    Orca as installed: its own start-up code, with two differences. The debug
    file is line-buffered, so what Orca has spoken can be read while it runs.
    It neither looks for nor ends other Orcas of the same user elsewhere on the
    machine, and goes by a name of its own, so a user's Orca and this one leave
    each other alone."""
    from orca import debug

    launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
    launcher["otherOrcas"] = lambda: []
    set_name = launcher["setProcessName"]
    launcher["setProcessName"] = lambda name: set_name("orca-pocheta")
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")
    # A user of speech alone. Without a braille display Orca's braille output
    # only adds errors to the log; its sounds would have GStreamer search a
    # fresh home's plugins first, which on a busy machine outlasts the time
    # Orca gives itself to start.
    sys.argv = ["orca", "--disable=braille,sound"]
    return launcher["main"]()


class Speech:
    """What Orca has spoken so far, read from its debug file."""

    def __init__(self, debug_file):
        self.debug_file = debug_file

    def utterances(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as file:
                log = file.read()
        except FileNotFoundError:
            return []
        return [re.sub(r"\n[ \t]+", "\n", m.group(1)) for m in SPEECH.finditer(log)]

    def mark(self):
        return len(self.utterances())

    def since(self, mark):
        return self.utterances()[mark:]

    def wait_for(self, mark, what, wanted, seconds=bus.STEP_SECONDS):
        """Waits until Orca has spoken, since `mark`, an utterance that holds
        every text in `wanted`; returns it and how long it took."""
        start = time.monotonic()

        def heard():
            for utterance in self.since(mark):
                if all(text in utterance for text in wanted):
                    return utterance
            return None

        try:
            found = bus.wait_for(what, heard, seconds)
        except bus.WalkFailed:
            bus.fail(f"Orca did not speak {what} within {seconds} s; it said {self.since(mark)}")
        return found, time.monotonic() - start

    def say_after(self, key, what, wanted):
        """Presses `key` and waits for Orca to speak `wanted`; returns the
        utterance and the time from the key to it, once Orca is quiet again."""
        mark = self.mark()
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True, timeout=10)
        said, took = self.wait_for(mark, what, wanted)
        quiet(self.debug_file)
        return said, took


def quiet(debug_file, still=0.3, seconds=bus.STEP_SECONDS):
    """Waits until Orca has written nothing for `still` seconds: a screen
    reader lags behind the program on a busy machine, and keys sent faster
    than it takes them pile up as events it then prunes unspoken."""
    end = time.monotonic() + seconds
    size, since = -1, time.monotonic()
    while time.monotonic() < end:
        bus.pump(0.05)
        now = os.path.getsize(debug_file) if os.path.exists(debug_file) else 0
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= still:
            return


class Listener:
    def __init__(self, program, debug_file):
        self.walker = bus.Walker(program)
        self.speech = Speech(debug_file)
        self.debug_file = debug_file
        self.orca = None

    def start(self):
        self.orca = subprocess.Popen([sys.executable, os.path.abspath(__file__),
                                      "--run-orca", self.debug_file])
        bus.settle = lambda: quiet(self.debug_file)
        mark = 0
        self.speech.wait_for(mark, "its start", [""], 60)
        self.walker.start()
        self.speech.wait_for(mark, "the bill field as the window opens", ["お会計の金額"], 30)
        print("ok: Orca speaks the program's window")

    def stop(self):
        self.walker.stop()
        bus.stop_process(self.orca)

    def check_press(self):
        self.walker.choose_roles_by_keyboard()
        self.walker.reach_button()
        for attempt in ("the press", "a second press"):
            said, took = self.speech.say_after("space", f"the totals after {attempt}", [TOTALS])
            print(f"ok: {took:.1f} s after {attempt} of お勘定 Orca says {said!r}")

    def check_report(self):
        bill = self.walker.find("お会計の金額")
        bill.queryEditableText().setTextContents("")
        mark = self.speech.mark()
        bus.keys("space")
        said, _ = self.speech.wait_for(mark, "the error report after a press with no bill",
                                       REPORT[:1])
        self.speech.wait_for(mark, "the report's second line", REPORT[1:])
        mark = self.speech.mark()
        bus.keys("Return")
        self.speech.wait_for(mark, "the button as the report closes", ["お勘定"])
        bus.pump(1.5)
        stale = [u for u in self.speech.since(mark) if "支払いです" in u or "残金は" in u]
        if stale:
            bus.fail(f"after the report closed Orca read the earlier totals: {stale}")
        print(f"ok: after an empty bill Orca reads the report ({said!r}), "
              "and nothing of the earlier totals once it is closed")

    def check_copy(self):
        # The button's menu opens with nothing chosen; Down reaches its one command.
        bus.keys("shift+F10")
        self.speech.say_after("Down", "the copy command in the button's menu", ["計算結果をコピー"])
        said, took = self.speech.say_after("Return", "a confirmation of the copy", [COPIED])
        print(f"ok: {took:.1f} s after copying Orca says {said!r}")

    def check_code(self):
        # The button's menu again: its second command opens the QR code.
        bus.keys("shift+F10")
        self.speech.say_after("Down", "the copy command in the button's menu", ["計算結果をコピー"])
        self.speech.say_after("Down", "the QR code command in the button's menu", [CODE_COMMAND])
        mark = self.speech.mark()
        bus.keys("Return")
        said, _ = self.speech.wait_for(mark, "the QR code dialog's name as it opens", [CODE_TITLE])
        self.speech.wait_for(mark, "the note under the code", [CODE_NOTE])
        for line in EXAMPLE["shareLines"]:
            self.speech.wait_for(mark, f"the share text's line {line!r}", [line])
        quiet(self.debug_file)
        self.speech.say_after("Escape", "the button as Escape closes the code", ["お勘定"])
        print(f"ok: the QR code dialog opens with its name and text read ({said!r}); "
              "Escape returns to お勘定")

    def check_help(self):
        mark = self.speech.mark()
        self.walker.open_help_menu("使い方(U)")
        bus.keys("u")
        self.speech.wait_for(mark, "the help window as it opens", ["Pocheta ヘルプ"])
        window = self.walker.window("Pocheta ヘルプ")
        browser = next(n for n in bus.walk(window) if n is not window and n.name == window.name)
        text = bus.text_of(browser)
        mark = self.speech.mark()
        bus.keys("Down")
        line, _ = self.speech.wait_for(mark, "a line of the help text after Down", ["知りたいこと"])
        if len(line) > 200 or line.strip() not in text:
            bus.fail(f"Down read {line!r}, not one line of the help text")
        print(f"ok: Down in the help text reads a line: {line!r}")
        link = bus.help_links(self.walker.program)[0]
        mark = self.speech.mark()
        bus.keys("Tab")
        try:
            said, _ = self.speech.wait_for(mark, f"the link {link} taking the focus by Tab", [link])
        except bus.WalkFailed:
            reader = browser.queryText()
            selected = [reader.getText(*reader.getSelection(i))
                        for i in range(reader.getNSelections())]
            print(f"(the help text has its caret at {reader.caretOffset}, selected: {selected})")
            raise
        print(f"ok: Tab to a link in the help text, Orca says {said!r}")
        bus.keys("Escape")
        bus.wait_for("help window closed by Escape",
                     lambda: self.walker.window("Pocheta ヘルプ") is None)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--run-orca":
        return run_orca(sys.argv[2])
    if len(sys.argv) != 3:
        print("usage: orca_speech.py <program> <orca debug file>", file=sys.stderr)
        return 2
    listener = Listener(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    try:
        listener.start()
        listener.check_press()
        listener.check_report()
        listener.check_copy()
        listener.check_code()
        listener.check_help()
        listener.walker.quit()
    except bus.WalkFailed as failure:
        print(f"orca speech: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        listener.stop()
    print("orca speech: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
