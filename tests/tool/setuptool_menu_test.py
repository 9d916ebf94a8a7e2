"""setuptool menu, run as a user runs it: JSON on standard output, the echo and
the message on standard error, the exit status."""
import errno
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SETUPTOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "setuptool"

HEADER = b"PALM\n2\nDemo \xe9dition\n1.0\n-\n"


def run(*args, cwd=None):
    done = subprocess.run([SETUPTOOL, *args], capture_output=True, cwd=cwd, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("latin-1")


class MenuCommand(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, content):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def test_prints_the_whole_model(self):
        path = self.write("PALM.mnu", HEADER + (
            b"MENU 0 2 RADIOBUTTONS\nTOPTEXT\nline \"one\"\nline\ttwo\n*\n"
            b"EXEOPTION\nTool\ntool.exe\ncopyright: lic.txt\nMENUOPTION\nNext\n1\n"
            b"MENU 1 1 CHECK my games\nINSTALLOPTION\nCaf\xe9\ncafe\nEND\n"))
        status, out, err = run("menu", path)
        self.assertEqual(status, 0, err)
        model = json.loads(out)
        self.assertEqual(model["result"], 0)
        self.assertEqual(len(model["menus"]), 2)
        first, second = model["menus"]
        self.assertEqual(list(first), [
            "index", "menuCount", "style", "title", "topText", "bottomText", "version",
            "scriptFolder", "packageFolder", "deviceName", "registrationUrl", "optionCount",
            "deviceCode", "autoRun", "options", "selected"])
        self.assertEqual(first["title"], "Demo \u00e9dition")
        self.assertEqual(first["topText"], "line \"one\"\nline\ttwo")
        self.assertIsNone(first["bottomText"])
        self.assertEqual(first["scriptFolder"], self.folder.name)
        self.assertEqual(first["packageFolder"], "PALM")
        self.assertEqual(first["style"], 2)
        self.assertEqual(first["deviceCode"], 5)
        self.assertEqual(first["registrationUrl"], "-")
        self.assertEqual(first["selected"], [0, 0])
        self.assertEqual(first["options"][0], {
            "kind": 6, "label": "Tool", "file": "tool.exe", "copyrightFile": "lic.txt",
            "targetMenu": 0, "autoRun": 0})
        self.assertEqual(first["options"][1]["targetMenu"], 1)
        self.assertIsNone(first["options"][1]["file"])
        self.assertEqual(second["packageFolder"], "my games")
        self.assertEqual(second["options"][0]["label"], "Caf\u00e9")
        self.assertEqual(second["options"][0]["kind"], 5)
        self.assertIn("[MENU 0 2 RADIOBUTTONS]\n", err)

    def test_header_only(self):
        path = self.write("PALM.mnu", HEADER + b"MENU 0 7\nnot read\n")
        status, out, err = run("menu", "--header-only", path)
        self.assertEqual(status, 0, err)
        menu, = json.loads(out)["menus"]
        self.assertEqual((menu["menuCount"], menu["optionCount"]), (1, 7))
        self.assertIsNone(menu["options"])
        self.assertIsNone(menu["selected"])
        self.assertEqual(err, "[MENU 0 7]\n")

    def test_relative_path_and_name_alone(self):
        os.mkdir(os.path.join(self.folder.name, "english"))
        self.write("english/PALM.mnu", HEADER.replace(b"2\n", b"1\n", 1) + b"MENU 0 1\nQUIT\nq\nEND\n")
        status, out, _ = run("menu", "english/PALM.mnu", cwd=self.folder.name)
        self.assertEqual(status, 0)
        self.assertEqual(json.loads(out)["menus"][0]["scriptFolder"], "english")
        status, out, _ = run("menu", "PALM.mnu", cwd=os.path.join(self.folder.name, "english"))
        self.assertEqual(status, 0)
        self.assertEqual(json.loads(out)["menus"][0]["scriptFolder"], ".")

    def test_failures_give_their_code_the_message_and_the_partial_model(self):
        cases = [
            (b"", "Device name expected", -31, 0),
            (b"palm\n", "Wrong device name specified", -31, 0),
            (b"PALMTOP\n", "Unknown device name", -30, 0),
            (b"PALM\n", "Nr of menu's expected", -32, 0),
            (b"PALM\n1000\n", "Weird nr of menu's specified", -33, 0),
            (b"PALM\n2\n", "Application name expected", -31, 2),
            (b"PALM\n2\nA\n", "Version number expected", -31, 2),
            (b"PALM\n2\nA\n1\n", "Registration URL expected", -31, 2),
            (HEADER, "Unexpected end of file", -95, 2),
            (HEADER + b"SWITCHTO gone.mnu\n", "additional menu file is not found", -1, 2),
            (HEADER + b"MENU 2 1\n", "BAD MENU NUMBER", -3, 2),
            (HEADER + b"MENU 0 0\n", "BAD NRCHOICES NUMBER", -3, 2),
            (HEADER + b"QUIT\n", "MENU or SWITCHTO expected", -2, 2),
            (HEADER + b"MENU 0 1\nWHAT\n", "Unknown menu keyword", -4, 2),
            (HEADER + b"MENU 0 1\nQUIT\n", "Unexpected end of option", -9, 2),
            (HEADER + b"MENU 0 1\nI\nlabel\n", "Unexpected end of option", -10, 2),
            (HEADER + b"MENU 0 2\nQUIT\nq\nMENU 1 1\n", "Bad nr of options in mneu", -97, 2),
            (HEADER + b"MENU 0 1\nQUIT\nq\nEND\n", "Bad nr of menu's found", -91, 2),
            (HEADER + b"MENU 0 1\nTITLE\n" + b"x" * 700 + b"\n" + b"y" * 400 + b"\n",
             "Buffer too long", -6, 2),
        ]
        for content, message, code, menus in cases:
            with self.subTest(message=message, code=code):
                path = self.write("PALM.mnu", content)
                status, out, err = run("menu", path)
                self.assertEqual(status, 1)
                model = json.loads(out)
                self.assertEqual(model["result"], code)
                self.assertEqual(len(model["menus"]), menus)
                # The message once, last, with the file (and the line) it concerns.
                last = err.splitlines()[-1]
                self.assertRegex(last, "^setuptool: %s(:[0-9]+)?: %s( \\(.*\\))?$"
                                 % (re.escape(path), re.escape(message)))
                self.assertEqual(err.count(message), 1, err)

        path = os.path.join(self.folder.name, "EPOC.mnu")
        status, out, err = run("menu", path)
        self.assertEqual((status, json.loads(out)), (1, {"result": -1, "menus": []}))
        self.assertEqual(err, "setuptool: %s: Could not read menu file (%s)\n"
                         % (path, os.strerror(errno.ENOENT)))

        self.write("more.mnu", b"")
        status, out, err = run("menu", self.write("PALM.mnu", HEADER + b"SWITCHTO more.mnu\n"))
        self.assertEqual(json.loads(out)["result"], -95)

    def test_messages_name_the_file_the_line_and_the_reason(self):
        """As a new user meets them: the path as typed, the line as an editor
        counts it, the system's reason, and a hint for a file that is no script."""
        os.mkdir(os.path.join(self.folder.name, "english"))
        os.mkdir(os.path.join(self.folder.name, "english", "EPOC.mnu"))
        self.write("english/PALM.mnu", HEADER + b"; menus\nMENU 0 1\n\nWHAT\n")
        self.write("english/EPOC.mnu/x", b"")
        self.write("english/N9210.mnu", b"N9210\n1\nA\n1\n-\nSWITCHTO extras.mnu\n")
        self.write("english/POCKETPC.mnu", b"POCKETPC\n1\nA\n1\n-\nSWITCHTO gone.mnu\n")
        self.write("english/extras.mnu", b"MENU 0 1\nQUIT\nq\nNONSENSE\n")
        self.write("english/PALMTOP.mnu", b"PALMTOP\n")
        hint = ("setuptool: hint: name a script after its device (EPOC.mnu, N9210.mnu, "
                "POCKETPC.mnu, PALM.mnu); a file that a SWITCHTO line names is read with the "
                "script that names it\n")
        cases = [
            ("english/gone.mnu",
             "setuptool: english/gone.mnu: Could not read menu file (%s)\n" % os.strerror(errno.ENOENT)),
            ("english/EPOC.mnu",
             "setuptool: english/EPOC.mnu: Could not read menu file (%s)\n" % os.strerror(errno.EISDIR)),
            ("english/PALM.mnu", "setuptool: english/PALM.mnu:9: Unknown menu keyword\n"),
            ("english/N9210.mnu", "setuptool: english/extras.mnu:4: Unknown menu keyword\n"),
            ("english/POCKETPC.mnu",
             "setuptool: english/POCKETPC.mnu:6: additional menu file is not found (english/gone.mnu)\n"),
            ("english/extras.mnu", "setuptool: english/extras.mnu:1: Wrong device name specified\n" + hint),
            ("english/PALMTOP.mnu", "setuptool: english/PALMTOP.mnu:1: Unknown device name\n" + hint),
        ]
        for typed, tail in cases:
            with self.subTest(typed):
                status, _, err = run("menu", typed, cwd=self.folder.name)
                self.assertEqual(status, 1)
                self.assertTrue(err.endswith(tail), err)
        # A bare name, from its own folder.
        status, _, err = run("menu", "extras.mnu", cwd=os.path.join(self.folder.name, "english"))
        self.assertTrue(err.endswith("setuptool: extras.mnu:1: Wrong device name specified\n" + hint), err)
        status, _, err = run("menu", "N9210.mnu", cwd=os.path.join(self.folder.name, "english"))
        self.assertTrue(err.endswith("setuptool: extras.mnu:4: Unknown menu keyword\n"), err)

    def test_usage_errors(self):
        for args in [[], ["menu"], ["menu", "--bogus", "x"], ["menu", "a", "b"], ["frobnicate"]]:
            with self.subTest(args=args):
                status, out, _ = run(*args)
                self.assertEqual(status, 2)
                self.assertEqual(out, "")


if __name__ == "__main__":
    unittest.main()
