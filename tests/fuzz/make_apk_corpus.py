"""Writes the seed inputs of the two archive fuzzers (corpus/apk_stored and
corpus/apk_compressed) with the second implementation of the format in
tests/tool. Run it again after changing it; the seeds are kept small."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tool"))
import apk_reference as ref  # noqa: E402


def seeds():
    files = [ref.Entry("a\\b\\c.txt", b"deep"), ref.Entry("top.txt", b"top" * 20), ref.Entry("empty", b"")]
    plain = ref.stored(files)
    yield "plain", plain
    yield "reordered", ref.stored(files, order=[2, 1, 0], gap=b"gap")
    yield "dotdot", ref.stored([ref.Entry("..\\up.txt", b"x"), ref.Entry("ok", b"y")])
    yield "one", ref.stored([ref.Entry("x", bytes(range(256)))])
    for escape in (0, 7, 200):
        enc = ref.Encoder(escape)
        enc.literals(plain[:60])
        enc.copy(0, 4)
        if 10 + 5 != escape:
            enc.run(0x41, 10)
        enc.copy(12, 20, enc.forms(12, 20)[-1])
        yield "tokens%d" % escape, enc.archive()
    yield "compressed", ref.compress(plain * 3, 0x55)


def main():
    stored_dir = os.path.join(HERE, "corpus", "apk_stored")
    compressed_dir = os.path.join(HERE, "corpus", "apk_compressed")
    os.makedirs(stored_dir, exist_ok=True)
    os.makedirs(compressed_dir, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(stored_dir, name + ".apk"), "wb") as f:
            f.write(data)
        if data.startswith(ref.COMPRESSED_MAGIC):
            # The compressed fuzzer puts the magic in front itself.
            with open(os.path.join(compressed_dir, name + ".bin"), "wb") as f:
                f.write(data[4:])


if __name__ == "__main__":
    main()
