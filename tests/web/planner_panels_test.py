"""The planner page's decision panels as a player uses them: What If following the city the
table selects, its numbers as varnelle-calc --empire works out the same empire with more
buildings, another level and no Forbidden Palace; a palace site and a Next Building row
activated by Enter, a double-click and the button under the table, each one edit that Undo
takes back; Set Defaults applied as one edit; the panels on a desktop, on a phone and in the
dark. Screenshots go to VARNELLE_WEB_SCREENSHOTS where it is set."""

import csv
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line
SAMPLE = pathlib.Path(__file__).resolve().parents[2] / "planner_qt" / "sample-empire.csv"
LEVELS = ["Rampant", "Problematic", "Nuisance", "Minimal", "Communal"]


def calc_rows(text, *options):
    """Every city as varnelle-calc --empire works out the file: its record and results, by
    name."""
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        f.write(text)
    try:
        out = subprocess.run([CALC, "--empire", f.name, *options], capture_output=True,
                             text=True, check=True).stdout
    finally:
        os.unlink(f.name)
    return {row["name"]: row for row in csv.DictReader(io.StringIO(out))}


def calc_totals(text, *options):
    """The total of each city as varnelle-calc --empire works out the file, by name."""
    return {name: row["total"] for name, row in calc_rows(text, *options).items()}


def with_cells(text, changes, every=None, without=()):
    """The empire file with some cells changed: changes maps a city's name to {column: value},
    every gives cells for all the cities, and the columns without are left out."""
    rows = list(csv.DictReader(io.StringIO(text)))
    out = io.StringIO()
    writer = csv.DictWriter(out, fieldnames=[c for c in rows[0] if c not in without],
                            lineterminator="\n", extrasaction="ignore")
    writer.writeheader()
    for row in rows:
        row.update(every or {})
        row.update(changes.get(row["name"], {}))
        writer.writerow(row)
    return out.getvalue()


# The calculator's boxes, lists and tick boxes, by the column that varnelle-calc names them.
CALCULATOR = {
    "connected": "IDC_CONNECTED", "dist_nwse": "IDC_DIST_NWSE", "dist_nesw": "IDC_DIST_NESW",
    "map_width": "IDC_MAP_WIDTH", "map_height": "IDC_MAP_HEIGHT", "buildings": "IDC_NUM_BLDGS",
    "total_cities": "IDC_TOTAL_CITIES", "closer_cities": "IDC_CLOSER_CITIES",
    "optimal": "IDC_OPTIMAL", "wltk": "IDC_WLTK", "level": "IDC_GOV_CORRUPTION",
    "multip": "IDC_MULTIP", "commercial": "IDC_COMMERCIAL",
    "forbidden_palace": "IDC_FORBIDDEN_PALACE", "total": "IDC_RESULT_TOTAL",
    "distance": "IDC_RESULT_DISTANCE", "cities": "IDC_RESULT_CITIES",
}


def calculator_shows(driver):
    """What the calculator's window shows, by column, once the page is waiting for the player."""
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return typeof VarnellePage == 'object' && VarnellePage.idle"))
    shown = {}
    for column, control in CALCULATOR.items():
        el = driver.find_element(By.ID, control)
        if el.tag_name == "select":
            shown[column] = Select(el).first_selected_option.text
        elif el.get_attribute("type") == "checkbox":
            shown[column] = "1" if el.is_selected() else "0"
        else:
            shown[column] = el.get_property("value")
    return shown


def expected_what_if(city):
    """The city's What If as varnelle-calc works it out: by level, its totals with 0 to 3 more
    buildings for the empire with no Forbidden Palace, then as it is."""
    text = SAMPLE.read_text()
    buildings = int(next(r for r in csv.DictReader(io.StringIO(text)) if r["name"] == city)["buildings"])
    palace = next(r["name"] for r in csv.DictReader(io.StringIO(text)) if r["seat"] == "fp")
    rows = {}
    for level in LEVELS:
        rows[level] = [
            calc_totals(with_cells(text, {city: {"buildings": str(buildings + more)},
                                          **({palace: {"seat": ""}} if not as_now else {})},
                                   every={"level": level}))[city]
            for as_now in (False, True) for more in range(4)]
    return rows


