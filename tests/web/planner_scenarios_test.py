"""The planner scenarios of tests/scenarios/planner_scenarios.json, played on the planner page
in headless Chromium with keys and clicks, each on a fresh page with a folder of its own, in
its language as chosen in the page's Language list; the desktop planner plays the same table
(tests/qt/planner_scenarios_test.cpp)."""

import json
import pathlib
import tempfile
import unittest

import browser
from selenium.webdriver import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

TABLE = pathlib.Path(__file__).resolve().parent.parent / "scenarios" / "planner_scenarios.json"
PAGE = None  # from the command line
# The keys as the core names them, as WebDriver presses them.
KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Del": Keys.DELETE,
        "F1": Keys.F1, "F2": Keys.F2, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Left": Keys.ARROW_LEFT,
        "Right": Keys.ARROW_RIGHT, "Ctrl": Keys.CONTROL, "Shift": Keys.SHIFT, "Alt": Keys.ALT}
# Where Ctrl+N and on go: the panels by the core's names, as the page holds them.
PANELS = {"whatIf": "decision-whatIf", "settings": "settings",
          "palaceSites": "decision-palaceSites", "governments": "decision-governments",
          "nextBuilding": "decision-nextBuilding"}
# The browser's save picker, as Chromium offers it where a page may write a file: it hands out
# a file of the name window.saveAs names, whose bytes go to window.written under that name.
SAVE_PICKER = """
    window.written = {}; window.saveAs = '';
    window.showSaveFilePicker = function() {
      var name = window.saveAs;
      return Promise.resolve({name: name, createWritable: function() {
        var parts = [];
        return Promise.resolve({
          write: function(b) { parts.push(new Uint8Array(b)); return Promise.resolve(); },
          close: function() {
            window.written[name] = Array.from(parts.reduce(function(all, part) {
              var joined = new Uint8Array(all.length + part.length);
              joined.set(all); joined.set(part, all.length); return joined;
            }, new Uint8Array(0)));
            return Promise.resolve();
          }});
      }});
    };"""


