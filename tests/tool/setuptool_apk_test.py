"""setuptool apk, run as a user runs it, on archives made by a second
implementation of the format (apk_reference), and the round trip of what it
creates."""
import datetime
import errno
import os
import pty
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
        # The line the tool prints (the archive and the out folder as typed), and
        # the program's own message that errors.txt keeps, word for word.
        cases = [
            ("wrong magic", b"TOMB" + good[4:],
             "setuptool: pkg.apk: Incorrect archive header (it does not begin with TOMA)\n",
             b"Incorrect archive header"),
            ("no entries", b"TOMA" + b"\0" * 8,
             "setuptool: pkg.apk: Invalid nr of files in archive (0 entries; an archive holds 1 to 1024)\n",
             b"Invalid nr of files in archive"),
            ("1025 entries", b"TOMA\0\0\0\0\x01\x04\0\0",
             "setuptool: pkg.apk: Invalid nr of files in archive (1025 entries; an archive holds 1 to 1024)\n",
             b"Invalid nr of files in archive"),
            ("dot-dot", ref.stored([ref.Entry("..\\evil.txt", b"x")]),
             "setuptool: pkg.apk: Can't write out/../evil.txt "
             "(entry ..\\evil.txt: a name that leads out of the target folder)\n",
             b"out\\..\\evil.txt\n"),
            ("slashes", ref.stored([ref.Entry("a/../../evil.txt", b"x")]),
             "setuptool: pkg.apk: Can't write out/a/../../evil.txt "
             "(entry a/../../evil.txt: a name that leads out of the target folder)\n",
             b"a/../../evil.txt\n"),
            ("device", ref.stored([ref.Entry("docs\\Aux.txt", b"x")]),
             "setuptool: pkg.apk: Can't write out/docs/Aux.txt (entry docs\\Aux.txt: a device's name)\n",
             b"out\\docs\\Aux.txt\n"),
            ("colon", ref.stored([ref.Entry("file.txt:hidden", b"x")]),
             "setuptool: pkg.apk: Can't write out/file.txt:hidden (entry file.txt:hidden: a colon in the name)\n",
             b"out\\file.txt:hidden\n"),
            ("device, compressed", ref.compress(ref.stored([ref.Entry("nul", b"x")]), 0),
             "setuptool: pkg.apk: Can't write out/nul (entry nul: a device's name)\n", b"out\\nul\n"),
            ("cut short", truncated,
             "setuptool: pkg.apk: Incomplete archive! (the stream gives %d bytes where its header "
             "announces %d)\n" % (len(good) - 1, len(good)), b"Incomplete archive!"),
            ("bad copy", ref.COMPRESSED_MAGIC + b"\x05\0\0\0\xF0\xF0\x00\x05\x01",
             "setuptool: pkg.apk: Bad escape sequence in pkg.apk (a copy of 1 bytes from byte 5 at "
             "byte 0 of the 5 announced)\n", b"Bad escape sequence in "),
        ]
        for what, data, line, logged in cases:
            with self.subTest(what):
                work = os.path.join(self.root, what)
                os.makedirs(os.path.join(work, "in"))
                path = os.path.join(work, "in", "pkg.apk")
                with open(path, "wb") as f:
                    f.write(data)
                status, stdout, err = run("extract", "pkg.apk", "out", cwd=os.path.join(work, "in"))
                self.assertEqual((status, stdout, err), (1, b"", line))
                # The log lies in the folder the tool ran in; nothing reaches beside the target.
                with open(os.path.join(work, "in", "errors.txt"), "rb") as f:
                    self.assertIn(logged, f.read())
                self.assertEqual(os.listdir(work), ["in"])
                out = os.path.join(work, "in", "out")
                self.assertEqual(os.listdir(out) if os.path.exists(out) else [], [])
        gone = os.path.join(self.root, "gone.apk")
        status, _, err = run("extract", gone, os.path.join(self.root, "o"), cwd=self.root)
        self.assertEqual((status, err), (1, "setuptool: %s: Can't read %s (%s)\n"
                                         % (gone, gone, os.strerror(errno.ENOENT))))

    def test_a_cut_archive_changes_no_file(self):
        """However a stored archive is cut, or its table points past its end, the
        file of the same name in the target keeps its bytes; in either variant."""
        files = [ref.Entry("new.txt", b"first"), ref.Entry("keep.txt", b"second" * 1000)]
        archive = ref.stored(files)
        outside = bytearray(archive)
        outside[12 + 20:12 + 24] = (len(archive) + 1).to_bytes(4, "little")
        damaged = [archive[:cut] for cut in (len(archive) - 1, len(archive) - 3000)]
        damaged += [bytes(outside), ref.compress(archive[:-5], 3)]
        for i, data in enumerate(damaged):
            with self.subTest(i):
                out = os.path.join(self.root, "cut%d" % i)
                os.makedirs(out)
                self.write(os.path.join(out, "keep.txt"), b"precious")
                status, _, err = run("extract", self.write("cut%d.apk" % i, data), out)
                self.assertEqual(status, 1)
                self.assertIn("i/o error in file ", err)
                self.assertIn("entry keep.txt: its data lies at bytes", err)
                self.assertEqual(tree(out), {b"keep.txt": (b"precious", int(os.stat(os.path.join(out, "keep.txt")).st_mtime))})

    def test_a_users_temporary_archive_is_kept(self):
        files = entries()
        out = os.path.join(self.root, "t")
        os.makedirs(out)
        self.write(os.path.join(out, "_temp.arh"), b"mine")
        self.write(os.path.join(out, "_TEMP-1.ARH"), b"mine too")
        status, _, err = run("extract", self.write("t.apk", ref.compress(ref.stored(files), 9)), out)
        self.assertEqual(status, 0, err)
        found = tree(out)
        self.assertEqual(found.pop(b"_temp.arh")[0], b"mine")
        self.assertEqual(found.pop(b"_TEMP-1.ARH")[0], b"mine too")
        self.assertEqual(sorted(found), sorted(e.name for e in files))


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
            self.assertEqual(run("list", path), (1, b"", "setuptool: %s: Incorrect archive header "
                                                 "(it does not begin with TOMA)\n" % path))
            status, out, err = run("list", os.path.join(root, "gone.apk"))
            self.assertEqual((status, out), (1, b""))
            self.assertTrue(err.startswith("setuptool: %s: Can't read " % os.path.join(root, "gone.apk")), err)

    def test_a_stored_archive_shorter_than_its_table(self):
        with tempfile.TemporaryDirectory() as root:
            archive = ref.stored(entries())
            path = os.path.join(root, "cut.apk")
            with open(path, "wb") as f:
                f.write(archive[:-2])
            status, out, err = run("list", path)
            # The listing, and then what is wrong with it.
            self.assertEqual(status, 1)
            self.assertEqual(out.count(b"\n"), len(entries()))
            self.assertEqual(err, "setuptool: %s: i/o error in file %s (entry caf\xe9.txt: its data "
                             "lies at bytes %d to %d of an archive of %d)\n"
                             % (path, path, len(archive) - 4, len(archive), len(archive) - 2))


