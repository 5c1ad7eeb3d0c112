"""The empire planner's page as a player uses it: a file opened through the file box, cells
typed into, undone and redone by keys and buttons, the empire saved by download and read
back by varnelle-calc --empire; a refused file; the empire kept across a reload; the layout
on a desktop and on a phone. Screenshots go to VARNELLE_WEB_SCREENSHOTS where it is set."""

import csv
import io
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial,note\n")
# A blank line and a note over two lines, so that a city's line is not its row's number.
EMPIRE = HEADER + (
    "Rome,40,44,capital,1,0,1,Problematic,100,100,16,85,0,\n"
    "\n"
    "Antium,44,44,,0,0,1,Problematic,100,100,16,85,0,port\n"
    "Ostia,36,41,,0,0,1,Problematic,100,100,16,85,0,\"by the\nsea\"\n"
    "Capua,47,49,fp,0,1,1,Problematic,100,100,16,85,0,\n")
FILE_LINES = {"Rome": 2, "Antium": 4, "Ostia": 5, "Capua": 7}
WLTK_CELL = 5
RESULT_COLUMNS = ["dist_nwse", "dist_nesw", "closer_cities", "total_cities", "total",
                  "distance", "cities"]


def run_calc(path):
    return subprocess.run([CALC, "--empire", str(path)], capture_output=True, text=True)


def calc_rows(path):
    """What varnelle-calc --empire makes of a file: its rows by name."""
    out = run_calc(path)
    if out.returncode != 0:
        raise AssertionError(out.stderr)
    return {row["name"]: row for row in csv.DictReader(io.StringIO(out.stdout))}


