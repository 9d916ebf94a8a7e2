#!/usr/bin/env python3
"""distribution_test.py SETUPTOOL DISTRIBUTION

Holds the assembled sample distribution to what it promises its readers: the
texts are Windows-1252 and complete in both languages, every script parses,
the long lists are sorted for type-ahead, every option kind is used, and
every package, page and program an option names is where the program will
look for it, in the form its platform's install step takes, and the check
of setuptool finds all of it."""

import configparser
import json
import os
import subprocess
import sys
import tempfile
import unittest

SETUPTOOL = DISTRIBUTION = None
DEVICES = {2: 'EPOC', 3: 'N9210', 4: 'POCKETPC', 5: 'PALM'}
LANGUAGES = ['english', 'francais']
# The texts the program shows (the others are placeholders that keep the
# numbering without a gap).
USED_TEXTS = [0, 1, 2, 3, 6, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24]


def fold(label):
    """The type-ahead search key of a label: an independent rendering of the
    program's folding, so that a wrong order in a script shows here."""
    table = {}
    for ranges, to in (((0xC0, 0xC5), 'a'), ((0xE0, 0xE5), 'a'), ((0xC8, 0xCB), 'e'),
                       ((0xE8, 0xEB), 'e'), ((0xCC, 0xCF), 'i'), ((0xEC, 0xEF), 'i'),
                       ((0xD2, 0xD6), 'o'), ((0xF2, 0xF6), 'o'), ((0xD9, 0xDC), 'u'),
                       ((0xF9, 0xFC), 'u')):
        for b in range(ranges[0], ranges[1] + 1):
            table[b] = ord(to)
    table.update({0xC6: ord('e'), 0xE6: ord('e'), 0xC7: ord('c'), 0xE7: ord('c'),
                  0xD1: ord('n'), 0xF1: ord('n'), 0xD8: ord('o'), 0xF8: ord('o'),
                  0xDF: ord('s'), 0xFF: ord('y'), 0x27: 0x20, 0x2D: 0x20, 0x2C: 0x1F,
                  0x82: 0x2C})
    key = bytearray()
    for b in label.encode('cp1252'):
        if 0x41 <= b <= 0x5A:
            b += 32
        elif b in table:
            b = table[b]
        elif b >= 0x80:
            b = 0x40
        key.append(b)
    return bytes(key)


def read_script(path):
    run = subprocess.run([SETUPTOOL, 'menu', path], capture_output=True)
    return run.returncode, json.loads(run.stdout.decode('utf-8'))


def windows_path(folder, name):
    return os.path.join(folder, *name.split('\\'))


class Texts(unittest.TestCase):
    def test_every_text_file_is_windows_1252_with_its_accents(self):
        # An editor that saved a file as UTF-8 would show accents as two
        # characters on every page: the French files must hold single bytes.
        checked = 0
        for parent, _, files in os.walk(DISTRIBUTION):
            for name in files:
                if not name.lower().endswith(('.ini', '.mnu', '.txt', '.htm')):
                    continue
                with open(os.path.join(parent, name), 'rb') as f:
                    data = f.read()
                checked += 1
                if any(b >= 0x80 for b in data):
                    with self.assertRaises(UnicodeDecodeError, msg=name):
                        data.decode('utf-8')
                written = name.endswith(('.mnu', '.htm')) or 'licence' in name
                if written and ('francais' in parent or name.endswith('_fr.txt')):
                    self.assertTrue(any(b in data for b in b'\xe9\xe8\xe0\xe7\xea'), name)
        self.assertGreater(checked, 20)

    def test_both_languages_have_every_text_and_an_agreement(self):
        ini = configparser.RawConfigParser()
        ini.read(os.path.join(DISTRIBUTION, 'rsc', 'rscinfo.ini'), encoding='cp1252')
        self.assertEqual(ini.get('Language', 'defaultlanguage'), '0')
        for section in ('lang0', 'lang1'):
            texts = [ini.get(section, 'text%d' % n, fallback='') for n in range(25)]
            self.assertNotIn('', texts, section)
            for n in USED_TEXTS:
                self.assertGreater(len(texts[n]), 3, '%s text%d' % (section, n))
                self.assertLessEqual(len(texts[n].encode('cp1252')), 255)
            self.assertEqual(texts[22].count('%s'), 1)
            agreement = ini.get(section, 'file0')
            self.assertGreater(os.path.getsize(os.path.join(DISTRIBUTION, 'rsc', agreement)), 500)
        for key in ('splashR', 'splashG', 'splashB', 'captionR', 'captionG', 'captionB'):
            self.assertTrue(0 <= ini.getint('Colours', key) <= 255)


