#!/usr/bin/python3
"""What a program shows a screen reader, read over the accessibility bus (at-spi2) the way
Orca reads it, for the end-to-end tests. Run inside the session bus the program uses.

  atspi.py ready                 starts the accessibility bus and its registry and waits for
                                 them (a Qt program started before the bus shows nothing there)
  atspi.py fields APP WINDOW     one line per control of the top-level window named WINDOW
                                 that can take the focus, in the window's order: its role, its
                                 name and the names of the labels that label it, tab-separated
  atspi.py names APP WINDOW ROLE  the names of the window's objects of that role (as atspi.py
                                 fields shows roles: "label", "text"...), one a line, in order
  atspi.py focus APP [WINDOW]    the focused control (of that window): role and name,
                                 tab-separated
  atspi.py text APP              the focused text: a line with its role, name,
                                 caret offset and character count, tab-separated, then the
                                 text itself
  atspi.py line APP OFFSET       the line of the focused text that holds the offset: its start
                                 and end offsets and its text, tab-separated
  atspi.py insert APP OFFSET TEXT  inserts the text into the focused text at the offset, as a
                                 screen reader's user may
  atspi.py listen APP SECONDS    for that long, one line per text change and caret move of the
                                 application: "insert" or "delete", the offset, the length and
                                 the text; or "caret" and the offset. Prints "ready" first, once
                                 it listens

APP is the application's name on the bus. Each command waits for what it reads, up to the
end-to-end scripts' limit (ZEN_E2E_WAIT seconds, 30 unless set), and exits with 1 (saying why
on stderr) when it is not there.

As a module: app(), window(), walk(), labels(), focused(), text_of() and listen() for further
commands in the same terms.
"""
import os
import sys
import time

import pyatspi

TIMEOUT = float(os.environ.get("ZEN_E2E_WAIT", "30"))


class Missing(Exception):
    pass


def wait(what, find, timeout=TIMEOUT):
    """Calls find until it returns something; raises Missing(what) when the time is up."""
    end = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except Exception:  # an object that went away while being read: ask again
            found = None
        if found is not None:
            return found
        if time.monotonic() > end:
            raise Missing(what)
        time.sleep(0.1)


def children(acc):
    return [c for c in acc if c is not None]


def walk(acc):
    """acc and everything under it, depth first in the order the program gives."""
    yield acc
    for child in children(acc):
        yield from walk(child)


def app(name):
    def find():
        for a in children(pyatspi.Registry.getDesktop(0)):
            if a.name == name:
                return a
        return None
    return wait(f"no application {name!r} on the accessibility bus", find)


def window(application, title):
    def find():
        for w in children(application):
            if w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        return None
    return wait(f"no window {title!r} showing", find)


def labels(acc):
    """The names of the objects that label acc."""
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def focusable(acc):
    return acc.getState().contains(pyatspi.STATE_FOCUSABLE)


def focused(root):
    def find():
        for acc in walk(root):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                return acc
        return None
    return wait("nothing has the focus", find)


def text_of(application):
    """The focused text of the application (the focused object with a Text interface; its
    window is focused too), with that interface."""
    def find():
        for acc in walk(application):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                try:
                    return acc, acc.queryText()
                except NotImplementedError:
                    continue
        return None
    return wait("no text has the focus", find)


def listen(application, seconds):
    from gi.repository import GLib

    def on_event(event):
        try:
            if event.host_application.name != application.name:
                return
        except Exception:
            return
        if event.type.startswith("object:text-changed:"):
            kind = event.type.rsplit(":", 1)[1]
            print("\t".join([kind, str(event.detail1), str(event.detail2), str(event.any_data)]), flush=True)
        elif event.type == "object:text-caret-moved":
            print("\t".join(["caret", str(event.detail1)]), flush=True)

    pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:text-caret-moved")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


def ready():
    # Asking for the desktop starts the bus and the registry; they answer once started.
    wait("the accessibility registry does not answer", lambda: pyatspi.Registry.getDesktop(0).childCount)


def main(argv):
    command, args = argv[0] if argv else "", argv[1:]
    try:
        if command == "ready" and not args:
            ready()
        elif command == "fields" and len(args) == 2:
            for acc in walk(window(app(args[0]), args[1])):
                if focusable(acc):
                    print("\t".join([acc.getRoleName(), acc.name, *labels(acc)]))
        elif command == "names" and len(args) == 3:
            for acc in walk(window(app(args[0]), args[1])):
                if acc.getRoleName() == args[2]:
                    print(acc.name)
        elif command == "focus" and len(args) in (1, 2):
            application = app(args[0])
            acc = focused(window(application, args[1]) if len(args) == 2 else application)
            print("\t".join([acc.getRoleName(), acc.name]))
        elif command == "text" and len(args) == 1:
            acc, text = text_of(app(args[0]))
            print("\t".join([acc.getRoleName(), acc.name, str(text.caretOffset), str(text.characterCount)]))
            print(text.getText(0, -1))
        elif command == "line" and len(args) == 2:
            _, text = text_of(app(args[0]))
            line, start, end = text.getTextAtOffset(int(args[1]), pyatspi.TEXT_BOUNDARY_LINE_START)
            print("\t".join([str(start), str(end), line]))
        elif command == "insert" and len(args) == 3:
            acc, _ = text_of(app(args[0]))
            if not acc.queryEditableText().insertText(int(args[1]), args[2], len(args[2])):
                raise Missing("the text refused the insertion")
        elif command == "listen" and len(args) == 2:
            listen(app(args[0]), float(args[1]))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except Missing as missing:
        print(f"atspi.py {command}: {missing}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