class Player:
    """Plays one scenario's steps on an opened page."""

    def __init__(self, test, driver, folder, files, language):
        self.test = test
        self.driver = driver
        self.folder = folder
        for name, text in files.items():
            (folder / name).write_bytes(text.encode())
        self.forget_earlier()
        driver.get(PAGE.resolve().as_uri())
        self.settle()
        if language != "en":
            # As a player chooses it, after which the page opens again in it.
            driver.execute_script("window.varnelleBefore = true")
            Select(self.el("language")).select_by_value(language)
            WebDriverWait(driver, 30).until(
                lambda d: d.execute_script("return !window.varnelleBefore"))
            self.settle()
        driver.execute_script(SAVE_PICKER)

    def forget_earlier(self):
        """The page of the scenario before, if any, goes with what it kept: a new scenario
        starts on a new empire, not on the one the last left."""
        self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            if (typeof VarnelleEmpire != 'object') return done();
            VarnelleEmpire.table.unsaved = false;  // leaving asks nothing
            sessionStorage.clear();
            // The language chosen, which the tab's history entry keeps too (the same address
            // opened again is the same entry).
            localStorage.removeItem(VarnelleLanguage.KEY);
            history.replaceState(null, '');
            VarnelleEmpire.db.then(function(db) { db.close(); }).catch(function() {}).then(function() {
              var request = indexedDB.deleteDatabase(VarnelleEmpire.DB);
              request.onsuccess = request.onerror = request.onblocked = function() { done(); };
            });""")

    def play(self, steps):
        for number, step in enumerate(steps, 1):
            [(action, argument)] = step.items()
            with self.test.subTest(step=number, action=action, argument=argument):
                getattr(self, "do_" + action)(argument)

    def settle(self):
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def press(self, name):
        """A key as the core names it: "Ctrl+Shift+Z", "Shift+Tab", "Enter"."""
        parts = name.split("+")
        key = parts.pop()
        if key == "":  # Ctrl++
            parts.pop()
            key = "+"
        actions = ActionChains(self.driver)
        held = [KEYS[part] for part in parts]
        for modifier in held:
            actions.key_down(modifier)
        actions.send_keys(KEYS.get(key, key.lower() if len(key) == 1 else key))
        for modifier in reversed(held):
            actions.key_up(modifier)
        actions.perform()
        self.settle()

    def city_row(self, city):
        """The row of the city named, scrolled into the page where it is away."""
        at = self.script("""
            var P = VarnelleEmpire, name = arguments[0];
            var n = P.table.rows.findIndex(function(row) { return row.edit === name; });
            if (n >= 0) P.rows.reveal(n);
            return n >= 0 ? P.table.rows[n].city : -1;""", city)
        self.test.assertGreaterEqual(at, 0, "no city %s" % city)
        return self.driver.find_element(By.CSS_SELECTOR, "#cities-body tr[data-city='%d']" % at)

    def cell(self, city, column):
        """The cell's box, list or tick box; the cell itself for a result."""
        td = self.city_row(city).find_element(By.CSS_SELECTOR, "td[data-column='%s']" % column)
        boxes = td.find_elements(By.CSS_SELECTOR, "input, select")
        return boxes[0] if boxes else td

    # The player's steps.

    def do_open_sample(self, _):
        self.el("sample").click()
        self.settle()
        self.scale_before = self.map_scale()

    def do_open(self, name):
        self.el("open-file").send_keys(str(self.folder / name))
        self.settle()
        self.scale_before = self.map_scale()

    def do_save(self, name):
        self.script("window.saveAs = arguments[0]", name)
        self.press("Ctrl+S")
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return arguments[0] in window.written", name))
        self.settle()
        (self.folder / name).write_bytes(bytes(self.script("return window.written[arguments[0]]", name)))

    def do_click(self, command):
        self.el(command).click()
        self.settle()

    def do_click_heading(self, column):
        self.driver.find_element(By.CSS_SELECTOR, "#cities-head th[data-column='%s']" % column).click()
        self.settle()

    def do_click_cell(self, argument):
        city, column = argument
        self.cell(city, column).click()
        self.settle()

    def do_type(self, argument):
        city, column, text = argument
        self.do_click_cell([city, column])
        self.press("Ctrl+A")
        ActionChains(self.driver).send_keys(text).perform()
        self.settle()

    def do_edit(self, argument):
        self.do_type(argument)
        self.press("Enter")

    def do_setting(self, argument):
        column, text = argument
        self.el("setting-" + column).click()
        self.press("Ctrl+A")
        ActionChains(self.driver).send_keys(text).perform()
        self.press("Enter")

    def do_choose(self, argument):
        column, name = argument
        Select(self.el("setting-" + column)).select_by_visible_text(name)
        self.settle()

    def do_reload(self, _):
        self.driver.refresh()
        self.settle()
        self.driver.execute_script(SAVE_PICKER)

    def do_key(self, name):
        self.press(name)

    def do_typed(self, text):
        ActionChains(self.driver).send_keys(text).perform()
        self.settle()

    def panel_row(self, panel, text):
        """The panel's row that holds the text (a city's name, a level), scrolled into view."""
        for row in self.el("decision-%s-table" % panel).find_elements(By.CSS_SELECTOR, "tbody tr"):
            if text in [c.text for c in row.find_elements(By.CSS_SELECTOR, "th, td")]:
                self.script("arguments[0].scrollIntoView({block: 'center'})", row)
                return row
        self.test.fail("no row %s in %s" % (text, panel))

    def do_click_row(self, argument):
        panel, text = argument
        self.panel_row(panel, text).click()
        self.settle()

    def do_act(self, argument):
        """A row acted on by a double-click; a panel alone, by the button under its table."""
        if isinstance(argument, list):
            ActionChains(self.driver).double_click(self.panel_row(*argument)).perform()
        else:
            button = self.el("decision-%s-act" % argument)
            self.script("arguments[0].scrollIntoView({block: 'center'})", button)
            button.click()
        self.settle()

    # The map, in the canvas's pixels: where a position is drawn, from the view the core keeps.
    def map_point(self, p, q):
        return self.script("""
            var P = VarnelleEmpire, v = P.views.find(function(v) { return v.pointOf; });
            var m = JSON.parse(P.core.map(v.size.width, v.size.height,
                                          P.selected === undefined ? -1 : P.selected));
            var x = m.outline[0], y = m.outline[1] + m.scale;
            return [x + (arguments[0] - arguments[1]) * m.scale,
                    y + (arguments[0] + arguments[1]) * m.scale];""", p, q)

    def map_offset(self, x, y):
        """An offset from the canvas's middle, as WebDriver moves to it."""
        canvas = self.el("map")
        self.script("arguments[0].scrollIntoView({block: 'nearest'})", canvas)
        size = canvas.size
        return canvas, round(x - size["width"] / 2), round(y - size["height"] / 2)

    def city_position(self, city):
        return [int(self.cell(city, column).get_property("value"))
                for column in ("pos_nwse", "pos_nesw")]

    def do_click_city(self, city):
        canvas, dx, dy = self.map_offset(*self.map_point(*self.city_position(city)))
        ActionChains(self.driver).move_to_element_with_offset(canvas, dx, dy).click().perform()
        self.settle()

    def do_hover(self, target):
        """The pointer resting over a city's marker or a position [POS_NWSE, POS_NESW]."""
        at = self.map_point(*(target if isinstance(target, list) else self.city_position(target)))
        canvas, dx, dy = self.map_offset(*at)
        ActionChains(self.driver).move_to_element_with_offset(canvas, dx, dy).perform()
        self.settle()

    def map_scale(self):
        return self.script("""
            var P = VarnelleEmpire, v = P.views.find(function(v) { return v.pointOf; });
            return JSON.parse(P.core.map(v.size.width, v.size.height,
                                         P.selected === undefined ? -1 : P.selected)).scale;""")

    def do_wheel(self, argument):
        """The wheel turned by notches (away from the player: in) over the city's marker."""
        city, notches = argument
        self.scale_before = self.map_scale()
        canvas, dx, dy = self.map_offset(*self.map_point(*self.city_position(city)))
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(canvas, dx, dy), 0, -100 * notches).perform()
        self.settle()

    def do_scale(self, ratio):
        shown = self.map_scale() / self.scale_before
        if isinstance(ratio, list):
            self.test.assertTrue(ratio[0] <= shown <= ratio[1], shown)
        else:
            self.test.assertAlmostEqual(shown, ratio, places=4)

    def do_drag(self, argument):
        city, steps_nwse, steps_nesw = argument
        p, q = self.city_position(city)
        start, end = self.map_point(p, q), self.map_point(p + steps_nwse, q + steps_nesw)
        canvas, dx, dy = self.map_offset(*start)
        actions = ActionChains(self.driver, duration=10)
        actions.move_to_element_with_offset(canvas, dx, dy).click_and_hold()
        moves = 12
        for k in range(1, moves + 1):
            _, mx, my = self.map_offset(start[0] + (end[0] - start[0]) * k / moves,
                                        start[1] + (end[1] - start[1]) * k / moves)
            actions.move_to_element_with_offset(canvas, mx, my)
        actions.release().perform()
        self.settle()

    def do_found(self, argument):
        canvas, dx, dy = self.map_offset(*self.map_point(*argument))
        ActionChains(self.driver).key_down(Keys.CONTROL).move_to_element_with_offset(
            canvas, dx, dy).click().key_up(Keys.CONTROL).perform()
        self.settle()

    # What the page must show.

    def do_cities(self, count):
        self.test.assertEqual(self.script("return VarnelleEmpire.table.rows.length"), count)

    def do_order(self, names):
        shown = self.script("""return VarnelleEmpire.table.rows.slice(0, arguments[0])
                                   .map(function(row) { return row.edit; })""", len(names))
        self.test.assertEqual(shown, names)

    def do_cells(self, cities):
        for city, cells in cities.items():
            for column, text in cells.items():
                cell = self.cell(city, column)
                if cell.tag_name == "td":
                    shown = cell.text
                elif cell.get_attribute("type") == "checkbox":
                    shown = "1" if cell.is_selected() else "0"
                elif cell.tag_name == "select":
                    shown = self.script("return arguments[0].selectedOptions[0].text", cell)
                else:
                    shown = cell.get_property("value")
                self.test.assertEqual(shown, text, "%s, %s" % (city, column))

    def do_focused(self, target):
        if isinstance(target, list):
            city, column = target
            focused = self.script("""
                var a = document.activeElement, P = VarnelleEmpire;
                if (!a || !a.dataset || a.dataset.city === undefined || !a.closest('#cities-body'))
                  return null;
                var row = P.table.rows[P.positions[Number(a.dataset.city)]];
                return [row.edit, a.dataset.column];""")
            self.test.assertEqual(focused, [city, column])
        elif target == "map":
            self.test.assertEqual(self.script("return document.activeElement.id"), "map")
        else:
            self.test.assertTrue(self.script(
                "return document.getElementById(arguments[0]).contains(document.activeElement)",
                PANELS[target]), "the focus is in %s" % target)

    def do_selected(self, city):
        self.test.assertEqual(self.script("""
            var P = VarnelleEmpire, row = P.table.rows[P.positions[P.selected]];
            return P.selected >= 0 && row ? row.edit : ''"""), city)

    def do_status(self, text):
        self.test.assertEqual(self.el("status").text, text)

    def do_summary(self, text):
        # As written, with its no-break spaces, which WebDriver's text makes plain ones.
        self.test.assertEqual(self.el("summary").get_attribute("textContent"), text)

    def tip(self, command):
        button = self.el(command)
        return "" if not button.is_enabled() else button.get_attribute("title")

    def do_undo(self, text):
        self.test.assertEqual(self.tip("undo"), text)

    def do_redo(self, text):
        self.test.assertEqual(self.tip("redo"), text)

    def do_labels(self, labels):
        for column, label in labels.items():
            shown = self.script(
                "var l = document.querySelector('label[for=\"setting-' + arguments[0] + '\"]');"
                "return l && l.textContent", column)
            self.test.assertEqual(shown, label, column)

    def panel_texts(self, panel):
        return [[c.text for c in row.find_elements(By.CSS_SELECTOR, "th, td")] for row in
                self.el("decision-%s-table" % panel).find_elements(By.CSS_SELECTOR, "tbody tr")]

    def do_panel_rows(self, panels):
        """Each row's leading texts, its heading first where it has one."""
        for panel, rows in panels.items():
            shown = self.panel_texts(panel)[:len(rows)]
            self.test.assertEqual([row[:len(want)] for row, want in zip(shown, rows)], rows, panel)

    def do_current_row(self, panels):
        for panel, text in panels.items():
            current = self.el("decision-%s-table" % panel).find_elements(
                By.CSS_SELECTOR, "tbody tr.current")
            self.test.assertEqual(len(current), 1, panel)
            self.test.assertIn(text, [c.text for c in current[0].find_elements(
                By.CSS_SELECTOR, "th, td")], panel)

    def do_panel_summary(self, panels):
        for panel, text in panels.items():
            self.test.assertEqual(self.el("decision-%s-summary" % panel).get_attribute(
                "textContent"), text, panel)

    def do_readout(self, text):
        self.test.assertEqual(self.el("map-readout").get_attribute("textContent"), text)

    def do_heading_tips(self, tips):
        for column, text in tips.items():
            tip = self.driver.find_element(
                By.CSS_SELECTOR, "#cities-head th[data-column='%s']" % column).get_attribute("title")
            self.test.assertIn(text, tip, column)

    def do_help(self, text):
        """The help shown holds the text; an empty text: no help is shown."""
        panels = [panel for panel in self.driver.find_elements(By.ID, "help-panel")
                  if panel.is_displayed()]
        if not text:
            self.test.assertEqual(panels, [])
        else:
            self.test.assertEqual(len(panels), 1)
            self.test.assertIn(text, panels[0].get_attribute("textContent"))

    def do_titles(self, panels):
        for panel, text in panels.items():
            heading = (self.driver.find_element(By.CSS_SELECTOR, "#settings > legend")
                       if panel == "settings" else self.el("decision-%s-title" % panel))
            self.test.assertEqual(heading.get_attribute("textContent"), text, panel)

    def do_choices(self, lists):
        for column, names in lists.items():
            self.test.assertEqual([o.text for o in Select(self.el("setting-" + column)).options],
                                  names, column)

    def do_chosen(self, lists):
        for column, name in lists.items():
            self.test.assertEqual(Select(self.el("setting-" + column)).first_selected_option.text,
                                  name, column)

    def do_refused(self, text):
        # As written, with its no-break spaces, which WebDriver's text makes plain ones.
        self.test.assertEqual(self.el("status").get_attribute("textContent"), text)

    def do_modified(self, modified):
        self.test.assertEqual(self.script("return VarnelleEmpire.table.unsaved"), modified)
        self.test.assertEqual(self.el("file-name").text.endswith("*"), modified)

    def do_file(self, argument):
        name, text = argument
        self.test.assertIn(text, (self.folder / name).read_bytes().decode())


class PlannerScenariosTest(browser.BrowserTestCase):
    def play(self, scenario):
        with tempfile.TemporaryDirectory() as folder:
            Player(self, self.driver, pathlib.Path(folder), TABLE_FILES,
                   scenario.get("language", "en")).play(scenario["steps"])


SCENARIOS = json.loads(TABLE.read_text())
TABLE_FILES = SCENARIOS.get("files", {})
for index, scenario in enumerate(SCENARIOS["scenarios"]):
    if scenario.get("only", "web") != "web":
        continue
    name = "test_%02d_%s" % (index, "".join(c if c.isalnum() else "_" for c in scenario["name"]))
    setattr(PlannerScenariosTest, name, lambda self, s=scenario: self.play(s))


if __name__ == "__main__":
    PAGE = browser.page_argument()
    unittest.main()
