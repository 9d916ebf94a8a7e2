"""cmake --install of the build puts setuptool in bin/ below the prefix, and the
installed tool runs."""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE, BUILD = sys.argv.pop(1), sys.argv.pop(1)


class Install(unittest.TestCase):
    def test_the_tool_lands_in_bin(self):
        with tempfile.TemporaryDirectory() as prefix:
            done = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix],
                                  capture_output=True, text=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            tool = os.path.join(prefix, "bin", "setuptool")
            self.assertTrue(os.access(tool, os.X_OK), os.listdir(prefix))
            run = subprocess.run([tool, "--version"], capture_output=True, text=True, timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertTrue(run.stdout.startswith("setuptool "), run.stdout)


if __name__ == "__main__":
    unittest.main()
