"""The empire planner's page as a player uses it: a file opened through the file box, cells
typed into, undone and redone by keys and buttons, the empire saved by download and read
back by varnelle-calc --empire; a refused file; the empire kept across a reload; the layout
on a desktop and on a phone. Screenshots go to VARNELLE_WEB_SCREENSHOTS where it is set."""

import csv
import io
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial,note\n")
# What the page says of a save that could only download.
DOWNLOADED = ("Downloaded %s as a new file: the browser puts it in its downloads folder, under "
              "another name where one of that name is there already. This browser cannot save "
              "into a file in place.")
# A blank line and a note over two lines, so that a city's line is not its row's number.
EMPIRE = HEADER + (
    "Rome,40,44,capital,1,0,1,Problematic,100,100,16,85,0,\n"
    "\n"
    "Antium,44,44,,0,0,1,Problematic,100,100,16,85,0,port\n"
    "Ostia,36,41,,0,0,1,Problematic,100,100,16,85,0,\"by the\nsea\"\n"
    "Capua,47,49,fp,0,1,1,Problematic,100,100,16,85,0,\n")
FILE_LINES = {"Rome": 2, "Antium": 4, "Ostia": 5, "Capua": 7}
WLTK_CELL = 5
RESULT_COLUMNS = ["dist_nwse", "dist_nesw", "closer_cities", "total", "distance", "cities"]
# Five cities with what each makes a turn; Capua celebrates, which spares its shields only.
YIELDS = HEADER.replace("note\n", "shields,trade\n") + (
    "Rome,40,44,capital,1,0,1,Problematic,100,100,16,85,0,12,20\n"
    "Antium,44,44,,0,0,1,Problematic,100,100,16,85,0,7,13\n"
    "Ostia,36,41,,0,0,1,Problematic,100,100,16,85,0,9,31\n"
    "Capua,47,49,fp,0,1,1,Problematic,100,100,16,85,0,15,22\n"
    "Tarentum,60,58,,0,0,1,Problematic,100,100,16,85,0,25,40\n")
# The desktop's order: what a player comes for first, then where a city stands, then the rest.
FIRST_COLUMNS = ["name", "seat", "total", "distance", "cities"]
MIDDLE_COLUMNS = ["pos_nwse", "pos_nesw", "dist_nwse", "dist_nesw", "closer_cities",
                  "buildings", "wltk", "connected"]
LIMIT = 256 << 20  # the largest file the planners open


# A browser's save picker as Chromium gives it where it may show one: a handle to kept.csv,
# the names it was asked to suggest in window.picked and each file written in window.written.
KEPT_CSV_PICKER = """
    window.picked = []; window.written = [];
    window.showSaveFilePicker = function(options) {
      window.picked.push(options && options.suggestedName);
      return Promise.resolve({name: 'kept.csv', createWritable: function() {
        var parts = [];
        return Promise.resolve({
          write: function(b) { parts.push(new TextDecoder().decode(b)); return Promise.resolve(); },
          close: function() { window.written.push(parts.join('')); return Promise.resolve(); }});
      }});
    };"""


def without_columns(text, dropped):
    """The CSV text with the named columns taken out."""
    rows = list(csv.reader(io.StringIO(text)))
    keep = [n for n, name in enumerate(rows[0]) if name not in dropped]
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows([[row[n] for n in keep] for row in rows])
    return out.getvalue()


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
        # A browser with no file picker downloads; headless Chromium's picker refuses at once,
        # as a player's cancel would.
        self.driver.execute_script("window.showSaveFilePicker = undefined")
        self.click("save")
        def done(_):
            new = set(downloads.glob("*")) - before if downloads.exists() else set()
            finished = [p for p in new if not p.name.endswith(".crdownload")]
            return finished[0] if finished else None
        return WebDriverWait(self.driver, 30).until(done)

    def selected(self):
        return self.driver.execute_script("return VarnelleEmpire.selected")

    def focused(self):
        """The city and column of the table's control that has the focus, if one has it."""
        return self.driver.execute_script(
            "var a = document.activeElement;"
            "return a.closest('#cities') ? [Number(a.dataset.city), a.dataset.column] : null")

    def columns(self):
        return [th.get_attribute("data-column")
                for th in self.driver.find_elements(By.CSS_SELECTOR, "#cities-head th[data-column]")]

    def screenshot(self, name):
        browser.save_screenshot(self.driver, name)