class PanelsPage:
    """The planner page with the sample empire open; every action waits until the page has
    handled it."""

    def __init__(self, driver):
        self.driver = driver
        driver.get(PAGE.resolve().as_uri())
        self.settle()
        self.click("sample")

    def settle(self):
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def click(self, element_id):
        self.el(element_id).click()
        self.settle()

    def keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()
        self.settle()

    def chord(self, modifier, *keys):
        """Keys pressed while a modifier (Shift, Ctrl) is held down."""
        actions = ActionChains(self.driver).key_down(modifier)
        for key in keys:
            actions.send_keys(key)
        actions.key_up(modifier).perform()
        self.settle()

    def double_click(self, element):
        ActionChains(self.driver).double_click(element).perform()
        self.settle()

    def city_cell(self, name, column):
        """The city's box in the column, or its cell where the column is a result."""
        for row in self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr"):
            if row.find_element(By.CSS_SELECTOR, "input[data-column='name']").get_property("value") == name:
                td = row.find_element(By.CSS_SELECTOR, "td[data-column='%s']" % column)
                boxes = td.find_elements(By.CSS_SELECTOR, "input, select")
                return boxes[0] if boxes else td
        raise AssertionError("no city %r" % name)

    def city_value(self, name, column):
        return self.city_cell(name, column).get_property("value")

    def select_city(self, name):
        """Clicks into the city's name in the table, which selects the city."""
        self.city_cell(name, "name").click()
        self.settle()

    def summary(self, panel):
        return self.el("decision-%s-summary" % panel).get_property("textContent")

    def table(self, panel):
        return self.el("decision-%s-table" % panel)

    def rows(self, panel):
        return self.table(panel).find_elements(By.CSS_SELECTOR, "tbody tr")

    def cells(self, panel):
        """The table's rows as texts, a row's heading first where it has one; a bold row
        (the empire's own) marked with a star."""
        return [[c.text for c in row.find_elements(By.CSS_SELECTOR, "th, td")] +
                (["*"] if "emphasis" in row.get_attribute("class") else [])
                for row in self.rows(panel)]

    def row(self, panel, text):
        """The row with a cell of the text given."""
        for row in self.rows(panel):
            if text in [c.text for c in row.find_elements(By.CSS_SELECTOR, "td")]:
                return row
        raise AssertionError("no row %r in %s" % (text, panel))

    def focused(self):
        return self.driver.switch_to.active_element

    def screenshot(self, name):
        browser.save_screenshot(self.driver, name)


