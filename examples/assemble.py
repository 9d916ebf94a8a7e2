#!/usr/bin/env python3
"""Assembles the Tessera Pocket Suite CD: the sample distribution folder.

    assemble.py --out DIR --setup EXE --pagelook EXE --desktop EXE --setuptool TOOL

What ships as written (rsc/rscinfo.ini, the agreements, the menu scripts) is
copied from examples/distribution; the rest is made here: the skin (drawn by
examples/skin/draw_skin.sh), the pages and the desktop programs of every
device folder, and the packages, which are package folders written from the
tables below and packed into APK archives by `setuptool apk create`, or left
as plain files. Every script is read once with `setuptool menu`; a script that
does not parse fails the build.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = {'english': 'english', 'francais': 'francais'}
DEVICES = ['EPOC', 'N9210', 'POCKETPC', 'PALM']
PLATFORM_NAMES = {
    'english': {'EPOC': 'Psion (EPOC)', 'N9210': 'the Nokia 9210', 'POCKETPC': 'Pocket PC',
                'PALM': 'Palm OS'},
    'francais': {'EPOC': 'Psion (EPOC)', 'N9210': 'le Nokia 9210', 'POCKETPC': 'Pocket PC',
                 'PALM': 'Palm OS'},
}
FRENCH_BUTTONS = ['< Précédent', 'Suivant >', 'Terminer', 'Annuler']
# Every package file gets the time of the CD's master, so that the archives do
# not change from one build to the next.
MASTER_TIME = 1016107200  # 2002-03-14 12:00 UTC

# The programs of the suite: package name, the product's name, the Palm
# databases it brings, and whether its archive is compressed. A package that
# is None for "archive" ships as plain files instead.
APPS = [
    ('notes', 'Tessera Notes', ['TesseraNotes.prc'], 'stored'),
    ('agenda', 'Tessera Agenda and Contacts',
     ['TesseraAgenda.prc', 'TesseraContacts.prc', 'AgendaHolidays.pdb'], 'compressed'),
    ('sheets', 'Tessera Sheets', ['TesseraSheets.prc', 'SheetsFunctions.pdb'], 'compressed'),
    ('expenses', 'Tessera Expenses', ['TesseraExpenses.prc', 'ExpenseCurrencies.pdb'], 'stored'),
    ('lexicon', 'Tessera Lexicon', ['TesseraLexicon.prc'], 'compressed'),
    ('atlas', 'Tessera Atlas', ['TesseraAtlas.prc'], 'stored'),
    ('typical', 'Tessera Pocket Suite (typical)',
     ['TesseraNotes.prc', 'TesseraAgenda.prc', 'TesseraContacts.prc', 'TesseraSheets.prc'],
     'compressed'),
    ('tiles', 'Tessera Tiles', ['TesseraTiles.prc', 'TilesScores.pdb'], None),
]
CITIES = ['amsterdam', 'athens', 'barcelona', 'berlin', 'brussels', 'budapest', 'copenhagen',
          'dublin', 'edinburgh', 'florence', 'geneva', 'helsinki', 'istanbul', 'lisbon', 'london',
          'madrid', 'montreal', 'munich', 'newyork', 'paris', 'prague', 'quebec', 'rome',
          'seville', 'stockholm', 'venice', 'vienna', 'zurich']
DICTIONARIES = ['ca', 'da', 'nl', 'en_gb', 'en_us', 'fi', 'fr', 'de', 'it', 'no', 'pl', 'pt',
                'es', 'sv']


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode('cp1252'))


def package_file(product, platform, name, body_lines, seed):
    """A package file of the sample: it says what it stands for, and carries
    enough data of its kind for the archives to have something to pack."""
    rng = random.Random(seed)
    lines = ['TESSERA SAMPLE PACKAGE FILE', 'Product: ' + product, 'Platform: ' + platform,
             'File: ' + name, '']
    for _ in range(body_lines):
        lines.append(' '.join(rng.choice(WORDS) for _ in range(rng.randint(6, 12))))
    return '\r\n'.join(lines) + '\r\n'


WORDS = ('tile mosaic note agenda contact sheet cell expense receipt atlas street square museum '
         'station lexicon word spelling puzzle score memo alarm task folder outline record '
         'index map tram bridge river market cafe').split()


def pocketpc_ini(component, description, cabs):
    return ('[CEAppManager]\r\nVersion      = 1.0\r\nComponent    = %s\r\n\r\n[%s]\r\n'
            'Description  = %s\r\nCabFiles     = %s\r\n' % (component, component, description,
                                                          ','.join(cabs)))


def write_package(folder, device, name, product, palm_files, size):
    """The files one package hands to one device's desktop installer, laid out
    as the install step looks for them: Palm databases in palm\\, the EPOC
    package at the top, the Nokia 9210 one in n9210\\, the Pocket PC
    application manager's .ini at the top with its cabinets beside it."""
    seed = name + '/' + device
    if device == 'PALM':
        for db in palm_files:
            write(os.path.join(folder, 'palm', db),
                  package_file(product, 'Palm OS', db, size, '%s/%s' % (name, db)))
    elif device == 'EPOC':
        write(os.path.join(folder, name + '.sis'),
              package_file(product, 'Psion (EPOC)', name + '.sis', size, seed))
    elif device == 'N9210':
        write(os.path.join(folder, 'n9210', name + '.sis'),
              package_file(product, 'Nokia 9210', name + '.sis', size, seed))
    else:
        cabs = ['%s_%s.cab' % (name, cpu) for cpu in ('arm', 'mips', 'sh3')]
        write(os.path.join(folder, name + '.ini'), pocketpc_ini(product, product + ' 3.0', cabs))
        for cab in cabs:
            write(os.path.join(folder, cab),
                  package_file(product, 'Pocket PC', cab, size, seed + '/' + cab))


