#!/usr/bin/python3
"""Listens to what the Orca screen reader speaks while a user works the web page.

Started by scripts/check-10-orca.sh after tests/orca_speech.py, in the same kind
of session: a private D-Bus session with the accessibility bus, a private X
server with a window manager, speech-dispatcher running. It serves the built
site, opens it in Chromium with the browser's accessibility on, and with real
key presses checks what Orca sends to the speech synthesiser:

- the bill field with its 0 as the page opens, the focus being there;
- the worked example entered by keyboard alone, each role heard as the arrows
  reach it in its list;
- after お勘定, the answer from the page's live region; and after a second and
  a third press with the same answer, the answer again;
- after the copy button, pressed twice, its confirmation both times;
- after the QR code button, the dialog's name and what its code holds.

Every wait is bounded; the first failed check ends the run with what Orca said.
"""

import os
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi_walk as bus  # noqa: E402
import orca_speech  # noqa: E402
from worked_example import EXAMPLE  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The summary's heading, then the share text's lines after the bill's.
ANSWER = ["お勘定の結果"] + EXAMPLE["shareLines"][1:]
COPIED = "コピーしました"
# The QR code dialog's name, and its note on a page at 127.0.0.1, where the code is the text.
QR_DIALOG = ["計算結果のQRコード", "読み取ると、下の計算結果が表示されます"]


def listening(port):
    with socket.create_connection(("127.0.0.1", port), 1):
        return True


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebListener:
    def __init__(self, site, debug_file):
        self.site = site
        self.debug_file = debug_file
        self.speech = orca_speech.Speech(debug_file)
        self.processes = []
        self.scratch = tempfile.mkdtemp(prefix="pocheta-orca-web-")

    def spawn(self, args, log, **options):
        with open(os.path.join(self.scratch, log), "w") as out:
            process = subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT, **options)
        self.processes.append(process)
        return process

    def start(self):
        self.spawn([sys.executable, os.path.join(ROOT, "tests", "orca_speech.py"), "--run-orca",
                    self.debug_file], "orca.log")
        self.speech.wait_for(0, "its start", [""], 60)
        port = free_port()
        self.spawn(["node", os.path.join(ROOT, "web", "tools", "serve.js"), self.site, str(port)],
                   "server.log")
        bus.wait_for("the site's server", lambda: listening(port))
        mark = self.speech.mark()
        # Chromium exposes its pages on the bus when told that assistive technology runs.
        self.spawn(["/usr/bin/chromium", "--no-sandbox", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync",
                    "--force-renderer-accessibility", f"--user-data-dir={self.scratch}/profile",
                    "--window-position=0,0", "--window-size=900,760", f"http://127.0.0.1:{port}/"],
                   "chromium.log", env=dict(os.environ, ACCESSIBILITY_ENABLED="1"))
        said, took = self.speech.wait_for(mark, "the bill field as the page opens",
                                          ["お会計の金額", "0"], 90)
        orca_speech.quiet(self.debug_file, 1.0)
        print(f"ok: {took:.1f} s after Chromium starts Orca reads the focus: {said!r}")

    def stop(self):
        for process in reversed(self.processes):
            bus.stop_process(process)
        subprocess.run(["rm", "-rf", self.scratch], check=False)

    def key(self, name, still=0.4):
        """Presses a key and gives what Orca said after it, once it is quiet."""
        mark = self.speech.mark()
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
        orca_speech.quiet(self.debug_file, still)
        return self.speech.since(mark)

    def type_digits(self, digits):
        for digit in digits:
            self.key(digit, 0.2)

    def tab_to(self, name):
        for _ in range(40):
            if any(name in utterance for utterance in self.key("Tab")):
                return
        bus.fail(f"Tab never reached {name}")

    def choose_role(self, row, role):
        self.tab_to(f"{row}行目の役割")
        said = self.key("alt+Down")
        for _ in range(20):
            if any(utterance.strip().rstrip(".") == role for utterance in said):
                self.key("Return")
                return
            said = self.key("Down")
        bus.fail(f"the arrows in row {row}'s list never reached {role}")

    def check_press(self):
        self.type_digits("10000")
        self.choose_role(1, "部長さん")
        self.choose_role(2, "男の人")
        self.tab_to("2行目の人数")
        self.type_digits("3")
        self.choose_role(3, "女の人")
        self.tab_to("3行目の人数")
        self.type_digits("2")
        self.tab_to("お勘定")
        for attempt in ("the press", "a second press", "a third press"):
            said, took = self.speech.say_after("space", f"the answer after {attempt}", ANSWER)
            print(f"ok: {took:.1f} s after {attempt} of お勘定 Orca says {said!r}")

    def check_copy(self):
        self.tab_to("計算結果をコピー")
        for attempt in ("a copy", "a second copy"):
            said, took = self.speech.say_after("space", f"the confirmation of {attempt}", [COPIED])
            print(f"ok: {took:.1f} s after {attempt} Orca says {said!r}")

    def check_qr(self):
        self.tab_to("QRコード")
        mark = self.speech.mark()
        subprocess.run(["xdotool", "key", "--clearmodifiers", "space"], check=True, timeout=10)
        for text in QR_DIALOG:
            said, took = self.speech.wait_for(mark, f"{text} as the QR code dialog opens", [text])
            print(f"ok: {took:.1f} s after the QR code button Orca says {said!r}")
        orca_speech.quiet(self.debug_file)
        self.key("Escape")


def main():
    if len(sys.argv) != 3:
        print("usage: orca_web.py <site folder> <orca debug file>", file=sys.stderr)
        return 2
    listener = WebListener(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    try:
        listener.start()
        listener.check_press()
        listener.check_copy()
        listener.check_qr()
    except bus.WalkFailed as failure:
        print(f"orca web: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        listener.stop()
    print("orca web: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