class Test(unittest.TestCase):
    """apk test: every archive read whole, one line each, nothing written."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name

    def write(self, name, data):
        with open(os.path.join(self.root, name), "wb") as f:
            f.write(data)
        return name

    def test_sound_archives_of_both_variants(self):
        archive = ref.stored(entries())
        names = [self.write("s.apk", archive), self.write("c.apk", ref.compress(archive, 7)),
                 self.write("h.apk", hand_made(12)[1]), self.write("e.apk", ref.compress(archive, 0))]
        before = sorted(os.listdir(self.root))
        status, out, err = run("test", *names, cwd=self.root)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, b"".join(b"%s: OK\n" % n.encode() for n in names))
        self.assertEqual(sorted(os.listdir(self.root)), before)

    def test_each_kind_of_damage(self):
        files = entries()
        archive = ref.stored(files)
        size = len(archive)
        names_end = size - sum(len(e.data) for e in files)
        outside = bytearray(archive)
        outside[12:16] = size.to_bytes(4, "little")
        short_tokens = ref.Encoder(0xF0)
        short_tokens.literals(archive[:-1])
        long_tokens = ref.Encoder(0xF0)
        long_tokens.literals(archive + b"x")
        early = ref.Encoder(0xF0)
        early.literals(b"TOMA")
        early.tokens += bytes([0xF0, 1, 4, 1])  # a copy of the byte at 4, where only 4 exist
        cases = [
            ("header cut", archive[:7], "i/o error in file %s (the archive ends at byte 7, in the header)"),
            ("table cut", archive[:40], "i/o error in file %s (the archive ends at byte 40, in the table)"),
            ("names cut", archive[:names_end - 3],
             "i/o error in file %%s (the archive ends at byte %d, in the names)" % (names_end - 3)),
            ("data cut", archive[:-1],
             "i/o error in file %%s (entry caf\xe9.txt: its data lies at bytes %d to %d of an archive of %d)"
             % (size - 4, size, size - 1)),
            ("table pointing outside", bytes(outside),
             "i/o error in file %%s (entry palm\\game.prc: its data lies at bytes %d to %d of an archive of %d)"
             % (size, size + len(files[0].data), size)),
            ("stream too short", short_tokens.archive(size),
             "Incomplete archive! (the stream gives %d bytes where its header announces %d)" % (size - 1, size)),
            ("stream too long", long_tokens.archive(size),
             "Incomplete archive! (the stream goes on past the %d bytes its header announces)" % size),
            ("stream cut", ref.compress(archive, 5)[:-100], "Incomplete archive! (the stream gives "),
            ("a copy before the start", early.archive(size),
             "Bad escape sequence in %s (a copy of 1 bytes from byte 4 at byte 4 of the " + str(size)),
            ("a device inside", ref.compress(ref.stored([ref.Entry("COM1.log", b"x")]), 1),
             "Can't write COM1.log (entry COM1.log: a device's name)"),
        ]
        for what, data, expected in cases:
            with self.subTest(what):
                name = self.write("d.apk", data)
                status, out, err = run("test", name, cwd=self.root)
                self.assertEqual((status, err), (1, ""))
                line = out.decode("latin-1")
                self.assertTrue(line.startswith("d.apk: " + expected.replace("%s", "d.apk", 1)), line)
                self.assertEqual(line.count("\n"), 1)

    def test_one_line_per_archive_and_the_status_of_all(self):
        self.write("good.apk", ref.stored(entries()))
        self.write("bad.apk", b"TOMB")
        status, out, err = run("test", "good.apk", "gone.apk", "bad.apk", "good.apk", cwd=self.root)
        self.assertEqual((status, err), (1, ""))
        self.assertEqual(out.decode().splitlines(), [
            "good.apk: OK",
            "gone.apk: Can't read gone.apk (%s)" % os.strerror(errno.ENOENT),
            "bad.apk: Incorrect archive header (it does not begin with TOMA)",
            "good.apk: OK"])


class Progress(unittest.TestCase):
    """The bar of long work shows on a terminal, and nowhere else."""

    def run_on_terminal(self, *args):
        leader, follower = pty.openpty()
        done = subprocess.run([SETUPTOOL, "apk", *args], stdout=subprocess.PIPE, stderr=follower, timeout=300)
        os.close(follower)
        shown = b""
        while True:
            try:
                chunk = os.read(leader, 65536)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(leader)
        return done.returncode, shown.decode("latin-1")

    def test_create_and_extract(self):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            os.makedirs(src)
            for i in range(3):
                with open(os.path.join(src, "f%d" % i), "wb") as f:
                    f.write(noise(100000, i) + text(50000, i))
            path = os.path.join(root, "p.apk")
            status, shown = self.run_on_terminal("create", "--compressed", path, src)
            self.assertEqual(status, 0, shown)
            self.assertIn("\rsetuptool: Reading files... [", shown)
            self.assertIn("\rsetuptool: Compressing... [", shown)
            self.assertIn("] 100%", shown)
            status, shown = self.run_on_terminal("extract", path, os.path.join(root, "out"))
            self.assertEqual(status, 0, shown)
            self.assertIn("Unpacking APK files... [", shown)
            self.assertIn("Processing APK files... [", shown)
            # Erased when done: the line ends cleared.
            self.assertTrue(shown.endswith("\r\x1b[K"), repr(shown[-40:]))
            # Not a terminal: not a byte.
            self.assertEqual(run("create", "--compressed", path, src)[1:], (b"", ""))
            self.assertEqual(run("extract", path, os.path.join(root, "out2"))[1:], (b"", ""))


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
