"""setuptool check, run as a user runs it: report.txt in the current folder with
the paths as typed, the findings as JSON, the exit statuses."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import check_distribution as dist

SETUPTOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "setuptool"


def run(*args, cwd):
    done = subprocess.run([SETUPTOOL, *args], capture_output=True, cwd=cwd, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("latin-1")


class CheckCommand(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.addCleanup(self.top.cleanup)
        # The distribution and the folder the tool runs in, side by side.
        self.root = os.path.join(self.top.name, "cd")
        self.work = os.path.join(self.top.name, "work")
        os.makedirs(self.work)
        dist.resources(self.root)

    def report(self):
        with open(os.path.join(self.work, "report.txt"), "rb") as file:
            return file.read()

    def test_report_and_findings_of_a_distribution_with_something_missing(self):
        dist.write(self.root, "english\\PALM.mnu", dist.script(b"PALM", [
            dist.menu(0, [dist.html(b"intro.htm"), dist.install(b"chess")]),
            dist.menu(1, [dist.html(b"gone.htm"), dist.install(b"go"), dist.QUIT]),
            dist.menu(2, [dist.QUIT], b"Extras"),
        ]))
        dist.write(self.root, "english\\PALM\\intro.htm")
        dist.write(self.root, "english\\PALM\\chess.apk")
        # Typed relative to the current folder, with a separator at its end.
        status, out, err = run("check", "--json", "../cd/", cwd=self.work)
        self.assertEqual(status, 1, err)
        self.assertEqual(self.report(), (
            b"Checking menu ../cd/english/PALM.mnu:0...\r\n"
            b"All OK.\r\n"
            b"Checking menu ../cd/english/PALM.mnu:1...\r\n"
            b"File ../cd/english/PALM/gone.htm not found.\r\n"
            b"Neither files go/*.* nor go.apk in ../cd/english/PALM not found.\r\n"
            b"Checking menu ../cd/english/PALM.mnu:2...\r\n"
            b"Directory ../cd/english/Extras not found.\r\n"))
        self.assertEqual(json.loads(out), {
            "missing": 3,
            "scripts": [{
                "folder": "../cd/english",
                "device": "PALM",
                "menus": [
                    {"menu": 0, "findings": []},
                    {"menu": 1, "findings": [
                        {"kind": "file", "path": "../cd/english/PALM/gone.htm"},
                        {"kind": "package", "path": "../cd/english/PALM/go",
                         "tried": ["../cd/english/PALM/go.APK", "../cd/english/PALM/go/*.*"]},
                    ]},
                    {"menu": 2, "findings": [
                        {"kind": "directory", "path": "../cd/english/Extras"}]},
                ],
            }],
        })
        # The loader's echo of every script line goes to standard error.
        self.assertIn("[MENU 2 1 CHECKBOXES Extras]", err)

    def test_a_complete_distribution_ends_with_0_and_json_only_when_asked(self):
        dist.write(self.root, "english\\PALM.mnu",
                   dist.script(b"PALM", [dist.menu(0, [dist.install(b"chess")])]))
        dist.folder(self.root, "english\\PALM\\chess")
        dist.write(self.work, "report.txt", b"an old, longer report\r\n" * 10)
        status, out, err = run("check", self.root, cwd=self.work)
        self.assertEqual((status, out), (0, ""), err)
        self.assertEqual(self.report(), b"Checking menu %s/english/PALM.mnu:0...\r\nAll OK.\r\n"
                         % self.root.encode())

    def test_usage_errors_write_nothing(self):
        for args in ([], ["a", "b"], ["--json"], [""], ["--xml", self.root]):
            with self.subTest(args=args):
                status, out, err = run("check", *args, cwd=self.work)
                self.assertEqual((status, out), (2, ""))
                self.assertIn("usage: setuptool check [--json] DIST", err)
        self.assertEqual(os.listdir(self.work), [])

    def test_a_distribution_that_cannot_be_loaded_gets_no_report(self):
        dist.write(self.root, "english\\PALM.mnu", b"GAMEBOY\n")
        dist.write(self.work, "report.txt", b"the last report")
        missing = os.path.join(self.top.name, "nowhere")
        for folder, message in ((self.root, "Wrong device name specified"), (missing, "")):
            with self.subTest(folder=folder):
                status, out, err = run("check", "--json", folder, cwd=self.work)
                self.assertEqual((status, out), (3, ""))
                self.assertIn(message, err)
                self.assertIn("cannot be loaded", err)
                self.assertEqual(self.report(), b"the last report")

    def test_a_report_that_cannot_be_created(self):
        dist.write(self.root, "english\\PALM.mnu", dist.script(b"PALM", [dist.menu(0, [dist.QUIT])]))
        os.makedirs(os.path.join(self.work, "report.txt"))
        status, out, err = run("check", "--json", self.root, cwd=self.work)
        self.assertEqual((status, out), (4, ""))
        self.assertTrue(err.endswith("Error.\nCannot create report.txt.\n"), err)
        self.assertEqual(os.listdir(self.work), ["report.txt"])
        self.assertEqual(os.listdir(os.path.join(self.work, "report.txt")), [])

    def test_every_kind_of_finding_in_one_distribution(self):
        # The distribution the Wine test runs setup.exe on: the order of the
        # folders and the platforms, and what each platform's packages are.
        dist.many_cases(self.root)
        status, out, err = run("check", "--json", self.root, cwd=self.work)
        self.assertEqual(status, 1, err)
        headings = [line for line in self.report().split(b"\r\n") if line.startswith(b"Checking")]
        r = self.root.encode()
        self.assertEqual(headings, [b"Checking menu %s/%s.mnu:%d..." % (r, place, n) for place, n in (
            (b"english/EPOC", 0), (b"english/EPOC", 1), (b"english/EPOC", 2),
            (b"english/N9210", 0), (b"english/POCKETPC", 0), (b"english/PALM", 0),
            (b"German/PALM", 0), (b"German/PALM", 1))])
        missing = [(f["kind"], os.path.relpath(f["path"], self.root))
                   for s in json.loads(out)["scripts"] for m in s["menus"] for f in m["findings"]]
        self.assertEqual(missing, [
            ("package", "english/EPOC/go"),
            ("file", "english/EPOC/HTTP:/www.example.com"),
            ("file", "english/EPOC/*.pdf"),
            ("directory", "english/Extras"),
            ("package", "english/N9210/go"),
            ("package", "english/POCKETPC/go"),
            ("file", "english/POCKETPC/setup.exe"),
            ("package", "english/PALM/notafolder"),
            ("directory", "German/Spiele"),
        ])


if __name__ == "__main__":
    unittest.main()