class Check(unittest.TestCase):
    def test_the_check_finds_everything_every_menu_names(self):
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([SETUPTOOL, 'check', DISTRIBUTION], cwd=folder,
                                 capture_output=True)
            with open(os.path.join(folder, 'report.txt'), 'rb') as f:
                lines = f.read().decode('cp1252').split('\r\n')
        self.assertEqual(run.returncode, 0, run.stderr.decode('cp1252')[-500:])
        self.assertEqual(lines.pop(), '')
        checked = lines[0::2]
        self.assertEqual(len(checked), 8 * 7)
        for line in checked:
            self.assertTrue(line.startswith('Checking menu '), line)
        self.assertEqual(lines[1::2], ['All OK.'] * len(checked), lines)


class Scripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scripts = {}
        for language in LANGUAGES:
            for device in DEVICES.values():
                path = os.path.join(DISTRIBUTION, language, device + '.mnu')
                cls.scripts[(language, device)] = read_script(path)

    def test_every_script_parses_in_full(self):
        self.assertEqual(len(self.scripts), 8)
        for key, (status, script) in self.scripts.items():
            self.assertEqual((status, script['result']), (0, 0), key)

    def test_together_they_use_every_option_kind(self):
        seen = set()
        for _, script in self.scripts.values():
            menus = script['menus']
            for menu in menus:
                for option in menu['options']:
                    kind = option['kind']
                    if kind == 0:
                        target = menus[option['targetMenu']]['style']
                        kind = ('auto into', target) if option['autoRun'] else 'menu'
                    elif kind == 1:
                        kind = ('url' if option['file'].startswith('http://') else 'page')
                    elif kind == 6:
                        kind = ('exe with agreement' if option['copyrightFile'] else 'exe')
                    seen.add(kind)
        wanted = {'menu', ('auto into', 1), ('auto into', 2), 'page', 'url', 2, 3, 4, 5,
                  'exe with agreement', 'exe', 7}
        self.assertEqual(wanted - seen, set())

    def test_long_lists_are_sorted_for_type_ahead(self):
        longest = {1: 0, 2: 0}
        for key, (_, script) in self.scripts.items():
            for menu in script['menus']:
                labels = [o['label'] for o in menu['options']]
                threshold = 20 if menu['style'] == 1 else 12
                if len(labels) >= threshold:
                    keys = [fold(label) for label in labels]
                    self.assertEqual(keys, sorted(keys), (key, menu['index']))
                longest[menu['style']] = max(longest[menu['style']], len(labels))
        self.assertGreaterEqual(longest[1], 20)
        self.assertGreaterEqual(longest[2], 12)

    def test_every_package_page_and_program_is_where_the_program_looks(self):
        kinds = {'stored': 0, 'compressed': 0, 'plain': 0}
        shared = 0
        for (language, device), (_, script) in self.scripts.items():
            device_folder = os.path.join(DISTRIBUTION, language, device)
            self.assertTrue(script['menus'][0]['registrationUrl'].startswith('http://'))
            for menu in script['menus']:
                base = os.path.join(DISTRIBUTION, language, menu['packageFolder'])
                files = [o['file'] for o in menu['options'] if 2 <= o['kind'] <= 5]
                shared += len(files) - len(set(f.lower() for f in files))
                for option in menu['options']:
                    where = (language, device, menu['index'], option['label'])
                    if 2 <= option['kind'] <= 5:
                        kinds[self.package_kind(base, option['file'], device, where)] += 1
                    elif option['kind'] in (1, 6) and not option['file'].startswith('http://'):
                        self.assertTrue(os.path.isfile(windows_path(base, option['file'])), where)
                    if option['copyrightFile']:
                        path = windows_path(device_folder, option['copyrightFile'])
                        self.assertTrue(os.path.isfile(path), where)
        self.assertTrue(all(kinds.values()), kinds)
        self.assertGreater(shared, 0)

    def package_kind(self, base, name, device, where):
        archive = os.path.join(base, name + '.APK')
        if os.path.isfile(archive):
            with open(archive, 'rb') as f:
                magic = f.read(4)
            self.assertIn(magic, (b'TOMA', b'ARPK'), where)
            listing = subprocess.run([SETUPTOOL, 'apk', 'list', archive], capture_output=True,
                                     text=True, check=True).stdout
            names = [line.split('\t')[2] for line in listing.splitlines()]
            # What each platform's install step looks for in the unpacked folder.
            wanted = {'PALM': lambda n: n.startswith('palm\\'),
                      'EPOC': lambda n: '\\' not in n and n.endswith('.sis'),
                      'N9210': lambda n: n.startswith('n9210\\') and n.endswith('.sis'),
                      'POCKETPC': lambda n: '\\' not in n and n.endswith('.ini')}[device]
            self.assertTrue(any(wanted(n) for n in names), (where, names))
            return 'stored' if magic == b'TOMA' else 'compressed'
        plain = os.path.join(base, name)
        if device == 'PALM':
            self.assertTrue(os.path.isdir(plain) and os.listdir(plain), where)
        else:
            self.assertTrue(os.path.isfile(plain + ('.ini' if device == 'POCKETPC' else '.sis')),
                            where)
        return 'plain'


if __name__ == '__main__':
    SETUPTOOL, DISTRIBUTION = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
