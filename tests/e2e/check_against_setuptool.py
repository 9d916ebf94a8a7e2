"""setup.exe -check -all under Wine and setuptool check on the same
distribution write the same report: byte for byte from the Windows build of
setuptool, and but for the path separators (and Wine's drive letter) from the
native one, whose file search must answer as Windows' does.

usage: check_against_setuptool.py WINE_RUN SETUP_EXE SETUPTOOL_EXE NATIVE_SETUPTOOL"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tool"))
import check_distribution as dist  # noqa: E402

WINE_RUN, SETUP_EXE, SETUPTOOL_EXE, NATIVE_SETUPTOOL = sys.argv[1:5]
del sys.argv[1:5]


def windows_path(path):
    """Wine shows the Unix file system as drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, capture_output=True, timeout=180)
    with open(os.path.join(cwd, "report.txt"), "rb") as file:
        return done.returncode, file.read()


class SameReport(unittest.TestCase):
    def test_setup_and_setuptool_write_the_same_report(self):
        self.assertTrue(os.access(NATIVE_SETUPTOOL, os.X_OK),
                        "the native build's setuptool is needed: " + NATIVE_SETUPTOOL)
        top = tempfile.mkdtemp(prefix="check-compare-")
        self.addCleanup(shutil.rmtree, top)
        root = os.path.join(top, "cd")
        dist.many_cases(root)
        shutil.copy(SETUP_EXE, os.path.join(root, "setup.exe"))
        work = {name: os.path.join(top, name) for name in ("setup", "tool", "native")}
        for folder in work.values():
            os.makedirs(folder)

        status, by_setup = run([WINE_RUN, os.path.join(root, "setup.exe"), "-check", "-all"],
                               work["setup"])
        self.assertEqual(status, 0)
        # Something of every kind, so that an empty or a truncated report shows.
        for words in (b"All OK.\r\n", b"Directory ", b"File ", b"Neither files ", b"PALM.mnu:1..."):
            self.assertIn(words, by_setup)

        status, by_tool = run([WINE_RUN, SETUPTOOL_EXE, "check", windows_path(root)], work["tool"])
        self.assertEqual(status, 1)
        self.assertEqual(by_tool, by_setup)

        status, by_native = run([NATIVE_SETUPTOOL, "check", root], work["native"])
        self.assertEqual(status, 1)
        as_native = by_setup.replace(windows_path(root).encode(), root.encode())
        self.assertEqual(by_native.decode("latin-1"), as_native.replace(b"\\", b"/").decode("latin-1"))


if __name__ == "__main__":
    unittest.main()