def content_package(folder, name, product, size):
    """A city guide or a dictionary: one archive serves every kind of handheld."""
    for device in DEVICES:
        write_package(folder, device, name, product, [name + '.pdb'], size)


def touch_tree(folder):
    for parent, _, files in os.walk(folder):
        for f in files:
            os.utime(os.path.join(parent, f), (MASTER_TIME, MASTER_TIME))


def pack(setuptool, folder, archive, kind):
    touch_tree(folder)
    command = [setuptool, 'apk', 'create'] + (['--compressed'] if kind == 'compressed' else [])
    subprocess.run(command + [archive, folder], check=True, stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    for option in ('out', 'setup', 'pagelook', 'desktop', 'setuptool'):
        parser.add_argument('--' + option, required=True)
    parser.add_argument('--convert', default='/usr/bin/convert')
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    work = out + '.packages'
    for folder in (out, work):
        shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(HERE, 'distribution'), out)

    skin = os.path.join(HERE, 'skin', 'draw_skin.sh')
    subprocess.run(['bash', skin, args.convert, os.path.join(out, 'rsc')], check=True)
    # The French menus carry buttons with French labels: they replace the
    # resource folder's once the French menus are chosen.
    subprocess.run(['bash', skin, args.convert, os.path.join(out, 'francais')] + FRENCH_BUTTONS,
                   check=True)
    shutil.copy(args.setup, os.path.join(out, 'setup.exe'))
    shutil.copy(args.pagelook, os.path.join(out, 'rsc', 'pagelook.exe'))

    # The packages of every device, built once and shipped in both languages'
    # folders (the programs are multilingual; the menus are not).
    archives = {}
    for device in DEVICES:
        for name, product, palm_files, kind in APPS:
            folder = os.path.join(work, device, name)
            write_package(folder, device, name, product, palm_files, 40)
            if kind:
                archive = os.path.join(work, device, name + '.APK')
                pack(args.setuptool, folder, archive, kind)
                archives[(device, name)] = archive
            else:
                touch_tree(folder)
    for city in CITIES:
        folder = os.path.join(work, 'content', 'guide_' + city)
        content_package(folder, 'guide_' + city, 'Tessera Atlas city guide: ' + city, 120)
        archive = os.path.join(work, 'content', 'guide_%s.APK' % city)
        pack(args.setuptool, folder, archive, 'compressed')
    for language in DICTIONARIES:
        folder = os.path.join(work, 'content', 'dict_' + language)
        content_package(folder, 'dict_' + language, 'Tessera Lexicon dictionary: ' + language, 60)
        pack(args.setuptool, folder, os.path.join(work, 'content', 'dict_%s.APK' % language),
             'stored')

    for language in LANGUAGES:
        base = os.path.join(out, language)
        for device in DEVICES:
            target = os.path.join(base, device)
            os.makedirs(target, exist_ok=True)
            for name, _, _, kind in APPS:
                if kind:
                    shutil.copy2(archives[(device, name)], target)
                    continue
                # The plain package: a Palm folder, an EPOC or Nokia ".sis", a
                # Pocket PC ".ini" with its cabinets.
                source = os.path.join(work, device, name)
                if device == 'PALM':
                    shutil.copytree(os.path.join(source, 'palm'), os.path.join(target, name))
                else:
                    inner = os.path.join(source, 'n9210') if device == 'N9210' else source
                    for f in os.listdir(inner):
                        shutil.copy2(os.path.join(inner, f), target)
            with open(os.path.join(HERE, 'pages', language, 'guide.htm'), 'rb') as f:
                page = f.read().replace(b'@PLATFORM@',
                                        PLATFORM_NAMES[language][device].encode('cp1252'))
            write(os.path.join(target, 'docs', 'guide.htm'), page)
            desktop = os.path.join(target, 'desktop')
            os.makedirs(desktop, exist_ok=True)
            for program in ('tsync.exe', 'tbackup.exe'):
                shutil.copy(args.desktop, os.path.join(desktop, program))
            shutil.copy(os.path.join(HERE, 'pages', language, 'synclicence.txt'), desktop)
        content = os.path.join(base, 'content')
        os.makedirs(content, exist_ok=True)
        for f in sorted(os.listdir(os.path.join(work, 'content'))):
            if f.endswith('.APK'):
                shutil.copy2(os.path.join(work, 'content', f), content)

    failed = False
    for language in LANGUAGES:
        for device in DEVICES:
            script = os.path.join(out, language, device + '.mnu')
            run = subprocess.run([args.setuptool, 'menu', script], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
            if run.returncode != 0:
                failed = True
                message = run.stderr.decode('cp1252').strip().splitlines()
                print('%s does not parse: %s' % (script, message[-1] if message else '?'),
                      file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    if failed:
        return 1
    print('distribution assembled in ' + out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