class PlannerPage:
    """The planner page opened from disk in a browser of its own; every action waits until
    the page has handled it."""

    def __init__(self, driver, files):
        self.driver = driver
        self.files = files
        driver.execute_cdp_cmd("Page.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": str(files / "downloads")})
        driver.get(PAGE.resolve().as_uri())
        self.settle()

    def settle(self):
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def click(self, element_id):
        self.el(element_id).click()
        self.settle()

    def open_file(self, name, text, answer=None):
        """Chooses a file in the file box; answer, True or False, is the reply to the page's
        question whether the changes on screen may go."""
        path = self.files / name
        path.write_bytes(text.encode())
        self.el("open-file").send_keys(str(path))
        self.answer(answer)

    def click_and_answer(self, element_id, answer):
        self.el(element_id).click()
        self.answer(answer)

    def answer(self, answer):
        if answer is not None:
            alert = WebDriverWait(self.driver, 30).until(EC.alert_is_present())
            self.asked = alert.text
            alert.accept() if answer else alert.dismiss()
        self.settle()

    def rows(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr")

    def row(self, name):
        for row in self.rows():
            if self.cell(row, "name").get_property("value") == name:
                return row
        raise AssertionError("no city %r" % name)

    @staticmethod
    def cell(row, column):
        td = row.find_element(By.CSS_SELECTOR, "td[data-column='%s']" % column)
        inputs = td.find_elements(By.CSS_SELECTOR, "input, select")
        return inputs[0] if inputs else td

    def value(self, name, column):
        cell = self.cell(self.row(name), column)
        if cell.tag_name == "td":
            return cell.text
        if cell.get_attribute("type") == "checkbox":
            return "1" if cell.is_selected() else "0"
        return cell.get_property("value")

    def type_into(self, name, column, text):
        """Clicks into a cell, selects its text and types over it, then Enter."""
        self.cell(self.row(name), column).click()
        self.keys_chord(Keys.CONTROL, "a")
        self.keys(text, Keys.ENTER)

    def keys(self, *keys):
        actions = browser.webdriver.ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()
        self.settle()

    def keys_chord(self, *keys):
        """The last key pressed while the ones before it are held."""
        actions = browser.webdriver.ActionChains(self.driver)
        for key in keys[:-1]:
            actions.key_down(key)
        actions.send_keys(keys[-1])
        for key in reversed(keys[:-1]):
            actions.key_up(key)
        actions.perform()
        self.settle()

    def leaving_asks(self):
        """Whether the page asks before it is left."""
        return self.driver.execute_script(
            "var e = new Event('beforeunload', {cancelable: true});"
            "window.dispatchEvent(e); return e.defaultPrevented")

    def status(self):
        return self.el("status").text

    def table_state(self):
        return [(row.get_attribute("data-line"),
                 [self.value_of(td) for td in row.find_elements(By.CSS_SELECTOR, "td[data-column]")])
                for row in self.rows()]

    @staticmethod
    def value_of(td):
        inputs = td.find_elements(By.CSS_SELECTOR, "input, select")
        if not inputs:
            return td.text
        if inputs[0].get_attribute("type") == "checkbox":
            return inputs[0].is_selected()
        return inputs[0].get_property("value")

    def save(self):
        """Clicks Save and waits for the download: the path of the file."""
        downloads = self.files / "downloads"
        before = set(downloads.glob("*")) if downloads.exists() else set()
        self.click("save")
        def done(_):
            new = set(downloads.glob("*")) - before if downloads.exists() else set()
            finished = [p for p in new if not p.name.endswith(".crdownload")]
            return finished[0] if finished else None
        return WebDriverWait(self.driver, 30).until(done)

    def screenshot(self, name):
        folder = os.environ.get("VARNELLE_WEB_SCREENSHOTS")
        if folder:
            pathlib.Path(folder).mkdir(parents=True, exist_ok=True)
            self.driver.save_screenshot(str(pathlib.Path(folder) / name))


class PlannerPageTest(unittest.TestCase):
    def setUp(self):
        # A browser for each test: the empire a test leaves is kept in the page's storage.
        self.driver = self.enterContext(browser.chromium())
        self.files = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.page = PlannerPage(self.driver, self.files)

    def test_lines_are_where_varnelle_calc_finds_the_cities(self):
        self.page.open_file("rome.csv", EMPIRE)
        lines = {row.get_attribute("data-line"): self.page.cell(row, "name").get_property("value")
                 for row in self.page.rows()}
        self.assertEqual(lines, {str(n): name for name, n in FILE_LINES.items()})
        # A cell made bad on a row's line is where varnelle-calc says the fault is.
        text = EMPIRE.split("\n")
        for line, name in lines.items():
            with self.subTest(city=name):
                bad = list(text)
                cells = bad[int(line) - 1].split(",")
                cells[WLTK_CELL] = "x"
                bad[int(line) - 1] = ",".join(cells)
                path = self.files / "bad.csv"
                path.write_text("\n".join(bad))
                self.assertIn("line %s, column wltk:" % line, run_calc(path).stderr)
        # A city deleted and put back by Undo is on its line again; the cities after it
        # keep theirs meanwhile.
        before = self.page.table_state()
        self.page.row("Antium").find_element(By.CSS_SELECTOR, "button.delete").click()
        self.page.settle()
        self.assertEqual([line for line, _ in self.page.table_state()], ["2", "5", "7"])
        self.page.keys_chord(Keys.CONTROL, "z")
        self.assertEqual(self.page.table_state(), before)
        # Every column of the table is a column of the file varnelle-calc writes.
        columns = [th.get_attribute("data-column")
                   for th in self.driver.find_elements(By.CSS_SELECTOR, "#cities-head th[data-column]")]
        path = self.files / "rome.csv"
        self.assertLessEqual(set(columns), set(next(csv.reader(io.StringIO(run_calc(path).stdout)))))

    def test_edit_undo_redo_and_save_as_varnelle_calc_reads_it(self):
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.type_into("Antium", "buildings", "3")
        self.assertEqual(page.value("Antium", "buildings"), "3")
        # Refused edits say why and leave the old value.
        for column, typed, why in [("buildings", "200", "between 0 and 100"),
                                   ("pos_nwse", "40", "Rome already stands at 40, 44"),
                                   ("pos_nesw", "-1", "between 0 and 1000")]:
            with self.subTest(column=column, typed=typed):
                old = page.value("Antium", column)
                page.type_into("Antium", column, typed)
                self.assertIn("Antium, %s: " % column, page.status())
                self.assertIn(why, page.status())
                self.assertEqual(page.value("Antium", column), old)
        page.cell(page.row("Capua"), "wltk").click()
        page.settle()
        Select(page.cell(page.row("Antium"), "seat")).select_by_value("fp")
        page.settle()
        self.assertEqual(page.value("Capua", "seat"), "")
        self.assertEqual(page.value("Antium", "seat"), "fp")
        # Undo and redo by keys (the focus on a box with nothing typed) and by buttons.
        page.keys_chord(Keys.CONTROL, "z")
        self.assertEqual((page.value("Antium", "seat"), page.value("Capua", "seat")), ("", "fp"))
        page.keys_chord(Keys.CONTROL, Keys.SHIFT, "z")
        self.assertEqual(page.value("Antium", "seat"), "fp")
        page.click("undo")
        page.click("undo")
        self.assertEqual(page.value("Capua", "wltk"), "1")
        page.keys_chord(Keys.CONTROL, "y")
        self.assertEqual(page.value("Capua", "wltk"), "0")
        page.click("undo")
        page.click("undo")
        self.assertEqual(page.value("Antium", "buildings"), "0")
        self.assertFalse(page.el("undo").is_enabled())
        page.click("redo")
        self.assertEqual(page.value("Antium", "buildings"), "3")
        page.click("redo")
        page.click("add")
        # The empire's settings: a refused one says why; the level changes every city.
        page.el("setting-multip").click()
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("200", Keys.ENTER)
        self.assertIn("multip: ", page.status())
        self.assertIn("between 1 and 100", page.status())
        self.assertEqual(page.el("setting-multip").get_property("value"), "85")
        total = page.value("Antium", "total")
        Select(page.el("setting-level")).select_by_visible_text("Nuisance")
        page.settle()
        self.assertNotEqual(page.value("Antium", "total"), total)
        page.keys_chord(Keys.CONTROL, "z")
        self.assertEqual(page.value("Antium", "total"), total)
        page.keys_chord(Keys.CONTROL, "y")
        self.assertEqual(page.el("setting-level").get_property("value"), "Nuisance")
        added = page.rows()[-1]
        added_name = page.cell(added, "name").get_property("value")
        added_line = added.get_attribute("data-line")
        # Saved: the file varnelle-calc reads has the edits, every city where the page said it
        # would be, and the page's results.
        shown = {name: {c: page.value(name, c) for c in RESULT_COLUMNS}
                 for name in list(FILE_LINES) + [added_name]}
        saved = page.save()
        self.assertEqual(saved.name, "rome.csv")
        rows = calc_rows(saved)
        self.assertEqual(rows["Antium"]["buildings"], "3")
        self.assertEqual(rows["Antium"]["level"], "Nuisance")
        self.assertEqual(rows["Capua"]["wltk"], "0")
        self.assertEqual(rows["Ostia"]["note"], "by the\nsea")
        self.assertEqual({name: {c: row[c] for c in RESULT_COLUMNS} for name, row in rows.items()}, shown)
        saved_lines = {row.get_attribute("data-line") for row in page.rows()}
        text = re.split(r"\r\n|\n|\r", saved.read_bytes().decode())
        self.assertTrue(text[int(added_line) - 1].startswith(added_name + ","))
        self.assertTrue(all(text[int(n) - 1] for n in saved_lines))

    def test_refused_file_leaves_the_empire_on_screen(self):
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.type_into("Rome", "buildings", "2")
        before = page.table_state()
        bad = EMPIRE.replace("Capua,47,49,fp", "Capua,47,49,palace")
        # Changes not saved go only when the player says so.
        page.open_file("bad.csv", bad, answer=False)
        self.assertIn("not saved", page.asked)
        self.assertEqual(page.table_state(), before)
        page.open_file("bad.csv", bad, answer=True)
        calc = run_calc(self.files / "bad.csv")
        self.assertNotEqual(calc.returncode, 0)
        message = calc.stderr.strip().split(str(self.files / "bad.csv") + ": ", 1)[1]
        self.assertIn("line 7, column seat", message)
        self.assertIn("bad.csv", page.status())
        self.assertIn(message, page.status())
        self.assertEqual(page.table_state(), before)
        # The refusal is no edit: Undo still takes back the last one.
        page.click("undo")
        self.assertEqual(page.value("Rome", "buildings"), "1")

    def test_empire_survives_a_reload_until_a_new_one(self):
        page = self.page
        page.click("sample")
        sample = page.table_state()
        page.type_into("Rome", "name", "Roma")
        # Leaving with changes not saved asks first (WebDriver answers the browser's question
        # itself, so the page's answer is asked for); the reload keeps everything.
        self.assertTrue(page.leaving_asks())
        self.driver.refresh()
        page.settle()
        self.assertEqual(page.value("Roma", "pos_nwse"), "40")
        self.assertTrue(page.leaving_asks())
        self.assertEqual([line for line, _ in page.table_state()], [line for line, _ in sample])
        page.click_and_answer("new", True)
        self.assertEqual(len(page.rows()), 1)
        self.assertEqual(page.value(page.cell(page.rows()[0], "name").get_property("value"), "seat"),
                         "capital")
        self.assertFalse(page.leaving_asks())  # a new empire is nothing to lose
        self.driver.refresh()
        page.settle()
        self.assertEqual(len(page.rows()), 1)

    def test_the_pages_link_to_each_other(self):
        page = self.page
        page.click("sample")
        page.type_into("Rome", "buildings", "2")
        page.el("calculator").click()
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return typeof VarnellePage == 'object' && VarnellePage.idle"))
        self.driver.find_element(By.LINK_TEXT, "A whole empire: the empire planner").click()
        page.settle()
        self.assertEqual(page.value("Rome", "buildings"), "2")
        self.assertTrue(page.leaving_asks())

    def test_layout_on_a_desktop_and_on_a_phone(self):
        page = self.page
        page.click("sample")
        self.driver.set_window_size(1600, 1000)
        cities, shown_map = page.el("cities-panel").rect, page.el("map-panel").rect
        self.assertLess(cities["x"] + cities["width"], shown_map["x"] + 1)
        self.assertAlmostEqual(cities["y"], shown_map["y"])
        page.screenshot("planner-1600x1000.png")
        self.driver.set_window_size(390, 844)
        self.assertTrue(page.el("cities-panel").is_displayed())
        self.assertFalse(page.el("map-panel").is_displayed())
        page.screenshot("planner-390x844.png")
        page.click("show-map")
        self.assertFalse(page.el("cities-panel").is_displayed())
        self.assertTrue(page.el("map-panel").is_displayed())
        page.screenshot("planner-390x844-map.png")
        page.click("show-cities")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        page.screenshot("planner-390x844-dark.png")
        # At 320 pixels the page itself is no wider than the screen; the table scrolls.
        self.driver.set_window_size(320, 700)
        width = self.driver.execute_script("return window.innerWidth")
        self.assertLessEqual(
            self.driver.execute_script("return document.documentElement.scrollWidth"), width)
        for element in self.driver.find_elements(By.CSS_SELECTOR, "header button, header label, header a"):
            with self.subTest(element=element.text):
                self.assertLessEqual(element.rect["x"] + element.rect["width"], width)
        page.screenshot("planner-320.png")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
