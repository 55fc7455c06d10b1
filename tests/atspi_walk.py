#!/usr/bin/python3
"""Walks the running program over the AT-SPI bus, as a screen reader does.

Started by scripts/check-6-atspi.sh inside a private D-Bus session on a private
X server with a window manager. It starts the program itself, drives it with
real key presses (xdotool) and checks what a screen reader can hear:

- the six role boxes, each named by its row, with the role as value, and the
  focus events while Tab goes through them;
- a role box's actions (ShowMenu, Press) opening its list and closing it again;
- the totals told by a notification after the worked example, and nothing
  left on the calculate button;
- an error report announced as an alert with both of its lines;
- the help window: a window named by its title, its text, its links reached
  with Tab, and Escape closing it;
- no panel inside a window exposed with the frame role of top-level windows.

Every wait is bounded; the first failed check ends the walk with a message.
"""

import os
import subprocess
import sys
import time
from html.parser import HTMLParser

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from worked_example import EXAMPLE  # noqa: E402

STEP_SECONDS = 10

ROW_NAMES = [f"{row}行目の役割" for row in range(1, 7)]
NO_ROLE = "(指定なし）"


class LinkTexts(HTMLParser):
    """The texts of a help file's links, in the order Tab meets them."""

    def __init__(self):
        super().__init__()
        self.texts = []
        self.inside = False

    def handle_starttag(self, tag, attrs):
        if tag == "a" and dict(attrs).get("href"):
            self.inside = True
            self.texts.append("")

    def handle_endtag(self, tag):
        if tag == "a":
            self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.texts[-1] += data


def help_links(program):
    parser = LinkTexts()
    with open(os.path.join(os.path.dirname(program), "Pocheta.hlp"), encoding="utf-8") as file:
        parser.feed(file.read())
    return [text.strip() for text in parser.texts]


class WalkFailed(Exception):
    pass


def fail(message):
    raise WalkFailed(message)


def pump(seconds=0.05):
    """Lets the bus deliver what is pending for a little while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Pumps the bus until probe() returns something true, and returns it."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # an object may vanish while it is read
            found = None
        if found:
            return found
        if time.monotonic() > end:
            fail(f"no {what} within {seconds} s")
        pump()


def settle():
    """Waits after a key for the program to take it. A screen reader that
    listens too (tests/orca_speech.py) puts its own wait here."""
    pump(0.05)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
        settle()


def chord(modifier, name):
    """Holds `modifier` while `name` is pressed, one step at a time as a
    person does: a whole chord sent at once can reach the program in pieces
    when a screen reader sees each key first."""
    for action, key in (("keydown", modifier), ("key", name), ("keyup", modifier)):
        subprocess.run(["xdotool", action, key], check=True, timeout=10)
        settle()


def type_text(text):
    for chunk in text:
        subprocess.run(["xdotool", "type", chunk], check=True, timeout=10)
        settle()


def stop_process(process):
    """Asks a process this run started to end, gives it ten seconds, then
    forces it."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRole()


def states(node):
    return node.getState()


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def combo_value(box):
    """What a screen reader reads as a combo box's value: its text field."""
    for i in range(box.childCount):
        child = box.getChildAtIndex(i)
        if child is not None and role(child) == pyatspi.ROLE_TEXT:
            return text_of(child)
    return None


def identity(node):
    """The name a screen reader gives a control: its labels, else its name."""
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return " ".join(labels) if labels else node.name


def describe(node):
    try:
        return f"{node.getRoleName()} '{node.name}'"
    except Exception:
        return "(gone)"


