"""setuptool's own command line, run as a user runs it: the list of commands,
help and --help for each of them, --version, and usage errors. Every command
that `setuptool help` lists is held to the same rules."""
import re
import subprocess
import sys
import unittest

SETUPTOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "setuptool"


def run(*args):
    done = subprocess.run([SETUPTOOL, *args], capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("latin-1"), done.stderr.decode("latin-1")


def listed_commands():
    status, out, _ = run("help")
    assert status == 0, out
    section = out.split("commands:\n", 1)[1]
    return re.findall(r"^  (\S+) ", section, re.M)


class Help(unittest.TestCase):
    def test_the_list_of_commands(self):
        status, out, err = run("--help")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(run("help"), (0, out, ""))
        self.assertTrue(out.startswith("usage: setuptool COMMAND [ARGS]\n"), out)
        self.assertIn("apk", listed_commands())
        self.assertIn("menu", listed_commands())
        # Without a command the list goes to standard error, as a usage error.
        self.assertEqual(run(), (2, "", out))

    def test_every_command_has_help_and_usage(self):
        for name in listed_commands():
            with self.subTest(name):
                status, out, err = run("help", name)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith("usage: setuptool %s " % name), out)
                self.assertIn("Exit status", out)
                self.assertEqual(run(name, "--help"), (0, out, ""))
                self.assertEqual(run(name, "-h"), (0, out, ""))
                usage = out.split("\n\n", 1)[0] + "\n"
                # A wrong option: what was wrong, then the usage lines alone.
                status, out, err = run(name, "--no-such-option", "x")
                self.assertEqual((status, out), (2, ""))
                self.assertRegex(err, "^setuptool %s: .*--no-such-option" % name)
                self.assertTrue(err.endswith(usage), err)

    def test_version(self):
        status, out, err = run("--version")
        self.assertEqual((status, err), (0, ""))
        self.assertRegex(out, r"^setuptool \d+\.\d+\n$")

    def test_unknown_commands_and_options(self):
        for args in (["frobnicate"], ["help", "frobnicate"], ["--frobnicate"]):
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, ""))
                self.assertIn("frobnicate", err.splitlines()[0])
                self.assertIn("usage: setuptool COMMAND", err)


if __name__ == "__main__":
    unittest.main()
