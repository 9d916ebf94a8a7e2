"""setuptool apk, run as a user runs it, on archives made by a second
implementation of the format (apk_reference), and the round trip of what it
creates."""
import datetime
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import apk_reference as ref  # noqa: E402

SETUPTOOL = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else "setuptool"


def run(*args, cwd=None):
    done = subprocess.run([SETUPTOOL, "apk", *args], capture_output=True, cwd=cwd, timeout=300)
    return done.returncode, done.stdout, done.stderr.decode("latin-1")


def noise(size, seed):
    return random.Random(seed).randbytes(size)


def text(size, seed):
    rng = random.Random(seed)
    words = ["install", "the", "package", "device", "palm", "menu", "setup", "of", "to", "a"]
    out, length = [], 0
    while length < size:
        out.append(rng.choice(words))
        length += len(out[-1]) + 1
    return " ".join(out).encode()[:size]


def tree(folder):
    """Every file below folder: {relative name as bytes, backslashes: (bytes, mtime)}."""
    found = {}
    folder = os.fsencode(folder)
    for base, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(base, name)
            rel = os.path.relpath(path, folder).replace(os.sep.encode(), b"\\")
            with open(path, "rb") as f:
                found[rel] = (f.read(), int(os.stat(path).st_mtime))
    return found


def entries():
    return [
        ref.Entry("palm\\game.prc", noise(100000, 1), mtime=946684800),
        ref.Entry("docs\\readme.txt", text(50000, 2), atime=5, mtime=315532800),
        ref.Entry("empty.txt", b""),
        ref.Entry("a\\b\\c\\zeros.bin", b"\0" * 70000 + b"end"),
        ref.Entry(b"caf\xe9.txt", b"menu"),
    ]


def hand_made(escape):
    """A stored archive whose last file, mix.bin, is produced by chosen tokens:
    a copy of 65,535 bytes reaching from beyond the last 64 KiB into them, a
    copy from far behind, copies in every form, runs of 5 and 250, empty
    copies; the rest is literals (with the escape byte doubled)."""
    r2, r3 = noise(100000, 3), noise(70000, 4)
    mix = r2 + r2[:65535] + r3 + b"0123456789" + r3[:5000] + b"\0" * 505 + b"0123456789" * 3 + bytes([escape]) * 7
    files = entries() + [ref.Entry("mix.bin", mix)]
    archive = ref.stored(files)
    start = len(archive) - len(mix)
    enc = ref.Encoder(escape)
    enc.literals(archive[:start + len(r2)])
    enc.copy(start, 65535)
    enc.literals(r3 + b"0123456789")
    enc.copy(start + 100000 + 65535, 5000)
    for count in (250, 250, 5):
        if count + 5 == escape:
            enc.literals(b"\0" * count)
        else:
            enc.run(0, count)
    digits = start + 100000 + 65535 + 70000
    forms = enc.forms(digits, 10)
    for i in range(3):
        enc.copy(digits, 10, forms[i % len(forms)])
    enc.copy(0, 0)
    enc.copy(len(enc.out), 0)
    enc.literals(bytes([escape]) * 7)
    assert bytes(enc.out) == archive
    return files, enc.archive()


