# SPDX-License-Identifier: Apache-2.0
"""Drives the dictionary under Orca, the screen reader, and checks what Orca
says after each key: a learner's first minute (Tab to the search box, an
idiom found by its initials and heard with its pinyin, F6 to the entry and
back, Ctrl+D, Esc, a search that finds nothing), the 生词本 window, and a
start with a text to look up, Tab taking the learner to its hit. Orca's speech is stubbed (see
orca-customizations.py): each utterance is a SPEECH OUTPUT line of its debug
log, which is read as it grows. Every wait is bounded.

    orca_speech.py CHENGYU WORK_FOLDER

Prints every utterance heard, step by step; exits 0 when every step heard
what it should, 1 otherwise, 2 when Orca or the window did not come up.
Each step waits at most STEP_SECONDS for what it should hear."""
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(?:\{|$)")
TITLE = "霁川成语小词典1.1(1.27万条)    vendrake  2009"
STEP_SECONDS = 10
SEARCH_BOX_MIDDLE = (90, 71)  # in the window, from the window's layout


class OrcaLog:
    """Orca's debug log, read from where the last step left it."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""

    def new_utterances(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        lines = (self.partial + data.decode("utf-8", "replace")).split("\n")
        self.partial = lines.pop()
        return [m.group(1) for m in map(SPEECH.search, lines) if m]

    def wait_for(self, expected, seconds, quiet=0.8):
        """Collects utterances until each of expected (a list of regular
        expressions) has matched one, in order, and the log has then been
        quiet for `quiet` seconds, or until seconds pass. Returns the
        utterances heard and whether all matched."""
        heard, wanted = [], list(expected)
        end = time.time() + seconds
        last_news = time.time()
        while time.time() < end:
            fresh = self.new_utterances()
            if fresh:
                last_news = time.time()
            for utterance in fresh:
                heard.append(utterance)
                if wanted and re.search(wanted[0], utterance):
                    wanted.pop(0)
            if not wanted and time.time() - last_news >= quiet:
                return heard, True
            time.sleep(0.05)
        return heard, not wanted


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def click_search_box():
    x, y = SEARCH_BOX_MIDDLE
    subprocess.run(["xdotool", "getactivewindow", "mousemove", "--window", "%1", str(x), str(y), "click", "1"],
                   check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


class Session:
    def __init__(self, program, work):
        self.program, self.work = program, work
        self.log = OrcaLog(os.path.join(work, "orca.log"))
        self.processes = []
        self.failures = 0

    def start(self, *command, **kwargs):
        process = subprocess.Popen(list(command), stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        return process

    def start_orca(self):
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        shutil.copy(os.path.join(HERE, "orca-customizations.py"), prefs)
        self.start("orca", "-u", prefs, "--debug-file=" + self.log.path)
        heard, ok = self.log.wait_for([r"^Screen reader on"], 60, quiet=0.5)
        return ok

    def start_dictionary(self, *arguments):
        """Starts the dictionary and waits for Orca to say its window; a
        start that a busy display refused is tried again."""
        for _ in range(3):
            dictionary = self.start(self.program, *arguments, cwd=self.work)
            heard, ok = self.log.wait_for([re.escape(TITLE) + " frame"], 30)
            print("start %s: %r" % (" ".join(arguments), heard))
            if ok:
                return dictionary, heard
            dictionary.kill()
            dictionary.wait(10)
        return None, []

    def step(self, name, action, expected, absent=()):
        """Runs action (keys sent), then checks that Orca said expected (in
        order) and none of absent."""
        action()
        heard, ok = self.log.wait_for(expected, STEP_SECONDS)
        print("%-28s %r" % (name, heard))
        for pattern in absent:
            if any(re.search(pattern, u) for u in heard):
                print("FAIL: %s: Orca said %r" % (name, pattern))
                self.failures += 1
        if not ok:
            print("FAIL: %s: Orca did not say all of %r" % (name, expected))
            self.failures += 1
        return heard

    def stop_all(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()


def once(heard, pattern):
    return sum(1 for u in heard if re.search(pattern, u)) == 1


def main():
    program, work = sys.argv[1], sys.argv[2]
    session = Session(program, work)
    try:
        session.start("openbox", "--sm-disable")
        if not session.start_orca():
            print("FAIL: Orca did not start")
            return 2
        dictionary, _ = session.start_dictionary()
        if dictionary is None:
            print("FAIL: Orca never said the dictionary's window")
            return 2
        step = session.step
        step("Tab", lambda: key("Tab"), [r"^词条 text"])
        step("Tab", lambda: key("Tab"), [r"^退出程序 push button"])
        step("Tab to the search box", lambda: key("Tab"), [r"^搜索 text"])
        step("type hstz", lambda: type_text("hstz"), [r"^z $"])
        step("Down", lambda: key("Down"), [r"^画蛇添足 huà shé tiān zú\.?$"])
        step("F6 to the entry", lambda: key("F6"), [r"^词条 text", r"『成语』"])
        notes = step("Ctrl+D", lambda: key("ctrl+d"), [r"已加入生词本"])
        step("F6 back", lambda: key("F6"), [r"^搜索 text", r"^hstz\.?$"])
        step("Shift+F6 to the entry", lambda: key("shift+F6"), [r"^词条 text", r"『成语』"])
        step("click the search box", click_search_box, [r"^搜索 text", r"^hstz\.?$"])
        notes += step("Ctrl+D again", lambda: key("ctrl+d"), [r"已移出生词本"], absent=[r"已加入生词本"])
        notes += step("Esc", lambda: key("Escape"), [r"搜索框已清空"])
        notes += step("type qqqq", lambda: type_text("qqqq"), [r"没有找到"])
        for note in (r"已加入生词本", r"已移出生词本", r"搜索框已清空", r"没有找到"):
            if not once(notes, note):
                print("FAIL: %r was not said exactly once" % note)
                session.failures += 1
        # Back to the idiom, into the 生词本, and the 生词本 window.
        step("Esc, type hstz", lambda: (key("Escape"), type_text("hstz")), [r"^z $"])
        step("Down, Ctrl+D", lambda: key("Down", "ctrl+d"), [r"已加入生词本"])
        step("Ctrl+B", lambda: key("ctrl+b"), [r"^生词本\.?$"])
        step("Tab to the list", lambda: key("Tab"), [r"^生词本\.?$", r"^画蛇添足 +huà shé tiān zú"])
        step("Delete", lambda: key("Delete"), [r"已移出生词本"])
        step("Tab to the buttons", lambda: key("Tab"), [r"^导出到 Anki… push button"])
        step("Space: the save dialog", lambda: key("space"), [r"chengyu-anki\.txt"])
        step("Enter: exported", lambda: key("Return"), [r"已导出到 chengyu-anki\.txt"])
        step("Esc", lambda: key("Escape"), [re.escape(TITLE) + " frame"])
        dictionary.terminate()
        dictionary.wait(10)

        # A start with a text to look up: the search box holds it.
        dictionary, _ = session.start_dictionary("hstz")
        if dictionary is None:
            print("FAIL: Orca never said the dictionary's window")
            return 1
        step("Tab", lambda: key("Tab"), [r"^词条 text"])
        step("Tab", lambda: key("Tab"), [r"^退出程序 push button"])
        step("Tab to the search box", lambda: key("Tab"), [r"^搜索 text", r"^hstz"])
        step("Tab", lambda: key("Tab"), [r"^首拼查找"])
        step("Tab", lambda: key("Tab"), [r"^词义查找"])
        step("Tab to the list", lambda: key("Tab"), [r"^查找结果", r"^画蛇添足 huà shé tiān zú\.?$"])
        if session.failures == 0:
            print("Orca said all it should")
        return 1 if session.failures else 0
    finally:
        session.stop_all()


if __name__ == "__main__":
    sys.exit(main())
