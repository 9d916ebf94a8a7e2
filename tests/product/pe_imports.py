"""Reads the import table of a 32-bit Windows program (PE file)."""

import struct


def read_imports(path):
    """{dll name in upper case: set of imported function names}; ordinals as '#N'."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:2] != b'MZ':
        raise ValueError('%s: not a Windows program' % path)
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise ValueError('%s: no PE header' % path)
    sections_count = struct.unpack_from('<H', data, pe + 6)[0]
    optional_size = struct.unpack_from('<H', data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from('<H', data, optional)[0] != 0x10B:
        raise ValueError('%s: not a 32-bit program' % path)
    import_rva = struct.unpack_from('<I', data, optional + 96 + 8)[0]
    sections = []
    table = optional + optional_size
    for i in range(sections_count):
        virtual_size, rva, raw_size, raw = struct.unpack_from('<IIII', data, table + 40 * i + 8)
        sections.append((rva, max(virtual_size, raw_size), raw))

    def offset(address):
        for rva, size, raw in sections:
            if rva <= address < rva + size:
                return address - rva + raw
        raise ValueError('%s: address %#x outside the sections' % (path, address))

    def text(address):
        start = offset(address)
        return data[start:data.index(b'\0', start)].decode('ascii')

    imports = {}
    descriptor = offset(import_rva)
    while True:
        lookup, _, _, name, thunks = struct.unpack_from('<IIIII', data, descriptor)
        if not (lookup or name or thunks):
            break
        functions = imports.setdefault(text(name).upper(), set())
        entry = offset(lookup or thunks)
        while True:
            value = struct.unpack_from('<I', data, entry)[0]
            if not value:
                break
            functions.add('#%d' % (value & 0xFFFF) if value & 0x80000000 else text(value + 2))
            entry += 4
        descriptor += 20
    return imports
