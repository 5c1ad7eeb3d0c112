"""varnelle-calc.exe under Wine against the Linux varnelle-calc: the same arguments, input
and files give the same output, messages and exit status, byte for byte. The cases are those
the program tests try (one city, its options and their mistakes, CSV and empire files, their
faults, names in any script), 10,000 random records and the sample empire.

Usage: calc_twin_test.py WINDOWS_CALC.exe LINUX_CALC SAMPLE_EMPIRE WORK_DIR
(WINE64, WINESERVER and WINEPREFIX name Wine and its prefix)"""

import os
import pathlib
import random
import shutil
import subprocess
import sys
import unittest

WINDOWS_CALC, LINUX_CALC, SAMPLE_EMPIRE, WORK = sys.argv[1:5]
ENVIRONMENT = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
ENVIRONMENT.pop("DISPLAY", None)

CSV = ("level,dist_nwse,dist_nesw,map_width,map_height,buildings,closer_cities,optimal\n"
       "Rampant,4,2,100,100,0,10,16\nCommunal,12,3,160,160,2,40,32\nminimal,0,0,1,1,0,0,1\n")
CITIES = "städte €.csv"  # a name in more than one script, with a space

# (arguments, standard input, files in the working folder)
CASES = [
    ([], "", {}),
    (["--help"], "", {}),
    (["--version"], "", {}),
    (["--bogus"], "", {}),
    (["--dist"], "", {}),
    (["--dist", "4,2", "--closer", "10"], "", {}),
    (["--dist", "4,2", "--closer", "10", "--json"], "", {}),
    (["--preset", "communism,deity,huge", "--dist", "4,2"], "", {}),
    (["--level", "CATASTROPHIC", "--map", "80x60", "--wltk", "--connected"], "", {}),
    (["--level", "4", "--total-cities", "300", "--commercial", "--forbidden-palace"], "", {}),
    (["--dist", "5000"], "", {}),
    (["--map", "0"], "", {}),
    (["--closer", "99999999999"], "", {}),
    (["--level", "Größenwahn"], "", {}),
    (["--preset", "anarchy,deity"], "", {}),
    (["--what-if", "--dist", "7,3", "--closer", "12"], "", {}),
    (["--what-if", "--json"], "", {}),
    (["--csv"], CSV, {}),
    (["--csv", "-"], CSV.replace(",", ";"), {}),
    (["--csv", CITIES], "", {CITIES: CSV.replace("\n", "\r\n")}),
    (["--csv", "nicht da.csv"], "", {}),
    (["--csv"], "level,dist_nwse\nRampant,x7\n", {}),
    (["--csv"], "level,dist_nwse\nRampant,1001\n", {}),
    (["--csv"], 'name,dist_nwse\n"Ca\u0000rt\xe9,g\u00e8ne",3\n"open,4\n', {}),
    (["--csv"], "note,level\n\udcff\udcfe,Minimal\n", {}),
    (["--csv"], "", {}),
    (["--empire", "empire.csv"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--summary"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--summary", "--json"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--governments"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--fp-sites", "3", "--json"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--next-building", "4"], "", {"empire.csv": None}),
    (["--empire", "empire.csv", "--preset", "monarchy,regent,large", "--fp-sites", "3"], "",
     {"empire.csv": None}),
    (["--empire", "-", "--summary"], None, {}),
    (["--empire", "Империя.csv"], "", {"Империя.csv": None}),
    (["--empire"], "name,pos_nwse,pos_nesw,seat\nRome,1,1,capital\nVeii,2,2,capital\n", {}),
    (["--empire"], "name,pos_nwse\nRome,1\n", {}),
    (["--empire", "--fp-sites", "x"], "", {}),
]


def random_records(count, seed=34):
    """A CSV of random cities, every input within its range and each flag either way."""
    chosen = random.Random(seed)
    levels = ["Rampant", "Problematic", "Nuisance", "Minimal", "Communal", "Catastrophic"]
    rows = ["level,dist_nwse,dist_nesw,map_width,map_height,buildings,total_cities,"
            "closer_cities,optimal,multip,connected,wltk,commercial,forbidden_palace"]
    for _ in range(count):
        rows.append(",".join(map(str, [
            chosen.choice(levels), chosen.randint(0, 1000), chosen.randint(0, 1000),
            chosen.randint(1, 1000), chosen.randint(1, 1000), chosen.randint(0, 100),
            chosen.randint(1, 1000), chosen.randint(0, 1000), chosen.randint(1, 1000),
            chosen.randint(1, 100), *(chosen.randint(0, 1) for _ in range(4))])))
    return "\n".join(rows) + "\n"


def encoded(text):
    return text.encode("utf-8", "surrogateescape")


class CalcTwinTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # One wineserver for every run of the program, rather than one each.
        subprocess.run([os.environ["WINESERVER"], "-p"], env=ENVIRONMENT, check=True)
        # Wine's own services start with the first program and stay: away from the pipes
        # that each run's output is read from, which they would otherwise keep open.
        subprocess.run([os.environ["WINE64"], WINDOWS_CALC, "--version"], env=ENVIRONMENT,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([os.environ["WINESERVER"], "-k"], env=ENVIRONMENT, check=False)

    def run_both(self, arguments, stdin, files):
        folder = pathlib.Path(WORK)
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, text in files.items():
            if text is None:
                shutil.copy(SAMPLE_EMPIRE, folder / name)
            else:
                (folder / name).write_bytes(encoded(text))
        if stdin is None:
            stdin = pathlib.Path(SAMPLE_EMPIRE).read_text(encoding="utf-8")
        runs = []
        for command in ([LINUX_CALC], [os.environ["WINE64"], WINDOWS_CALC]):
            done = subprocess.run(command + arguments, input=encoded(stdin), cwd=folder,
                                  capture_output=True, env=ENVIRONMENT, check=False)
            runs.append((done.returncode, done.stdout, done.stderr))
        return runs

    def assertSameRun(self, windows, linux):
        """Status, output and messages alike; where they differ, the first place they do."""
        for name, mine, theirs in zip(("exit status", "output", "messages"), windows, linux):
            if mine == theirs:
                continue
            if name == "exit status":
                self.fail(f"exit status {mine}, the Linux program's {theirs}")
            at = next((i for i, (a, b) in enumerate(zip(mine, theirs)) if a != b),
                      min(len(mine), len(theirs)))
            self.fail(f"the {name} differ from byte {at} of {len(theirs)}: "
                      f"{mine[max(0, at - 20):at + 20]!r} against {theirs[max(0, at - 20):at + 20]!r}")

    def test_the_program_tests_cases(self):
        for arguments, stdin, files in CASES:
            with self.subTest(arguments=arguments):
                linux, windows = self.run_both(arguments, stdin, files)
                self.assertTrue(linux[1] or linux[2], "the case shows nothing")
                self.assertSameRun(windows, linux)

    def test_ten_thousand_random_records(self):
        records = random_records(10000)
        for arguments, stdin, files in ((["--csv"], records, {}),
                                        (["--csv", "records.csv"], "", {"records.csv": records})):
            with self.subTest(arguments=arguments):
                linux, windows = self.run_both(arguments, stdin, files)
                self.assertEqual(linux[0], 0, linux[2])
                self.assertEqual(linux[1].count(b"\n"), 10001)
                self.assertSameRun(windows, linux)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