class PlannerPageTest(unittest.TestCase):
    def setUp(self):
        # A browser for each test: the empire a test leaves is kept in the page's storage.
        self.driver = self.enterContext(browser.chromium())
        self.files = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        # A desktop's window, where the table, the map and the panels stand side by side.
        self.driver.set_window_size(1600, 1000)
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
        # Refused edits say why, naming the column in full as the desktop's table does, and
        # leave the old value.
        for column, title, typed, why in [("buildings", "Buildings", "200", "between 0 and 100"),
                                          ("pos_nwse", "NW-SE", "40", "Rome already stands at 40, 44"),
                                          ("pos_nesw", "NE-SW", "-1", "between 0 and 1000")]:
            with self.subTest(column=column, typed=typed):
                old = page.value("Antium", column)
                page.type_into("Antium", column, typed)
                self.assertTrue(page.status().startswith("Antium, %s: " % title), page.status())
                self.assertIn(why, page.status())
                self.assertTrue(page.status().endswith("; it stays %s" % old), page.status())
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
        self.assertIn("% Multip: ", page.status())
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
        # Without a file lent by the browser the save is a download, and the page says so.
        self.assertEqual(page.status(), DOWNLOADED % "rome.csv")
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
        # What the status line says of the empire stands until the empire changes: the
        # restored empire, then a refusal, each over with the next edit.
        self.assertEqual(page.status(), "The empire from your last visit")
        page.type_into("Roma", "buildings", "2")
        self.assertEqual(page.status(), "")
        page.type_into("Roma", "buildings", "200")
        self.assertIn("it stays 2", page.status())
        page.keys_chord(Keys.CONTROL, "z")
        self.assertEqual(page.status(), "")
        page.click_and_answer("new", True)
        self.assertEqual(len(page.rows()), 1)
        self.assertEqual(page.value(page.cell(page.rows()[0], "name").get_property("value"), "seat"),
                         "capital")
        self.assertFalse(page.leaving_asks())  # a new empire is nothing to lose
        self.driver.refresh()
        page.settle()
        self.assertEqual(len(page.rows()), 1)

    def test_a_browser_without_a_base64_decoder_starts_the_same_page(self):
        # Browsers before Uint8Array.fromBase64 take the program's WebAssembly out of the
        # page by atob.
        page = self.page
        page.click("sample")
        sample = page.table_state()
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": "delete Uint8Array.fromBase64"})
        self.driver.refresh()
        page.settle()
        self.assertIsNone(self.driver.execute_script("return Uint8Array.fromBase64"))
        self.assertEqual(page.table_state(), sample)

    def test_a_browser_that_cannot_run_the_program_still_shows_the_page(self):
        # The page stays hidden only while its program starts: a browser that cannot
        # compile the WebAssembly, or has none, shows it as it is.
        for source in ["WebAssembly.compile = function() { return Promise.reject(new Error('no')); }",
                       "delete window.WebAssembly"]:
            with self.subTest(source=source):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                     {"source": source})
                self.driver.refresh()
                WebDriverWait(self.driver, 30).until(lambda d: self.page.el("new").is_displayed())
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                            {"identifier": script["identifier"]})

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

    def test_lost_shields_and_trade_and_the_sums_are_varnelle_calcs(self):
        page = self.page
        for dropped in [(), ("trade",), ("shields",), ("shields", "trade")]:
            kept = [c for c in ("shields", "trade") if c not in dropped]
            with self.subTest(kept=kept):
                text = without_columns(YIELDS, dropped)
                page.open_file("yields.csv", text)
                self.assertEqual(page.columns(), FIRST_COLUMNS + ["lost_" + c for c in kept] +
                                 MIDDLE_COLUMNS + kept)
                rows = calc_rows(self.files / "yields.csv")
                for name, row in rows.items():
                    for column in RESULT_COLUMNS + ["lost_" + c for c in kept]:
                        self.assertEqual(page.value(name, column), row[column],
                                         "%s, %s" % (name, column))
                totals = [int(row["total"]) for row in rows.values()]
                worst = list(rows)[totals.index(max(totals))]
                summary = "5 cities; corruption: mean %.1f %%, worst %s (%d %%)" % (
                    sum(totals) / 5, worst, max(totals))
                lost = ["%d %s" % (sum(int(row["lost_" + c]) for row in rows.values()), c)
                        for c in kept]
                if lost:
                    summary += "; lost each turn: " + " and ".join(lost)
                self.assertEqual(page.el("summary").text, summary)
        # The sums follow an edit: Tarentum's trade gone, so is what it lost of it.
        page.open_file("yields.csv", YIELDS)
        lost = int(page.value("Tarentum", "lost_trade"))
        self.assertGreater(lost, 0)
        summed = int(re.search(r"and (\d+) trade", page.el("summary").text).group(1))
        page.type_into("Tarentum", "trade", "0")
        self.assertEqual(page.value("Tarentum", "lost_trade"), "0")
        self.assertIn("and %d trade" % (summed - lost), page.el("summary").text)

    def test_a_tab_into_the_table_finds_the_first_name_and_up_there_reaches_the_headings(self):
        page = self.page
        page.open_file("empire.csv", EMPIRE)
        # The last control before the table; the headings and the delete buttons are no stops.
        self.driver.execute_script("document.getElementById('calculator').focus()")
        page.keys(Keys.TAB)
        self.assertEqual(page.focused(), [0, "name"])
        heading = lambda: self.driver.execute_script(
            "var a = document.activeElement; return a.tagName === 'TH' ? a.dataset.column : null")
        page.keys(Keys.ARROW_UP)
        self.assertEqual(heading(), "name")
        page.keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(heading(), "total")
        page.keys(Keys.ENTER)
        total = self.driver.find_element(By.CSS_SELECTOR, "#cities-head th[data-column='total']")
        self.assertEqual(total.get_attribute("aria-sort"), "descending")
        # Down goes back to the top row, now the worst city's, on its first cell.
        page.keys(Keys.ARROW_DOWN)
        top = self.driver.execute_script("return VarnelleEmpire.table.rows[0].city")
        self.assertEqual(page.focused(), [top, "name"])

    def test_a_heading_sorts_the_rows_by_a_click_or_enter_and_space(self):
        page = self.page
        page.open_file("yields.csv", YIELDS)
        heading = lambda column: self.driver.find_element(
            By.CSS_SELECTOR, "#cities-head th[data-column='%s']" % column)
        names = lambda: [page.cell(row, "name").get_property("value") for row in page.rows()]
        in_file = names()
        total = {name: int(page.value(name, "total")) for name in in_file}
        # A result's first click puts the worst city on top, the second the best; ties keep
        # the file's order either way.
        heading("total").click()
        page.settle()
        self.assertEqual(names(), sorted(in_file, key=lambda name: -total[name]))
        self.assertEqual(heading("total").get_attribute("aria-sort"), "descending")
        heading("total").click()
        page.settle()
        self.assertEqual(names(), sorted(in_file, key=lambda name: total[name]))
        self.assertEqual(heading("total").get_attribute("aria-sort"), "ascending")
        # A name's heading, from the keys, starts from the least; the focus stays on it.
        heading("name").send_keys(Keys.ENTER)
        page.settle()
        self.assertEqual(names(), sorted(in_file))
        self.assertEqual(heading("total").get_attribute("aria-sort"), "none")
        heading("name").send_keys(Keys.SPACE)
        page.settle()
        self.assertEqual(names(), sorted(in_file, reverse=True))
        self.assertEqual(self.driver.execute_script("return document.activeElement.dataset.column"),
                         "name")
        # An edit in a sorted row goes to the city it shows, and the rows stay sorted.
        page.type_into(names()[0], "name", "Aquileia")
        self.assertEqual(names(), sorted([n for n in in_file if n != "Tarentum"] + ["Aquileia"],
                                         reverse=True))
        self.assertEqual(page.value("Aquileia", "shields"), "25")

    def test_the_settings_are_named_as_the_desktop_names_them_and_undo_says_which(self):
        page = self.page
        labels = [label.text for label in
                  self.driver.find_elements(By.CSS_SELECTOR, "#settings-fields label")]
        self.assertEqual(labels, ["Corruption level", "Map width", "Map height", "Optimal cities",
                                  "% Multip", "Commercial Civ"])
        self.assertEqual(page.el("setting-multip").get_attribute("title"),
                         "The percentage applied to the optimal number of cities, 1 to 100 "
                         "(multip)")
        page.el("setting-multip").click()
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("70", Keys.ENTER)
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Change % Multip")
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("0", Keys.ENTER)
        self.assertEqual(page.status(), '% Multip: 0 is not between 1 and 100; it stays "70"')
        self.assertEqual(page.el("setting-multip").get_property("value"), "70")
        page.click("setting-commercial")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Change Commercial Civ")
        page.click("undo")
        page.click("undo")
        self.assertEqual(page.el("setting-multip").get_property("value"), "85")
        self.assertFalse(page.el("setting-commercial").is_selected())

    def test_a_file_too_large_is_refused_and_the_empire_stays(self):
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.type_into("Rome", "buildings", "2")
        before = page.table_state()
        huge = self.files / "huge.csv"
        with open(huge, "wb") as f:
            f.truncate(LIMIT + 1)  # sparse: nothing written
        # Refused before anything is read, and so with no question about the changes.
        page.el("open-file").send_keys(str(huge))
        page.settle()
        self.assertEqual(page.status(), "huge.csv was not opened: it is larger than 256 MiB")
        self.assertEqual(page.el("status").get_attribute("role"), "alert")
        self.assertEqual(page.table_state(), before)
        page.click("undo")
        self.assertEqual(page.value("Rome", "buildings"), "1")
        # A file dropped on the page opens as a chosen one does.
        self.driver.execute_script(
            "var t = new DataTransfer();"
            "t.items.add(new File([arguments[0]], 'dropped.csv', {type: 'text/csv'}));"
            "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true,"
            " cancelable: true}));", YIELDS)
        page.settle()
        self.assertEqual(page.status(), "Opened dropped.csv")
        self.assertEqual(page.value("Tarentum", "trade"), "40")

    def test_a_name_fills_its_place_in_a_text_once_and_as_it_is(self):
        """Every text that names a city or a file is filled by place, once: what the name holds
        ($&, %2) is never read as a pattern or a place of its own."""
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.type_into("Rome", "name", "Rome$&")
        page.cell(page.row("Ostia"), "buildings").click()
        delete = page.row("Rome$&").find_element(By.CSS_SELECTOR, "button.delete")
        self.assertEqual((delete.get_attribute("title"), delete.accessible_name),
                         ("Delete Rome$&", "Delete Rome$&"))
        page.type_into("Rome$&", "name", "Roma")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Rename Rome$&")
        page.click("undo")
        self.assertEqual(page.el("redo").get_attribute("title"), "Redo Rename Rome$&")
        # A file that cannot be written, its name holding a place of its own.
        self.driver.execute_script("""
            window.showSaveFilePicker = function() {
              return Promise.resolve({name: 'a%2b.csv', createWritable: function() {
                return Promise.reject(new Error('the disk is full'));
              }});
            };""")
        page.click("save")
        self.assertEqual(page.status(), "The empire was not saved to a%2b.csv: the disk is full")

    def test_a_name_is_shown_written_out_and_edited_as_it_is(self):
        """A direction mark or an invisible character in a name is written out wherever the
        name is shown, as the map writes it; the box opens on the name itself, and leaving it
        untouched edits nothing."""
        page = self.page
        long_name = "Capua" * 20
        page.open_file("rome.csv", EMPIRE.replace("Capua", long_name))
        page.type_into("Antium", "name", "\u202Eevil\u200B")
        page.cell(page.row("Ostia"), "buildings").click()
        shown = "\\u202Eevil\\u200B"
        row = page.row(shown)
        delete = row.find_element(By.CSS_SELECTOR, "button.delete")
        self.assertEqual(delete.get_attribute("title"), "Delete " + shown)
        self.assertEqual(page.cell(row, "buildings").accessible_name, shown + ", Bldgs")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Rename Antium")
        page.type_into("Ostia", "buildings", "2")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Change buildings of Ostia")
        box = page.cell(page.row(shown), "name")
        box.click()
        page.settle()
        self.assertEqual(box.get_property("value"), "\u202Eevil\u200B")
        page.keys(Keys.ENTER)
        page.keys(Keys.TAB)
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Change buildings of Ostia")
        self.assertEqual(page.value(shown, "buildings"), "0")
        # A long name shows its first 64 characters; its box opens on the whole of it.
        cut = long_name[:64] + "\u2026"
        box = page.cell(page.row(cut), "name")
        box.click()
        page.settle()
        self.assertEqual(box.get_property("value"), long_name)
        page.keys(Keys.ENTER)
        page.keys(Keys.TAB)
        self.assertEqual(box.get_property("value"), cut)
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Change buildings of Ostia")
        page.screenshot("planner-page-name-written-out.png")

    def test_a_lone_surrogate_is_one_replacement_character(self):
        """Text that is not well-formed (a lone surrogate, as an input method or another
        system's file name may give) reaches the empire with each lone half replaced, and
        nothing beside it changes: in a typed cell and in the names of files."""
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.cell(page.row("Ostia"), "name").click()
        page.keys_chord(Keys.CONTROL, "a")
        # What an input method commits, at the caret: WebDriver itself carries no lone half.
        self.driver.execute_script(
            "document.execCommand('insertText', false, 'ab' + String.fromCharCode(0xd800) + 'cd')")
        page.keys(Keys.ENTER)
        page.cell(page.row("Rome"), "buildings").click()
        self.assertEqual(page.value("ab\ufffdcd", "buildings"), "0")
        self.assertEqual(page.el("undo").get_attribute("title"), "Undo Rename Ostia")
        # A file dropped on the page, and one saved through the browser's picker.
        self.driver.execute_script(
            "var t = new DataTransfer(), name = String.fromCharCode(0xdc00) + 'x.csv';"
            "t.items.add(new File([arguments[0]], name, {type: 'text/csv'}));"
            "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true,"
            " cancelable: true}));", EMPIRE)
        page.answer(True)
        self.assertEqual(page.status(), "Opened \ufffdx.csv")
        self.assertEqual(page.el("file-name").text, "\ufffdx.csv")
        self.driver.execute_script("""
            window.showSaveFilePicker = function() {
              return Promise.resolve({name: String.fromCharCode(0xd800) + '.csv',
                createWritable: function() {
                  return Promise.resolve({write: function() { return Promise.resolve(); },
                                          close: function() { return Promise.resolve(); }});
              }});
            };""")
        page.type_into("Rome", "buildings", "2")
        page.click("save")
        self.assertEqual(page.status(), "Saved \ufffd.csv")
        self.assertEqual(page.el("file-name").text, "\ufffd.csv")

    def test_a_long_table_holds_the_rows_in_sight_yet_the_keys_and_edits_reach_every_city(self):
        """A thousand cities: the table holds only the rows in sight and a few round them; the
        arrows walk it past them, the row walked to coming into sight; what is typed in a row
        that the wheel then scrolls away is kept, and the keys scroll on."""
        page = self.page
        text = "name,pos_nwse,pos_nesw,seat\n" + "".join(
            "City %d,%d,%d,%s\n" % (n, n % 40, n // 40, "capital" if n == 0 else "")
            for n in range(1000))
        page.open_file("long.csv", text)
        self.assertLess(len(page.rows()), 100)
        page.cell(page.rows()[0], "name").click()
        page.keys(*[Keys.ARROW_DOWN] * 60)
        where = """
          var a = document.activeElement, scroller = document.querySelector('#cities-panel .scroll');
          var box = a.getBoundingClientRect(), view = scroller.getBoundingClientRect();
          var head = document.getElementById('cities-head').getBoundingClientRect();
          return [a.dataset.city, a.dataset.column, box.top >= head.bottom - 1 && box.bottom <= view.bottom + 1,
                  a === scroller];"""
        self.assertEqual(self.driver.execute_script(where), ["60", "name", True, False])
        self.assertEqual(page.selected(), 60)
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("Sixty")
        scroller = self.driver.find_element(By.CSS_SELECTOR, "#cities-panel .scroll")
        browser.webdriver.ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(scroller), 0, 10000).perform()
        browser.wait_at_rest(self.driver, scroller)
        self.assertEqual(self.driver.execute_script(where)[3], True)
        self.assertNotIn("60", [row.get_attribute("data-city") for row in page.rows()])
        # The keys scroll the table on from where the focus went.
        before = scroller.get_property("scrollTop")
        page.keys(Keys.PAGE_UP)
        browser.wait_at_rest(self.driver, scroller)
        self.assertLess(scroller.get_property("scrollTop"), before)
        saved = page.save().read_text().splitlines()
        self.assertTrue(saved[61].startswith("Sixty,"), saved[61])
        self.assertTrue(saved[62].startswith("City 61,"), saved[62])

    def test_the_selected_city_follows_the_focus_and_a_new_city_takes_it(self):
        page = self.page
        page.click("sample")
        names = [page.cell(row, "name").get_property("value") for row in page.rows()]
        self.assertEqual(page.selected(), -1)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr.selected"), [])
        # Every row holds its line and every cell its column of the file.
        columns = page.columns()
        for row in page.rows():
            self.assertRegex(row.get_attribute("data-line"), r"^[1-9]\d*$")
            cells = row.find_elements(By.CSS_SELECTOR, "td[data-column]")
            self.assertEqual([td.get_attribute("data-column") for td in cells], columns)
        page.cell(page.row("Capua"), "wltk").click()
        page.settle()
        capua = names.index("Capua")
        self.assertEqual(page.selected(), capua)
        shown = self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr.selected")
        self.assertEqual([tr.get_attribute("data-city") for tr in shown], [str(capua)])
        # The arrows move within the table, the selection with them; Tab leaves it, and
        # Shift+Tab comes back to the cell it left.
        for key, at in [(Keys.ARROW_DOWN, (capua + 1, "wltk")),
                        (Keys.ARROW_RIGHT, (capua + 1, "connected")),
                        (Keys.ARROW_UP, (capua, "connected")),
                        (Keys.ARROW_LEFT, (capua, "wltk"))]:
            page.keys(key)
            self.assertEqual(page.focused(), list(at))
            self.assertEqual(page.selected(), at[0])
        page.keys(Keys.TAB)
        self.assertIsNone(page.focused())
        page.keys_chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(page.focused(), [capua, "wltk"])
        # A box typed into and left by Tab: the edit made, and the focus on the next cell, as
        # in a spreadsheet, not out of the table (where typing on would change a setting).
        page.cell(page.row("Capua"), "buildings").click()
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("4", Keys.TAB)
        self.assertEqual(page.value("Capua", "buildings"), "4")
        self.assertEqual(page.focused(), [capua, "wltk"])
        # Another view (the map) selects a city and updates: the table follows.
        self.driver.execute_script("VarnelleEmpire.selected = 0; VarnelleEmpire.update()")
        shown = self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr.selected")
        self.assertEqual([tr.get_attribute("data-city") for tr in shown], ["0"])
        # A city added takes the focus, its name ready to type over.
        page.click("add")
        self.assertEqual(page.focused(), [len(names), "name"])
        self.assertEqual(page.selected(), len(names))
        page.keys("Veii", Keys.ENTER)
        self.assertEqual(page.cell(page.rows()[-1], "name").get_property("value"), "Veii")
        self.assertEqual(page.focused(), [len(names), "name"])

    def test_a_windows_1252_file_is_shown_as_written_and_saved_in_it(self):
        # What a spreadsheet on Windows saves: its code page, semicolons and CRLF.
        page = self.page
        path = self.files / "koeln.csv"
        path.write_bytes(b"Name;notes;pos_nwse;pos_nesw;seat\r\nRome;;50;50;capital\r\n"
                         b"K\xf6ln;Dom;80;20;\r\n")
        page.el("open-file").send_keys(str(path))
        page.settle()
        self.assertEqual(page.status(), "Opened koeln.csv (read as Windows-1252)")
        self.assertEqual(page.value("K\u00f6ln", "name"), "K\u00f6ln")
        self.assertIn("K\u00f6ln", page.el("summary").text)
        page.cell(page.row("K\u00f6ln"), "name").click()
        page.settle()
        self.assertTrue(self.driver.find_element(By.ID, "decision-whatIf-summary")
                        .get_property("textContent").startswith("K\u00f6ln: "))
        # A letter of the code page is taken; one it lacks is refused, and the name stays.
        page.type_into("K\u00f6ln", "name", "K\u00f6ln \u00e0 Rh\u00eane")
        renamed = "K\u00f6ln \u00e0 Rh\u00eane"
        page.type_into(renamed, "name", "\u0141\u00f3d\u017a")
        self.assertIn("\"\u0141\" (U+0141) cannot be written in this Windows-1252 file",
                      page.status())
        self.assertEqual(page.value(renamed, "name"), renamed)
        saved = page.save().read_bytes()
        self.assertTrue(saved.startswith(b"Name;notes;pos_nwse;pos_nesw;seat;buildings;"), saved)
        self.assertIn(b"\r\nK\xf6ln \xe0 Rh\xeane;Dom;80;20;;", saved)
        self.assertNotIn(b"\xef\xbf\xbd", saved)

    def test_save_writes_back_where_the_browser_gives_a_file(self):
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        page.type_into("Antium", "buildings", "3")
        self.driver.execute_script(KEPT_CSV_PICKER)
        page.click("save")
        self.assertEqual(self.driver.execute_script("return window.picked"), ["rome.csv"])
        self.assertEqual(page.status(), "Saved kept.csv")
        self.assertEqual(page.el("file-name").text, "kept.csv")
        self.assertFalse(page.leaving_asks())
        # The next save writes to the same file without asking where.
        page.type_into("Ostia", "buildings", "2")
        self.assertTrue(page.leaving_asks())
        page.click("save")
        self.assertEqual(self.driver.execute_script("return window.picked"), ["rome.csv"])
        written = self.driver.execute_script("return window.written")
        self.assertEqual(len(written), 2)
        path = self.files / "kept.csv"
        path.write_text(written[-1])
        rows = calc_rows(path)
        self.assertEqual((rows["Antium"]["buildings"], rows["Ostia"]["buildings"]), ("3", "2"))
        self.assertFalse(page.leaving_asks())

    def test_the_shortcuts_save_the_empire_and_go_to_the_table_the_map_and_each_panel(self):
        page = self.page
        page.open_file("rome.csv", EMPIRE)
        self.driver.execute_script(KEPT_CSV_PICKER)
        # Ctrl+S saves the empire, not the page, with what is typed in a cell and not yet
        # entered.
        page.cell(page.row("Antium"), "buildings").click()
        page.keys_chord(Keys.CONTROL, "a")
        page.keys("3")
        page.keys_chord(Keys.CONTROL, "s")
        self.assertEqual(page.status(), "Saved kept.csv")
        written = self.driver.execute_script("return window.written")
        self.assertEqual(len(written), 1)
        path = self.files / "kept.csv"
        path.write_text(written[0])
        self.assertEqual(calc_rows(path)["Antium"]["buildings"], "3")
        self.assertFalse(page.leaving_asks())

        # Ctrl+1 and on, as on the desktop: the table, the map, then the panels.
        for key, part in [("3", "decision-whatIf"), ("4", "settings"), ("5", "decision-palaceSites"),
                          ("6", "decision-governments"), ("7", "decision-nextBuilding"),
                          ("2", "map"), ("1", "cities")]:
            with self.subTest(key=key):
                page.keys_chord(Keys.CONTROL, key)
                self.assertTrue(self.driver.execute_script(
                    "var a = document.activeElement, el = document.getElementById(arguments[0]);"
                    "return a !== document.body && el.contains(a)", part))
        self.assertEqual(page.focused(), [1, "name"])  # the selected city

        # Ctrl+O asks for a file as the Open button does.
        self.driver.execute_script("""
            window.asked = 0;
            window.showOpenFilePicker = function() {
              window.asked++;
              return Promise.reject(new DOMException('', 'AbortError'));
            };""")
        page.keys_chord(Keys.CONTROL, "o")
        self.assertEqual(self.driver.execute_script("return window.asked"), 1)

    def test_a_name_its_box_cuts_is_whole_in_its_tip(self):
        page = self.page
        page.click("sample")
        long_name = "Brundisium on the Adriatic: the port of the Via Appia"
        longest = ("Nova " * 30).strip()
        page.type_into("Rome", "name", long_name)
        page.type_into("Antium", "name", longest)
        page.cell(page.row("Ostia"), "name").click()  # the names typed are shown as every view does
        for shown, tip in [("Ostia", ""), (long_name, long_name),
                           (longest[:64] + "\u2026", longest)]:
            with self.subTest(tip=tip):
                box = page.cell(page.row(shown), "name")
                browser.webdriver.ActionChains(self.driver).move_to_element(box).perform()
                self.assertEqual(box.get_attribute("title"), tip)

    def test_the_hint_under_the_table_says_what_the_device_can_do(self):
        page = self.page
        self.assertEqual(page.el("hint").text,
                         "Drop an empire file anywhere on the page to open it.")
        # A phone (touch alone, no pointer that hovers) has nothing to drop a file with.
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                        {"enabled": False})
        self.assertEqual(page.el("hint").text,
                         "Open an empire file from the phone with Open, or try the Sample.")

    def test_layout_on_a_desktop_and_on_a_phone(self):
        page = self.page
        page.click("sample")
        panels = ["cities-panel", "map-panel", "panels-panel"]
        # A desktop window: the table, the map and the panels side by side, the switch hidden.
        self.driver.set_window_size(1600, 1000)
        rects = [page.el(panel).rect for panel in panels]
        for left, right in zip(rects, rects[1:]):
            self.assertLess(left["x"] + left["width"], right["x"] + 1)
            self.assertAlmostEqual(left["y"], right["y"])
        self.assertFalse(page.el("show-cities").is_displayed())
        page.screenshot("planner-1600x1000.png")
        # A phone: one at a time, the switch saying which.
        self.driver.set_window_size(390, 844)
        for shown in ["map", "panels", "cities"]:
            with self.subTest(shown=shown):
                page.click("show-" + shown)
                self.assertEqual([page.el(panel).is_displayed() for panel in panels],
                                 [panel == shown + "-panel" for panel in panels])
                self.assertEqual([page.el("show-" + p.split("-")[0]).get_attribute("aria-pressed")
                                  for p in panels],
                                 ["true" if p == shown + "-panel" else "false" for p in panels])
                page.screenshot("planner-390x844-%s.png" % shown)
        # Nothing cut off at 320 pixels, nor at 200 % zoom (a desktop window of half the size
        # in pixels twice as large): the page no wider than the screen, the tools in sight,
        # the table scrolling within its panel.
        for width, height, scale in [(320, 700, 1), (800, 500, 2)]:
            with self.subTest(width=width, scale=scale):
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
                self.assertEqual(self.driver.execute_script("return window.innerWidth"), width)
                self.assertLessEqual(
                    self.driver.execute_script("return document.documentElement.scrollWidth"), width)
                self.assertLessEqual(
                    self.driver.execute_script("return document.documentElement.scrollHeight"),
                    height)
                for element in self.driver.find_elements(
                        By.CSS_SELECTOR, "header button, header label, header a, .switch button"):
                    with self.subTest(element=element.text):
                        self.assertLessEqual(element.rect["x"] + element.rect["width"], width)
                self.assertTrue(page.el("summary").is_displayed())
                page.screenshot("planner-%d-x%d.png" % (width, scale))
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # The player's system asks for dark: a dark page.
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.driver.set_window_size(1600, 1000)
        background = self.driver.execute_script(
            "return getComputedStyle(document.body).backgroundColor")
        self.assertLess(sum(int(n) for n in re.findall(r"\d+", background)[:3]), 3 * 64)
        page.screenshot("planner-1600x1000-dark.png")
        self.driver.set_window_size(390, 844)
        page.screenshot("planner-390x844-dark.png")

if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