class Extract(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name

    def write(self, name, data):
        path = os.path.join(self.root, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def check_tree(self, folder, files):
        found = tree(folder)
        self.assertEqual(sorted(found), sorted(e.name for e in files))
        for e in files:
            data, mtime = found[e.name]
            self.assertEqual(data, e.data, e.name)
            self.assertEqual(mtime, e.mtime, e.name)

    def test_stored_archives_in_any_layout(self):
        files = entries()
        layouts = [
            ref.stored(files),
            ref.stored(files, order=[4, 3, 2, 1, 0], gap=b"unused bytes between names and data"),
            ref.stored(files + [ref.Entry("same.prc", files[0].data)], shared={5: 0}),
        ]
        for i, archive in enumerate(layouts):
            with self.subTest(layout=i):
                out = os.path.join(self.root, "out%d" % i)
                status, stdout, err = run("extract", self.write("s%d.apk" % i, archive), out)
                self.assertEqual((status, stdout, err), (0, b"", ""))
                expected = files + ([ref.Entry("same.prc", files[0].data)] if i == 2 else [])
                self.check_tree(out, expected)

    def test_compressed_archives_with_every_kind_of_escape(self):
        files = entries()
        archive = ref.stored(files)
        for escape in (0, 3, 9, 10, 0x41, 200, 255):
            with self.subTest(escape=escape):
                out = os.path.join(self.root, "c%d" % escape)
                path = self.write("c%d.apk" % escape, ref.compress(archive, escape, seed=escape))
                status, _, err = run("extract", path, out)
                self.assertEqual(status, 0, err)
                self.check_tree(out, files)
                self.assertFalse(os.path.exists(os.path.join(out, "_temp.arh")))

    def test_hand_made_token_streams(self):
        for escape in (0, 4, 9, 12, 255):
            with self.subTest(escape=escape):
                files, archive = hand_made(escape)
                self.assertEqual(ref.decompress(archive), ref.stored(files))
                out = os.path.join(self.root, "h%d" % escape)
                status, _, err = run("extract", self.write("h%d.apk" % escape, archive), out)
                self.assertEqual(status, 0, err)
                self.check_tree(out, files)

    def test_relative_paths(self):
        self.write("rel.apk", ref.stored(entries()))
        status, _, err = run("extract", "rel.apk", "rel_out", cwd=self.root)
        self.assertEqual(status, 0, err)
        self.check_tree(os.path.join(self.root, "rel_out"), entries())

    def test_failures_give_the_message_and_status_1(self):
        good = ref.stored([ref.Entry("x.txt", b"x")])
        truncated = ref.compress(good, 0)[:-1]
        cases = [
            ("wrong magic", b"TOMB" + good[4:], "Incorrect archive header\n"),
            ("no entries", b"TOMA" + b"\0" * 8, "Invalid nr of files in archive\n"),
            ("1025 entries", b"TOMA\0\0\0\0\x01\x04\0\0", "Invalid nr of files in archive\n"),
            ("dot-dot", ref.stored([ref.Entry("..\\evil.txt", b"x")]), "..\\evil.txt\n"),
            ("slashes", ref.stored([ref.Entry("a/../../evil.txt", b"x")]), "a/../../evil.txt\n"),
            ("cut short", truncated, "Incomplete archive!\n"),
            ("bad copy", ref.COMPRESSED_MAGIC + b"\x05\0\0\0\xF0\xF0\x00\x05\x01", "Bad escape sequence in "),
        ]
        for what, data, message in cases:
            with self.subTest(what):
                work = os.path.join(self.root, what)
                os.makedirs(os.path.join(work, "in"))
                path = os.path.join(work, "in", "pkg.apk")
                with open(path, "wb") as f:
                    f.write(data)
                status, stdout, err = run("extract", path, os.path.join(work, "in", "out"), cwd=os.path.join(work, "in"))
                self.assertEqual(status, 1)
                self.assertEqual(stdout, b"")
                self.assertIn(message, err)
                # The log lies in the folder the tool ran in; nothing reaches beside the target.
                with open(os.path.join(work, "in", "errors.txt"), "rb") as f:
                    self.assertIn(message.strip().encode(), f.read())
                self.assertEqual(os.listdir(work), ["in"])
                self.assertFalse(os.path.exists(os.path.join(work, "in", "out", "_temp.arh")))
        status, _, err = run("extract", os.path.join(self.root, "gone.apk"), os.path.join(self.root, "o"), cwd=self.root)
        self.assertEqual(status, 1)
        self.assertTrue(err.startswith("Can't read "), err)


class List(unittest.TestCase):
    def test_lists_both_variants_in_table_order(self):
        with tempfile.TemporaryDirectory() as root:
            files = entries()
            expected = b"".join(
                b"%d\t%s\t%s\n" % (len(e.data), datetime.datetime.fromtimestamp(e.mtime, datetime.timezone.utc)
                                   .strftime("%Y-%m-%dT%H:%M:%SZ").encode(), e.name) for e in files)
            archive = ref.stored(files, order=[2, 0, 1, 4, 3])
            for name, data in (("s.apk", archive), ("c.apk", ref.compress(archive, 7)),
                               ("h.apk", hand_made(9)[1])):
                with self.subTest(name):
                    path = os.path.join(root, name)
                    with open(path, "wb") as f:
                        f.write(data)
                    status, out, err = run("list", path)
                    self.assertEqual(status, 0, err)
                    if name == "h.apk":
                        self.assertTrue(out.startswith(expected) and out.endswith(b"\tmix.bin\n"), out)
                    else:
                        self.assertEqual(out, expected)

    def test_a_compressed_archive_is_decoded_only_as_far_as_the_names(self):
        with tempfile.TemporaryDirectory() as root:
            archive = ref.stored(entries())
            broken = ref.compress(archive, 1)[:-20000]
            path = os.path.join(root, "b.apk")
            with open(path, "wb") as f:
                f.write(broken)
            status, out, _ = run("list", path)
            self.assertEqual(status, 0)
            self.assertEqual(out.count(b"\n"), len(entries()))
            self.assertEqual(run("extract", path, os.path.join(root, "o"), cwd=root)[0], 1)

    def test_failures(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "x.apk")
            with open(path, "wb") as f:
                f.write(b"TOMB")
            self.assertEqual(run("list", path), (1, b"", "Incorrect archive header\n"))
            status, out, err = run("list", os.path.join(root, "gone.apk"))
            self.assertEqual((status, out), (1, b""))
            self.assertTrue(err.startswith("Can't read "))


class Create(unittest.TestCase):
    def make_tree(self, root):
        src = os.path.join(root, "src")
        files = {
            "b.txt": text(30000, 5),
            "A.txt": b"upper",
            "sub/z.bin": noise(200000, 6),
            "sub/deep/esc.bin": bytes(range(256)) * 400 + noise(5000, 7),
            "sub/deep/empty": b"",
            "zeros": b"\0" * 100000,
        }
        for i, (name, data) in enumerate(files.items()):
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            os.utime(path, (1000000000 + i, 1200000000 + i))
        return src, {k.replace("/", "\\").encode(): v for k, v in files.items()}

    def test_round_trip_of_both_variants(self):
        with tempfile.TemporaryDirectory() as root:
            src, files = self.make_tree(root)
            stored_path, compressed_path = os.path.join(root, "s.apk"), os.path.join(root, "c.apk")
            self.assertEqual(run("create", stored_path, src)[:2], (0, b""))
            self.assertEqual(run("create", "--compressed", compressed_path, src)[:2], (0, b""))
            with open(stored_path, "rb") as f:
                stored = f.read()
            with open(compressed_path, "rb") as f:
                compressed = f.read()
            parsed = ref.parse_stored(stored)
            # Names relative with backslashes, in byte order, times and bytes from the files.
            self.assertEqual([p[0] for p in parsed], sorted(files))
            for name, data, _atime, mtime in parsed:
                self.assertEqual(data, files[name])
                self.assertEqual(mtime, int(os.stat(os.path.join(src, name.decode().replace("\\", os.sep))).st_mtime))
            # The same archive inside, but for access times, which reading the files moves.
            inside = ref.decompress(compressed)
            self.assertEqual([(n, d, m) for n, d, _a, m in ref.parse_stored(inside)],
                             [(n, d, m) for n, d, _a, m in parsed])
            self.assertEqual(len(inside), len(stored))
            self.assertLess(len(compressed), len(stored) * 3 // 4)
            counts = [inside.count(bytes([b])) for b in range(256)]
            self.assertEqual(counts[compressed[8]], min(counts))
            for path in (stored_path, compressed_path):
                out = os.path.join(root, "out_" + os.path.basename(path))
                status, _, err = run("extract", path, out)
                self.assertEqual(status, 0, err)
                self.assertEqual(tree(out), tree(src))

    def test_random_data_with_the_escape_everywhere(self):
        with tempfile.TemporaryDirectory() as root:
            for seed in range(3):
                src = os.path.join(root, "r%d" % seed)
                os.makedirs(src)
                rng = random.Random(seed)
                for i in range(5):
                    with open(os.path.join(src, "f%d" % i), "wb") as f:
                        f.write(rng.randbytes(rng.randrange(1, 90000)) * rng.randrange(1, 3))
                path = os.path.join(root, "r%d.apk" % seed)
                self.assertEqual(run("create", "--compressed", path, src)[0], 0)
                out = os.path.join(root, "o%d" % seed)
                status, _, err = run("extract", path, out)
                self.assertEqual(status, 0, err)
                self.assertEqual(tree(out), tree(src))

    def test_refuses_what_the_format_cannot_hold(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "none"))
            status, _, err = run("create", os.path.join(root, "x.apk"), os.path.join(root, "none"))
            self.assertEqual(status, 1)
            self.assertIn("No files below", err)
            self.assertFalse(os.path.exists(os.path.join(root, "x.apk")))


class Usage(unittest.TestCase):
    def test_usage_errors_give_status_2(self):
        for args in [[], ["bogus"], ["extract"], ["extract", "a"], ["extract", "a", "b", "c"], ["list"],
                     ["list", "a", "b"], ["list", "--compressed", "a"], ["create", "a"],
                     ["create", "--compressed", "a"], ["create", "--bogus", "a", "b"], ["extract", "", "b"]]:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual(status, 2)
                self.assertEqual(out, b"")
                self.assertIn("usage: setuptool apk", err)


if __name__ == "__main__":
    unittest.main()
