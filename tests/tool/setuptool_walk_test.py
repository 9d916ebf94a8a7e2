"""setuptool walk, run as a user runs it, on the small distribution beside this
file (its skin pictures are made here): one JSON object a line on standard
output, the reader's echo and the walk's complaints on standard error, and the
exit status."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SETUPTOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "setuptool"
DISTRIBUTION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk_distribution")
SKIN = ["bcancel", "bleft", "bright", "bfinish", "cbrand", "clogo", "slogo", "bar", "dbg",
        "bcancelf", "bleftf", "brightf", "bfinishf"]


def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = (b"\x80\x80\x80" * width + b"\0" * (row - width * 3)) * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835,
                        0, 0) + pixels)


def run(*args):
    done = subprocess.run([SETUPTOOL, "walk", *args], capture_output=True, timeout=60)
    lines = [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]
    return done.returncode, lines, done.stderr.decode("latin-1")


def page(kind, buttons, items=None, selected=None, caption="Handheld Suite Setup", top=None,
         bottom=None, version="Version 2.0", body=None):
    return {"page": kind, "caption": caption, "top": top, "bottom": bottom, "version": version,
            "buttons": buttons, "items": items, "selected": selected, "body": body}


def choice(kind, top, items):
    return page(kind, 6, items, 0, caption="Setup 1.60", top=top, version=None)


def agreement(body):
    return page("agreement", 6, ["I accept the agreement"], [0], caption="Setup 1.60",
                top="Please read the following agreement.", version=None, body=body)


LICENCE = "You may use these programs on one handheld.\r\nThey come without warranty.\r\n"
PLATFORMS = choice("platform", "Which handheld do you have?", ["Psion", "Palm"])
MAIN_ITEMS = ["Install games", "Install everything", "Read the manual", "Backup tool",
              "Leave Setup"]
GAMES = page("check-menu", 7, ["Chess", "Caf\u00e9 Racer"], [0, 0],
             top="Tick the games you want.", bottom="Each game needs 200 KB.")
REGISTRATION = page("registration", 6, ["Open the registration page"], [1], caption=None,
                    top="Would you like to register?", version=None)


def main_menu(selected):
    return page("radio-menu", 6, MAIN_ITEMS, selected, top="Welcome to Handheld Suite.")


def summary(body):
    return page("summary", 7, top="These packages will be installed:", body=body)


def answer(text):
    return {"answer": text}


class WalkCommand(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.dist = os.path.join(folder.name, "cd")
        shutil.copytree(DISTRIBUTION, self.dist)
        for name in SKIN:
            with open(os.path.join(self.dist, "rsc", name + ".bmp"), "wb") as file:
                file.write(bmp(8, 8))
        # The menu folders are offered in the order the file system lists them.
        status, lines, _ = run(self.dist, "pick=1", "accept")
        self.assertEqual(status, 3)
        languages = lines[-2]["items"]
        self.assertCountEqual(languages, ["Handheld Suite", "Handheld Paket"])
        self.english = "pick=%d" % languages.index("Handheld Suite")
        self.deutsch = "pick=%d" % languages.index("Handheld Paket")
        self.languages = choice("language", "Which language?", languages)
        self.start = ["pick=1", "accept", self.english]
        self.before = [PLATFORMS, answer("pick=1"), agreement(LICENCE), answer("accept"),
                       self.languages, answer(self.english)]

    def path(self, *parts):
        return os.path.join(self.dist, *parts)

    def walk(self, *answers):
        status, lines, err = run(self.dist, *self.start, *answers)
        self.assertEqual(lines[:len(self.before)], self.before)
        return status, lines[len(self.before):], err

    def test_automatic_menus_summary_installs_documents_and_a_program(self):
        status, lines, err = self.walk(
            "pick=1", "back", "pick=0", "pick=0", "tick=0,1", "fail=Caf\u00e9 Racer", "next",
            "pick=2", "pick=3", "accept")
        self.assertEqual(status, 0, err)
        base = self.path("english", "PALM") + os.sep
        self.assertEqual(lines, [
            main_menu(0), answer("pick=1"),
            # Install everything: two automatic menus, no page, straight to the summary.
            summary("Chess\r\nOffice"), answer("back"),
            main_menu(1), answer("pick=0"),
            page("radio-menu", 7, ["A few", "Many"], 0, top="How many games?"), answer("pick=0"),
            GAMES, answer("tick=0,1"),
            summary("Chess\r\nCaf\u00e9 Racer"), answer("next"),
            {"install": "PALM", "package": self.path("english", "PALM", "chess")},
            {"install": "PALM", "package": self.path("english", "PALM", "racer")},
            {"message": "Caf\u00e9 Racer could not be installed."},
            main_menu(0), answer("pick=2"),
            {"open": "docs/manual.htm", "viewer": self.path("rsc", "pagelook.exe"), "base": base},
            main_menu(2), answer("pick=3"),
            agreement("The backup tool is free to use.\r\n"), answer("accept"),
            {"run": "tools\\backup.exe /quiet", "base": base},
            {"end": "finished", "registration": False},
        ])
        self.assertIn("[MENU 0 5 RADIOBUTTONS]", err)  # the reader's echo of the full read

    def test_a_long_list_and_a_cancelled_summary(self):
        status, lines, err = self.walk("pick=0", "pick=1", "tick=0,19,20", "cancel")
        self.assertEqual(status, 0, err)
        games = lines[4]
        self.assertEqual((games["page"], games["buttons"], len(games["items"])), ("check-list", 7, 22))
        self.assertEqual(games["selected"], [1] + [0] * 21)  # a list never opens empty
        self.assertEqual(lines[6:], [
            {"open": "SUDOKU", "viewer": self.path("rsc", "pagelook.exe"),
             "base": self.path("english", "PALM") + os.sep},
            summary("Backgammon\r\nSudoku\r\nThese options name the same packages:\r\n\r\n"
                    "About Sudoku"),
            answer("cancel"),
            {"end": "aborted", "registration": False},
        ])

    def test_packages_of_a_list_come_from_its_own_folder_and_the_registration_page(self):
        status, lines, err = self.walk("pick=0", "pick=1", "tick=8", "next", "pick=4", "next")
        self.assertEqual(status, 0, err)
        self.assertEqual(lines[6:], [
            summary("Go"), answer("next"),
            {"install": "PALM", "package": self.path("english", "games", "go")},
            main_menu(0), answer("pick=4"),
            REGISTRATION, answer("next"),
            {"open": "http://www.example.com/register", "viewer": None, "base": None},
            {"end": "finished", "registration": True},
        ])
        # With its box cleared the page is still left with Next, but nothing opens.
        status, lines, err = self.walk("pick=4", "tick=")
        self.assertEqual(status, 0, err)
        self.assertEqual(lines, [main_menu(0), answer("pick=4"), REGISTRATION, answer("tick="),
                                 {"end": "finished", "registration": True}])

    def test_the_other_platform_and_the_other_language(self):
        psion = page("radio-menu", 6, ["Agenda", "Leave"], 0, caption="Psion Suite Setup")
        status, lines, err = run(self.dist, "next", "accept", "next", "next", "cancel")
        self.assertEqual(status, 0, err)
        self.assertEqual(lines[4:], [
            psion, answer("next"),
            page("summary", 7, caption="Psion Suite Setup", top="These packages will be installed:",
                 body="Agenda"),
            answer("next"),
            {"install": "EPOC", "package": self.path("psion", "EPOC", "agenda")},
            psion, answer("cancel"),
            {"end": "finished", "registration": False},
        ])
        status, lines, err = run(self.dist, "pick=1", "accept", self.deutsch, "tick=0", "cancel")
        self.assertEqual(status, 0, err)
        self.assertEqual(lines[6:], [
            page("check-menu", 6, ["Schach"], [0], caption="Handheld Paket Setup",
                 top="Willkommen."),
            answer("tick=0"),
            page("summary", 7, caption="Handheld Paket Setup",
                 top="These packages will be installed:", body="Schach"),
            answer("cancel"),
            {"end": "aborted", "registration": False},
        ])

    def test_endings_before_the_menus(self):
        cases = [
            (["cancel"], [PLATFORMS, answer("cancel")]),
            (["pick=1", "cancel"], [PLATFORMS, answer("pick=1"), agreement(LICENCE),
                                    answer("cancel")]),
            (["pick=1", "accept", "cancel"], self.before[:5] + [answer("cancel")]),
        ]
        for answers, shown in cases:
            status, lines, err = run(self.dist, *answers)
            self.assertEqual(status, 0, err)
            self.assertEqual(lines, shown + [{"end": "before-menus", "registration": False}])

    def test_a_page_left_waiting_or_given_an_answer_it_cannot_take(self):
        cases = [
            ([], 3, ""),
            (["pick=1", "next"], 2,
             'answer "next" does not fit the agreement page: it shows no Next button'),
            (["tick=0"], 2, 'answer "tick=0" does not fit the platform page: it has no boxes to tick'),
            (["pick=2"], 2, 'answer "pick=2" does not fit the platform page: it shows 2 items'),
            (["back"], 2, 'answer "back" does not fit the platform page: it shows no Back button'),
        ]
        for answers, expected, message in cases:
            status, lines, err = run(self.dist, *answers)
            self.assertEqual(status, expected, answers)
            self.assertEqual(lines[-2]["page"], "agreement" if "next" in answers else "platform")
            self.assertEqual(lines[-1], {"end": "stopped", "registration": False})
            self.assertNotIn({"answer": answers[-1]} if answers else {}, lines)
            self.assertIn(message, err)
        # What the rules do while they wind down after the stop is not shown:
        # no registration page after the main menu waited.
        status, lines, _ = self.walk()
        self.assertEqual(status, 3)
        self.assertEqual(lines, [main_menu(0), {"end": "stopped", "registration": False}])

    def test_a_distribution_that_does_not_load(self):
        os.remove(self.path("rsc", "dbg.bmp"))
        status, lines, _ = run(self.dist, "next")
        self.assertEqual(status, 1)
        self.assertEqual(lines, [{"message": "Error.\n\nCannot run Setup."},
                                 {"end": "not-loaded", "registration": False}])
        with open(self.path("rsc", "dbg.bmp"), "wb") as file:
            file.write(bmp(8, 8))
        with open(self.path("deutsch", "PALM.mnu"), "wb") as file:
            file.write(b"PALM\n")
        status, lines, _ = run(self.dist)
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            {"message": "Nr of menu's expected"},
            {"message": "Error.\nSetup instructions not found.\nCannot run Setup."},
            {"message": "Error.\n\nCannot run Setup."},
            {"end": "not-loaded", "registration": False}])

    def test_usage(self):
        for args in [[], [""], [self.dist, "jump"], [self.dist, "pick=x"]]:
            done = subprocess.run([SETUPTOOL, "walk", *args], capture_output=True, timeout=60)
            self.assertEqual(done.returncode, 2, args)
            self.assertEqual(done.stdout, b"", args)
            self.assertIn(b"usage: setuptool walk DIST [ANSWER...]", done.stderr)


if __name__ == "__main__":
    unittest.main()