class PlannerPanelsTest(unittest.TestCase):
    def setUp(self):
        # A browser for each test: the empire a test leaves is kept in the page's storage.
        self.driver = self.enterContext(browser.chromium())
        self.driver.set_window_size(1600, 1000)
        self.page = PanelsPage(self.driver)

    def test_what_if_follows_the_selected_city_as_varnelle_calc_works_it_out(self):
        page = self.page
        # With no city the levels stay, empty, so that nothing below them moves.
        self.assertEqual(page.cells("whatIf"), [[level] + [""] * 8 for level in LEVELS])
        self.assertIn("Select a city", page.summary("whatIf"))
        # Genua, served by the palace at Mediolanum: without the palace it counts its
        # distance to Rome, so the two halves of its table differ.
        page.select_city("Genua")
        self.assertEqual(page.summary("whatIf"), "Genua: 37 % now, with 0 buildings")
        shown = {row[0]: row[1:] for row in page.cells("whatIf")}
        self.assertEqual(shown, expected_what_if("Genua"))
        self.assertNotEqual(shown["Problematic"][0], shown["Problematic"][4])
        headings = [th.get_attribute("aria-label")
                    for th in page.table("whatIf").find_elements(By.CSS_SELECTOR, "thead tr + tr th")]
        self.assertEqual(headings, ["no palace +%d" % n for n in range(4)] +
                         ["as now +%d" % n for n in range(4)])
        # Another city selected, and the table follows; one building is said as one.
        page.select_city("Capua")
        self.assertEqual(page.summary("whatIf"), "Capua: 20 % now, with 1 building")
        self.assertEqual({row[0]: row[1:] for row in page.cells("whatIf")},
                         expected_what_if("Capua"))
        # An edit of the selected city shows at once.
        page.city_cell("Capua", "buildings").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        page.keys("2", Keys.ENTER)
        # Enter moved down a row, as in a spreadsheet, and the What If went with it; back up,
        # it shows the edit.
        self.assertIn("Neapolis", page.summary("whatIf"))
        page.keys(Keys.ARROW_UP)
        self.assertIn("Capua: ", page.summary("whatIf"))
        self.assertIn("with 2 buildings", page.summary("whatIf"))

    def test_a_palace_site_moves_the_palace_and_undo_puts_it_back(self):
        page = self.page
        before = page.cells("palaceSites")
        self.assertEqual(before[0][:2], ["1", "Genua"])
        self.assertEqual([r[1] for r in before if r[-1] == "*"], ["Mediolanum"])
        # varnelle-calc's sums of totals now and with no palace, as the cities' averages.
        self.assertEqual(page.summary("palaceSites"),
                         "Average corruption now: 50.8\u00a0%; with no Forbidden Palace: 60.8\u00a0%")
        # Tab from the What If table reaches the sites, the best one current: Enter moves the
        # palace there, and Tab goes on out of the table to its button.
        page.table("whatIf").click()
        page.keys(Keys.TAB)
        self.assertEqual(page.focused().find_element(By.CSS_SELECTOR, "td:nth-child(2)").text,
                         "Genua")
        page.keys(Keys.ENTER)
        self.assertEqual((page.city_value("Genua", "seat"), page.city_value("Mediolanum", "seat")),
                         ("fp", ""))
        moved = page.cells("palaceSites")
        self.assertNotEqual(moved, before)
        self.assertEqual([r[1] for r in moved if r[-1] == "*"], ["Genua"])
        self.assertIn("now: 48.1", page.summary("palaceSites"))
        self.assertEqual(page.el("undo").get_attribute("title"),
                         "Undo Move the Forbidden Palace to Genua")
        # The palace's own site is no move: its button waits for another row.
        self.assertEqual(page.focused().find_element(By.CSS_SELECTOR, "td:nth-child(2)").text,
                         "Genua")
        self.assertFalse(page.el("decision-palaceSites-act").is_enabled())
        page.keys(Keys.ENTER)
        self.assertEqual(page.cells("palaceSites"), moved)
        # Down to the next site, whose button Tab leaves the table for.
        page.keys(Keys.ARROW_DOWN)
        self.assertTrue(page.el("decision-palaceSites-act").is_enabled())
        page.keys(Keys.TAB)
        self.assertEqual(page.focused().get_attribute("id"), "decision-palaceSites-act")
        page.click("undo")
        self.assertEqual(page.cells("palaceSites"), before)
        self.assertEqual(page.city_value("Mediolanum", "seat"), "fp")
        # A double-click moves it too, and so does the button with a row made current.
        page.double_click(page.row("palaceSites", "Pisa"))
        self.assertEqual(page.city_value("Pisa", "seat"), "fp")
        page.row("palaceSites", "Massilia").click()
        page.click("decision-palaceSites-act")
        self.assertEqual((page.city_value("Massilia", "seat"), page.city_value("Pisa", "seat")),
                         ("fp", ""))
        page.click("undo")
        page.click("undo")
        self.assertEqual(page.cells("palaceSites"), before)

    def test_next_building_adds_a_building_where_it_saves_most(self):
        page = self.page
        self.assertEqual(page.summary("nextBuilding"),
                         "One more building, where it saves most points of corruption:")
        # varnelle-calc --next-building: Tarentum first, 94 % to 57 %, then Massilia.
        self.assertEqual(page.cells("nextBuilding")[:2],
                         [["Tarentum", "0", "94 \u2192 57", "37"], ["Massilia", "0", "81 \u2192 50", "31"]])
        page.double_click(page.row("nextBuilding", "Tarentum"))
        self.assertEqual(page.city_value("Tarentum", "buildings"), "1")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Add a building to Tarentum")
        # The row stays current where the ranking moved it: the arrows and Enter go on from it.
        self.assertEqual(page.focused().find_element(By.CSS_SELECTOR, "td").text, "Tarentum")
        page.keys(Keys.HOME)
        self.assertEqual(page.focused().find_element(By.CSS_SELECTOR, "td").text, "Massilia")
        page.keys(Keys.ENTER)
        self.assertEqual(page.city_value("Massilia", "buildings"), "1")
        # The button adds to the current row.
        page.keys(Keys.HOME)
        top = page.focused().find_element(By.CSS_SELECTOR, "td").text
        page.click("decision-nextBuilding-act")
        self.assertEqual(page.city_value(top, "buildings"), "1")
        for _ in range(3):
            page.click("undo")
        self.assertEqual([page.city_value(c, "buildings") for c in ("Tarentum", "Massilia")],
                         ["0", "0"])

    def test_the_button_adds_to_the_row_shown_current_and_a_chosen_row_selects_its_city(self):
        page = self.page
        top = page.rows("nextBuilding")[0]
        self.assertEqual(top.find_element(By.CSS_SELECTOR, "td").text, "Tarentum")
        self.assertIn("current", top.get_attribute("class"))
        # No row picked: the button adds to the top row, not to the file's first city.
        before = [page.city_value(c, "buildings") for c in ("Rome", "Tarentum")]
        page.click("decision-nextBuilding-act")
        self.assertEqual([page.city_value(c, "buildings") for c in ("Rome", "Tarentum")],
                         [before[0], str(int(before[1]) + 1)])
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Add a building to Tarentum")
        # A line chosen in a list selects its city in the table and on the map, by a click or
        # the arrows; the What If follows.
        for panel, choose, city in [
                ("nextBuilding", lambda: page.row("nextBuilding", "Massilia").click(), "Massilia"),
                ("nextBuilding", lambda: page.keys(Keys.ARROW_DOWN), None),
                ("palaceSites", lambda: page.row("palaceSites", "Pisa").click(), "Pisa")]:
            with self.subTest(panel=panel, city=city):
                choose()
                page.settle()
                chosen = page.focused().find_element(By.CSS_SELECTOR, "td:nth-child(%d)" %
                                                     (2 if panel == "palaceSites" else 1)).text
                if city:
                    self.assertEqual(chosen, city)
                selected = self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr.selected")
                self.assertEqual([r.find_element(By.CSS_SELECTOR, "input[data-column='name']")
                                  .get_property("value") for r in selected], [chosen])
                # The map draws its ring round the page's selected city.
                self.assertEqual(str(self.driver.execute_script("return VarnelleEmpire.selected")),
                                 selected[0].get_attribute("data-city"))
                self.assertTrue(page.summary("whatIf").startswith(chosen + ":"))

    def test_set_defaults_fills_the_settings_in_one_edit(self):
        page = self.page
        lists = [Select(page.el("preset-%d" % n)) for n in range(3)]
        first = [s.first_selected_option.text for s in lists]
        for select, name in zip(lists, ["Republic", "Deity", "Huge"]):
            select.select_by_visible_text(name)
        page.click("apply-defaults")
        settings = {c: page.el("setting-" + c).get_property("value")
                    for c in ("level", "map_width", "map_height", "optimal", "multip")}
        self.assertEqual(settings, {"level": "Nuisance", "map_width": "160", "map_height": "160",
                                    "optimal": "32", "multip": "70"})
        # The cities as varnelle-calc works them out with the same presets.
        expected = calc_totals(with_cells(SAMPLE.read_text(), {}, without=settings),
                               "--preset", "republic,deity,huge")
        shown = {name: page.city_cell(name, "total").text for name in expected}
        self.assertEqual(shown, expected)
        self.assertEqual([r[0] for r in page.cells("governments") if r[-1] == "*"],
                         ["Republic (Nuisance)"])
        page.click("undo")
        self.assertEqual(page.el("setting-level").get_property("value"), "Problematic")
        self.assertEqual(page.el("setting-multip").get_property("value"), "85")
        self.assertFalse(page.el("undo").is_enabled())
        # The lists keep the choice for this empire; another starts from the first choices.
        self.assertEqual([s.first_selected_option.text for s in lists], ["Republic", "Deity", "Huge"])
        page.click("new")
        self.assertEqual([s.first_selected_option.text for s in lists], first)

    def test_open_in_calculator_shows_the_selected_city_as_varnelle_calc_works_it_out(self):
        page, driver = self.page, self.driver
        self.assertFalse(page.el("open-calculator").is_enabled())
        expected = calc_rows(SAMPLE.read_text())
        planner = driver.current_window_handle
        # Genua, served by the palace at Mediolanum, by the button; Capua by Ctrl+K from the
        # table. Each opens a window of its own, and the planner stays as it was.
        windows = {}
        for city, press in [("Genua", lambda: page.click("open-calculator")),
                            ("Capua", lambda: page.chord(Keys.CONTROL, "k"))]:
            page.select_city(city)
            before = set(driver.window_handles)
            press()
            [windows[city]] = set(driver.window_handles) - before
            self.assertEqual(driver.current_window_handle, planner)
        for city, window in windows.items():
            with self.subTest(city=city):
                driver.switch_to.window(window)
                shown = calculator_shows(driver)
                browser.save_screenshot(driver, "calculator-%s.png" % city)
                self.assertEqual(driver.find_elements(By.CSS_SELECTOR, "dialog[open]"), [])
                want = {c: v for c, v in expected[city].items() if c in shown}
                self.assertEqual({c: shown[c] for c in want}, want)
                # The empire has a palace, so the city's record says so, as the desktop's does.
                self.assertEqual(shown["forbidden_palace"], "1")
                driver.close()
        driver.switch_to.window(planner)
        self.assertEqual(page.city_value("Capua", "name"), "Capua")
        page.screenshot("panels-open-in-calculator.png")
        # A link it does not understand (a value out of range, a field it does not know) opens
        # the calculator as any other start does, with no message in the way.
        calculator = PAGE.resolve().with_name("varnelle.html").as_uri()
        driver.get(calculator)
        plain = calculator_shows(driver)
        for fragment in ["dist_nwse=1001", "dist_nwse=4&pos_nwse=3"]:
            with self.subTest(fragment=fragment):
                driver.get(calculator + "#" + fragment)
                driver.refresh()  # only the fragment changed: the page must start again
                self.assertEqual(calculator_shows(driver), plain)
                self.assertEqual(driver.find_elements(By.CSS_SELECTOR, "dialog[open]"), [])

    def test_panels_on_a_desktop_a_phone_and_in_the_dark(self):
        page = self.page
        page.select_city("Genua")
        panels = page.el("panels-panel").rect
        self.assertLessEqual(panels["x"] + panels["width"],
                             self.driver.execute_script("return window.innerWidth"))
        # Every table shows all its columns: none scrolls across.
        def fits():
            for box in self.driver.find_elements(By.CSS_SELECTOR, "#panels-panel .table-scroll"):
                with self.subTest(table=box.find_element(By.TAG_NAME, "table").get_attribute("id")):
                    self.assertLessEqual(box.get_property("scrollWidth"), box.get_property("clientWidth"))
        page.screenshot("panels-1600x1000.png")
        fits()
        self.driver.set_window_size(390, 844)
        self.assertFalse(page.el("panels-panel").is_displayed())
        page.click("show-panels")
        self.assertTrue(page.el("panels-panel").is_displayed())
        self.assertIn("Genua", page.summary("whatIf"))
        fits()
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                             self.driver.execute_script("return window.innerWidth"))
        page.screenshot("panels-390x844.png")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        page.el("decision-palaceSites-table").find_element(By.CSS_SELECTOR, "tbody tr").click()
        page.settle()
        page.screenshot("panels-390x844-dark.png")
        self.driver.set_window_size(1600, 1000)
        page.screenshot("panels-1600x1000-dark.png")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
