"""The page's results against the desktop build's: 10,000 random records computed inside
the page and by varnelle-calc --csv must agree bit for bit, and a few random records typed
into the page as a player types them must show varnelle-calc's results. The seed is
printed; VARNELLE_WEB_SEED replays a run."""

import csv
import io
import os
import random
import subprocess
import sys
import unittest

import browser
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

PAGE = None
CALC = None  # varnelle-calc, from the command line
RECORDS = 10000
TYPED = 8

RESULTS = ["total", "distance", "cities"]
# Where each input is typed or ticked in the window.
CONTROLS = {
    "connected": "IDC_CONNECTED", "dist_nwse": "IDC_DIST_NWSE", "dist_nesw": "IDC_DIST_NESW",
    "map_width": "IDC_MAP_WIDTH", "map_height": "IDC_MAP_HEIGHT", "buildings": "IDC_NUM_BLDGS",
    "total_cities": "IDC_TOTAL_CITIES", "closer_cities": "IDC_CLOSER_CITIES",
    "optimal": "IDC_OPTIMAL", "wltk": "IDC_WLTK", "level": "IDC_GOV_CORRUPTION",
    "multip": "IDC_MULTIP", "commercial": "IDC_COMMERCIAL",
    "forbidden_palace": "IDC_FORBIDDEN_PALACE",
}


def random_record(rng, inputs):
    """Small values are where the rules turn, so half the numbers come from the low end."""
    record = {}
    for field in inputs:
        low, high = field["min"], field["max"]
        if high > 1 and rng.random() < 0.5:
            high = min(high, low + 40)
        record[field["name"]] = rng.randint(low, high)
    return record


def desktop_results(records):
    """varnelle-calc --csv over the records: their (total, distance, cities)."""
    names = list(records[0])
    text = ",".join(names) + "\n" + "".join(
        ",".join(str(r[n]) for n in names) + "\n" for r in records)
    out = subprocess.run([CALC, "--csv"], input=text, capture_output=True, text=True, check=True)
    rows = list(csv.DictReader(io.StringIO(out.stdout)))
    return [tuple(int(row[n]) for n in RESULTS) for row in rows]


class ResultsTest(browser.BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        seed = int(os.environ.get("VARNELLE_WEB_SEED", random.randrange(1 << 32)))
        print("VARNELLE_WEB_SEED=%d" % seed, file=sys.stderr)
        cls.rng = random.Random(seed)
        super().setUpClass()
        cls.page = browser.Page(cls.driver, PAGE)
        # The page's own field table: names, kinds and the ranges the window accepts.
        cls.fields = cls.driver.execute_script("return VarnellePage.recordFields()")
        cls.inputs = [f for f in cls.fields if f["kind"] != "result"]

    def test_page_computes_as_the_desktop_on_random_records(self):
        fields = [f["name"] for f in self.fields]
        self.assertEqual(set(CONTROLS) | set(RESULTS), set(fields))
        # The extremes of every range first, then random records.
        records = [{f["name"]: f[end] for f in self.inputs} for end in ("min", "max")]
        records += [random_record(self.rng, self.inputs) for _ in range(RECORDS)]
        rows = [[r.get(name, 0) for name in fields] for r in records]
        computed = self.driver.execute_script("return VarnellePage.calculateRecords(arguments[0])", rows)
        page = [tuple(row[fields.index(n)] for n in RESULTS) for row in computed]
        desktop = desktop_results(records)
        self.assertEqual(len(page), len(desktop))
        differ = [(records[i], page[i], desktop[i]) for i in range(len(page)) if page[i] != desktop[i]]
        self.assertEqual(differ[:5], [], "%d of %d records differ" % (len(differ), len(page)))

    def test_typed_records_show_the_desktop_results(self):
        records = [random_record(self.rng, self.inputs) for _ in range(TYPED)]
        kinds = {f["name"]: f["kind"] for f in self.inputs}
        [level] = [f for f in self.inputs if f["kind"] == "level"]
        results = ["IDC_RESULT_TOTAL", "IDC_RESULT_DISTANCE", "IDC_RESULT_CITIES"]
        for record, expected in zip(records, desktop_results(records)):
            with self.subTest(record=record):
                for name, value in record.items():
                    control = CONTROLS[name]
                    if kinds[name] == "level":
                        self.page.el(control).click()  # opens the list; Esc closes it
                        self.page.keys(Keys.ESCAPE)
                        select = Select(self.page.el(control))
                        at = select.options.index(select.first_selected_option)
                        step = Keys.DOWN if value > at else Keys.UP
                        self.page.keys(*[step] * abs(value - at))
                    elif kinds[name] == "flag":
                        if self.page.el(control).is_selected() != bool(value):
                            self.page.click(control)
                    else:
                        self.page.type_into(control, str(value))
                before = tuple(int(self.page.value(box)) for box in results)
                self.page.click("IDC_CALCULATE")
                self.assertEqual(self.page.open_dialogs(), [])
                shown = tuple(int(self.page.value(box)) for box in results)
                # The last level (Catastrophic) sets the total only: the two parts stay
                # what the window showed, where varnelle-calc's fresh record holds 0.
                if record[level["name"]] == level["max"]:
                    expected = (expected[0],) + before[1:]
                self.assertEqual(shown, expected)


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
