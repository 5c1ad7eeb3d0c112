"""The window scenarios of tests/scenarios/window_scenarios.json, played against the
Windows program under Wine as a person plays them: key presses and mouse clicks through
Windows' own input (tests/win32/window_driver.exe sends them and reads the controls back by
their numbers), each scenario in a fresh run of the program. A scenario in a language is
played under Wine started in that language's Unix locale, which Wine gives its programs as
the user's Windows display language; the locale is compiled into LOCALES_DIR, as the machine
need not have it. Leaves a picture of the main window as it opens in each language, and of
the first prompt's owner, as BMP and PNG files.

Usage: scenarios_test.py WINE_RUN DRIVER.exe PROGRAM.exe PICTURES_DIR LOCALES_DIR"""

import json
import os
import pathlib
import re
import struct
import subprocess
import sys
import unittest
import zlib

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE.parent / "scenarios" / "window_scenarios.json"
RESOURCES = HERE.parent.parent / "res" / "resource.h"
# The control numbers by their symbols, as the templates name them.
NUMBERS = {name: int(number)
           for name, number in re.findall(r"\b(ID\w+) = (\d+),", RESOURCES.read_text())}
# How many Tab presses reach any control from anywhere: more than either window has stops.
MOST_TABS = 20


def windows_path(path):
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def png_from_bmp(bmp, png):
    """A 24-bit bottom-up BMP written again as a PNG, to be looked at beside the others."""
    data = pathlib.Path(bmp).read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride: offset + y * stride + width * 3]
        rows.append(b"\0" + bytes(v for i in range(0, len(row), 3) for v in row[i:i + 3][::-1]))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    pathlib.Path(png).write_bytes(
        b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def system_in(language, locales):
    """The environment of a Unix system set to a language ("de-DE"): its locale, compiled
    into the folder locales, in LANG, and nothing set that comes before LANG. English is the
    C locale's, whatever the machine running the tests is set to."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    if language == "en":
        environment.update(LANG="C.UTF-8")
        return environment
    locale = language.replace("-", "_") + ".UTF-8"
    pathlib.Path(locales).mkdir(parents=True, exist_ok=True)
    subprocess.run(["localedef", "-i", locale.split(".")[0], "-f", "UTF-8",
                    str(pathlib.Path(locales) / locale)], check=True)
    environment.update(LANG=locale, LOCPATH=str(locales))
    return environment


class Driver:
    """The window driver under Wine, one command and one answer a line."""

    def __init__(self, wine_run, driver, program, environment=None):
        self.process = subprocess.Popen([wine_run, driver, windows_path(program)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        encoding="utf-8", env=environment)

    def ask(self, command):
        """The answer's fields; raises AssertionError with the driver's reason on failure."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().rstrip("\n")
        if not answer:
            raise AssertionError(f"the driver stopped at: {command}")
        status, _, value = answer.partition(" ")
        if status != "ok":
            raise AssertionError(f"{command}: {value}")
        return value.split("\t") if value else [""]

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.process.stdout.close()


class Player:
    """Plays one scenario's steps in the window that the driver addresses."""

    def __init__(self, test, driver, words):
        self.test = test
        self.driver = driver
        self.words = words

    def play(self, steps):
        for number, step in enumerate(steps, 1):
            [(action, argument)] = step.items()
            with self.test.subTest(step=number, action=action, argument=argument):
                getattr(self, "do_" + action)(argument)

    def ask(self, command, *arguments):
        return self.driver.ask(" ".join([command, *map(str, arguments)]))

    def focused(self):
        return int(self.ask("focused")[0]) if self.ask("focused")[0] != "none" else None

    def do_type(self, argument):
        box, text = argument
        # Into the box, its whole text selected, as a person does in a classic edit box.
        self.ask("click", NUMBERS[box])
        self.ask("key", "End")
        self.ask("key", "Shift+Home")
        if text:
            self.ask("type", text)
        else:
            self.ask("key", "Delete")

    def do_typed(self, text):
        self.ask("type", text)

    def do_click(self, symbol):
        self.ask("click", NUMBERS[symbol])

    def do_key(self, name):
        self.ask("key", name)

    def do_focus(self, symbol):
        # The keyboard's way to a control without changing it: Tab until it has the focus.
        for _ in range(MOST_TABS):
            if self.focused() == NUMBERS[symbol]:
                return
            self.ask("key", "Tab")
        self.test.fail(f"Tab never reached {symbol}")

    def do_choose(self, argument):
        symbol, item = argument
        self.do_focus(symbol)
        items = self.ask("items", NUMBERS[symbol])
        wanted = items.index(item)
        while (index := int(self.ask("selected", NUMBERS[symbol])[0])) != wanted:
            self.ask("key", "Down" if wanted > index else "Up")
            self.test.assertNotEqual(int(self.ask("selected", NUMBERS[symbol])[0]), index,
                                     f"the key did not move the selection of {symbol}")

    def do_prompt(self, text):
        title, shown, buttons, icon = self.ask("prompt")
        self.test.assertEqual((title, shown, buttons, icon),
                              ("varnelle", text, self.words["ok"], "1"))
        self.ask("answer")

    def do_no_prompt(self, _):
        self.test.assertEqual(self.ask("open"), [""], "a window is open over the main window")

    def do_texts(self, texts):
        shown = {symbol: self.ask("text", NUMBERS[symbol])[0] for symbol in texts}
        self.test.assertEqual(shown, texts)

    def do_selected(self, lists):
        shown = {}
        for symbol in lists:
            items = self.ask("items", NUMBERS[symbol])
            index = int(self.ask("selected", NUMBERS[symbol])[0])
            shown[symbol] = items[index] if index >= 0 else None
        self.test.assertEqual(shown, lists)

    def do_items(self, lists):
        shown = {symbol: self.ask("items", NUMBERS[symbol]) for symbol in lists}
        self.test.assertEqual(shown, lists)

    def do_checked(self, boxes):
        shown = {symbol: self.ask("checked", NUMBERS[symbol])[0] == "1" for symbol in boxes}
        self.test.assertEqual(shown, boxes)

    def do_focused(self, symbol):
        self.test.assertEqual(self.focused(), NUMBERS[symbol])

    def do_selection(self, text):
        start, end, whole = self.ask("selection")
        self.test.assertEqual(whole[int(start):int(end)], text)

    def do_caret(self, position):
        start, end, _ = self.ask("selection")
        self.test.assertEqual((int(start), int(end)), (position, position))

    def do_defaults(self, steps):
        self.ask("click", NUMBERS["IDC_SET_DEFAULTS"])
        self.test.assertEqual(self.ask("window", "defaults"), [self.words["defaults"]])
        try:
            self.play(steps)
        finally:
            closed = self.ask("open") == [""]
            if not closed:
                self.ask("key", "Escape")
            self.ask("window", "main")
        self.test.assertTrue(closed, "Set Defaults is still open at the end of its steps")


class ScenariosTest(unittest.TestCase):
    driver = None
    language = None  # the language the driver's Wine was started in
    pictured = set()  # the languages whose window has been pictured

    @classmethod
    def driver_in(cls, language):
        """The driver, under a Wine started in the language. One Wine runs at a time: each
        ends the Wine server of the prefix as it closes."""
        if cls.language != language:
            if cls.driver:
                cls.driver.close()
            environment = system_in(language, ARGUMENTS[4])
            cls.driver = Driver(*ARGUMENTS[:3], environment)
            cls.language = language
        return cls.driver

    @classmethod
    def tearDownClass(cls):
        if cls.driver:
            cls.driver.close()

    def play(self, scenario):
        language = scenario.get("language", "en")
        self.driver = self.driver_in(language)
        self.driver.ask("start")
        try:
            # The window as it opens, once in each language (varnelle-wine-de-DE.png).
            if language not in ScenariosTest.pictured:
                ScenariosTest.pictured.add(language)
                pictures = pathlib.Path(ARGUMENTS[3])
                pictures.mkdir(parents=True, exist_ok=True)
                name = "varnelle-wine" + ("" if language == "en" else "-" + language)
                self.driver.ask("picture " + windows_path(pictures / (name + ".bmp")))
                png_from_bmp(pictures / (name + ".bmp"), pictures / (name + ".png"))
            Player(self, self.driver, LANGUAGES[language]).play(scenario["steps"])
        finally:
            self.driver.ask("stop")


def add_scenarios():
    for number, scenario in enumerate(SCENARIOS, 1):
        if scenario.get("only", "desktop") != "desktop":
            continue
        name = re.sub(r"\W+", "_", scenario["name"]).strip("_")
        setattr(ScenariosTest, f"test_{number:02d}_{name}",
                lambda self, scenario=scenario: self.play(scenario))


TABLE_DATA = json.loads(TABLE.read_text(encoding="utf-8"))
SCENARIOS = TABLE_DATA["scenarios"]
LANGUAGES = TABLE_DATA["languages"]
add_scenarios()
ARGUMENTS = sys.argv[1:6]

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[6:], verbosity=2)
