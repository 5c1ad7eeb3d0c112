"""The planner page on a phone, by touch: a tap on the map's ground shows its readout (what
varnelle-calc --empire gives a city founded there), the table shows the name and the
corruption first at 390 and 320 pixels with the rest reachable, and the help opens by a tap
on its button and by F1, taking the focus and giving it back when it closes. Screenshots go
to VARNELLE_WEB_SCREENSHOTS where it is set."""

import pathlib
import re
import sys
import tempfile
import unittest

import browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = None
CALC = None  # varnelle-calc, from the command line

HEADER = ("name,pos_nwse,pos_nesw,seat,buildings,wltk,connected,level,map_width,map_height,"
          "optimal,multip,commercial\n")
SETTINGS = "Problematic,40,40,16,85,0"
CITIES = [("Rome", 20, 20, "capital"), ("Antium", 24, 18, ""), ("Ostia", 16, 22, "")]
NEW_CITY = "0,0,1"  # a city founded on the map: no buildings, no WLTK, connected


def empire_file(extra=""):
    return HEADER + "".join("%s,%d,%d,%s,0,0,1,%s\n" % (name, p, q, seat, SETTINGS)
                            for name, p, q, seat in CITIES) + extra


def calc_row(text, name):
    return browser.calc_rows(CALC, text)[name]


