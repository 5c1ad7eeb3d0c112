"""Random empires on the planner page against varnelle-calc --empire: empires of several
sizes, made from a fixed seed, with and without shields and trade, the settings in the
file or left to their initial values, every level, a Forbidden Palace or none, the flags
set at random, separators and blank lines and notes over two lines, are each opened through
the page's file box; every result cell of the page's table must hold what varnelle-calc
prints for that city's line and column. VARNELLE_WEB_SEED replaces the seed.
    /usr/bin/python3 random_empires_test.py PAGE.html VARNELLE-CALC"""

import csv
import io
import os
import pathlib
import random
import subprocess
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line
SEED = int(os.environ.get("VARNELLE_WEB_SEED", 20261215))
SIZES = [1, 2, 5, 17, 64, 250, 1000]
SEPARATORS = [",", ";", "\t"]
RESULTS = ["total", "distance", "cities"]  # shown for every empire

# Every row the page has in its table now (a long table holds only those in sight and a few
# round them): its city, its line, and for each cell its column, whether it is a result (text,
# no box) and its text; and whether the table is scrolled to its end.
SHOWN = """
var scroller = arguments[0];
return [Array.from(document.querySelectorAll('#cities-body tr')).map(function(tr) {
  return [Number(tr.dataset.city), tr.dataset.line,
          Array.from(tr.querySelectorAll('td[data-column]')).map(function(td) {
    var box = td.querySelector('input, select');
    return [td.dataset.column, !box, box ? box.value : td.textContent];
  })];
}), scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight - 1];"""


def random_empire(rng, size, level, initial_level):
    """A valid empire of `size` cities at `level`: the file's text and the line each city is
    on. A level other than the initial one is in the file; the other settings may be."""
    separator = rng.choice(SEPARATORS)
    columns = ["name", "pos_nwse", "pos_nesw", "seat"]
    columns += [c for c in ("buildings", "wltk", "connected", "forbidden_palace", "shields",
                            "trade", "note") if rng.random() < 0.6]
    width = rng.choice([rng.randint(1, 1000), rng.randint(10, 120)])
    settings = {"level": level, "map_width": width,
                "map_height": rng.choice([width, rng.randint(1, 1000)]),
                "optimal": rng.randint(1, 1000) if rng.random() < 0.3 else rng.randint(1, 40),
                "multip": rng.randint(1, 100), "commercial": rng.randint(0, 1)}
    if level != initial_level or rng.random() < 0.5:
        columns += [c for c in settings if c == "level" or rng.random() < 0.8]
    rng.shuffle(columns)
    # Mostly within the map, now and then beyond it; no two cities on one spot.
    spread = min(1000, max(settings["map_width"], settings["map_height"], 3 * size))
    spots = set()
    while len(spots) < size:
        spread_now = 1000 if rng.random() < 0.05 else spread
        spots.add((rng.randint(0, spread_now), rng.randint(0, spread_now)))
    spots = list(spots)
    seats = [""] * size
    seats[rng.randrange(size)] = rng.choice(["capital", "Capital", "CAPITAL"])
    if size > 1 and rng.random() < 0.6:
        seats[rng.choice([n for n in range(size) if not seats[n]])] = rng.choice(["fp", "FP"])
    lines, line = [separator.join(columns)], 1
    city_lines = []
    for n in range(size):
        while rng.random() < 0.05:
            lines.append("")
            line += 1
        cell = {
            "name": "City %d" % n, "pos_nwse": spots[n][0], "pos_nesw": spots[n][1],
            "seat": seats[n],
            "buildings": rng.choice([0, 0, 1, 2, rng.randint(0, 100)]),
            "wltk": int(rng.random() < 0.2), "connected": int(rng.random() < 0.8),
            "forbidden_palace": rng.randint(0, 1),
            "shields": rng.randint(0, 1000) if rng.random() < 0.3 else rng.randint(0, 40),
            "trade": rng.randint(0, 1000) if rng.random() < 0.3 else rng.randint(0, 60),
            "note": rng.choice(["", "port", '"by the\nsea"']),
        }
        cell.update(settings)
        text = separator.join(str(cell[c]) for c in columns)
        line += 1
        city_lines.append(line)
        lines.append(text)
        line += text.count("\n")
    return "\n".join(lines) + "\n", city_lines, separator


def calc_rows(path, separator):
    out = subprocess.run([CALC, "--empire", str(path)], capture_output=True, text=True)
    if out.returncode != 0:
        raise AssertionError("varnelle-calc refused %s: %s" % (path, out.stderr))
    return list(csv.DictReader(io.StringIO(out.stdout, newline=""), delimiter=separator))


class RandomEmpiresTest(browser.BrowserTestCase):
    def test_every_result_cell_is_varnelle_calcs(self):
        print("VARNELLE_WEB_SEED=%d" % SEED, file=sys.stderr)
        rng = random.Random(SEED)
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.driver.get(PAGE.resolve().as_uri())
        self.settle()
        levels = self.driver.execute_script("return VarnelleEmpire.core.levels()")
        for index, size in enumerate(SIZES * 2):
            # Every level in turn: the sizes and the levels are not in step.
            level = levels[index % len(levels)]
            text, city_lines, separator = random_empire(rng, size, level, levels[0])
            path = folder / ("empire-%02d.csv" % index)
            path.write_text(text, newline="")
            with self.subTest(file=path.name, cities=size):
                expected = calc_rows(path, separator)
                self.assertEqual(len(expected), size)
                self.driver.find_element(By.ID, "open-file").send_keys(str(path))
                self.settle()
                # A file without the level is at the first of the list, the initial level.
                self.assertEqual(self.driver.find_element(By.ID, "setting-level").get_property("value"),
                                 level)
                shown = self.read_table()
                self.assertEqual([int(line) for line, _ in shown], city_lines)
                compared = 0
                for (line, cells), row in zip(shown, expected):
                    names = [value for column, _, value in cells if column == "name"]
                    self.assertEqual(names, [row["name"]], "line %s" % line)
                    results = [(column, value) for column, result, value in cells if result]
                    self.assertLessEqual(set(RESULTS), {column for column, _ in results},
                                         "line %s" % line)
                    for column, value in results:
                        self.assertIn(column, row, "line %s: no column %s in varnelle-calc's"
                                      % (line, column))
                        self.assertEqual(value, row[column], "%s, line %s, column %s"
                                         % (path.name, line, column))
                        compared += 1
                self.assertGreaterEqual(compared, size * len(RESULTS))
            if size == max(SIZES):
                browser.save_screenshot(self.driver, "planner-random-empire.png")

    def read_table(self):
        """Every row of the table as a player reads a long one: from the top, turning the
        wheel a screenful at a time, to the end. Rows as (line, cells), in the file's order."""
        scroller = self.driver.find_element(By.CSS_SELECTOR, "#cities-panel .scroll")
        rows = {}
        while True:
            browser.wait_at_rest(self.driver, scroller)
            shown, at_end = self.driver.execute_script(SHOWN, scroller)
            rows.update((city, (line, cells)) for city, line, cells in shown)
            if at_end:
                break
            ActionChains(self.driver).scroll_from_origin(
                ScrollOrigin.from_element(scroller), 0,
                int(scroller.get_property("clientHeight") * 0.8)).perform()
        self.assertEqual(sorted(rows), list(range(len(rows))), "rows missed while scrolling")
        return [rows[city] for city in sorted(rows)]

    def settle(self):
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