class Walker:
    def __init__(self, program):
        self.program = program
        self.events = []
        self.process = None
        self.app = None

    def listen(self, event):
        self.events.append(event)

    def events_since(self, mark, kind):
        return [e for e in self.events[mark:] if e.type.startswith(kind)]

    def top_levels(self):
        return [w for w in self.app if w is not None]

    def window(self, name):
        for window in self.top_levels():
            if window.name == name and states(window).contains(pyatspi.STATE_SHOWING):
                return window
        return None

    def main_window(self):
        return self.window("Pocheta")

    def find(self, name, node=None):
        for found in walk(node or self.main_window()):
            if found.name == name:
                return found
        return None

    def expect_focus(self, mark, name, what):
        """Waits for a focus event on the control named `name` since `mark`."""

        def probe():
            for event in self.events_since(mark, "object:state-changed:focused"):
                if event.detail1 == 1 and identity(event.source) == name:
                    return event.source
            return None

        try:
            return wait_for(f"focus event on {name} ({what})", probe)
        except WalkFailed:
            heard = [describe(e.source)
                     for e in self.events_since(mark, "object:state-changed:focused")
                     if e.detail1 == 1]
            fail(f"no focus event on '{name}' ({what}); focus events heard: {heard}")

    def start(self):
        for kind in ("object:state-changed:focused", "object:state-changed:showing",
                     "window:activate", "object:text-selection-changed"):
            pyatspi.Registry.registerEventListener(self.listen, kind)
        self.process = subprocess.Popen([self.program], cwd=os.path.dirname(self.program))

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "pocheta":
                    return app
            return None

        self.app = wait_for("application 'pocheta' on the bus", application, 30)
        wait_for("main window 'Pocheta' showing", self.main_window, 30)
        bill = self.find("お会計の金額")
        if bill is None:
            fail("no control named お会計の金額")
        # The window manager gives the new window the keyboard focus.
        wait_for("keyboard focus on the bill field",
                 lambda: states(bill).contains(pyatspi.STATE_FOCUSED), 20)

    def stop(self):
        stop_process(self.process)

    def open_help_menu(self, item):
        """Opens the Help menu with Alt+H until `item` shows. An Alt chord
        that xdotool sends is at times lost before the program sees it (most
        often the first one on a fresh X server), so it is sent up to three
        times; a menu that never opens still fails."""

        def shown():
            found = self.find(item)
            return found is not None and states(found).contains(pyatspi.STATE_SHOWING)

        for _ in range(3):
            chord("alt", "h")
            try:
                wait_for(f"Help menu showing {item} after Alt+H", shown, 3)
                return
            except WalkFailed:
                keys("Escape")
        fail(f"Alt+H three times did not open the Help menu with {item}")

    def retype(self, name, text):
        """Selects all of the focused field, named `name`, and types `text`
        over it, sending the keys again when a chord was lost on the way."""
        field = self.find(name)
        for _ in range(3):
            keys("ctrl+a")
            type_text(text)
            try:
                wait_for(f"'{name}' reading {text}", lambda: text_of(field) == text, 3)
                return
            except WalkFailed:
                pass
        fail(f"typing {text} into '{name}' leaves {text_of(field)!r}")

    # The checks, in the order a user meets them.

    def check_panels(self):
        for window in self.top_levels():
            for node in walk(window):
                if node is not window and role(node) == pyatspi.ROLE_FRAME:
                    fail(f"{describe(node)} inside window '{window.name}' is exposed as a frame")
        panels = [n for n in walk(self.main_window()) if role(n) == pyatspi.ROLE_PANEL]
        if not panels:
            fail("the main window exposes no panels")
        print(f"ok: no frame inside the main window ({len(panels)} panels)")

    def check_role_boxes(self):
        boxes = [n for n in walk(self.main_window()) if role(n) == pyatspi.ROLE_COMBO_BOX]
        names = sorted(identity(box) for box in boxes)
        if names != ROW_NAMES:
            fail(f"role boxes are heard as {names}, expected {ROW_NAMES}")
        for box in boxes:
            if combo_value(box) != NO_ROLE:
                fail(f"{identity(box)} has value {combo_value(box)!r}, expected {NO_ROLE!r}")
        print("ok: six role boxes, each named by its row, value", NO_ROLE)

    def check_role_box_actions(self):
        """Runs the actions a screen reader offers on a role box: each opens
        the box's list and, run again, closes it, the keyboard focus staying
        where it was."""
        bill = self.find("お会計の金額")
        box = next(n for n in walk(self.main_window())
                   if role(n) == pyatspi.ROLE_COMBO_BOX and identity(n) == ROW_NAMES[5])
        lists = [box.getChildAtIndex(i) for i in range(box.childCount)]
        lists = [n for n in lists if n is not None and role(n) == pyatspi.ROLE_LIST]
        if len(lists) != 1:
            fail(f"'{ROW_NAMES[5]}' has {len(lists)} lists as children, expected 1")
        popup = lists[0]
        action = box.queryAction()
        offered = {action.getName(i): i for i in range(action.nActions)}
        for name in ("ShowMenu", "Press"):
            if name not in offered:
                fail(f"'{ROW_NAMES[5]}' offers the actions {sorted(offered)}, not {name}")

        def is_open():
            return states(box).contains(pyatspi.STATE_EXPANDED) and \
                states(popup).contains(pyatspi.STATE_SHOWING)

        def is_closed():
            return not states(box).contains(pyatspi.STATE_EXPANDED) and \
                not states(popup).contains(pyatspi.STATE_SHOWING)

        for name in ("ShowMenu", "Press"):
            if not action.doAction(offered[name]):
                fail(f"the action {name} on '{ROW_NAMES[5]}' was refused")
            wait_for(f"open list of '{ROW_NAMES[5]}' after its action {name}", is_open)
            action.doAction(offered[name])
            wait_for(f"closed list of '{ROW_NAMES[5]}' after {name} again", is_closed)
        wait_for("keyboard focus back on the bill field",
                 lambda: states(bill).contains(pyatspi.STATE_FOCUSED))
        if combo_value(box) != NO_ROLE:
            fail(f"'{ROW_NAMES[5]}' reads {combo_value(box)!r} after its actions")
        print("ok: the actions ShowMenu and Press on a role box open its list and close it again")

    def choose_roles_by_keyboard(self):
        """Tabs from the bill through the six role boxes, picking the worked
        example's roles with the arrow keys; each box must be heard by its row
        and its role."""
        picks = {1: (5, "部長さん"), 2: (13, "男の人"), 3: (14, "女の人")}
        self.retype("お会計の金額", "10000")
        for row, name in enumerate(ROW_NAMES, start=1):
            mark = len(self.events)
            keys("Tab")
            box = self.expect_focus(mark, name, "Tab from the previous field")
            if role(box) != pyatspi.ROLE_COMBO_BOX:
                fail(f"focus on '{name}' is a {box.getRoleName()}, not a combo box")
            if combo_value(box) != NO_ROLE:
                fail(f"'{name}' reads {combo_value(box)!r} on focus, expected {NO_ROLE!r}")
            if row in picks:
                downs, wanted = picks[row]
                keys(*["Down"] * downs)
                wait_for(f"'{name}' reading {wanted}", lambda: combo_value(box) == wanted)
                if identity(box) != name:
                    fail(f"'{name}' is heard as '{identity(box)}' after choosing {wanted}")
        print("ok: Tab goes through the six role boxes, each heard by its row and role")

    def reach_button(self):
        """Types the worked example's head counts and tabs on to お勘定."""
        # Multipliers of rows 1 to 6, then the head counts of rows 1 to 3.
        keys(*["Tab"] * 7)
        for row, count in ((1, "1"), (2, "3"), (3, "2")):
            self.retype(f"{row}行目の人数", count)
            keys("Tab")
        keys(*["Tab"] * 2)
        mark = len(self.events)
        keys("Tab")
        return self.expect_focus(mark, "お勘定", "Tab from the last head count")

    def press_worked_example(self):
        button = self.reach_button()
        wanted = EXAMPLE["spoken"]

        # The outcome comes as a notification that shows with it as its name;
        # a screen reader speaks such a notification as it shows.
        def announced():
            for event in self.events_since(mark, "object:state-changed:showing"):
                source = event.source
                if event.detail1 == 1 and role(source) == pyatspi.ROLE_NOTIFICATION \
                        and source.name == wanted:
                    return True
            return False

        mark = len(self.events)
        keys("space")
        wait_for(f"notification '{wanted}' showing after the press", announced)
        # The same outcome again is told again, or a second press would be silent.
        mark = len(self.events)
        keys("space")
        wait_for(f"notification '{wanted}' showing after pressing again", announced)
        # Nothing on the button itself, where it would be read again later as
        # if it were the outcome of a press that failed.
        if button.description:
            fail(f"the button describes itself as {button.description!r}")
        box = self.find("1行目の役割")
        if box.description != EXAMPLE["roleHints"][0]:
            fail(f"row 1's role box describes {box.description!r} after the press")
        print("ok: after the press a notification tells:", wanted)

    def check_error_alert(self):
        bill = self.find("お会計の金額")
        bill.queryEditableText().setTextContents("abc")
        mark = len(self.events)
        keys("space")
        lines = ["お会計に金額が入っていません", "または、数字以外の文字が入っています"]

        def alert():
            for event in self.events_since(mark, "window:activate") + \
                    self.events_since(mark, "object:state-changed:showing"):
                if role(event.source) == pyatspi.ROLE_ALERT:
                    return event.source
            return None

        try:
            dialog = wait_for("alert after a press with the bill 'abc'", alert)
        except WalkFailed:
            shown = [describe(e.source) for e in self.events_since(mark, "window:activate")]
            fail(f"no alert announced for the error report; windows activated: {shown}")
        labels = [n.name for n in walk(dialog) if role(n) == pyatspi.ROLE_LABEL]
        if labels != lines:
            fail(f"the alert reads {labels}, expected {lines}")
        if dialog.description != "\n".join(lines):
            fail(f"the alert's description is {dialog.description!r}")
        keys("Return")
        wait_for("alert closed by Return",
                 lambda: not states(dialog).contains(pyatspi.STATE_SHOWING))
        self.expect_focus(mark, "お勘定", "back on the button after the alert")
        print("ok: the error report is an alert named", repr(dialog.name), "reading both lines")

    def check_help(self):
        title = "Pocheta ヘルプ"
        mark = len(self.events)
        self.open_help_menu("使い方(U)")
        keys("u")
        window = wait_for(f"help window '{title}'", lambda: self.window(title))
        if role(window) != pyatspi.ROLE_FRAME:
            fail(f"the help window is a {window.getRoleName()}, not a frame")
        browser = self.expect_focus(mark, title, "the help text as the window opens")
        text = text_of(browser) or ""
        if "目次" not in text or "使い方の流れ" not in text:
            fail(f"the help text is not readable: {text[:80]!r}")

        def selected():
            reader = browser.queryText()
            if reader.getNSelections() < 1:
                return None
            start, end = reader.getSelection(0)
            return reader.getText(start, end) or None

        heard = []
        for _ in range(2):
            before = selected()
            keys("Tab")
            link = wait_for("link selected by Tab in the help text",
                            lambda: selected() not in (None, before) and selected())
            heard.append(link)
        links = help_links(self.program)[:2]
        if heard != links:
            fail(f"Tab reaches {heard}, expected the first links {links}")
        if not states(browser).contains(pyatspi.STATE_FOCUSED):
            fail("Tab left the help text instead of going to its next link")
        keys("Escape")
        wait_for("help window closed by Escape", lambda: self.window(title) is None)
        print(f"ok: help window '{title}' is a frame, its text readable, Tab reaches links",
              heard, "and Escape closes it")

    def quit(self):
        # Where the focus goes when the help window closes is the window
        # manager's choice; a user clicks the main window when it is not there.
        def active():
            return states(self.main_window()).contains(pyatspi.STATE_ACTIVE)

        try:
            wait_for("main window active again", active, 3)
        except WalkFailed:
            subprocess.run(["xdotool", "search", "--name", "^Pocheta$", "windowactivate"],
                           check=False, timeout=10)
            wait_for("main window active after activating it", active)
        self.open_help_menu("終了(X)")
        keys("x")
        try:
            code = self.process.wait(STEP_SECONDS)
        except subprocess.TimeoutExpired:
            fail("the program did not end from 終了(X)")
        if code != 0:
            fail(f"the program ended with status {code}")


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_walk.py <program>", file=sys.stderr)
        return 2
    walker = Walker(os.path.abspath(sys.argv[1]))
    try:
        walker.start()
        walker.check_panels()
        walker.check_role_boxes()
        walker.check_role_box_actions()
        walker.choose_roles_by_keyboard()
        walker.press_worked_example()
        walker.check_error_alert()
        walker.check_help()
        walker.quit()
    except WalkFailed as failure:
        print(f"atspi walk: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        walker.stop()
    print("atspi walk: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
