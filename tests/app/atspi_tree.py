# SPDX-License-Identifier: Apache-2.0
"""Starts the dictionary, finds its window through AT-SPI, prints the window's
accessible tree (role, name, description) and checks that every control a
screen reader reaches has its name, the search box its description of the
two modes, and the site link the role of a link with the site's address.
Then starts it again searching for ab, selects a row of the result list
through AT-SPI and checks that the list is a table of one column whose
selected row is named by the idiom the entry pane then shows.
Exits 0 when every check held, 1 otherwise."""
import subprocess
import sys
import time

import pyatspi

EXPECTED = [
    # (role, name, text the description holds)
    (pyatspi.ROLE_FRAME, "霁川成语小词典1.1(1.27万条)    vendrake  2009", None),
    (pyatspi.ROLE_IMAGE, "霁川成语小词典", None),  # the banner
    (pyatspi.ROLE_TEXT, "词条", None),  # the entry pane
    (pyatspi.ROLE_PUSH_BUTTON, "退出程序", None),
    (pyatspi.ROLE_TEXT, "搜索", "首拼查找"),
    (pyatspi.ROLE_LABEL, "搜索", None),
    (pyatspi.ROLE_RADIO_BUTTON, "首拼查找", None),
    (pyatspi.ROLE_RADIO_BUTTON, "词义查找", None),
    (pyatspi.ROLE_TABLE, "查找结果", None),  # the result list: one column, a row a hit
    (pyatspi.ROLE_LINK, "TARNHOLME 官方网址", "http"),
]


def walk(node, depth, found):
    """Prints node and its descendants, collecting (role, name, description,
    role name)."""
    found.append((node.getRole(), node.name, node.description, node.getRoleName()))
    print("%s%s %r %r" % ("  " * depth, node.getRoleName(), node.name, node.description))
    if node.getRole() == pyatspi.ROLE_TABLE:
        return  # its cells are the hits, none at the start
    for child in node:
        if child is not None:
            walk(child, depth + 1, found)


class Program:
    """The program under test, started again (a few times at most) when it
    ends before its window is found: on a busy machine the first connection
    to a fresh virtual display is now and then refused."""

    def __init__(self, path, *arguments):
        self.command = [path, *arguments]
        self.starts = 0
        self.process = None
        self.start()

    def start(self):
        self.starts += 1
        self.process = subprocess.Popen(self.command)

    def keep_running(self):
        if self.process.poll() is not None and self.starts < 5:
            self.start()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def find_application(program, name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        program.keep_running()
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name and application.childCount > 0:
                return application
        time.sleep(0.2)
    return None


def find(node, role, name):
    """Returns the first of node and its descendants of role named name."""
    if node.getRole() == role and node.name == name:
        return node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return None
    for child in node:
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def check_selected_row(path):
    """Returns the number of failed checks of the result list's rows, with
    the dictionary started searching for ab (four starter idioms, the third
    安步当车)."""
    program = Program(path, "ab")
    try:
        application = find_application(program, "chengyu", 20)
        if application is None:
            print("FAIL: chengyu ab did not appear on the accessibility bus")
            return 1
        results = find(application, pyatspi.ROLE_TABLE, "查找结果")
        pane = find(application, pyatspi.ROLE_TEXT, "词条")
        if results is None or pane is None:
            print("FAIL: no result list or entry pane")
            return 1
        table = results.queryTable()
        end = time.time() + 10
        while table.nRows != 4 and time.time() < end:
            time.sleep(0.2)
        if (table.nRows, table.nColumns) != (4, 1):
            print("FAIL: ab lists %d rows of %d columns, not 4 of 1" % (table.nRows, table.nColumns))
            return 1
        table.addRowSelection(2)
        end = time.time() + 10
        while time.time() < end:
            text = pane.queryText()
            shown = text.getText(0, text.characterCount)
            if "安步当车" in shown:
                break
            time.sleep(0.2)
        row = table.getAccessibleAt(2, 0)
        print("selected row %s: %r, the entry pane shows %r" % (list(table.getSelectedRows()), row.name, shown[:12]))
        failures = 0
        if list(table.getSelectedRows()) != [2] or not row.getState().contains(pyatspi.STATE_SELECTED):
            print("FAIL: the third row is not selected")
            failures += 1
        if not row.name.startswith("安步当车") or "安步当车" not in shown:
            print("FAIL: the selected row is not named by the idiom the entry pane shows")
            failures += 1
        return failures
    finally:
        program.stop()


def main():
    program = Program(sys.argv[1])
    try:
        application = find_application(program, "chengyu", 20)
        if application is None:
            print("FAIL: chengyu did not appear on the accessibility bus")
            return 2
        found = []
        walk(application, 0, found)
        failures = 0
        for role, name, holds in EXPECTED:
            matches = [f for f in found if f[0] == role and f[1] == name]
            if not matches:
                print("FAIL: no control of role %d named %r" % (role, name))
                failures += 1
            elif holds is not None and not any(holds in (m[2] or "") for m in matches):
                print("FAIL: %r has no description holding %r" % (name, holds))
                failures += 1
        # Scroll bars and the frames that hold the controls need no name.
        unnamed = (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_GROUPING)
        for role, name, _, role_name in found[1:]:
            if not name and role not in unnamed:
                print("FAIL: a %s has no name" % role_name)
                failures += 1
    finally:
        program.stop()
    failures += check_selected_row(sys.argv[1])
    if failures == 0:
        print("every check held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