class PlannerPhoneTest(browser.BrowserTestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.driver.set_window_size(390, 844)
        self.driver.get(PAGE.resolve().as_uri())
        # What the last test left kept goes: this page starts as a new tab on a new empire.
        self.driver.execute_async_script("""
            var done = arguments[0];
            sessionStorage.clear();
            var request = indexedDB.deleteDatabase('varnelle-empire');
            request.onsuccess = request.onerror = function() { done(); };""")
        self.driver.get(PAGE.resolve().as_uri())
        self.settle()
        path = self.folder / "rome.csv"
        path.write_text(empire_file())
        self.el("open-file").send_keys(str(path))
        self.settle()

    def settle(self):
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return typeof VarnelleEmpire == 'object' && VarnelleEmpire.idle"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def tap(self, element, x=0, y=0):
        """A finger's tap on the element, at an offset from its middle."""
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        touch = ActionBuilder(self.driver, mouse=finger, duration=10)
        touch.pointer_action.move_to(element, round(x), round(y)).pointer_down().pointer_up()
        touch.perform()
        self.settle()

    def tearDown(self):
        ActionBuilder(self.driver).clear_actions()  # no finger left down for the next test

    def swipe(self, element, x, dx):
        """A finger put down on the element, x from its middle, drawn dx pixels across."""
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        touch = ActionBuilder(self.driver, mouse=finger, duration=200)
        touch.pointer_action.move_to(element, round(x), 0).pointer_down() \
            .move_by(round(dx / 2), 0).move_by(round(dx / 2), 0).pointer_up()
        touch.perform()
        self.settle()

    def scroll_back(self):
        self.driver.execute_script(
            "document.querySelector('#cities-panel .scroll').scrollLeft = 0;")

    def focused(self):
        return self.driver.execute_script(
            "var a = document.activeElement;"
            "return [a.id, a.dataset.city || '', a.dataset.column || ''];")

    def headings(self):
        # Read in one go: the page may draw the headings anew between two reads.
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#cities-head th[data-column]'),"
            " function(th) { return th.dataset.column; });")

    def in_sight(self, element):
        """Whether the element lies wholly across within the table's scroller."""
        return self.driver.execute_script(
            "var box = arguments[0].getBoundingClientRect();"
            "var view = document.querySelector('#cities-panel .scroll').getBoundingClientRect();"
            "return box.left >= view.left && box.right <= view.right;", element)

    def test_a_tap_on_the_ground_shows_its_readout(self):
        self.tap(self.el("show-map"))
        # The whole map, for the ground ten steps south of Rome to be on the canvas.
        self.tap(self.el("map-wholeMap"))
        canvas = self.el("map")
        readout = self.el("map-readout")
        self.assertEqual(readout.text, "")
        # Where 30, 30 is drawn, ten steps south of Rome at 20, 20 and clear of every marker: a
        # step along pos_nwse goes a step across to the east and down, one along pos_nesw a
        # step to the west and down.
        rome, antium = [self.driver.execute_script(
            "var v = VarnelleEmpire.views.find(function(v) { return v.pointOf; });"
            "return v.pointOf(arguments[0]);", city) for city in (0, 1)]
        step = (antium["x"] - rome["x"]) / 6  # Antium at 24, 18
        size = canvas.size
        self.tap(canvas, rome["x"] - size["width"] / 2, rome["y"] + 20 * step - size["height"] / 2)
        where = re.match(r"At (\d+), (\d+)\n", readout.text)
        self.assertIsNotNone(where, readout.text)
        p, q = int(where.group(1)), int(where.group(2))
        self.assertLessEqual(abs(p - 30) + abs(q - 30), 2)
        row = calc_row(empire_file("Newcomer,%d,%d,,%s,%s\n" % (p, q, NEW_CITY, SETTINGS)),
                       "Newcomer")
        self.assertEqual(readout.text, "At %d, %d\na new city: %s %% corruption\n"
                         "distance part %s %%, city count part %s %%"
                         % (p, q, row["total"], row["distance"], row["cities"]))
        # A tap founds nothing and selects nothing.
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#cities-body tr")), 3)
        self.assertFalse(self.el("undo").is_enabled())
        browser.save_screenshot(self.driver, "phone-390x844-map-tapped.png")

    def test_a_phones_table_shows_the_name_and_the_corruption_first_and_the_rest_by_scrolling(self):
        for width, height in [(390, 844), (320, 640)]:
            with self.subTest(width=width):
                self.driver.set_window_size(width, height)
                self.settle()
                WebDriverWait(self.driver, 30).until(lambda d: self.headings()[1] == "total")
                columns = self.headings()
                self.assertEqual(columns[:4], ["name", "total", "distance", "cities"])
                self.assertEqual(columns[columns.index("seat") + 1], "pos_nwse")
                rome = self.driver.find_element(By.CSS_SELECTOR, '#cities-body tr[data-city="0"]')
                corruption = rome.find_element(By.CSS_SELECTOR, 'td[data-column="total"]')
                self.assertTrue(self.in_sight(corruption))
                self.assertEqual(corruption.text,
                                 calc_row(empire_file(), "Rome")["total"])
                browser.save_screenshot(self.driver, "phone-%dx%d-table.png" % (width, height))
                # A finger drawn leftwards across the results brings the seat into sight.
                seat = rome.find_element(By.CSS_SELECTOR, 'select[data-column="seat"]')
                scroller = self.driver.find_element(By.CSS_SELECTOR, "#cities-panel .scroll")
                for _ in range(5):
                    if self.in_sight(seat):
                        break
                    self.swipe(scroller, scroller.size["width"] / 2 - 20, -100)
                self.assertTrue(self.in_sight(seat))
                self.scroll_back()
        # Wide again: the desktop's order.
        self.driver.set_window_size(1280, 800)
        WebDriverWait(self.driver, 30).until(lambda d: self.headings()[1] == "seat")

    def test_the_help_opens_by_a_tap_and_by_f1_and_gives_the_focus_back(self):
        panel, button = self.el("help-panel"), self.el("help")
        self.assertFalse(panel.is_displayed())
        self.assertEqual(button.get_attribute("aria-keyshortcuts"), "F1")
        self.tap(button)
        self.assertTrue(panel.is_displayed())
        self.assertEqual(button.get_attribute("aria-expanded"), "true")
        self.assertEqual(self.focused()[0], "help-panel")
        # Every column under the heading the table gives it, and the rest of what it tells.
        terms = [dt.text for dt in panel.find_elements(By.TAG_NAME, "dt")]
        headings = [th.text.replace("\n", " ") for th in self.driver.find_elements(
            By.CSS_SELECTOR, "#cities-head th[data-column]")]
        self.assertEqual([h for h in headings if h not in terms], [])
        for term in ["Capital", "Forbidden Palace", "City", "Selected"]:
            self.assertIn(term, terms)
        self.assertIn("from the map's north corner (0, 0)", panel.text)
        self.assertIn("Finding a city's position in the game", panel.text)
        browser.save_screenshot(self.driver, "phone-390x844-help.png")
        self.driver.set_window_size(320, 640)
        browser.save_screenshot(self.driver, "phone-320x640-help.png")
        self.tap(self.el("help-close"))
        self.assertFalse(panel.is_displayed())
        self.assertEqual(button.get_attribute("aria-expanded"), "false")
        self.assertEqual(self.focused()[0], "help")

        # From a cell being typed into, by keys: F1 opens it, Esc closes it, the cell keeps the
        # focus and what was typed.
        self.driver.set_window_size(390, 844)
        self.settle()
        name = self.driver.find_element(
            By.CSS_SELECTOR, '#cities-body tr[data-city="1"] input[data-column="name"]')
        self.tap(name)
        ActionChains(self.driver).send_keys(Keys.END, "x").perform()
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        self.settle()
        self.assertTrue(panel.is_displayed())
        self.assertEqual(self.focused()[0], "help-panel")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.settle()
        self.assertFalse(panel.is_displayed())
        self.assertEqual(self.focused()[1:], ["1", "name"])
        self.assertEqual(name.get_property("value"), "Antiumx")


if __name__ == "__main__":
    PAGE = browser.page_argument()
    CALC = sys.argv.pop(1)
    unittest.main()
