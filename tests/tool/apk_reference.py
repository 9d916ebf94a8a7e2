"""A second implementation of the APK formats, written from their description
only, for the tests of setuptool: it makes archives the program has never seen
(with every token form, escape bytes of every kind, data in any order) and
reads back what setuptool writes."""
import random
import struct

STORED_MAGIC = b"TOMA"
COMPRESSED_MAGIC = b"ARPK"


class Entry:
    def __init__(self, name, data=b"", atime=1000000000, mtime=1100000000):
        self.name = name if isinstance(name, bytes) else name.encode("cp1252")
        self.data = data
        self.atime = atime
        self.mtime = mtime


def stored(entries, order=None, gap=b"", shared=None):
    """A stored archive. order: the order in which the data follows the names
    (indexes); gap: bytes between the names and the data; shared: {i: j} makes
    entry i point at entry j's data."""
    order = list(range(len(entries))) if order is None else order
    shared = shared or {}
    names = b"".join(e.name + b"\0" for e in entries)
    start = 12 + 20 * len(entries) + len(names) + len(gap)
    offsets, blob = {}, b""
    for i in order:
        if i in shared:
            continue
        offsets[i] = start + len(blob)
        blob += entries[i].data
    for i, j in shared.items():
        offsets[i] = offsets[j]
    total = sum(len(e.data) for e in entries)
    out = STORED_MAGIC + struct.pack("<ii", total, len(entries))
    for i, e in enumerate(entries):
        out += struct.pack("<iiiii", offsets[i], len(e.data), len(e.name) + 1, e.atime, e.mtime)
    return out + names + gap + blob


def parse_stored(archive):
    """The entries of a stored archive: (name, data, atime, mtime)."""
    assert archive[:4] == STORED_MAGIC
    _total, count = struct.unpack_from("<ii", archive, 4)
    records = [struct.unpack_from("<iiiii", archive, 12 + 20 * i) for i in range(count)]
    at = 12 + 20 * count
    result = []
    for offset, size, name_length, atime, mtime in records:
        name = archive[at:at + name_length]
        assert name.endswith(b"\0")
        at += name_length
        result.append((name[:-1], archive[offset:offset + max(size, 0)], atime, mtime))
    return result


def decompress(archive):
    """The stored archive inside a compressed one; ValueError for a stream the
    format does not allow."""
    if archive[:4] != COMPRESSED_MAGIC:
        raise ValueError("magic")
    size, escape = struct.unpack_from("<iB", archive, 4)
    data = archive + b"\0" * 8
    out = bytearray()
    i = 9
    while i < len(archive):
        x = data[i]
        i += 1
        if x != escape:
            out.append(x)
            continue
        k = data[i]
        i += 1
        if k == escape:
            out.append(x)
        elif k >= 10:
            out += bytes([data[i]]) * (k - 5)
            i += 1
        else:
            ob = max(1, k % 5)
            lb = 1 if k < 5 else 2
            offset = int.from_bytes(data[i:i + ob], "little")
            length = int.from_bytes(data[i + ob:i + ob + lb], "little")
            i += ob + lb
            if offset + length > len(out) or len(out) + length > size:
                raise ValueError("bad copy")
            out += out[offset:offset + length]
    if len(out) != size:
        raise ValueError("size")
    return bytes(out)


class Encoder:
    """Writes tokens by hand; copies in any form K whose fields fit."""

    def __init__(self, escape):
        self.escape = escape
        self.tokens = bytearray()
        self.out = bytearray()  # what the tokens produce

    def literals(self, data):
        for b in data:
            self.tokens.append(b)
            if b == self.escape:
                self.tokens.append(b)
        self.out += data

    def run(self, byte, count):
        assert 5 <= count <= 250 and count + 5 != self.escape
        self.tokens += bytes([self.escape, count + 5, byte])
        self.out += bytes([byte]) * count

    def forms(self, offset, length):
        """The codes K that can carry this copy."""
        result = []
        for k in range(10):
            if k == self.escape:
                continue
            ob = max(1, k % 5)
            lb = 1 if k < 5 else 2
            if offset < 1 << (8 * ob) and length < 1 << (8 * lb):
                result.append(k)
        return result

    def copy(self, offset, length, k=None):
        assert offset + length <= len(self.out)
        k = self.forms(offset, length)[0] if k is None else k
        ob = max(1, k % 5)
        lb = 1 if k < 5 else 2
        self.tokens += bytes([self.escape, k]) + offset.to_bytes(ob, "little") + length.to_bytes(lb, "little")
        self.out += self.out[offset:offset + length]

    def archive(self, size=None):
        size = len(self.out) if size is None else size
        return COMPRESSED_MAGIC + struct.pack("<iB", size, self.escape) + bytes(self.tokens)


def compress(data, escape, seed=0, window=1 << 20):
    """A plain greedy compressor of our own: runs, and copies found through a
    table of 4-byte keys, each in a randomly chosen valid form."""
    rng = random.Random(seed)
    enc = Encoder(escape)
    last = {}
    i = 0
    n = len(data)
    while i < n:
        j = i
        while j < n and j - i < 250 and data[j] == data[i]:
            j += 1
        run = j - i
        if run + 5 == escape:
            run -= 1
        best = (0, 0)
        key = data[i:i + 4]
        if len(key) == 4 and key in last and i - last[key] <= window:
            src = last[key]
            length = 0
            while i + length < n and length < 65535 and length < i - src and data[src + length] == data[i + length]:
                length += 1
            best = (src, length)
        if len(key) == 4:
            last[key] = i
        if run >= 5 and run >= best[1]:
            enc.run(data[i], run)
            i += run
        elif best[1] >= 8:
            src, length = best
            enc.copy(src, length, rng.choice(enc.forms(src, length)))
            i += length
        else:
            enc.literals(data[i:i + 1])
            i += 1
    assert bytes(enc.out) == data
    return enc.archive()
