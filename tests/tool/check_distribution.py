"""Small distributions for the tests of the distribution check, written by the
test that needs them: a resource folder setup.exe loads (the thirteen skin
bitmaps and rscinfo.ini) and menu folders with scripts and what they name.
Paths are given with backslashes, as the scripts name them."""
import os
import struct

SKIN_FILES = [
    "bcancel.bmp", "bleft.bmp", "bright.bmp", "bfinish.bmp", "cbrand.bmp", "clogo.bmp",
    "slogo.bmp", "bar.bmp", "dbg.bmp", "bcancelf.bmp", "bleftf.bmp", "brightf.bmp",
    "bfinishf.bmp"]


def bmp(width=8, height=8, colour=(255, 255, 255)):
    """A plain 24-bit picture."""
    row = bytes(reversed(colour)) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def write(root, relative, content=b"x"):
    path = os.path.join(root, *relative.split("\\"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as file:
        file.write(content)
    return path


def folder(root, relative):
    os.makedirs(os.path.join(root, *relative.split("\\")), exist_ok=True)


def resources(root):
    for name in SKIN_FILES:
        write(root, "rsc\\" + name, bmp())
    write(root, "rsc\\rscinfo.ini", b"[Language]\ndefaultlanguage=0\n[lang0]\ntext0=zero\n"
                                    b"text1=Demo Setup\n")


def script(device, menus, title=b"Demo"):
    """A script of the given MENU blocks (bytes, each its MENU line and options)."""
    text = device + b"\n" + str(len(menus)).encode() + b"\n" + title + b"\n1.0\n-\n"
    return text + b"".join(menus) + b"END\n"


def menu(number, options, package_folder=b""):
    line = b"MENU %d %d CHECKBOXES" % (number, len(options))
    if package_folder:
        line += b" " + package_folder
    return line + b"\n" + b"".join(options)


def option(keyword, value):
    return keyword + b"\nLabel\n" + value + b"\n"


def html(file):
    return option(b"HTMLOPTION", file)


def install(file):
    return option(b"INSTALLOPTION", file)


def exe(file):
    return option(b"EXEOPTION", file)


QUIT = b"QUIT\nBye\n"


def many_cases(root):
    """One distribution with something of every kind the check meets: two menu
    folders (made in an order the disk need not keep), every platform, packages
    as archives alone and as each platform's own files, addresses, wildcards,
    names in other letter cases and with folders, missing folders, files and
    packages, an empty Palm package folder."""
    resources(root)
    write(root, "German\\PALM.mnu", script(b"PALM", [
        menu(0, [install(b"schach"), install(b"Dame"), install(b"leer"), html(b"HILFE.HTM")]),
        menu(1, [html(b"fehlt.htm")], b"Spiele"),
    ]))
    for name in ("German\\PALM\\Schach\\schach.prc", "German\\PALM\\dame.APK",
                 "German\\PALM\\hilfe.htm"):
        write(root, name)
    folder(root, "German\\PALM\\Leer")
    write(root, "english\\EPOC.mnu", script(b"EPOC", [
        menu(0, [install(b"chess"), install(b"draughts"), install(b"go"), install(b"Demo*"),
                 html(b"http://www.example.com/"), html(b"HTTP://www.example.com/"),
                 html(b"mailto://sales@example.com"), exe(b"tools\\Sync.exe"),
                 b"MENUOPTION\nMore\n1\n", QUIT]),
        menu(1, [html(b"docs\\*.htm"), html(b"*.pdf"), install(b"game?")]),
        menu(2, [install(b"solitaire")], b"Extras"),
    ]))
    for name in ("english\\EPOC\\chess.APK", "english\\EPOC\\draughts.SIS",
                 "english\\EPOC\\go.ini", "english\\EPOC\\demo-full.apk",
                 "english\\EPOC\\TOOLS\\sync.exe", "english\\EPOC\\Docs\\intro.htm",
                 "english\\EPOC\\game1.sis"):
        write(root, name)
    write(root, "english\\N9210.mnu", script(b"N9210", [
        menu(0, [install(b"chess"), install(b"go")]),
    ]))
    write(root, "english\\N9210\\chess.sis")
    write(root, "english\\POCKETPC.mnu", script(b"POCKETPC", [
        menu(0, [install(b"chess"), install(b"go"), exe(b"setup.exe")]),
    ]))
    write(root, "english\\POCKETPC\\chess.INI")
    write(root, "english\\POCKETPC\\go.sis")
    write(root, "english\\pocketpc.mnu.bak")
    write(root, "english\\PALM.mnu", script(b"PALM", [
        menu(0, [install(b"chess"), install(b"notafolder")]),
    ]))
    write(root, "english\\PALM\\chess\\chess.prc")
    write(root, "english\\PALM\\notafolder")
